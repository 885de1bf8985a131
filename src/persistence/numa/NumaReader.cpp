/*
 * Loads a big-endian or little-endian binary document into the view: a header record, then tagged
 * sections in a fixed order. Read drives it, and each step relies on the stream standing at the
 * next section's tag. Two steps read ahead and go back: FindFormatSections builds the styles,
 * whose patterns lie further on, and ReadPoolOfCells measures how much text the cells need. The
 * version and byte order found at the start decide how later records are decoded. Damage ends the
 * reading by an exception, and what has reached the view by then is not undone here.
 */
#include "persistence/numa/NumaReader.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "formula/tbCellFormula.h"
#include "graphics/images/VPictData.h"
#include "graphics/printing/VPrintSession.h"
#include "host/language/VEngineObject.h"
#include "model/Conversions.h"
#include "model/HostLanguage.h"
#include "model/ISheetArea.h"
#include "model/borders/tbBorder.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellValue.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "persistence/DocumentKinds.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <optional>

namespace {

// A section is its tag, a four-byte length and that many bytes of body. Tags are compared as
// numbers read in the document's byte order, so one set of constants serves both orders.
constexpr uint32_t kRecordTag = FourCC("REC ");
constexpr uint32_t kColumnSizesTag = FourCC("CDIM");
constexpr uint32_t kRowSizesTag = FourCC("LDIM");
constexpr uint32_t kSelectionTag = FourCC("SEL ");
constexpr uint32_t kPrintRangesTag = FourCC("PARA");
constexpr uint32_t kGridAreasTag = FourCC("OARA");
constexpr uint32_t kStringsTag = FourCC("STR#");
constexpr uint32_t kCellsTag = FourCC("DATA");
constexpr uint32_t kStylesTag = FourCC("FMT ");
constexpr uint32_t kRangeStylesTag = FourCC("FMTR");
constexpr uint32_t kFormatStringsTag = FourCC("FMT#");
constexpr uint32_t kNamePoolTag = FourCC("NAM#");
constexpr uint32_t kNamesTag = FourCC("NAME");
constexpr uint32_t kLinksTag = FourCC("LINK");
constexpr uint32_t kTitlesTag = FourCC("CRNM");
constexpr uint32_t kObjectsTag = FourCC("OBJS");
constexpr uint32_t kPictureTag = FourCC("PICT");
constexpr uint32_t kHeaderTextTag = FourCC("HDR ");
constexpr uint32_t kExportRangesTag = FourCC("OUTP");
constexpr uint32_t kPreferencesTag = FourCC("PREF");

// The grid has a fixed size in this format. ReadHeader gives it to the view before any stored
// position is tested against it.
constexpr int32_t kColumnCount = 256;
constexpr int32_t kRowCount = 8190;
/// From this version on, styles carry a background colour and the header fields lie 4 or more bytes later.
constexpr int32_t kColouredVersion = 15;
// From this version on the cell count takes four bytes instead of two, so the cell records start 6
// bytes into the body, not 4.
constexpr int32_t kLongCountVersion = 10;
// From this version on each object record is four bytes longer; in a picture these hold the table
// and field numbers.
constexpr int32_t kHostPictureVersion = 9;
// The last version without the section of export ranges: the test in Read is "greater than", so
// version 5 is the first to have it.
constexpr int32_t kExportRangesVersion = 4;
constexpr int32_t kWhite = 0x00FFFFFF;
// Only a header record of exactly this length is asked for its border byte.
constexpr int32_t kLongRecordLength = 630;
// The short style of the headers is read without an alignment, so this one is filled in.
constexpr uint8_t kHeaderAlignment = 9;
// Tested in the top byte of a cell's reference. When set, the pool entry is a formula; when clear,
// it is a counted text.
constexpr int32_t kFormulaFlag = 0x80;
constexpr int32_t kPictureType = 7;
constexpr int32_t kLineType = 4;
constexpr int32_t kMostEdgeStyle = 6;
// The least that ReadPreferences steps through: 8 bytes passed over, eight words, 74 more bytes,
// the orientation, 14 bytes and the scale, which makes 8 + 16 + 74 + 2 + 14 + 2 = 116.
constexpr int32_t kPreferencesLength = 116;
constexpr uint16_t kLandscape = 2;
/// What a pool's entry can take: a counted text, or a formula's items, is a length byte and at most 255 more.
constexpr size_t kMostPoolItem = 256;

// Positions of the header record's fields, counted from the start of the document and not of the
// record's body.
struct Offsets {
    size_t colHeaderHeight, rowHeaderWidth, headerStyle, menuBar, currentCell, defaultStyle, defaultWidth,
        defaultHeight, flags, gridColor, minusColor, zeroColor, margins, printerStyle, rest;
};
// A short style is 4 bytes longer in the newer layout, so the shift grows with each one passed: 4
// after the header style (170 to 174), 8 after the default style (324 to 332) and 12 after the
// printer style (494 to 506).
constexpr Offsets kOldOffsets{78, 80, 82, 170, 232, 312, 324, 326, 328, 336, 340, 344, 452, 484, 494};
constexpr Offsets kNewOffsets{78, 80, 82, 174, 236, 316, 332, 334, 336, 344, 348, 352, 460, 492, 506};

constexpr uint8_t kPageBreaksBit = 0x02;
constexpr uint8_t kPrintHeadersBit = 0x04;
constexpr uint8_t kPrintCenteredBit = 0x08;
constexpr uint8_t kPrintCompactBit = 0x10;

// Moves each of the three channels half of the way to white, rounding down: 0 becomes 127, 128
// becomes 191 and 255 stays. The top byte of the colour is dropped.
RGBLong Lightened(uint32_t color)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = color >> shift & 0xFF;
        result |= (channel + (255 - channel) / 2) << shift;
    }
    return result;
}

