/*
 * Writes the ranges of a sheet to a stream as tagged sections, whose counts are filled in once
 * their records are out. Styles name their style sheet by its order of first use, collected in
 * fSheetIDs while range styles and cells are written, so the sheets themselves must come last.
 * Cells go column after column, either straight to the stream or through ColumnBands, which
 * gathers columns in streams of their own and joins them afterwards. Both ways share fMarks, which
 * knows the last style written, and fRecordCount.
 */
#include "persistence/cellstream/CellStreamWriter.h"

#include "core/streams/VStream.h"
#include "formula/tbCellFormula.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"

#include <algorithm>

using namespace cellstream;

// The origin is found from fRanges, since the parameter is moved from by then; fRanges must
// therefore be declared before fOrigin.
CellStreamWriter::CellStreamWriter(tbTabulon& view, VStream& stream, VCellRangeList ranges, int32_t bandRows)
    : fView(view)
    , fStream(stream)
    , fRanges(std::move(ranges))
    , fBandRows(bandRows)
    , fOrigin(FindOrigin(view, fRanges))
{
}

void CellStreamWriter::Write()
{
    fStream.PutLong(kMagic);
    fStream.PutLong(kVersion);
    fStream.PutLong(static_cast<int32_t>(fRanges.size()));
    for (const VCellRange& range : fRanges)
        WriteRange(range);
    fView.GetFontNameList().ToStream(&fStream);
    fView.GetCustomFormatList().ToStream(&fStream);
    fStream.PutLong(kSheetsPositionTag);
    const int32_t sheetsPosition = PutPlaceholder();

    WriteSection(kRangeStylesTag, [&] { WriteRangeStyles(); });
    WriteSection(kCellsTag, [&] {
        for (const VCellRange& range : fRanges)
            WriteCells(range);
    });
    WriteSection(kRowEdgesTag, [&] { WriteEdges(fView.GetEdgeList().GetRowEdges(), true); });
    WriteSection(kColumnEdgesTag, [&] { WriteEdges(fView.GetEdgeList().GetColumnEdges(), false); });
    WriteStyleSheets(sheetsPosition);
}

// Writes the tag, a zero and the records, then turns the zero into fRecordCount: three cells leave
// a 3 there. `writeRecords` must raise the count itself, and sections can't be nested, as they
// share it.
template <class WriteRecords>
void CellStreamWriter::WriteSection(OSType tag, WriteRecords writeRecords)
{
    fStream.PutLong(static_cast<int32_t>(tag));
    const int32_t count = PutPlaceholder();
    fRecordCount = 0;
    writeRecords();
    Patch(count, fRecordCount);
}

int32_t CellStreamWriter::PutPlaceholder()
{
    const int32_t position = fStream.GetPos();
    fStream.PutLong(0);
    return position;
}

void CellStreamWriter::Patch(int32_t placeholder, int32_t value)
{
    // Seeking would clear the error of a stream that has run out of room.
    if (fStream.GetLastError() != kNoError)
        return;
    const int32_t end = fStream.GetPos();
    fStream.SetPos(placeholder);
    fStream.PutLong(value);
    // Back to the end, or the next output would overwrite what follows the placeholder.
    fStream.SetPos(end);
}

void CellStreamWriter::WriteRange(tbRange range)
{
    range.SetPosByOffset(-fOrigin.fColumn, -fOrigin.fRow);
    range.ToStream(&fStream);
}

// Replaces the base style, in a copy, by its place in fSheetIDs, and adds a sheet when it is first
// met: sheets 40 and 12 in that order become 1 and 2, and 40 stays 1 afterwards. The order of the
// calls thus decides the numbers.
void CellStreamWriter::WriteStyle(VStream& stream, tbStyle style, bool withVersion)
{
    if (const uint16_t id = style.GetBaseStyle(); fView.FindStyleSheet(id)) {
        const auto index = std::ranges::find(fSheetIDs, id) - fSheetIDs.begin();
        if (index == std::ssize(fSheetIDs))
            fSheetIDs.push_back(id);
        style.SetBaseStyle(static_cast<uint16_t>(index + 1));
    } else {
        style.SetBaseStyle(kIDUnset);
    }
    style.ToStream(&stream, withVersion);
}

