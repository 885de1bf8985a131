/*
 * Fills a view from a native document, read front to back in one pass in which no part can be
 * skipped or reordered: most blocks carry no tag, so each read must stop exactly where the next
 * begins. The header comes first because its grid counts bound every line, cell and selection read
 * later. Counts and ends taken from the stream are tested before they are used, and a failed test
 * or stream leaves by an exception, which may find the view partly filled. Records that lie
 * outside the grid are read whole and dropped. The zoom found among the tagged sections waits in a
 * member until everything else is in place.
 */
#include "persistence/native/DocumentReader.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayBoolean.h"
#include "core/values/VArrayNumbers.h"
#include "formula/tbCellFormula.h"
#include "graphics/printing/VPrintSession.h"
#include "model/Conversions.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbCellVariable.h"
#include "model/cells/tbHeader.h"
#include "model/controls/tbCellControl.h"
#include "model/document/tbDocInfo.h"
#include "model/names/tbCellNameList.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "persistence/native/DocumentFormat.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <array>
#include <new>

using namespace native;
using enum TBLanguageErrorKind;

namespace {

constexpr int32_t kFullZoom = 100;
/// More panes than this can't be laid side by side on any screen.
constexpr int32_t kMostPanes = 256;

// ReadCount multiplies a stored count by these least sizes to see whether so many items can still
// follow. A line record is exactly 9 bytes: a long for the line, a long for the size and one byte
// for visibility.
constexpr int32_t kLineRecordSize = 9;
// A long for the line, and at least 4 bytes more for its title. Longer titles only make the record
// larger, so the test stays a lower bound.
constexpr int32_t kTitleRecordSize = 8;
// Column, row and kind, a long each. The data that follows depends on the kind and isn't counted
// here.
constexpr int32_t kCellRecordSize = 12;
constexpr int32_t kRangeSize = 16;
constexpr int32_t kLongSize = 4;

// The clamp comes before the cast, so the result is never negative nor above kLargestCellSize,
// whatever the document stores.
int16_t HeaderPixels(int16_t twips)
{
    return static_cast<int16_t>(std::clamp<int32_t>(TwipsToPixels(twips), 0, kLargestCellSize));
}

} // namespace

// A null `lines` keeps the sizes that the document brings. Otherwise only the pointer is kept, so
// the lines must outlive the call of Read.
DocumentReader::DocumentReader(tbTabulon& view, VStream& stream, Purpose purpose, const SheetLines* lines)
    : fView(view)
    , fStream(stream)
    , fPurpose(purpose)
    , fSheetLines(lines)
{
}

// Runs once over the whole document, from the stream's present position. Exceptions pass through
// to the caller, and nothing here puts back what ClearView removed.
void DocumentReader::Read()
{
    // Must stay in front of ClearView: a stream that is no native document is refused here while
    // the view still holds its old content.
    ReadMagic();
    fView.ClearView();
    // Lives until Read is left, by return or by exception, and so covers every change to the view
    // below.
    const StIgnoreUndo ignoring(fView);
    ReadHeader();
    ReadLines(true);
    if (fVersion >= kFirstVersionWithTitles)
        ReadTitles(true);
    ReadLines(false);
    if (fVersion >= kFirstVersionWithTitles)
        ReadTitles(false);
    // Comes after the line records of both directions, so that the given lines lie over the sizes
    // just read, and before the cells.
    if (fSheetLines)
        LaySheetLines();
    fView.DoRowsHeightChanged(RedrawMode::kNone);
    fView.DoColsWidthChanged(RedrawMode::kNone);
    ReadLinkedRange();
    ReadCells();
    ReadLists();
    ReadViewFlags();
    ReadSelection();
    ReadSections();
    // What the document shows of the host is asked for once the document is whole, so that a refused one asks
    // nothing: the linked rows, then the pictures of expressions.
    if (fPurpose == Purpose::kOpen) {
        fView.FollowHostAfterReading();
        if (fView.GetComputeNow())
            fView.ComputeNow(false);
        else
            fView.GetPictureList().DoCompute(fView);
    }
    // ReadSections has set fZoom by now, to the stored zoom or to 100.
    fView.SetZoom(fZoom, RedrawMode::kInvalidate);
    fView.CheckRedraw();
}