// Switches grid hiding off explicitly. Where the grid is to be hidden, ReadRangeStyles lays a
// separate style over the range.
tbStyle WithGridShown(tbStyle style)
{
    style.SetGridHidden(kFlagOff);
    return style;
}

} // namespace

NumaReader::NumaReader(tbTabulon& view, VStream& stream)
    : fView(view)
    , fStream(stream)
{
}

// Runs after an exception in Read as well, so the caller's stream doesn't stay in Intel order. The
// stream must therefore outlive the reader.
NumaReader::~NumaReader()
{
    if (fSwapped)
        fStream.SetCpuKind(kCpuPowerPC, kCpuUnchanged);
}

void NumaReader::Fail(int error) const
{
    fView.ThrowError(static_cast<TBLanguageErrorKind>(error));
    // Makes sure that control doesn't come back to the caller, whatever ThrowError does; the
    // checks below count on that and have no return after a failure.
    throw static_cast<TBLanguageErrorKind>(error);
}

void NumaReader::CheckStream() const
{
    // With a condition that holds, the stream's own error is all that is left to test.
    Check(true);
}

// Looks at the stream's error too, so one check after a read catches both a bad value and a read
// that failed.
void NumaReader::Check(bool sound) const
{
    if (!sound || fStream.GetLastError() != kNoError)
        Fail(static_cast<int>(TBLanguageErrorKind::kDamagedDocument));
}

// ---- The header record

void NumaReader::Read()
{
    const uint32_t magic = fStream.GetULong();
    // The first word is read in the order the stream came with. If it matches the swapped mark,
    // the stream is switched and later reads need no thought of order; bytes decoded from memory
    // still have to look at fSwapped.
    if (magic == kSwappedNumaMagic) {
        fSwapped = true;
        fStream.SetCpuKind(kCpuIntel, kCpuUnchanged);
    } else if (magic != kNumaMagic) {
        Fail(static_cast<int>(TBLanguageErrorKind::kNotAnEarlierDocument));
    }
    // Up to here a mismatch means another kind of file, not a damaged one, hence the different
    // error.
    if (fStream.GetLong() != 0 || fStream.GetLastError() != kNoError)
        Fail(static_cast<int>(TBLanguageErrorKind::kNotAnEarlierDocument));
    Check(fStream.GetULong() == kRecordTag);
    // Nothing in the view is touched until the mark, the zero and the first tag have been
    // accepted.
    fView.ClearView();
    ReadHeader();

    ReadSizes(true);
    ReadSizes(false);
    ReadSelection();
    ReadPrintRanges();
    ReadGridAreas();
    // The sections from here on are walked more than once: by FindFormatSections, and then by the
    // main pass below, which starts from this place again.
    fAfterGridAreas = fStream.GetPos();
    FindFormatSections();

    fStream.SetPos(static_cast<uint32_t>(fAfterGridAreas));
    const Section strings = Expect(kStringsTag);
    // Leaves the stream at the tag of the cells, which the next line expects.
    const std::vector<uint8_t> pool = ReadPoolOfCells(strings);
    ReadCells(Expect(kCellsTag), pool, strings.fLength > 0);
    // The styles were built by FindFormatSections. The section is still expected here, to keep the
    // order checked and reach the next tag.
    SkipBody(Expect(kStylesTag));
    ReadRangeStyles(Expect(kRangeStylesTag));
    SkipBody(Expect(kFormatStringsTag));
    // Cell names and titles share this pool, so it is held until both sections have been read.
    const Section namePool = Expect(kNamePoolTag);
    // Names and titles name their texts by a word.
    const std::vector<uint8_t> names = ReadBody(namePool, size_t{UINT16_MAX} + kMostPoolItem);
    ReadNames(Expect(kNamesTag), names, namePool.fLength > 0, false);
    SkipBody(Expect(kLinksTag));
    ReadNames(Expect(kTitlesTag), names, namePool.fLength > 0, true);
    ReadObjects(Expect(kObjectsTag));
    ReadHeaderTexts();
    if (fVersion > kExportRangesVersion)
        ReadExportRanges();
    ReadPreferences();
    // Comes last because the setters before it are largely called with RedrawMode::kNone.
    fView.CheckRedraw();
}

// Decodes the short style in the header record: 14 bytes with a background colour, 10 without. It
// checks no bounds, so the caller must have made sure that the record is long enough. The
// alignment isn't part of it and is left to the caller.
NumaCellStyle NumaReader::ReadShortStyle(std::span<const uint8_t> record, size_t offset) const
{
    const auto word = [&](size_t at) {
        // The bytes 0x12 0x34 make 0x1234, or 0x3412 in a swapped document.
        const uint16_t high = record[at], low = record[at + 1];
        return static_cast<int16_t>(fSwapped ? low << 8 | high : high << 8 | low);
    };
    const auto longAt = [&](size_t at) {
        uint32_t value = 0;
        for (size_t byte = 0; byte < 4; ++byte)
            value = fSwapped ? value | uint32_t{record[at + byte]} << (8 * byte) : value << 8 | record[at + byte];
        return static_cast<int32_t>(value);
    };
    NumaCellStyle style;
    style.fFont = word(offset);
    style.fSize = word(offset + 2);
    // The face is a single byte here and goes into the upper half of the word: 3 becomes 0x0300.
    style.fFace = static_cast<int16_t>(record[offset + 4] << 8);
    style.fTextColor = longAt(offset + 6);
    style.fBackColor = fVersion >= kColouredVersion ? longAt(offset + 10) : kWhite;
    return style;
}

