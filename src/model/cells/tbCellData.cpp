/*
 * Gives a cell the behaviour it has without content: no value, no text and no reaction to lines
 * that come or go, until a kind overrides it. What the kinds share is the reference to the style,
 * kept in balance by the copy constructors, SetStyle and the destructor, and the measuring in
 * GetMinSize. That asks the virtual GetValueKind, GetValueClone and GetDisplayString, so it
 * follows whatever a kind overrides.
 */
#include "model/cells/tbCellData.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "graphics/images/VImageData.h"
#include "graphics/painters/VPainter.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

namespace {

constexpr int16_t kVersion = 1;

/// The room around a text, along its lines and across them.
constexpr int32_t kMarginAlong = 5;
constexpr int32_t kMarginAcross = 3;
/// A width is measured on this many characters.
constexpr int32_t kMaxMeasuredLength = 255;

} // namespace

tbCellData::tbCellData(const tbCellData& other)
    : VCell(other)
{
    // fStyle is still null here, so this only adds a reference. The deleted mark, the update stamp
    // and the placed value aren't copied.
    SetStyle(other.fStyle);
}

tbCellData::tbCellData(const tbCellData& other, Kind kind)
    : VCell(other)
    , fFlags(KindFlags(kind))
{
    SetStyle(other.fStyle);
}

tbCellData::~tbCellData()
{
    tbStyleObject::Release(fStyle);
}

void tbCellData::SetStyle(tbStyleObject* style)
{
    // Retained before the old style is released: setting the style that the cell already has must
    // not drop its last reference in between.
    tbStyleObject::Retain(style);
    tbStyleObject::Release(std::exchange(fStyle, style));
}

bool tbCellData::CanBeDeleted() const
{
    // A cell marked as deleted may go even with content, but an own style keeps it in either case.
    return ((fFlags & kDeletedBit) != 0 || IsEmpty()) && !fStyle && VCell::CanBeDeleted();
}

void tbCellData::WriteTagAndVersion(VStream* stream, OSType tag)
{
    // ReadVersion reads only the word, so the tag must have been consumed before a kind's stream
    // constructor runs.
    stream->PutLong(static_cast<int32_t>(tag));
    stream->PutWord(kVersion);
}

void tbCellData::ReadVersion(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
}

int32_t tbCellData::GetMinWidth(tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column, int32_t row)
{
    return GetMinSize(true, view, painter, style, column, row);
}

int32_t tbCellData::GetMinHeight(tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column, int32_t row)
{
    return GetMinSize(false, view, painter, style, column, row);
}

int32_t tbCellData::GetMinSize(bool isWidth, tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column,
                               int32_t row)
{
    if (GetValueKind(view, column, row) == kValueImage) {
        const auto value = GetValueClone(view, column, row);
        const auto* image = dynamic_cast<const VImageData*>(value.get());
        // An image is measured bare, without the margins of a text.
        return !image ? 0 : isWidth ? image->GetWidth() : image->GetHeight();
    }

    VText text;
    GetDisplayString(text, view, column, row, style);
    // Cut for a width only: the height of a wrapped text depends on all its lines.
    if (isWidth && text.GetLength() > kMaxMeasuredLength)
        text.SetLength(kMaxMeasuredLength);

    const bool sideways = style.GetAlignment().IsSideways();
    const bool wraps = style.GetWordWrap() == kFlagOn;
    // True when the measured side is the one the lines run along. For the height of a sideways
    // cell, false != true gives true, and the row's height is the length of a line.
    const bool alongLines = isWidth != sideways;
    int32_t lineLength = sideways ? view.GetRowHeight(row, false) : view.GetColWidth(column, false);
    // A wrapped text fits itself to the line it has, so it asks for the present size and no more.
    if (alongLines && (wraps || text.IsEmpty()))
        return wraps ? lineLength : 0;

    style.GetFont().DoSetFont(&view, painter, false);
    if (!alongLines && !wraps)
        return painter->GetTextLinesHeight(text) + kMarginAcross;
    int32_t depth = 0;
    // Along the lines, only an unwrapped text gets here, and lineLength comes back as its measured
    // length: 40 answers 45. Across them, the text wraps within lineLength and the depth counts:
    // 24 answers 27.
    painter->GetTextBoxSize(text, &lineLength, &depth, wraps);
    return alongLines ? lineLength + kMarginAlong : depth + kMarginAcross;
}

ValueKind tbCellData::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    return kValueEmpty;
}

std::unique_ptr<VValue> tbCellData::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    return nullptr;
}

bool tbCellData::GetValueReal(double&, tbTabulon&, int32_t, int32_t)
{
    return false;
}

bool tbCellData::GetEditString(VString&, tbTabulon&, int32_t, int32_t)
{
    return false;
}

void tbCellData::GetDisplayString(VString& text, tbTabulon&, int32_t, int32_t, const tbStyle&)
{
    text.Clear();
}

void tbCellData::ToVariable(wire::VariableBlock&, tbTabulon&) {}
void tbCellData::SetDirty(tbTabulon&, int32_t, int32_t, RecomputeStamp) {}
void tbCellData::DelCols(tbTabulon&, int32_t, int32_t, int32_t, int32_t) {}
void tbCellData::DelRows(tbTabulon&, int32_t, int32_t, int32_t, int32_t) {}
void tbCellData::InsertCols(tbTabulon&, int32_t, int32_t, int32_t, int32_t) {}
void tbCellData::InsertRows(tbTabulon&, int32_t, int32_t, int32_t, int32_t) {}