void CellStreamWriter::WriteRangeStyles()
{
    for (const tbRangeStyle& record : fView.GetRangeStyleList().Items()) {
        for (tbRange part : fRanges) {
            // A range style that touches two of the ranges gives two records, one for each part.
            part.Intersect(record.GetRange());
            if (part.IsEmpty())
                continue;
            WriteRange(part);
            WriteStyle(fStream, record.GetStyle(), false);
            ++fRecordCount;
        }
    }
}

void CellStreamWriter::WriteCells(const VCellRange& range)
{
    if (WriteCellsInBands(range))
        return;
    for (int32_t column = range.GetLeft() - 1; fView.GetCellColsList()->Next(column) && column <= range.GetRight();) {
        for (tbCellDataIterator cells(fView, {column, range.GetTop(), column, range.GetBottom()}); cells.Next();) {
            const int32_t row = cells.GetRow();
            if (!IsCopied(column, row, fView.GetCellData(column, row)))
                continue;
            // Pasting values alone needs the result. A host method that the formula calls may replace its cell.
            if (tbCellData* data = fView.GetCellData(column, row); data->IsAFormula())
                static_cast<tbCellFormula*>(data)->ComputeCellNow(fView, column, row);
            if (const tbCellData* data = fView.GetCellData(column, row))
                WriteCell(fStream, fMarks, column, row, *data, data);
        }
        if (fView.GetLinkedRange() && fView.GetLinkedColumn(column))
            WriteLinkedCells(column, range);
    }
}

// Answers false when WriteCells has to write the range itself: with no band rows, fewer than two
// parts, a linked column, or a formula that still needs computing. A walk given up halfway has
// changed neither fMarks nor fSheetIDs, because styles with a style sheet are held back for
// JoinColumn, so WriteCells can start from the first cell.
bool CellStreamWriter::WriteCellsInBands(const VCellRange& range)
{
    if (fBandRows <= 0)
        return false;
    ColumnBands bands(fView, range, fStream, fBandRows);
    if (bands.GetPartCount() < 2)
        return false;
    for (size_t part = 0; part < bands.GetPartCount(); ++part) {
        if (fView.GetLinkedRange() && fView.GetLinkedColumn(bands.GetColumn(part)))
            return false;
    }
    std::vector<StyleMarks> marks(bands.GetPartCount());
    for (StyleMarks& column : marks)
        column.apart = true;
    const int32_t records = fRecordCount;
    const bool walked = bands.Walk([&](size_t part, int32_t row, const tbCellData& data) {
        const int32_t column = bands.GetColumn(part);
        if (!IsCopied(column, row, &data))
            return true;
        // Computing goes in the order of the columns, since a formula may call the host.
        if (data.IsAFormula()) {
            // A formula in the midst of being computed goes out as it is; one that merely lacks
            // its result ends the walk.
            const auto& formula = static_cast<const tbCellFormula&>(data);
            if (!formula.GetResult() && !formula.IsBeingComputed())
                return false;
        }
        WriteCell(bands.GetStream(part), marks[part], column, row, data, &data);
        return true;
    });
    if (!walked) {
        // Takes back the cells counted so far, since WriteCells counts them again.
        fRecordCount = records;
        return false;
    }
    bands.Join([&](size_t part, const auto& copy) { JoinColumn(bands, part, copy, marks[part]); });
    return true;
}

// Copies the column's bytes up to each pending place and puts in what was held back there. With
// places 20 and 60 in 100 bytes, it copies 0 to 20, 20 to 60 and 60 to 100, with a style or mark
// after the first two. Columns must be joined in their order, since the first mark is chosen by
// the style that was written last before them.
void CellStreamWriter::JoinColumn(ColumnBands& bands, size_t part, const auto& copy, StyleMarks& marks)
{
    uint32_t from = 0;
    for (const StyleMarks::Pending& pending : marks.pending) {
        copy(from, pending.at);
        from = pending.at;
        if (!pending.firstMark) {
            // The mark is among the copied bytes already, and just the style is missing.
            WriteStyle(fStream, pending.style, true);
        } else if (fMarks.last && *fMarks.last == pending.style) {
            fStream.PutByte(kSameStyle);
        } else {
            fStream.PutByte(kNewStyle);
            WriteStyle(fStream, pending.style, true);
        }
    }
    copy(from, bands.GetSize(part));
    if (marks.last)
        fMarks.last = marks.last;
}