void NumaReader::ReadHeader()
{
    // The record opens with its version word, which says how long the rest must be.
    const int32_t length = fStream.GetLong();
    // The length is tested before a buffer is made from it, and the version word must fit, since
    // it is read before the layout is known.
    Check(length >= 2 && fStream.ExpectBytes(length));
    std::vector<uint8_t> body(static_cast<size_t>(length));
    int32_t count = length;
    fStream.GetBytes(body.data(), &count);
    Check(count == length);
    // The record's fields are counted from the start of the document; the body starts at 16.
    constexpr size_t kBodyStart = 16;
    // Takes document positions: the field at 78 is body[62].
    const auto word = [&](size_t offset) {
        const uint16_t high = body[offset - kBodyStart], low = body[offset - kBodyStart + 1];
        return static_cast<int16_t>(fSwapped ? low << 8 | high : high << 8 | low);
    };
    fVersion = word(kBodyStart);
    const Offsets& at = fVersion >= kColouredVersion ? kNewOffsets : kOldOffsets;
    const size_t shortStyleSize = fVersion >= kColouredVersion ? 14 : 10;
    // The printer style ends furthest back among the fields read unconditionally, so this one
    // check covers the fixed positions below in either layout. The border byte lies beyond it and
    // has its own test.
    Check(body.size() + kBodyStart >= at.printerStyle + shortStyleSize);
    const auto byte = [&](size_t offset) { return body[offset - kBodyStart]; };
    const auto longAt = [&](size_t offset) {
        const uint32_t first = static_cast<uint16_t>(word(offset));
        const uint32_t second = static_cast<uint16_t>(word(offset + 2));
        return fSwapped ? second << 16 | first : first << 16 | second;
    };
    const auto shortStyle = [&](size_t offset) { return ReadShortStyle(body, offset - kBodyStart); };

    // The size must be set before IsInGrid is asked about the current cell, and before later
    // sections clip their ranges to the sheet.
    fView.SetCellColCount(kColumnCount, true);
    fView.SetCellRowCount(kRowCount, true);
    fView.SetColHeaderHeight(word(at.colHeaderHeight));
    fView.SetRowHeaderWidth(word(at.rowHeaderWidth));

    NumaCellStyle header = shortStyle(at.headerStyle);
    header.fAlignment = kHeaderAlignment;
    tbStyle style;
    style.FromNumaStyle(&fView, header, tbFormat());
    fView.SetHeaderStyle(WithGridShown(style));

    // Whether the area shows its menu bar, and the tool bar that goes with it.
    if (ISheetArea* area = fView.GetPlugIn())
        area->ShowNumaMenuBar((word(at.menuBar) & 0xFF) != 0);

    // The row is stored before the column, both counted from 0, while the view counts from 1. A
    // place outside the grid leaves the current cell alone.
    const int32_t row = word(at.currentCell);
    const int32_t column = word(at.currentCell + 2);
    if (IsInGrid(column, row))
        fView.SetCurrentCell(column + 1, row + 1, false, RedrawMode::kNone);

    NumaCellStyle defaults = shortStyle(at.defaultStyle);
    // The alignment is the byte right behind the short style, at 322 or 330. The printer style
    // below borrows it, having none of its own.
    defaults.fAlignment = byte(at.defaultStyle + shortStyleSize);
    // Must be complete before FindFormatSections runs, because ReadStyles compares each style with
    // fDefault.
    fDefault.FromNumaStyle(&fView, defaults, tbFormat());
    fDefault = WithGridShown(fDefault);
    fDefault.GetFont().SetMinusColor(tbColor(longAt(at.minusColor)));
    fDefault.GetFont().SetZeroColor(tbColor(longAt(at.zeroColor)));
    fView.SetDefaultStyle(fDefault);
    // With kDefaultLine in place of a line number these set the default sizes; lines with a size
    // of their own follow in ReadSizes.
    fView.SetColWidth(word(at.defaultWidth), kDefaultLine, RedrawMode::kNone);
    fView.SetRowHeight(word(at.defaultHeight), kDefaultLine, RedrawMode::kNone);

    const uint8_t flags = byte(at.flags);
    // The view is asked to toggle, not to set, so the call is made only when the two states
    // differ.
    if (((flags & kPageBreaksBit) != 0) != fView.IsPageBreaksVisible())
        fView.TogglePageBreaks();
    // The changes gather in this local and reach the view with SetPrinterSettings at the end of
    // the method. The sections for ranges, texts and preferences later fetch these settings and
    // add to them.
    tbPrintSettings settings = fView.GetPrinterSettings();
    settings.SetHeaders((flags & kPrintHeadersBit) != 0);
    settings.SetCentered((flags & kPrintCenteredBit) != 0);
    settings.SetCompact((flags & kPrintCompactBit) != 0);
    const RGBLong grid = Lightened(longAt(at.gridColor));
    fView.SetHGridColor(grid, RedrawMode::kNone);
    fView.SetVGridColor(grid, RedrawMode::kNone);
    settings.SetTopMargin(word(at.margins));
    settings.SetLeftMargin(word(at.margins + 2));
    settings.SetBottomMargin(word(at.margins + 4));
    settings.SetRightMargin(word(at.margins + 6));

    NumaCellStyle printer = shortStyle(at.printerStyle);
    printer.fAlignment = defaults.fAlignment;
    style.FromNumaStyle(&fView, printer, tbFormat());
    fView.SetPrinterStyle(style);

    // The byte lies at 631 or 643. A record of 630 bytes reaches up to position 645, so both
    // layouts have it.
    constexpr size_t kBorderAfterRest = 137;
    if (length == kLongRecordLength && at.rest + kBorderAfterRest < body.size() + kBodyStart)
        settings.SetBorder(byte(at.rest + kBorderAfterRest) != 0);
    fView.SetPrinterSettings(settings);
}

// ---- Sections

