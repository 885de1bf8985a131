/*
 * Reads a cell stream into the lists of a block: first the ranges, then the optional fonts and
 * formats, then tagged sections until a zero tag or the end of the data. Damage is not thrown but
 * marked on the stream with Fail, and the loops stop once it has failed. What was read up to then
 * stays in the lists, so they count only when Read answers kNoError. Style sheets lie further on
 * and are fetched by a jump ahead and back.
 */
#include "persistence/cellstream/CopiedBlock.h"

#include "core/streams/VStream.h"
#include "formula/tbCellFormula.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbCellVariable.h"
#include "persistence/cellstream/CellStreamFormat.h"

#include <algorithm>

using namespace cellstream;

namespace {

constexpr VError kErrDamaged = kErrTranslationFailed;

bool IsSound(const VStream& stream)
{
    return stream.GetLastError() == kNoError;
}

template <class ReadOne>
void ReadList(VStream& stream, ReadOne readOne)
{
    int32_t count = stream.GetLong();
    // A negative count is damage. A count that is too large ends with the first element that
    // fails, not after the whole count.
    if (count < 0)
        stream.Fail(kErrDamaged);
    for (; count > 0 && IsSound(stream); --count)
        readOne();
}

tbRange ReadRange(VStream& stream)
{
    const tbRange range(&stream);
    // Both ends belong to the range, so equal left and right mean one column, and no range is
    // empty.
    if (range.GetLeft() < 0 || range.GetTop() < 0 || range.GetRight() < range.GetLeft()
        || range.GetBottom() < range.GetTop())
        stream.Fail(kErrDamaged);
    return range;
}

/// Reads a position and goes there. None leads backwards.
void JumpAhead(VStream& stream)
{
    const int32_t position = stream.GetLong();
    if (IsSound(stream) && position >= stream.GetPos() && position <= stream.GetSize())
        stream.SetPos(position);
    else
        stream.Fail(kErrDamaged);
}

void GoBack(VStream& stream, int32_t position)
{
    if (IsSound(stream))
        stream.SetPos(position);
}

/// Earlier versions may lack the lists.
bool ListFollows(VStream& stream)
{
    const int32_t position = stream.GetPos();
    // The tag is only peeked at. The position goes back, so that the list or the section loop
    // reads the same bytes again.
    const OSType next = stream.GetULong();
    GoBack(stream, position);
    return IsSound(stream) && next != kSheetsPositionTag;
}

// The tag chooses the type, and its constructor reads the rest. Null comes only with the stream
// failed.
std::unique_ptr<tbCellData> ReadCellData(VStream& stream, int32_t column, int32_t row)
{
    switch (stream.GetULong()) {
    case tbCellValue::kTag: return std::make_unique<tbCellValue>(column, row, &stream);
    case tbCellFormula::kTag: return std::make_unique<tbCellFormula>(column, row, &stream);
    case tbCellField::kTag: return std::make_unique<tbCellField>(column, row, &stream);
    case tbCellVariable::kTag: return std::make_unique<tbCellVariable>(column, row, &stream);
    case tbCellEmpty::kTag: return std::make_unique<tbCellEmpty>(column, row, &stream);
    default: stream.Fail(kErrDamaged); return nullptr;
    }
}

void ReadBorders(VStream& stream, std::vector<CopiedBlock::Border>& borders)
{
    ReadList(stream, [&] {
        CopiedBlock::Border& border = borders.emplace_back();
        border.fRange = ReadRange(stream);
        border.fEdge.FromStream(&stream);
        if (!border.fEdge.IsKnown())
            stream.Fail(kErrDamaged);
    });
}

} // namespace

VError CopiedBlock::Read(VStream& stream)
{
    // The version is read only when the magic number fits, and older versions are accepted.
    if (stream.GetULong() != kMagic || stream.GetLong() > kVersion)
        return kErrNotFound;
    try {
        ReadList(stream, [&] { fRanges.push_back(ReadRange(stream)); });
        if (ListFollows(stream))
            fFonts.FromStream(&stream);
        if (ListFollows(stream))
            fFormats.FromStream(&stream);
        for (OSType tag = stream.GetULong(); tag != 0 && IsSound(stream);) {
            ReadSection(stream, tag);
            tag = IsSound(stream) && stream.GetBytesLeft() > 0 ? stream.GetULong() : 0;
        }
    } catch (TBLanguageErrorKind) {
        // A language error raised while the contents are read reaches the caller as an error code.
        stream.Fail(kErrDamaged);
    }
    return stream.GetLastError();
}

void CopiedBlock::ReadSection(VStream& stream, OSType tag)
{
    switch (tag) {
    case kSheetsPositionTag: ReadStyleSheets(stream); break;
    case kRangeStylesTag:
        ReadList(stream, [&] {
            const tbRange range = ReadRange(stream);
            tbStyle style;
            style.FromStream(&stream, false);
            fRangeStyles.emplace_back(range, style);
        });
        break;
    case kCellsTag: ReadList(stream, [&] { ReadCell(stream); }); break;
    case kRowEdgesTag: ReadBorders(stream, fRowEdges); break;
    case kColumnEdgesTag: ReadBorders(stream, fColumnEdges); break;
    // The sheets were read when their position came up, so the section is passed over by the end
    // position that it starts with.
    case kSheetsTag: JumpAhead(stream); break;
    default: stream.Fail(kErrDamaged);
    }
}

void CopiedBlock::ReadStyleSheets(VStream& stream)
{
    // The place just after the position field, taken before the jump: a field at 100 gives 104.
    // The remaining sections are read from there.
    const int32_t next = stream.GetPos() + static_cast<int32_t>(sizeof(int32_t));
    JumpAhead(stream);
    stream.GetLong(); // The section's end.
    fSheets.clear();
    ReadList(stream, [&] { fSheets.emplace_back().FromStream(&stream); });
    // The stream holds the sheets last first. Read as C, B, A they become A, B, C, so that base
    // style 1 names A.
    std::ranges::reverse(fSheets);
    GoBack(stream, next);
}

void CopiedBlock::ReadCell(VStream& stream)
{
    const int32_t column = stream.GetLong();
    const int32_t row = stream.GetLong();
    auto data = ReadCellData(stream, column, row);
    const uint8_t mark = stream.GetByte();
    if (mark == kNewStyle)
        fCellStyles.emplace_back().FromStream(&stream, true);
    else if (mark > kSameStyle || (mark == kSameStyle && fCellStyles.empty()))
        stream.Fail(kErrDamaged);
    // A style is stored once and shared by index: the marks new, same, none, same give 0, 0, -1,
    // 0. An unstyled cell does not end the run, but the same-style mark needs a style before it.
    const int32_t style = mark == kNoStyle ? kUnstyled : static_cast<int32_t>(fCellStyles.size()) - 1;
    // After a failure the data may be null here; Read then answers the error.
    fCells.push_back({{column, row}, style, std::move(data)});
}
