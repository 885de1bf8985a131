/*
 * Serialises a whole view into a stream as one sequence of untagged parts followed by tagged
 * sections, where Write fixes the order. Counts, lengths and section ends are not known
 * beforehand, so a zero is put down first and filled in once the body behind it is written, which
 * needs a stream that can seek. The size of the line entries is computed up front by the same walk
 * that later writes them. Failures stay in the stream rather than being thrown here, and the
 * caller asks the stream for them afterwards.
 */
#include "persistence/native/DocumentWriter.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayBoolean.h"
#include "core/values/VArrayNumbers.h"
#include "graphics/printing/VPrintSession.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/Conversions.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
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

using namespace native;

namespace {

/// A line's entry: its number, its size and whether it shows.
constexpr int64_t kStoredLineSize = 9;

// Sizes are stored in twips, not pixels; a result outside 32 bits is held at the nearest limit
// instead of wrapping.
int32_t Twips(int32_t pixels)
{
    return Saturate<int32_t>(PixelsToTwips(pixels));
}

} // namespace

DocumentWriter::DocumentWriter(tbTabulon& view, VStream& stream, Lines lines)
    : fView(view)
    , fStream(stream)
    , fLines(lines)
{
}

// A document is read back only while its positions fit in 32 signed bits. The lines, which may be an entry each for the
// whole sheet, are counted before anything is written; anything else that passes it is found at the end.
void DocumentWriter::Write()
{
    fStart = fStream.GetPos();
    // Compared in 64 bits, because the sum itself may not fit in 32. With entries of 9 bytes and a
    // start of 0, 238,609,294 lines (2,147,483,646 bytes) still pass and one more fails. When the
    // lines are left out the size is 0 and the test passes.
    if (GetStoredLinesSize() > INT32_MAX - int64_t{fStart}) {
        fStream.Fail(kErrTooLarge);
        return;
    }
    WriteHeader();
    WriteLines(true);
    WriteTitles(true);
    WriteLines(false);
    WriteTitles(false);
    fView.WriteLinkedRange(&fStream);
    WriteCells();
    WriteLists();
    WriteViewFlags();
    fView.GetHeaderStyle().ToStream(&fStream, true);
    WriteSelection();

    // From here on each part carries a tag and its end. The parts before have neither, so their
    // order and layout alone tell a reader where it is.
    WriteSection(kPaneColumnsTag, [&] { WritePanes(true); });
    WriteSection(kPaneRowsTag, [&] { WritePanes(false); });
    WriteSection(kColumnBreaksTag, [&] { WriteBreaks(true); });
    WriteSection(kRowBreaksTag, [&] { WriteBreaks(false); });
    WriteSection(kPreferencesTag, [&] { WritePreferences(); });
    // The end tag has no end position after it, unlike the section tags; the reserved zeros follow
    // it directly.
    fStream.PutLong(kEndTag);
    for (int32_t reserved = 0; reserved < kReservedLongs; ++reserved)
        fStream.PutLong(0);
    // A position beyond the signed 32-bit range shows up here as a negative one, which lies below
    // the start.
    if (fStream.GetPos() < fStart)
        fStream.Fail(kErrTooLarge);
}

// Returns the absolute stream position of the zero, to be handed to one of the patching methods. A
// placeholder that is never patched stays a valid 0, which WriteLines relies on for an empty list.
int32_t DocumentWriter::PutPlaceholder()
{
    const int32_t position = fStream.GetPos();
    fStream.PutLong(0);
    return position;
}

void DocumentWriter::Patch(int32_t placeholder, int32_t value)
{
    // Seeking would clear the error of a stream that has run out of room.
    if (fStream.GetLastError() != kNoError)
        return;
    // The stream must stand at its end when this is called, since writing resumes from the
    // position remembered here.
    const int32_t end = fStream.GetPos();
    fStream.SetPos(static_cast<uint32_t>(placeholder));
    fStream.PutLong(value);
    fStream.SetPos(static_cast<uint32_t>(end));
}