NumaReader::Section NumaReader::ReadSection()
{
    // Answers whatever tag comes next and leaves the stream at the first byte of the body.
    Section section;
    section.fTag = fStream.GetULong();
    section.fLength = fStream.GetLong();
    section.fBody = fStream.GetPos();
    // A negative length would send SkipBody backwards, and one larger than the rest of the stream
    // would size a buffer from a damaged number.
    Check(section.fLength >= 0 && fStream.ExpectBytes(section.fLength));
    return section;
}

// For the places where the order of sections is fixed: another tag there means damage.
NumaReader::Section NumaReader::Expect(uint32_t tag)
{
    const Section section = ReadSection();
    Check(section.fTag == tag);
    return section;
}

// Counts from the recorded start of the body, so it works wherever the reading stopped and also
// passes over bytes behind the last record.
void NumaReader::SkipBody(const Section& section)
{
    fStream.SetPos(static_cast<uint32_t>(section.fBody + section.fLength));
}

// Reads at most `most` bytes but leaves the stream at the section's end all the same, so the next
// tag can follow at once.
std::vector<uint8_t> NumaReader::ReadBody(const Section& section, size_t most)
{
    const auto length = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(section.fLength), most));
    std::vector<uint8_t> body(static_cast<size_t>(length));
    int32_t count = length;
    fStream.GetBytes(body.data(), &count);
    Check(count == length);
    if (length < section.fLength)
        SkipBody(section);
    return body;
}

// Goes through the cells once just to find how far into the pool they point, then loads no more
// than that. If the furthest entry starts at 1000, the first 1256 bytes are read, or the whole
// pool if it is shorter. When no cell points into the pool, the result is empty.
std::vector<uint8_t> NumaReader::ReadPoolOfCells(const Section& pool)
{
    SkipBody(pool);
    const int32_t cellsAt = fStream.GetPos();
    size_t reach = 0;
    if (const Section cells = Expect(kCellsTag); pool.fLength > 0 && cells.fLength > 0) {
        for (int32_t index = 0, count = ReadCellCount(cells); index < count; ++index) {
            if (const std::optional<size_t> offset = PoolOffsetOf(ReadCellRecord()))
                reach = std::max(reach, *offset + kMostPoolItem);
        }
    }
    fStream.SetPos(static_cast<uint32_t>(pool.fBody));
    std::vector<uint8_t> bytes = ReadBody(pool, reach);
    // Back to the tag of the cells, so that ReadCells can go through the same records again.
    fStream.SetPos(static_cast<uint32_t>(cellsAt));
    return bytes;
}

// Reads the count and passes over the word behind it, leaving the stream at the first record.
// Three records of 8 bytes need a body of at least 28; a longer one is accepted, which is why
// callers end with SkipBody.
int32_t NumaReader::ReadCount(const Section& section, int32_t recordSize)
{
    Check(section.fLength >= 4);
    const int32_t count = fStream.GetWord();
    fStream.GetWord();
    Check(count >= 0 && int64_t{count} * recordSize <= section.fLength - 4);
    return count;
}

// Stored edges count from 0 and the end is exclusive; the result counts from 1 and includes its
// end. Top 0, left 0, bottom 2, right 3 becomes columns 1 to 3 and rows 1 to 2. Equal edges give
// an end before the start, so callers test for an empty range.
VCellRange NumaReader::ReadRectangle()
{
    const int32_t top = fStream.GetWord();
    const int32_t left = fStream.GetWord();
    const int32_t bottom = fStream.GetWord();
    const int32_t right = fStream.GetWord();
    return {left + 1, top + 1, right, bottom};
}

// Takes positions as stored, counted from 0; callers add 1 when they pass them to the view.
bool NumaReader::IsInGrid(int32_t column, int32_t row) const
{
    return column >= 0 && row >= 0 && column < fView.GetCellColCount() && row < fView.GetCellRowCount();
}

std::string NumaReader::CountedString(std::span<const uint8_t> pool, size_t offset) const
{
    // The offset is tested first, because the second half reads the length byte there. An entry of
    // length 0 is valid and gives an empty string.
    Check(offset < pool.size() && offset + 1 + pool[offset] <= pool.size());
    return {reinterpret_cast<const char*>(pool.data()) + offset + 1, pool[offset]};
}

void NumaReader::ReadSizes(bool columns)
{
    const Section section = Expect(columns ? kColumnSizesTag : kRowSizesTag);
    const int32_t count = ReadCount(section, 4);
    // Closed by hand after the loop, so that it is over before the single call that tells the view
    // about the changed sizes.
    StSkipReset batch(fView);
    for (int32_t index = 0; index < count; ++index) {
        const int32_t line = fStream.GetWord();
        const int32_t size = fStream.GetWord();
        // A line outside the grid is passed over, not treated as damage.
        if (columns && line >= 0 && line < fView.GetCellColCount())
            fView.SetColWidth(size, line + 1, RedrawMode::kNone);
        else if (!columns && line >= 0 && line < fView.GetCellRowCount())
            fView.SetRowHeight(size, line + 1, RedrawMode::kNone);
    }
    batch.Close();
    if (columns)
        fView.DoColsWidthChanged(RedrawMode::kNone);
    else
        fView.DoRowsHeightChanged(RedrawMode::kNone);
    SkipBody(section);
}

void NumaReader::ReadSelection()
{
    const Section section = Expect(kSelectionTag);
    const int32_t count = ReadCount(section, 8);
    for (int32_t index = 0; index < count; ++index) {
        tbRange range = ReadRectangle();
        // Ranges are clipped to the sheet, and what is left is added to the selection so that the
        // ones before it stay.
        range.Intersect(fView.GetSheetRange());
        if (!range.IsEmpty())
            fView.SelectCellRange(range.ToVCellRange(), CellSelectionAction::kAdd, kAutoCell, kAutoCell, false);
    }
    SkipBody(section);
}

