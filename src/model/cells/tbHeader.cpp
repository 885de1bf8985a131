/*
 * Keeps the titles, page breaks, linked columns and sort flags of header cells, measures how wide
 * a column has to be, and frees headers that hold nothing. Each class's CanBeDeleted checks its
 * own fields and then asks its base; the two drop functions at the end act on that answer, so a
 * new field must join the check or its content is lost with the header.
 */
#include "model/cells/tbHeader.h"

#include "core/strings/VString.h"
#include "graphics/painters/VPainter.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

namespace {

constexpr int32_t kTitleMargin = 3;
constexpr int32_t kMeasuredLinkedRows = 21;

// Does nothing for a row or column without a record or header. A pointer to the header must not be
// used after this.
void DropUnusedHeader(GridLine* record)
{
    if (record && record->GetHeaderVCell() && record->GetHeaderVCell()->CanBeDeleted())
        record->SetHeaderVCell(nullptr);
}

} // namespace

tbHeader::tbHeader() = default;
tbHeader::~tbHeader() = default;

void tbHeader::SetHeaderTitle(std::unique_ptr<VString> title)
{
    fTitle = std::move(title);
}

void tbHeader::SetHeaderTitle(const VString& title)
{
    fTitle = std::make_unique<VText>(title);
}

std::unique_ptr<VString> tbHeader::ForgetHeaderTitle()
{
    // The move leaves fTitle null, so the header shows its number or letters again; the header
    // itself stays until a drop function runs.
    return std::move(fTitle);
}

bool tbHeader::CanBeDeleted() const
{
    return !fTitle && !fPageBreak && VCell::CanBeDeleted();
}

tbColHeader::tbColHeader() = default;
tbColHeader::~tbColHeader() = default;

void tbColHeader::SetLinkedColumn(std::unique_ptr<tbLinkedColumn> column)
{
    fLinkedColumn = std::move(column);
}

std::unique_ptr<tbLinkedColumn> tbColHeader::ForgetLinkedColumn()
{
    return std::move(fLinkedColumn);
}

bool tbColHeader::CanBeDeleted() const
{
    return !fLinkedColumn && !fAutoSort && tbHeader::CanBeDeleted();
}

int32_t tbColHeader::GetMinWidth(tbTabulon& view, VPainter* painter, int32_t column)
{
    // Stays 0 when there is neither a title nor a linked column. A title 40 pixels wide asks for
    // 43.
    int32_t width = 0;
    tbStyle style;
    if (const VString* title = GetHeaderTitle()) {
        view.GetCellStyle(style, column, kColHeaderRow, true);
        style.GetFont().DoSetFont(&view, painter, false);
        width = static_cast<int32_t>(painter->GetTextWidth(*title)) + kTitleMargin;
    }
    if (fLinkedColumn && view.GetLinkedRange()) {
        view.GetCellStyle(style, column, view.GetFirstLinkedRow(), true);
        // Rows count from 1 within the linked range and share the style of its first row. Of 500
        // linked rows 21 are measured, so a wider value further down doesn't count.
        for (int32_t row = 1; row <= std::min(view.GetLinkedRowsCount(), kMeasuredLinkedRows); ++row) {
            width = std::max(width, fLinkedColumn->GetRowMinWidth(view, *view.GetLinkedRange(), nullptr, *this, row,
                                                                  painter, style));
        }
    }
    return width;
}

void DropUnusedRowHeader(tbTabulon& view, int32_t row)
{
    // The header goes first, so that the record is checked without it.
    DropUnusedHeader(view.FindVRow(row));
    view.CheckDeleteVCellRow(row);
}

void DropUnusedColHeader(tbTabulon& view, int32_t column)
{
    DropUnusedHeader(view.FindVCol(column));
    view.CheckDeleteVCellColumn(column);
}