// The length includes the four bytes of the placeholder itself: one at 100 with a body of 10 bytes
// ends at 114 and gets 14.
void DocumentWriter::PatchLength(int32_t placeholder)
{
    Patch(placeholder, fStream.GetPos() - placeholder);
}

template <class WriteBody>
void DocumentWriter::WriteSection(OSType tag, WriteBody writeBody)
{
    // What follows the tag is an end position, not a length as in PatchLength. In a document that
    // starts at 1000, a section whose body ends at 1500 stores 500.
    fStream.PutLong(static_cast<int32_t>(tag));
    const int32_t end = PutPlaceholder();
    writeBody();
    // Counted from the document's start, so that the document reads the same wherever it is put.
    Patch(end, fStream.GetPos() - fStart);
}

void DocumentWriter::WriteHeader()
{
    fStream.PutLong(static_cast<int32_t>(kDocumentKind));
    fStream.PutLong(kDocumentVersion);
    // Save changes the view's own document info, and has to come before ToStream for the change to
    // be in the data. A caller that needs the old info must put it back, as KeptDocument does.
    fView.GetDocInfo().Save();
    fView.GetDocInfo().ToStream(&fStream);
    fStream.PutLong(fView.GetCellColCount());
    fStream.PutLong(fView.GetCellRowCount());
    // The headers grow with the zoom, and are stored as they are at 100 %.
    const double scale = fView.GetScale();
    // The division is cut to whole pixels before the conversion: a height of 45 pixels at a scale
    // of 2 is stored as 22 pixels in twips. The result is held within 16 bits, the width of the
    // field.
    fStream.PutWord(Saturate<int16_t>(PixelsToTwips(static_cast<int32_t>(fView.GetColHeaderHeight(false) / scale))));
    fStream.PutWord(Saturate<int16_t>(PixelsToTwips(static_cast<int32_t>(fView.GetRowHeaderWidth(false) / scale))));
    fStream.PutLong(Twips(fView.GetColWidth(kDefaultLine, false)));
    fStream.PutLong(Twips(fView.GetRowHeight(kDefaultLine, false)));
    fStream.PutLong(fView.GetNoExternalCall() ? 1 : 0);
}

/// A line is written unless it is visible and of the default size; the default is written out as its size.
void DocumentWriter::WriteLines(bool columns)
{
    const GridAxis& axis = columns ? fView.GetColAxis() : fView.GetRowAxis();
    // The count is put down even when the entries are left out, so that it reads as 0 and the
    // titles follow at the expected place.
    const int32_t count = PutPlaceholder();
    if (fLines == Lines::kLeftOut)
        return;
    int32_t written = 0;
    ForEachStoredRun(columns, [&](int32_t first, int32_t last, int16_t size, bool visible) {
        // The counter is wider than the bounds, because a run ending at INT32_MAX would overflow a
        // 32-bit one on its last step.
        for (int64_t line = first; line <= last; ++line) {
            fStream.PutLong(static_cast<int32_t>(line));
            // A run without a size of its own gets here only because it is hidden; it is stored
            // with the default size.
            fStream.PutLong(Twips(size == kNoSize ? axis.GetSize(kDefaultLine, false) : size));
            fStream.PutByte(visible ? 1 : 0);
            ++written;
        }
    });
    Patch(count, written);
}

// Alike lines come as a run; past the visible count no line shows, so each line there with a record or anything of its
// own is written as hidden.
template <class Store>
void DocumentWriter::ForEachStoredRun(bool columns, Store store) const
{
    const GridAxis& axis = columns ? fView.GetColAxis() : fView.GetRowAxis();
    const int32_t shown = columns ? fView.GetVisibleColsCount() : fView.GetVisibleRowsCount();
    axis.VisitOwnRuns(1, shown, [&](const LineRun& run) {
        if (run.state.size != kNoSize || !run.state.visible)
            store(static_cast<int32_t>(run.first), static_cast<int32_t>(run.last), run.state.size, run.state.visible);
    });
    for (int32_t line = axis.NextOwn(shown); line > 0; line = axis.NextOwn(line))
        store(line, line, axis.GetOwnSize(line), false);
}