void NumaReader::ReadPrintRanges()
{
    const Section section = Expect(kPrintRangesTag);
    const int32_t count = ReadCount(section, 8);
    tbPrintSettings settings = fView.GetPrinterSettings();
    for (int32_t index = 0; index < count; ++index) {
        const VCellRange stored = ReadRectangle();
        // A single range over the full grid, stored as 0, 0, 8190, 256, sets no limit, so no print
        // range is added for it.
        if (count == 1 && stored == VCellRange{1, 1, kColumnCount, kRowCount})
            break;
        tbRange range = stored;
        range.Intersect(fView.GetSheetRange());
        if (!range.IsEmpty())
            settings.AddRange(range);
    }
    fView.SetPrinterSettings(settings);
    SkipBody(section);
}

void NumaReader::ReadGridAreas()
{
    const Section section = Expect(kGridAreasTag);
    const int32_t count = ReadCount(section, 8);
    // Starts from the whole sheet and cuts out the areas that show the grid. What is left has it
    // hidden, which is the entire sheet when no area is listed. ReadRangeStyles applies the
    // result.
    fGridHidden = {fView.GetSheetRange().ToVCellRange()};
    for (int32_t index = 0; index < count; ++index) {
        const VCellRange range = ReadRectangle();
        if (!range.IsEmpty())
            range.RemoveFrom(fGridHidden);
    }
    SkipBody(section);
}

// ---- Styles

void NumaReader::FindFormatSections()
{
    // Two walks are needed: the styles come first in the document but may refer to patterns in the
    // later section, whose place must be known before ReadStyles runs. The loops have no end of
    // their own and rely on ReadSection to throw when the stream runs out. Read sets the position
    // again afterwards.
    Section section = ReadSection();
    for (; section.fTag != kFormatStringsTag; section = ReadSection())
        SkipBody(section);
    fFormatStrings = section.fBody;
    fFormatStringsEnd = section.fBody + section.fLength;
    fStream.SetPos(static_cast<uint32_t>(fAfterGridAreas));
    for (section = ReadSection(); section.fTag != kStylesTag; section = ReadSection())
        SkipBody(section);
    ReadStyles(section);
}

void NumaReader::ReadStyles(const Section& section)
{
    const int32_t recordSize = fVersion >= kColouredVersion ? 20 : 16;
    Check(section.fLength >= 4);
    // Taken as unsigned, so up to 65535 styles are possible; ReadCount would refuse more than
    // 32767.
    const int32_t count = static_cast<uint16_t>(fStream.GetWord());
    fStream.GetWord();
    Check(int64_t{count} * recordSize <= section.fLength - 4);
    // Describes the rest of the body behind the count, so that ReadBody can load just the records.
    const Section pool{section.fTag, section.fLength - 4, fStream.GetPos()};
    const std::vector<uint8_t> records = ReadBody(pool, static_cast<size_t>(count) * recordSize);
    fStyles.clear();
    // Range styles number the styles from 1, so entry 0 stays empty.
    fStyles.resize(static_cast<size_t>(count) + 1);
    for (int32_t index = 1; index <= count; ++index) {
        tbFormat format;
        const NumaCellStyle record = ReadStyle(records, index, format);
        tbStyle style;
        style.FromNumaStyle(&fView, record, format);
        // A style that IsSubOf finds to be covered by the default leaves its entry empty, and
        // ReadRangeStyles passes over it.
        if (!style.IsSubOf(fDefault))
            fStyles[static_cast<size_t>(index)] = tbStyleRef(style);
    }
}

// Decodes the record numbered `index`, counted from 1: number 3 starts at byte 40 when records
// take 20 bytes. The count check in ReadStyles keeps it inside the pool. The background colour,
// where there is one, moves the alignment, format code and flags from 10 to 14.
NumaCellStyle NumaReader::ReadStyle(std::span<const uint8_t> pool, int32_t index, tbFormat& format)
{
    const bool coloured = fVersion >= kColouredVersion;
    const size_t size = coloured ? 20 : 16;
    const std::span<const uint8_t> record = pool.subspan((static_cast<size_t>(index) - 1) * size, size);
    // Unsigned, so that longAt can join two halves without a sign spilling from the lower into the
    // upper one.
    const auto word = [&](size_t at) {
        const uint16_t high = record[at], low = record[at + 1];
        return static_cast<uint16_t>(fSwapped ? low << 8 | high : high << 8 | low);
    };
    const auto longAt = [&](size_t at) {
        return static_cast<int32_t>(fSwapped ? uint32_t{word(at + 2)} << 16 | word(at)
                                             : uint32_t{word(at)} << 16 | word(at + 2));
    };
    NumaCellStyle style;
    style.fFont = static_cast<int16_t>(word(0));
    style.fSize = static_cast<int16_t>(word(2));
    // The older records store the face as two bytes, which make the same word.
    style.fFace = static_cast<int16_t>(word(4));
    style.fTextColor = longAt(6);
    style.fBackColor = coloured ? longAt(10) : kWhite;
    const size_t rest = coloured ? 14 : 10;
    style.fAlignment = record[rest];
    // The code is a signed byte: 200 reads as -56 and ends as the plain format. Custom codes can
    // therefore run from 40 to 127.
    ReadFormat(static_cast<int8_t>(record[rest + 1]), format);
    style.fFlags = word(rest + 2);
    return style;
}