void CellStreamWriter::WriteLinkedCells(int32_t column, const VCellRange& range)
{
    const int32_t last = std::min(range.GetBottom(), fView.GetLastLinkedRow());
    for (int32_t row = std::max(range.GetTop(), fView.GetFirstLinkedRow()); row <= last; ++row) {
        if (!IsCopied(column, row, fView.GetCellData(column, row)))
            continue;
        // The value may come from the host, which may change the cell meanwhile.
        const tbCellValue value(fView.GetCellValue(column, row));
        WriteCell(fStream, fMarks, column, row, value, fView.GetCellData(column, row));
    }
}

// A column from GetVisibleColsCount on is not taken for hidden, whatever IsColVisible says. A cell
// in a visible row and column can still be left out by its style.
bool CellStreamWriter::IsCopied(int32_t column, int32_t row, const tbCellData* stored) const
{
    if (fView.GetCopyOptions().fCopyHidden)
        return true;
    if ((!fView.IsColVisible(column) && column < fView.GetVisibleColsCount()) || !fView.IsRowVisible(row))
        return false;
    tbStyle style;
    fView.GetCellStyle(style, stored, column, row, true);
    return style.GetHidden() != kFlagOn;
}

// `data` is what gets written, while `stored` gives the own style and may be null for a linked
// value. A cell without a style leaves marks.last alone: cells styled A, A, none, A, B get the
// marks new, same, none, same, new.
void CellStreamWriter::WriteCell(VStream& stream, StyleMarks& marks, int32_t column, int32_t row,
                                 const tbCellData& data, const tbCellData* stored)
{
    stream.PutLong(column - fOrigin.fColumn);
    stream.PutLong(row - fOrigin.fRow);
    data.ToStream(&stream);
    ++fRecordCount;

    const tbStyleObject* own = stored ? stored->GetStyle() : nullptr;
    const auto place = [&] { return static_cast<uint32_t>(stream.GetPos()); };
    if (!own) {
        stream.PutByte(kNoStyle);
    } else if (marks.apart && !marks.last) {
        // The style that the columns before end with isn't known yet, so even the mark waits for
        // JoinColumn.
        marks.pending.push_back({place(), own->GetStyle(), true});
        marks.last = own->GetStyle();
    } else if (marks.last && *marks.last == own->GetStyle()) {
        stream.PutByte(kSameStyle);
    } else {
        stream.PutByte(kNewStyle);
        marks.last = own->GetStyle();
        // A sheet's number depends on the order of first use over all columns, which isn't settled
        // before they are joined. A style without a sheet doesn't depend on it and goes out at
        // once.
        if (marks.apart && fView.FindStyleSheet(marks.last->GetBaseStyle()))
            marks.pending.push_back({place(), *marks.last, false});
        else
            WriteStyle(stream, *marks.last, true);
    }
}

/// An edge lies above or to the left of its cell, so a range's far borders belong to the line that follows it.
void CellStreamWriter::WriteEdges(const tbEdgeArray& edges, bool horizontal)
{
    for (const auto& record : edges.Items()) {
        // Adjoining ranges share the border between them: with rows 1 to 5 and 6 to 9 copied, an
        // edge on row 6 is written for both.
        for (tbRange part : fRanges) {
            if (horizontal)
                part.SetBottom(LineAfter(part.GetBottom()));
            else
                part.SetRight(LineAfter(part.GetRight()));
            part.Intersect(record.GetRange());
            if (part.IsEmpty())
                continue;
            WriteRange(part);
            record.GetEdge().ToStream(&fStream);
            ++fRecordCount;
        }
    }
}

void CellStreamWriter::WriteStyleSheets(int32_t positionPlaceholder)
{
    fStream.PutLong(kSheetsTag);
    // This long serves twice: its position fills the placeholder after the 'SPOS' tag, and its
    // value becomes the end of the section.
    const int32_t end = PutPlaceholder();
    Patch(positionPlaceholder, end);
    fStream.PutLong(static_cast<int32_t>(fSheetIDs.size()));
    for (auto id = fSheetIDs.rbegin(); id != fSheetIDs.rend(); ++id) {
        // A sheet that the list doesn't find still gets a record, a default one, so that the count
        // and the places of the others hold.
        const tbStyleSheet* sheet = fView.GetStyleSheetList().FindRecord(*id);
        (sheet ? *sheet : tbStyleSheet()).ToStream(&fStream);
    }
    Patch(end, fStream.GetPos());
}