int64_t DocumentWriter::GetStoredLinesSize() const
{
    if (fLines == Lines::kLeftOut)
        return 0;
    int64_t lines = 0;
    // Uses the same runs as WriteLines, so the two must keep agreeing on what is written. A run
    // from 3 to 7 counts as 5 lines, or 45 bytes.
    for (const bool columns : {true, false})
        ForEachStoredRun(columns,
                         [&](int32_t first, int32_t last, int16_t, bool) { lines += int64_t{last} - first + 1; });
    return lines * kStoredLineSize;
}

void DocumentWriter::WriteTitles(bool columns)
{
    const GridAxis& axis = columns ? fView.GetColAxis() : fView.GetRowAxis();
    const int32_t count = PutPlaceholder();
    int32_t written = 0;
    for (int32_t line = 0; axis.GetRecords().Next(line);) {
        const tbHeader* header =
            columns ? static_cast<tbHeader*>(fView.FindColHeader(line)) : fView.FindRowHeader(line);
        // A record may exist for other reasons than a title, so the number of titles is known only
        // after the walk.
        if (!header || !header->GetHeaderTitle())
            continue;
        fStream.PutLong(line);
        header->GetHeaderTitle()->WriteToStream(&fStream);
        ++written;
    }
    Patch(count, written);
}

void DocumentWriter::WriteCells()
{
    const int32_t count = PutPlaceholder();
    int32_t written = 0;
    // Controls are looked up in the first pane only, whichever pane is active.
    const VCellScrolledView* firstPane = VCellView::GetCellArea(fView.FindPane(1, 1));
    for (tbCellDataIterator cells(fView); const tbCellData* data = cells.Next();) {
        const int32_t length = PutPlaceholder();
        fStream.PutLong(cells.GetColumn());
        fStream.PutLong(cells.GetRow());
        // A cell that shows a control stores the control in place of its data, and keeps its own style.
        const VFrame* frame = fView.GetPaneCellFrame(cells.GetColumn(), cells.GetRow(), firstPane);
        if (frame && frame->GetKind() == tbCellControl::kKind)
            static_cast<const tbCellControl*>(frame)->ToStream(&fStream);
        else
            data->ToStream(&fStream);
        // Patched before the style is written: this length spans the column, the row and the data
        // or control, while the style has a flag byte and a length of its own.
        PatchLength(length);

        const tbStyleObject* style = data->GetStyle();
        fStream.PutByte(style ? 1 : 0);
        if (style) {
            const int32_t styleLength = PutPlaceholder();
            style->GetStyle().ToStream(&fStream, true);
            PatchLength(styleLength);
        }
        ++written;
    }
    Patch(count, written);
}

void DocumentWriter::WriteLists()
{
    // Nothing marks where one list ends and the next begins, so reordering, adding or dropping one
    // changes the format.
    fView.GetCellNamesList().ToStream(&fStream);
    fView.GetCustomFormatList().ToStream(&fStream);
    fView.GetEdgeList().ToStream(&fStream);
    fView.GetDefaultStyle().ToStream(&fStream, true);
    fView.GetExportRanges().ToStream(&fStream);
    fView.GetFontNameList().ToStream(&fStream);
    fView.GetInputFilterList().ToStream(&fStream);
    fView.GetPictureList().ToStream(&fStream);
    // Without a print session a zero takes its place, which keeps the printer settings behind it
    // in step.
    if (const VPrintSession* session = fView.FindPrintSession())
        session->WriteToStream(&fStream);
    else
        fStream.PutLong(0);
    fView.GetPrinterSettings().ToStream(&fStream);
    fView.GetRangeStyleList().ToStream(&fStream);
    fView.GetStyleSheetList().ToStream(&fStream);
}