// Sorts the code into four bands: 0 and below is plain, up to kLastBuiltIn a built-in number
// format, from there to 39 a date or time format, and from 40 on a pattern of the document. Needs
// fFormatStrings and its end, which FindFormatSections sets.
void NumaReader::ReadFormat(int32_t code, tbFormat& format)
{
    constexpr int32_t kFirstCustom = 40;
    if (code <= 0) {
        format.SetNumericFormat(tbFormat::kPlain);
        return;
    }
    if (code <= tbFormat::kLastBuiltIn) {
        format.SetNumericFormat(static_cast<uint16_t>(code));
        return;
    }
    if (code < kFirstCustom) {
        // Date and time formats are numbered afresh, so the first code after kLastBuiltIn becomes
        // 1.
        format.SetDateTimeFormat(static_cast<uint16_t>(code - tbFormat::kLastBuiltIn));
        return;
    }
    // The strings follow two bytes, each a length byte and its characters.
    const int32_t back = fStream.GetPos();
    fStream.SetPos(static_cast<uint32_t>(fFormatStrings + 2));
    std::string pattern;
    bool found = false;
    // The patterns vary in length, so they are walked from the first one. Code 42 takes index 2,
    // the third pattern.
    for (int32_t index = 0; fStream.GetPos() < fFormatStringsEnd; ++index) {
        const int32_t length = fStream.GetByte();
        // A length that would run past the section is damage, and must not pull in bytes of the
        // next section.
        Check(fStream.GetPos() + length <= fFormatStringsEnd);
        pattern.assign(static_cast<size_t>(length), '\0');
        int32_t count = length;
        fStream.GetBytes(pattern.data(), &count);
        if (index == code - kFirstCustom) {
            found = true;
            break;
        }
    }
    // The stream goes back to where the caller had it, whether or not the pattern was found.
    fStream.SetPos(static_cast<uint32_t>(back));
    // A code beyond the last pattern isn't an error; the style falls back to the plain format.
    if (found)
        format.SetNumericFormat(fView.AddCustomFormat(VText(pattern.c_str())));
    else
        format.SetNumericFormat(tbFormat::kPlain);
}

// ---- Cells, range styles, names and titles

int32_t NumaReader::ReadCellCount(const Section& section)
{
    // Row, column, an unused word, the four-byte reference and 8 bytes passed over: 2 + 2 + 2 + 4
    // + 8.
    constexpr int32_t kRecordSize = 18;
    Check(section.fLength >= 4);
    // The longer count is masked to its lower 16 bits, so both forms give at most 65535.
    const int32_t count =
        fVersion >= kLongCountVersion ? fStream.GetLong() & 0xFFFF : static_cast<uint16_t>(fStream.GetWord());
    fStream.GetWord();
    Check(int64_t{count} * kRecordSize <= section.fLength - (fVersion >= kLongCountVersion ? 6 : 4));
    return count;
}

// Moves over the full 18 bytes even though just three fields are kept, so that the next record
// starts in the right place.
NumaReader::CellRecord NumaReader::ReadCellRecord()
{
    CellRecord cell;
    cell.row = fStream.GetWord();
    cell.column = fStream.GetWord();
    fStream.GetWord();
    cell.reference = fStream.GetULong();
    fStream.SetPosByOffset(8);
    CheckStream();
    return cell;
}

// Both passes over the cells use this test, so the part of the pool that was loaded fits the
// offsets that ReadCells will use. The offset is the lower 24 bits: 0x80000010 is a formula at 16.
// A reference of all ones, or a place outside the grid, gives none.
std::optional<size_t> NumaReader::PoolOffsetOf(const CellRecord& cell) const
{
    if (cell.reference == 0xFFFFFFFF || !IsInGrid(cell.column, cell.row))
        return std::nullopt;
    return cell.reference & 0xFFFFFF;
}

void NumaReader::ReadCells(const Section& section, std::span<const uint8_t> pool, bool hasPool)
{
    if (!hasPool || section.fLength == 0)
        return SkipBody(section);
    for (int32_t index = 0, count = ReadCellCount(section); index < count; ++index) {
        const CellRecord cell = ReadCellRecord();
        const std::optional<size_t> reference = PoolOffsetOf(cell);
        if (!reference)
            continue;
        const size_t offset = *reference;
        const int32_t column = cell.column;
        const int32_t row = cell.row;
        // Formulas need this check, since the tail of the pool is cut from the offset;
        // CountedString repeats it for texts.
        Check(offset < pool.size());
        if ((cell.reference >> 24 & kFormulaFlag) != 0) {
            auto formula = std::make_unique<tbCellFormula>();
            // The formula gets the pool from its own start to the loaded end, and the cell it
            // stands in, counted from 1.
            formula->SetFormulaFromNuma(fView, pool.subspan(offset), fSwapped, column + 1, row + 1);
            fView.SetCellData(column + 1, row + 1, std::move(formula));
            continue;
        }
        const std::string text = CountedString(pool, offset);
        std::unique_ptr<VValue> value;
        // A lone digit becomes a number directly, '7' giving 7, without the general conversion.
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            value = std::make_unique<VReal>(text[0] - '0');
        } else {
            VText string(text.c_str());
            // An empty text is kept as a text; any other may turn into another kind of value.
            value.reset(text.empty() ? string.Clone().release() : string.ConvertToBestKind(true));
        }
        fView.SetCellData(column + 1, row + 1, std::make_unique<tbCellValue>(AdjustValueKind(std::move(value))));
    }
    SkipBody(section);
}

void NumaReader::ReadRangeStyles(const Section& section)
{
    Check(section.fLength >= 4);
    const int32_t count = static_cast<uint16_t>(fStream.GetWord());
    fStream.GetWord();
    // A record is a rectangle of 8 bytes and the style's number in 2.
    Check(int64_t{count} * 10 <= section.fLength - 4);
    const tbRange sheet = fView.GetSheetRange();
    for (int32_t index = 0; index < count; ++index) {
        tbRange range = ReadRectangle();
        const int32_t style = fStream.GetWord();
        range.Intersect(sheet);
        // A number of 0 or less, one past the list, or an entry left empty by ReadStyles adds
        // nothing. The record has been read in full by then, so the next one is in place.
        if (style > 0 && style < std::ssize(fStyles) && fStyles[static_cast<size_t>(style)] && !range.IsEmpty())
            fView.AddRangeStyle(range, fStyles[static_cast<size_t>(style)], true);
    }
    // Hidden grid is laid on after the document's own range styles, as one shared style over the
    // ranges that ReadGridAreas left.
    tbStyle hidden;
    hidden.SetGridHidden(kFlagOn);
    const tbStyleRef gridHidden(hidden);
    for (const VCellRange& range : fGridHidden)
        fView.AddRangeStyle(range, gridHidden, true);
    SkipBody(section);
}

