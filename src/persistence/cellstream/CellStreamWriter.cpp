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

CellStreamWriter::CellStreamWriter(tbTabulon& view, VStream& stream, VCellRangeList ranges)
    : fView(view)
    , fStream(stream)
    , fRanges(std::move(ranges))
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
    fStream.SetPos(end);
}

void CellStreamWriter::WriteRange(tbRange range)
{
    range.SetPosByOffset(-fOrigin.fColumn, -fOrigin.fRow);
    range.ToStream(&fStream);
}

void CellStreamWriter::WriteStyle(tbStyle style, bool withVersion)
{
    if (const uint16_t id = style.GetBaseStyle(); fView.FindStyleSheet(id)) {
        const auto index = std::ranges::find(fSheetIDs, id) - fSheetIDs.begin();
        if (index == std::ssize(fSheetIDs))
            fSheetIDs.push_back(id);
        style.SetBaseStyle(static_cast<uint16_t>(index + 1));
    } else {
        style.SetBaseStyle(kIDUnset);
    }
    style.ToStream(&fStream, withVersion);
}

void CellStreamWriter::WriteRangeStyles()
{
    for (const tbRangeStyle& record : fView.GetRangeStyleList().Items()) {
        for (tbRange part : fRanges) {
            part.Intersect(record.GetRange());
            if (part.IsEmpty())
                continue;
            WriteRange(part);
            WriteStyle(record.GetStyle(), false);
            ++fRecordCount;
        }
    }
}

void CellStreamWriter::WriteCells(const VCellRange& range)
{
    for (int32_t column = range.GetLeft() - 1; fView.GetCellColsList()->Next(column) && column <= range.GetRight();) {
        for (tbCellDataIterator cells(fView, {column, range.GetTop(), column, range.GetBottom()}); cells.Next();) {
            const int32_t row = cells.GetRow();
            if (!IsCopied(column, row))
                continue;
            // Pasting values alone needs the result. A host method that the formula calls may replace its cell.
            if (tbCellData* data = fView.GetCellData(column, row); data->IsAFormula())
                static_cast<tbCellFormula*>(data)->ComputeCellNow(fView, column, row);
            if (const tbCellData* data = fView.GetCellData(column, row))
                WriteCell(column, row, *data);
        }
        if (fView.GetLinkedRange() && fView.GetLinkedColumn(column))
            WriteLinkedCells(column, range);
    }
}

void CellStreamWriter::WriteLinkedCells(int32_t column, const VCellRange& range)
{
    const int32_t last = std::min(range.GetBottom(), fView.GetLastLinkedRow());
    for (int32_t row = std::max(range.GetTop(), fView.GetFirstLinkedRow()); row <= last; ++row) {
        if (IsCopied(column, row))
            WriteCell(column, row, tbCellValue(fView.GetCellValue(column, row)));
    }
}

bool CellStreamWriter::IsCopied(int32_t column, int32_t row) const
{
    if (fView.GetCopyOptions().fCopyHidden)
        return true;
    if ((!fView.IsColVisible(column) && column < fView.GetVisibleColsCount()) || !fView.IsRowVisible(row))
        return false;
    tbStyle style;
    fView.GetCellStyle(style, column, row, true);
    return style.GetHidden() != kFlagOn;
}

void CellStreamWriter::WriteCell(int32_t column, int32_t row, const tbCellData& data)
{
    fStream.PutLong(column - fOrigin.fColumn);
    fStream.PutLong(row - fOrigin.fRow);
    data.ToStream(&fStream);
    ++fRecordCount;

    const tbCellData* stored = fView.GetCellData(column, row);
    const tbStyleObject* own = stored ? stored->GetStyle() : nullptr;
    if (!own) {
        fStream.PutByte(kNoStyle);
    } else if (fLastStyle && *fLastStyle == own->GetStyle()) {
        fStream.PutByte(kSameStyle);
    } else {
        fStream.PutByte(kNewStyle);
        fLastStyle = own->GetStyle();
        WriteStyle(*fLastStyle, true);
    }
}

/// An edge lies above or to the left of its cell, so a range's far borders belong to the line that follows it.
void CellStreamWriter::WriteEdges(const tbEdgeArray& edges, bool horizontal)
{
    for (const auto& record : edges.Items()) {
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
    const int32_t end = PutPlaceholder();
    Patch(positionPlaceholder, end);
    fStream.PutLong(static_cast<int32_t>(fSheetIDs.size()));
    for (auto id = fSheetIDs.rbegin(); id != fSheetIDs.rend(); ++id) {
        const tbStyleSheet* sheet = fView.GetStyleSheetList().FindRecord(*id);
        (sheet ? *sheet : tbStyleSheet()).ToStream(&fStream);
    }
    Patch(end, fStream.GetPos());
}