// Reads magic and version and leaves the stream behind them. If the magic is a swapped one, the
// stream also stays switched to swapped reading, which the rest of the document depends on.
DocumentReader::Header DocumentReader::ReadHeaderStart(VStream& stream)
{
    OSType magic = stream.GetULong();
    if (magic == kSwappedDocumentKind || magic == kSwappedNumaFlavourKind) {
        // Must happen before the version is read, since that is already a swapped long. The magic
        // itself was read unswapped, so it is replaced by its plain form for the tests below.
        stream.SetCpuKind(kCpuSwapped, kCpuUnchanged);
        magic = magic == kSwappedDocumentKind ? kDocumentKind : kNumaFlavourKind;
    }
    // The error is tested along with the magic, so an empty or too short stream counts as no
    // document rather than as a damaged one.
    if (stream.GetLastError() != kNoError || (magic != kDocumentKind && magic != kNumaFlavourKind))
        throw kNotADocument;
    const Header header{magic == kNumaFlavourKind, stream.GetLong()};
    if (stream.GetLastError() != kNoError)
        throw kNotADocument;
    CheckStoredVersion(header.fVersion, kDocumentVersion);
    return header;
}

// Tries the header without using up the stream: position and byte order are put back on success
// and on failure alike, so a later Read starts from the same state. The exceptions of
// ReadHeaderStart reach the caller unchanged.
void DocumentReader::CheckHeaderStart(VStream& stream)
{
    const int32_t start = stream.GetPos();
    CpuKind source, target;
    stream.GetCpuKind(source, target);
    const auto restore = [&] {
        stream.SetCpuKind(source, target);
        stream.SetPos(static_cast<uint32_t>(start));
    };
    try {
        ReadHeaderStart(stream);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void DocumentReader::ReadMagic()
{
    // Taken before the magic is read, because the ends of the tagged sections count from here.
    fStart = fStream.GetPos();
    const Header header = ReadHeaderStart(fStream);
    fEarlierFlavour = header.fEarlierFlavour;
    fVersion = header.fVersion;
}

// Turns the stream's error into an exception. Running out of memory is kept apart from damage, so
// that a sound document isn't reported as damaged.
void DocumentReader::Check() const
{
    if (fStream.GetLastError() == kErrMemoryFull)
        throw std::bad_alloc();
    if (fStream.GetLastError() != kNoError)
        throw kDamagedDocument;
}

// Reads a count and refuses it unless that many items of the least size fit into the bytes left.
// With 90 bytes left and 9-byte items, 10 passes and 11 is refused, as it needs 99. This also
// bounds the callers' loops. The product is taken in 64 bits, where it can't overflow.
int32_t DocumentReader::ReadCount(int32_t leastItemSize)
{
    const int32_t count = fStream.GetLong();
    Check();
    if (count < 0 || int64_t{count} * leastItemSize > fStream.GetBytesLeft())
        throw kDamagedDocument;
    return count;
}

// Accepts an end only between the present position and the stream's size. Refusing to go backwards
// keeps a damaged end from sending the reader over the same bytes again. Callers add up the end in
// 64 bits, so an overflowing sum can't slip through.
int32_t DocumentReader::CheckedEnd(int64_t end) const
{
    if (end < fStream.GetPos() || end > fStream.GetSize())
        throw kDamagedDocument;
    return static_cast<int32_t>(end);
}

// Columns and rows count from 1, so 0 is outside, and an empty grid holds no cell at all.
bool DocumentReader::IsInGrid(int32_t column, int32_t row) const
{
    return column >= 1 && column <= fView.GetCellColCount() && row >= 1 && row <= fView.GetCellRowCount();
}

// The fields are read into locals first and reach the view only when all have been read and the
// grid size has passed its test.
void DocumentReader::ReadHeader()
{
    tbDocInfo info;
    info.FromStream(&fStream);
    const int32_t columns = fStream.GetLong();
    const int32_t rows = fStream.GetLong();
    const int16_t headerHeight = fStream.GetWord();
    const int16_t headerWidth = fStream.GetWord();
    const int32_t columnWidth = fStream.GetLong();
    const int32_t rowHeight = fStream.GetLong();
    const int32_t noExternalCall = fEarlierFlavour ? 0 : fStream.GetLong();
    Check();
    // No road makes a sheet larger than this.
    if (columns < 0 || rows < 0 || columns > kMostSheetLines || rows > kMostSheetLines)
        throw kDamagedDocument;

    fView.GetDocInfo() = info;
    // Both counts must be set before any line, title or cell is read, because those are compared
    // with the view's counts.
    fView.SetCellColCount(columns, true);
    fView.SetCellRowCount(rows, true);
    fView.SetColHeaderHeight(HeaderPixels(headerHeight));
    fView.SetRowHeaderWidth(HeaderPixels(headerWidth));
    fView.SetColWidth(TwipsToPixels(columnWidth), kDefaultLine, RedrawMode::kNone);
    fView.SetRowHeight(TwipsToPixels(rowHeight), kDefaultLine, RedrawMode::kNone);
    // Joined with the view's own flag, so that a document can forbid external calls but never
    // allow them again where the view forbids them.
    if (!fEarlierFlavour)
        fView.SetNoExternalCall(fView.GetNoExternalCall() || noExternalCall != 0);
}

// Used for columns, then for rows. A record for a line outside the grid is skipped only after all
// its fields are read, which keeps the stream at the start of the next record.
void DocumentReader::ReadLines(bool columns)
{
    const int32_t count = ReadCount(kLineRecordSize);
    StSkipReset batch(fView);
    for (int32_t item = 0; item < count; ++item) {
        const int32_t line = fStream.GetLong();
        const int32_t size = TwipsToPixels(fStream.GetLong());
        const bool visible = fStream.GetByte() != 0;
        if (line < 1 || line > (columns ? fView.GetCellColCount() : fView.GetCellRowCount()))
            continue;
        if (columns) {
            fView.SetColWidth(size, line, RedrawMode::kNone);
            fView.SetColVisible(line, visible, RedrawMode::kNone);
        } else {
            fView.SetRowHeight(size, line, RedrawMode::kNone);
            fView.SetRowVisible(line, visible, RedrawMode::kNone);
        }
    }
    batch.Close();
    // One test after the loop is enough for the records, as ReadCount has already seen that all
    // their bytes are there.
    Check();
}

void DocumentReader::LaySheetLines()
{
    StSkipReset batch(fView);
    fView.PutBackLines(true, fSheetLines->fColumns, RedrawMode::kNone);
    fView.PutBackLines(false, fSheetLines->fRows, RedrawMode::kNone);
    batch.Close();
    // The given lines may show more columns or rows than this document has, so both numbers are
    // cut to the grid: 30 shown columns in a grid of 20 become 20.
    fView.SetVisibleColsCount(std::min(fSheetLines->fShownColumns, fView.GetCellColCount()));
    fView.SetVisibleRowsCount(std::min(fSheetLines->fShownRows, fView.GetCellRowCount()));
}

void DocumentReader::ReadTitles(bool columns)
{
    const int32_t count = ReadCount(kTitleRecordSize);
    for (int32_t item = 0; item < count; ++item) {
        const int32_t line = fStream.GetLong();
        VText title;
        fStream.GetValue(title);
        // Tested for each title, before it goes to the view, since a title's length isn't covered
        // by the count's test.
        Check();
        if (line < 1 || line > (columns ? fView.GetCellColCount() : fView.GetCellRowCount()))
            continue;
        if (columns)
            fView.SetColHeaderTitle(line, &title, false);
        else
            fView.SetRowHeaderTitle(line, &title);
    }
}

void DocumentReader::ReadLinkedRange()
{
    fView.ReadLinkedRange(&fStream);
    Check();
}

void DocumentReader::ReadCells()
{
    const int32_t count = ReadCount(kCellRecordSize);
    for (int32_t item = 0; item < count; ++item)
        ReadCell();
}

// Reads one cell whole, with its control and style, and gives it to the view only if it lies in
// the grid. An unknown kind ends the reading, even where the record's length would allow a step
// over it.
void DocumentReader::ReadCell()
{
    int32_t recordEnd = -1;
    if (!fEarlierFlavour) {
        const int32_t start = fStream.GetPos();
        const int32_t length = fStream.GetLong();
        Check();
        // The length counts from its own first byte, so the least is 4 for itself plus 12 for
        // column, row and kind. A record at 100 with length 16 ends at 116, right behind its kind.
        if (length < kCellRecordSize + kLongSize)
            throw kDamagedDocument;
        recordEnd = CheckedEnd(int64_t{start} + length);
    }
    const int32_t column = fStream.GetLong();
    const int32_t row = fStream.GetLong();
    const OSType kind = fStream.GetULong();
    Check();

    // Until its cell takes it, the control is this reader's, and goes however the reading ends.
    struct ReadControl {
        ReadControl() = default;
        ReadControl(const ReadControl&) = delete;
        ReadControl& operator=(const ReadControl&) = delete;
        ~ReadControl()
        {
            if (fControl)
                DisposeFrame(fControl);
        }
        tbCellControl* fControl = nullptr;
    } read;
    std::unique_ptr<tbCellData> data;
    switch (kind) {
    case tbCellValue::kTag: data = std::make_unique<tbCellValue>(column, row, &fStream); break;
    case tbCellFormula::kTag: data = std::make_unique<tbCellFormula>(column, row, &fStream); break;
    case tbCellField::kTag: data = std::make_unique<tbCellField>(column, row, &fStream); break;
    case tbCellVariable::kTag: data = std::make_unique<tbCellVariable>(column, row, &fStream); break;
    case tbCellEmpty::kTag: data = std::make_unique<tbCellEmpty>(column, row, &fStream); break;
    case tbCellControl::kKind: {
        const int32_t controlKind = fStream.GetLong();
        Check();
        if (controlKind < kFirstControlKind || controlKind > kLastControlKind)
            throw kDamagedDocument;
        read.fControl = tbCellControl::FromStream(controlKind, &fStream);
        if (!read.fControl)
            throw kDamagedDocument;
        // Holds nothing of the control. It is there so that ReadCellStyle has something to put a
        // style on.
        data = std::make_unique<tbCellEmpty>();
        break;
    }
    default: throw kDamagedDocument;
    }
    Check();
    // Stands before the grid test, because the style's bytes must be consumed for a dropped cell
    // too. On the return below, a control already read is disposed of by ReadControl.
    ReadCellStyle(recordEnd, *data);
    if (!IsInGrid(column, row))
        return;
    tbCellControl* const control = read.fControl;
    // A control's cell exists for it anyway, and needs data only for a style.
    if (!control || data->GetStyle())
        fView.SetCellData(column, row, std::move(data));
    if (control) {
        control->StartNotifying(fView.GetPlugIn(), &tbTabulon::DoEngineNotify);
        // A cell that can't take the control leaves it to this reader.
        fView.SetCellFrame(column, row, control, false, true);
        // Cleared only after SetCellFrame has returned: from here on the cell owns the control,
        // and a pointer left here would have it disposed of a second time. If SetCellFrame throws,
        // the control still goes with this reader.
        read.fControl = nullptr;
        control->DoEngineNotify(fView, nullptr);
    }
}

/// After the cell's data: its record's end, then the style that the cell has of its own, if any.
void DocumentReader::ReadCellStyle(int32_t recordEnd, tbCellData& data)
{
    // An end of -1 marks the earlier flavour, whose records have no length; its data must end
    // exactly where the style byte begins. Otherwise, data that stops short of the end is stepped
    // over to it, and data that ran past it is damage.
    if (recordEnd >= 0) {
        if (fStream.GetPos() > recordEnd)
            throw kDamagedDocument;
        fStream.SetPos(static_cast<uint32_t>(recordEnd));
    }
    // The order of the two tests matters: versions before 4 have no style byte, and reading one
    // would take the first byte of the next record.
    if (fVersion < kFirstVersionWithCellStyles || fStream.GetByte() == 0) {
        Check();
        return;
    }
    int32_t styleEnd = -1;
    if (!fEarlierFlavour) {
        const int32_t start = fStream.GetPos();
        const int32_t length = fStream.GetLong();
        Check();
        // This length also counts its own 4 bytes, so a smaller one can't be right.
        if (length < kLongSize)
            throw kDamagedDocument;
        styleEnd = CheckedEnd(int64_t{start} + length);
    }
    tbStyle style;
    style.FromStream(&fStream, true);
    Check();
    if (styleEnd >= 0) {
        if (fStream.GetPos() > styleEnd)
            throw kDamagedDocument;
        fStream.SetPos(static_cast<uint32_t>(styleEnd));
    }
    auto* object = new tbStyleObject(style);
    data.SetStyle(object);
    // Gives up this function's own hold on the object, which from here on lives by the hold of the
    // cell's data and isn't to be touched here.
    object->Release();
}

// The order of the calls is the order in the stream. Nothing marks where one list ends and the
// next begins, so a list moved or left out would make all that follow read the wrong bytes.
void DocumentReader::ReadLists()
{
    fView.GetCellNamesList().FromStream(&fStream);
    fView.GetCellNamesList().KeepWithin(fView.GetSheetRange());
    fView.GetCustomFormatList().FromStream(&fStream);
    fView.GetEdgeList().FromStream(&fStream);
    Check();
    tbStyle defaultStyle;
    defaultStyle.FromStream(&fStream, true);
    Check();
    fView.SetDefaultStyle(defaultStyle);
    fView.GetExportRanges().FromStream(&fStream);
    fView.GetFontNameList().FromStream(&fStream);
    fView.GetInputFilterList().FromStream(&fStream);
    fView.GetPictureList().FromStream(&fStream, nullptr);
    // This long is always present. It is either the first of the print session's block or all that
    // stands in its place, and in the second case it stays consumed.
    const OSType sessionTag = fStream.GetULong();
    Check();
    if (sessionTag == kPrintSessionTag) {
        // The session reads its block from its magic on, and stops in front of the print settings.
        fStream.SetPosByOffset(-4);
        fView.SetPrintSession(std::make_unique<VPrintSession>(&fStream));
        // Tested here, before the settings and styles behind the session are read from wherever it
        // stopped.
        Check();
    } else if (fView.FindPrintSession())
        fView.SetPrintSession(nullptr);
    fView.GetPrinterSettings().FromStream(&fStream);
    fView.GetRangeStyleList().FromStream(&fStream);
    fView.GetStyleSheetList().FromStream(&fStream);
    Check();
}

// All flags are read and tested before the first is applied, so a document cut in this block
// changes none of them.
void DocumentReader::ReadViewFlags()
{
    const auto flag = [&] { return fStream.GetByte() != 0; };
    const bool grid = flag();
    // Read only to step over it; without this every flag behind it would be taken one byte too
    // early.
    fStream.GetByte();
    const bool hGrid = flag();
    const bool vGrid = flag();
    const auto hPattern = static_cast<PatternStyle>(fStream.GetByte());
    const auto vPattern = static_cast<PatternStyle>(fStream.GetByte());
    const RGBLong hColor = fStream.GetULong();
    const RGBLong vColor = fStream.GetULong();
    const bool graphics = flag();
    const bool pageBreaks = flag();
    const bool colHeaders = flag();
    const bool rowHeaders = flag();
    const bool hScrollBars = flag();
    const bool vScrollBars = flag();
    // Only the earlier flavour stores this byte. Reading it for the other would shift the header
    // style that follows.
    const bool menuBar = fEarlierFlavour ? flag() : true;
    Check();

    fView.SetGridVisible(grid);
    fView.SetHGridVisible(hGrid);
    fView.SetVGridVisible(vGrid);
    fView.SetHGridPattern(hPattern);
    fView.SetVGridPattern(vPattern);
    fView.SetHGridColor(hColor, RedrawMode::kNone);
    fView.SetVGridColor(vColor, RedrawMode::kNone);
    fView.SetGraphicsVisible(graphics);
    // The view offers a toggle here, so it is called only where the stored state differs from the
    // present one.
    if (pageBreaks != fView.IsPageBreaksVisible())
        fView.TogglePageBreaks();
    fView.ShowColHeaders(colHeaders, false);
    fView.ShowRowHeaders(rowHeaders, false);
    fView.ShowHScrollBars(hScrollBars, true);
    ISheetArea* area = fView.GetPlugIn();
    // The status bar lies beside the horizontal scroll bar, and comes and goes with it.
    if (area)
        area->ShowStatusBar(hScrollBars);
    fView.ShowVScrollBars(vScrollBars, true);
    // The earlier flavour stores whether the area shows its menu bar, and the tool bar that goes with it.
    if (fEarlierFlavour && area)
        area->ShowNumaMenuBar(menuBar);
}

void DocumentReader::ReadSelection()
{
    tbStyle headerStyle;
    headerStyle.FromStream(&fStream, true);
    Check();
    fView.SetHeaderStyle(headerStyle);

    const int32_t count = ReadCount(kRangeSize);
    for (int32_t item = 0; item < count; ++item) {
        const VCellRange range = tbRange(&fStream).ToVCellRange();
        Check();
        // A range that doesn't fit the view is left out, and the others are still added to the
        // selection.
        if (fView.IsValidRange(range))
            fView.SelectCellRange(range, CellSelectionAction::kAdd, kAutoCell, kAutoCell, false);
    }
    const int32_t column = fStream.GetLong();
    const int32_t row = fStream.GetLong();
    Check();
    if (IsInGrid(column, row))
        fView.SetCurrentCell(column, row, false, RedrawMode::kLater);

    // The earlier flavour ends with the displayed extent. It is clamped to the grid: in one of 50
    // columns, a stored 80 becomes 50 and a stored -3 becomes 0. Leaving these two longs unread
    // would have them taken for a section's tag.
    if (fEarlierFlavour) {
        const int32_t shownColumns = fStream.GetLong();
        const int32_t shownRows = fStream.GetLong();
        Check();
        fView.UpdateColsAndRowsVisibility(std::clamp(shownColumns, 0, fView.GetCellColCount()),
                                          std::clamp(shownRows, 0, fView.GetCellRowCount()));
    }
}

// Steps from tag to tag until the end tag or the end of the data. Each pass consumes at least 8
// bytes, and CheckedEnd never leads backwards, so the loop always comes to an end.
void DocumentReader::ReadSections()
{
    // Set for each document, since the preferences may be missing or may hold no zoom.
    fZoom = kFullZoom;
    // The end tag may be missing, or cut; data that stops inside a section may not.
    for (int32_t left = fStream.GetBytesLeft(); left > 0; left = fStream.GetBytesLeft()) {
        // One to three bytes can't hold a tag. They pass as a cut end tag if all are zero, and
        // anything else is the start of a section that stops short.
        if (left < kLongSize) {
            std::array<uint8_t, kLongSize> rest{};
            fStream.GetBytes(rest.data(), &left);
            if (std::ranges::any_of(rest, [](uint8_t byte) { return byte != 0; }))
                throw kDamagedDocument;
            return;
        }
        const OSType tag = fStream.GetULong();
        Check();
        if (tag == kEndTag)
            return;
        // The end counts from the document's start, which a field may put behind a prefix of its own.
        const int64_t storedEnd = fStream.GetLong();
        Check();
        // Sorts out unknown tags before the end is tested. Their end may be 0, and then the next
        // tag follows directly; otherwise the body is jumped over. For a known tag, 0 lies before
        // the present position and is refused below.
        switch (tag) {
        case kPaneColumnsTag:
        case kPaneRowsTag:
        case kColumnBreaksTag:
        case kRowBreaksTag:
        case kPreferencesTag: break;
        default:
            if (storedEnd != 0)
                fStream.SetPos(static_cast<uint32_t>(CheckedEnd(fStart + storedEnd)));
            continue;
        }
        // With a document that starts at 10 in its stream, a stored end of 200 means position 210.
        const int32_t end = CheckedEnd(fStart + storedEnd);
        switch (tag) {
        case kPaneColumnsTag: ReadPanes(true, end); break;
        case kPaneRowsTag: ReadPanes(false, end); break;
        case kColumnBreaksTag: ReadBreaks(true); break;
        case kRowBreaksTag: ReadBreaks(false); break;
        case kPreferencesTag: ReadPreferences(end); break;
        }
        Check();
        if (fStream.GetPos() > end)
            throw kDamagedDocument;
        // The readers may leave part of a body unread, as ReadPanes does for no panes, so the next
        // tag is found from the end and not from where they stopped.
        fStream.SetPos(static_cast<uint32_t>(end));
    }
}

void DocumentReader::ReadPreferences(int32_t end)
{
    const bool autoWidths = fStream.GetByte() != 0;
    const bool autoHeights = fStream.GetByte() != 0;
    const bool computeNow = fStream.GetByte() != 0;
    const bool references = fStream.GetByte() != 0;
    Check();
    fView.SetAutoColsWidth(autoWidths);
    fView.SetAutoRowsHeight(autoHeights);
    fView.SetComputeMode(computeNow);
    fView.SetRefsVisible(references);
    // The zoom is an optional last field: a body that ends after the four flags leaves fZoom at
    // 100.
    if (fStream.GetPos() < end) {
        fZoom = fStream.GetLong();
        Check();
    }
}

// Lines outside the grid are passed over. The break is toggled, not set, so this counts on the
// line having none before.
void DocumentReader::ReadBreaks(bool columns)
{
    const int32_t count = ReadCount(kLongSize);
    for (int32_t item = 0; item < count; ++item) {
        const int32_t line = fStream.GetLong();
        Check();
        if (columns && line >= 1 && line <= fView.GetCellColCount())
            fView.AddColHeader(line).TogglePageBreak();
        else if (!columns && line >= 1 && line <= fView.GetCellRowCount())
            fView.AddRowHeader(line).TogglePageBreak();
    }
}

/// Panes that were wider or taller than this area is are scaled down to it, within the split limits.
void DocumentReader::ReadPanes(bool columns, int32_t end)
{
    // Limited by kMostPanes instead of ReadCount, as the sizes come in arrays that carry their own
    // counts. Both arrays must agree with this one before they are indexed.
    const int32_t count = fStream.GetLong();
    Check();
    if (count < 0 || count > kMostPanes)
        throw kDamagedDocument;
    if (count == 0)
        return;
    VArrayWord sizes;
    VArrayBoolean barsLocked;
    fStream.GetValue(sizes);
    fStream.GetValue(barsLocked);
    Check();
    if (sizes.GetCount() != count || barsLocked.GetCount() != count)
        throw kDamagedDocument;

    const int32_t bar = fView.GetBarThickness();
    // Taken before any split, while pane 1 still has all the room there is to divide.
    const int32_t first = columns ? fView.GetPaneColWidth(1) : fView.GetPaneRowHeight(1);
    // The panes and the bars between them. A layout that fits as it is isn't scaled.
    int64_t sum = int64_t{bar} * (count - 1);
    for (const int16_t size : sizes.Items())
        sum += size;
    const auto split = [&](int16_t pane, int32_t size) {
        fView.DoSplit(!columns, pane, size, false, barsLocked.GetBoolean(pane));
    };
    if (sum > 0 && first < sum) {
        // With 500 available, a bar of 10 and stored panes of 600 and 390, the sum is 1000 and the
        // ratio 0.5. Pane 1 gets 300, and 500 - 310 leaves 190 for pane 2.
        const double ratio = static_cast<double>(first) / static_cast<double>(sum);
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        fView.GetSplitLimits(1, 1, left, top, right, bottom);
        int32_t remaining = first;
        // Stops before the last pane, which isn't split off but keeps what the others leave.
        for (int16_t pane = 1; pane < count; ++pane) {
            int32_t size = static_cast<int32_t>(ratio * sizes.Items()[static_cast<size_t>(pane - 1)]);
            size = std::max(size, columns ? left : top);
            // Applied after the lower limit, so when too little room remains for both, the upper
            // limit wins. std::clamp would not do here, as it requires the lower limit not to
            // exceed the upper.
            size = std::min(size, remaining - (columns ? right : bottom));
            split(pane, size);
            remaining -= size + bar;
        }
    } else {
        for (int16_t pane = 1; pane < count; ++pane)
            split(pane, sizes.Items()[static_cast<size_t>(pane - 1)]);
    }

    // The locks and splitters are an optional tail of the body. Without them the panes stay as
    // just split.
    if (fStream.GetPos() >= end)
        return;
    VArrayBoolean panesLocked;
    VArrayBoolean splitters;
    fStream.GetValue(panesLocked);
    fStream.GetValue(splitters);
    Check();
    // Counts that don't match drop only this tail. The panes are already laid out, and the caller
    // goes on from the section's end.
    if (panesLocked.GetCount() != count || splitters.GetCount() != count)
        return;
    // Runs up to and including the last pane, unlike the split loops, since that one has a lock
    // and a splitter flag too.
    for (int16_t pane = 1; pane <= count; ++pane) {
        if (columns) {
            fView.SetPaneColLocked(pane, panesLocked.GetBoolean(pane));
            fView.ShowPaneColHSplitter(pane, splitters.GetBoolean(pane), false);
        } else {
            fView.SetPaneRowLocked(pane, panesLocked.GetBoolean(pane));
            fView.ShowPaneRowVSplitter(pane, splitters.GetBoolean(pane), false);
        }
    }
}