// Cell names and titles have the same 6-byte records: pool offset, row, column. A place that
// doesn't fit is passed over, but a bad offset into the pool is damage.
void NumaReader::ReadNames(const Section& section, std::span<const uint8_t> pool, bool hasPool, bool titles)
{
    if (!hasPool)
        return SkipBody(section);
    const int32_t count = ReadCount(section, 6);
    // The undo keeps the list of names as it was, once: a copy for each name took memory by the square of their count.
    std::optional<StIgnoreUndo> kept;
    if (!titles && count > 0) {
        // The list has to be recorded before the guard below starts; the guard then lasts until
        // the method ends.
        fView.RecordUndo<tbUndoCellName>();
        kept.emplace(fView);
    }
    for (int32_t index = 0; index < count; ++index) {
        // Unsigned, reaching 65535, which is what Read's limit for the pool allows for. Row and
        // column stay signed because -1 has a meaning in titles.
        const size_t offset = static_cast<uint16_t>(fStream.GetWord());
        const int32_t row = fStream.GetWord();
        const int32_t column = fStream.GetWord();
        const VText text(CountedString(pool, offset).c_str());
        if (!titles) {
            // In titles a row of -1 marks a column's title and a column of -1 a row's: row -1 with
            // column 4 names column 5.
            if (IsInGrid(column, row))
                fView.SetCellName(column + 1, row + 1, text);
        } else if (row == -1 && column >= 0 && column < fView.GetCellColCount()) {
            fView.SetColHeaderTitle(column + 1, &text, false);
        } else if (column == -1 && row >= 0 && row < fView.GetCellRowCount()) {
            fView.SetRowHeaderTitle(row + 1, &text);
        }
    }
    SkipBody(section);
}

// ---- Pictures and drawn borders

void NumaReader::ReadObjects(const Section& section)
{
    // The 10 bytes are the rectangle, side and type, the part read here. The rest of a record is
    // read by the two methods below, so this count check is a lower bound and the end is tested
    // again after each object.
    const int32_t count = ReadCount(section, 10);
    const int32_t end = section.fBody + section.fLength;
    // Picture data lies in sections of its own behind this one, in the order of the picture
    // records. This position moves on with each picture read.
    int32_t nextPicture = end;
    for (int32_t index = 0; index < count; ++index) {
        const VCellRange place = ReadRectangle();
        const int32_t side = static_cast<int8_t>(fStream.GetByte());
        const int32_t type = static_cast<int8_t>(fStream.GetByte());
        if (type == kPictureType)
            ReadPicture(place, nextPicture);
        else
            ReadDrawnBorder(place, side, type);
        Check(fStream.GetPos() <= end);
    }
    // Continues behind the last picture, or at the end of this section when there was none; the
    // header texts start there.
    fStream.SetPos(static_cast<uint32_t>(nextPicture));
}