void DocumentWriter::WriteViewFlags()
{
    // Each flag takes one byte and is known only by its position, so the constant zero byte below
    // has to stay too.
    const auto flag = [&](bool on) { fStream.PutByte(on ? 1 : 0); };
    flag(fView.IsGridVisible());
    fStream.PutByte(0);
    flag(fView.IsHGridVisible());
    flag(fView.IsVGridVisible());
    fStream.PutByte(static_cast<uint8_t>(fView.GetHGridPattern()));
    fStream.PutByte(static_cast<uint8_t>(fView.GetVGridPattern()));
    fStream.PutLong(static_cast<int32_t>(fView.GetHGridColor()));
    fStream.PutLong(static_cast<int32_t>(fView.GetVGridColor()));
    flag(fView.IsGraphicsVisible());
    flag(fView.IsPageBreaksVisible());
    flag(fView.IsColHeadersVisibleToUser());
    flag(fView.IsRowHeadersVisibleToUser());
    flag(fView.IsHScrollBarsVisible());
    flag(fView.IsVScrollBarsVisible());
}

void DocumentWriter::WriteSelection()
{
    const VCellRangeList& selection = fView.GetSelection();
    fStream.PutLong(static_cast<int32_t>(selection.size()));
    for (const VCellRange& range : selection)
        tbRange(range).ToStream(&fStream);
    // The current cell is stored after the ranges, separately from them.
    int32_t column = 0;
    int32_t row = 0;
    fView.GetCurrentCell(column, row);
    fStream.PutLong(column);
    fStream.PutLong(row);
}

void DocumentWriter::WritePanes(bool columns)
{
    const int16_t count = columns ? fView.GetPaneColCount() : fView.GetPaneRowCount();
    // An undivided direction stores just a 0, with no arrays behind it.
    if (count <= 1) {
        fStream.PutLong(0);
        return;
    }
    fStream.PutLong(count);
    VArrayWord sizes(count);
    VArrayBoolean barsLocked(count);
    VArrayBoolean panesLocked(count);
    VArrayBoolean splitters(count);
    // The order here is the order in the data: all sizes first, then each set of flags, rather
    // than pane by pane.
    const VArrayValue* const arrays[] = {&sizes, &barsLocked, &panesLocked, &splitters};
    for (int16_t pane = 1; pane <= count; ++pane) {
        // Panes count from 1 but the items from 0, so pane 1 goes to item 0; FromBoolean takes the
        // pane number as it is.
        sizes.Items()[static_cast<size_t>(pane - 1)] =
            columns ? fView.GetPaneColWidth(pane) : fView.GetPaneRowHeight(pane);
        barsLocked.FromBoolean(columns ? fView.IsVBarLocked(pane) : fView.IsHBarLocked(pane), pane);
        panesLocked.FromBoolean(columns ? fView.IsPaneColLocked(pane) : fView.IsPaneRowLocked(pane), pane);
        splitters.FromBoolean(columns ? fView.IsPaneColHSplitterVisible(pane) : fView.IsPaneRowVSplitterVisible(pane),
                              pane);
    }
    for (const VArrayValue* array : arrays)
        array->WriteToStream(&fStream);
}

void DocumentWriter::WriteBreaks(bool columns)
{
    const GridAxis& axis = columns ? fView.GetColAxis() : fView.GetRowAxis();
    const int32_t count = PutPlaceholder();
    int32_t written = 0;
    // Visits just the lines that have a record instead of the whole sheet, and patches the count
    // with the breaks found among them.
    for (int32_t line = 0; axis.GetRecords().Next(line);) {
        if (columns ? fView.IsColumnPageBreak(line) : fView.IsRowPageBreak(line)) {
            fStream.PutLong(line);
            ++written;
        }
    }
    Patch(count, written);
}

void DocumentWriter::WritePreferences()
{
    fStream.PutByte(fView.IsAutoColsWidth() ? 1 : 0);
    fStream.PutByte(fView.IsAutoRowsHeight() ? 1 : 0);
    fStream.PutByte(fView.GetComputeNow() ? 1 : 0);
    fStream.PutByte(fView.IsRefsVisible() ? 1 : 0);
    fStream.PutLong(fView.GetZoom());
}