// Works in two places of the stream: the object's record, and its data at nextPicture. It moves
// nextPicture past that data and returns the stream to the record's end.
void NumaReader::ReadPicture(const VCellRange& place, int32_t& nextPicture)
{
    fStream.SetPosByOffset(4);
    const int32_t horizontalScale = fStream.GetLong();
    const int32_t verticalScale = fStream.GetLong();
    fStream.SetPosByOffset(2);
    int16_t table = 0;
    int16_t field = 0;
    if (fVersion >= kHostPictureVersion) {
        table = fStream.GetWord();
        field = fStream.GetWord();
    }
    CheckStream();
    const int32_t resume = fStream.GetPos();
    fStream.SetPos(static_cast<uint32_t>(nextPicture));
    const Section picture = Expect(kPictureTag);
    std::vector<uint8_t> bytes = ReadBody(picture);
    nextPicture = picture.fBody + picture.fLength;
    // The picture's header words are stored in the document's order.
    constexpr size_t kHeaderWords = 5;
    if (fSwapped && bytes.size() > 2 * kHeaderWords) {
        for (size_t word = 0; word < kHeaderWords; ++word)
            std::swap(bytes[2 * word], bytes[2 * word + 1]);
    }
    auto image =
        std::make_unique<VPictData>(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    // The scales are fractions of 65536: 100 pixels at 98304 give 150. The product is made in 64
    // bits and saturated. The sizes are taken before the image is moved away below.
    const int32_t width = Saturate<int32_t>(int64_t{PointsToPixels(image->GetWidth())} * horizontalScale / 65536);
    const int32_t height = Saturate<int32_t>(int64_t{PointsToPixels(image->GetHeight())} * verticalScale / 65536);
    // The picture needs a cell to hang on, so a place outside the sheet is drawn to the nearest
    // column and row.
    const int32_t column = std::clamp(place.GetLeft(), 1, fView.GetCellColCount());
    const int32_t row = std::clamp(place.GetTop(), 1, fView.GetCellRowCount());
    // With a table or field number the picture shows an engine object instead, and the stored
    // image serves for its size alone.
    const int32_t position = table == 0 && field == 0
                                 ? fView.PasteImage(column, row, std::move(image))
                                 : fView.PasteImage(column, row, std::make_unique<VEngineObject>(table, field, false));
    tbPicture* added = fView.GetPictureList().GetNth(position);
    added->SetWidth(Saturate<int16_t>(width));
    added->SetHeight(Saturate<int16_t>(height));
    added->SetLocked(true);
    fStream.SetPos(static_cast<uint32_t>(resume));
}

// Reads its part of the record to the end before looking at the type, so an object that is ignored
// still leaves the stream at the next one.
void NumaReader::ReadDrawnBorder(const VCellRange& place, int32_t side, int32_t type)
{
    const RGBLong color = fStream.GetULong();
    // Clamped before the cast, so that a damaged number such as 9 becomes 6 and not a value
    // outside the known styles.
    const auto edgeStyle = [](int32_t style) { return static_cast<TBEdgeStyle>(std::clamp(style, 0, kMostEdgeStyle)); };
    const tbEdge horizontal(edgeStyle(fStream.GetWord()), color);
    const tbEdge vertical(edgeStyle(fStream.GetWord()), color);
    fStream.SetPosByOffset(fVersion >= kHostPictureVersion ? 10 : 6);
    CheckStream();
    tbBorder border;
    // A line draws one edge, chosen by its side. The other accepted types draw all four, and the
    // rest are dropped without an error.
    if (type == kLineType) {
        switch (side) {
        case 0: border.SetTop(horizontal); break;
        case 1: border.SetBottom(horizontal); break;
        case 2: border.SetLeft(vertical); break;
        case 3: border.SetRight(vertical); break;
        default: return;
        }
    } else if ((type >= 0 && type <= 3) || type == 5) {
        border.SetTop(horizontal);
        border.SetBottom(horizontal);
        border.SetLeft(vertical);
        border.SetRight(vertical);
    } else {
        return;
    }
    tbRange range = place;
    range.Intersect(fView.GetSheetRange());
    if (!range.IsEmpty())
        fView.GetEdgeList().AddRangeBorder(range, border);
}

// ---- Printing

void NumaReader::ReadHeaderTexts()
{
    // Six sections with the same tag follow each other and are told apart by their order alone.
    // Each must be present, even if its text is empty.
    constexpr tbPrintText kPlaces[] = {tbPrintText::kTopLeft,    tbPrintText::kTopCenter,    tbPrintText::kTopRight,
                                       tbPrintText::kBottomLeft, tbPrintText::kBottomCenter, tbPrintText::kBottomRight};
    tbPrintSettings settings = fView.GetPrinterSettings();
    for (const tbPrintText place : kPlaces) {
        const std::vector<uint8_t> bytes = ReadBody(Expect(kHeaderTextTag));
        VText text;
        // The bytes are in a Mac encoding and have to be converted, not taken over as they are.
        text.FromMacBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        settings.SetText(place, text);
    }
    fView.SetPrinterSettings(settings);
}

void NumaReader::ReadExportRanges()
{
    const Section section = Expect(kExportRangesTag);
    const int32_t count = ReadCount(section, 8);
    for (int32_t index = 0; index < count; ++index) {
        // Clipped to the sheet first; a range wholly outside it is left out.
        tbRange range = ReadRectangle();
        range.Intersect(fView.GetSheetRange());
        if (!range.IsEmpty())
            fView.GetExportRanges().Add(range);
    }
    SkipBody(section);
}

void NumaReader::ReadPreferences()
{
    // This section is optional: when it is missing, has another tag or is too short, the reading
    // still succeeds with the settings so far.
    if (fStream.GetBytesLeft() < 8)
        return;
    const int32_t start = fStream.GetPos();
    const uint32_t tag = fStream.GetULong();
    const int32_t length = fStream.GetLong();
    if (tag != kPreferencesTag || length < kPreferencesLength || !fStream.ExpectBytes(length)) {
        // Undoes the look at the tag and length, so the stream stays where the known sections
        // ended.
        fStream.SetPos(static_cast<uint32_t>(start));
        return;
    }
    fStream.SetPosByOffset(8);
    // Two rectangles follow, the page and then the paper, each as top, left, bottom, right.
    const int32_t pageTop = fStream.GetWord();
    fStream.GetWord();
    const int32_t pageBottom = fStream.GetWord();
    const int32_t pageRight = fStream.GetWord();
    const int32_t paperTop = fStream.GetWord();
    const int32_t paperLeft = fStream.GetWord();
    const int32_t paperBottom = fStream.GetWord();
    const int32_t paperRight = fStream.GetWord();
    fStream.SetPosByOffset(58 + 16);
    const uint16_t orientation = static_cast<uint16_t>(fStream.GetWord());
    fStream.SetPosByOffset(14);
    const int16_t scale = fStream.GetWord();
    // Comes before the first change, so a failed read leaves the print settings untouched.
    CheckStream();
    static_cast<void>(pageTop);

    VPrintSession& session = fView.GetPrintSession();
    session.SetPaperLandscape(orientation == kLandscape);
    session.SetPaperScale(scale);
    tbPrintSettings settings = fView.GetPrinterSettings();
    // The margins from ReadHeader are widened by the gap between page and paper. A left margin of
    // 36 with the paper's left at -18 becomes 54; a right one of 36 with the paper at 594 and the
    // page at 576 becomes 54 too. The page's top and left take no part.
    settings.SetLeftMargin(Saturate<int16_t>(settings.GetLeftMargin() - paperLeft));
    settings.SetTopMargin(Saturate<int16_t>(settings.GetTopMargin() - paperTop));
    settings.SetRightMargin(Saturate<int16_t>(settings.GetRightMargin() + paperRight - pageRight));
    settings.SetBottomMargin(Saturate<int16_t>(settings.GetBottomMargin() + paperBottom - pageBottom));
    fView.SetPrinterSettings(settings);
    // Uses the stored length, so a longer section is passed over in full.
    fStream.SetPos(static_cast<uint32_t>(start + 8 + length));
}
