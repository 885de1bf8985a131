// The header cells of rows and columns, and their titles.
#include "core/strings/VString.h"
#include "graphics/painters/VComputingPainter.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbHeader.h"
#include "model/document/SheetSizes.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <string>

// The static_casts in FindRowHeader and AddRowHeader rely on the type made here, as those for
// columns rely on tbColHeader below; a different class here would make them invalid.
std::unique_ptr<VCell> tbTabulon::DoCreateRowHeaderVCell()
{
    return std::make_unique<tbHeader>();
}

std::unique_ptr<VCell> tbTabulon::DoCreateColHeaderVCell()
{
    return std::make_unique<tbColHeader>();
}

std::unique_ptr<VCell> tbTabulon::DoCreateVCell()
{
    return std::make_unique<tbCellEmpty>();
}

tbHeader* tbTabulon::FindRowHeader(int32_t row) const
{
    // Null when the row has no header, which is the usual state of a row at its defaults; callers
    // have to check.
    return static_cast<tbHeader*>(FindRowHeaderVCell(row));
}

tbColHeader* tbTabulon::FindColHeader(int32_t column) const
{
    return static_cast<tbColHeader*>(FindColHeaderVCell(column));
}

tbHeader& tbTabulon::AddRowHeader(int32_t row)
{
    return *static_cast<tbHeader*>(AddRowHeaderVCell(row));
}

tbColHeader& tbTabulon::AddColHeader(int32_t column)
{
    return *static_cast<tbColHeader*>(AddColHeaderVCell(column));
}

void tbTabulon::GetRowHeaderTitle(int32_t row, VString& title) const
{
    const tbHeader* header = FindRowHeader(row);
    if (header && header->GetHeaderTitle())
        title = *header->GetHeaderTitle();
    else
        title.FromLong(row);
}

void tbTabulon::GetColHeaderTitle(int32_t column, VString& title, bool& autoSort) const
{
    const tbColHeader* header = FindColHeader(column);
    const bool hasTitle = header && header->GetHeaderTitle();
    // The sort flag is reported only along with a title; a header without one answers false even
    // when its flag is set.
    autoSort = hasTitle && header->IsAutoSort();
    if (hasTitle)
        title = *header->GetHeaderTitle();
    else
        ColumnNumberToString(title, column);
}

void tbTabulon::SetRowHeaderTitle(int32_t row, const VString* title)
{
    if (row < 1)
        return;
    // A null title still adds a header if there is none; the drop below frees it again when
    // nothing else keeps it.
    AddRowHeader(row).SetHeaderTitle(title ? std::make_unique<VText>(*title) : nullptr);
    DropUnusedRowHeader(*this, row);
}

void tbTabulon::SetColHeaderTitle(int32_t column, const VString* title, bool autoSort)
{
    if (column < 1)
        return;
    tbColHeader& header = AddColHeader(column);
    header.SetHeaderTitle(title ? std::make_unique<VText>(*title) : nullptr);
    header.SetAutoSort(autoSort);
    // Has to come after both setters, since it judges the header by its title and flag, and
    // `header` may dangle afterwards. A null title with autoSort false on an untouched column thus
    // leaves no header behind.
    DropUnusedColHeader(*this, column);
}

void tbTabulon::GetWidestRowNumber(VString& number) const
{
    // The -1 leaves out the terminating zero. With 1000000 rows the number is seven nines, or more
    // if kWidestRowNumber is longer.
    const size_t digits = std::max(std::to_string(GetCellRowCount()).size(), sizeof kWidestRowNumber - 1);
    number = VText(std::string(digits, '9').c_str());
}

void tbTabulon::FitRowHeadersToCount()
{
    VComputingPainter painter;
    // The font must be set before the text is measured, or the width would be that of another
    // font.
    GetHeaderStyle().GetFont().DoSetFont(this, &painter, true);
    VText widest;
    GetWidestRowNumber(widest);
    const auto needed = static_cast<int32_t>(painter.GetTextWidth(widest) + kRowHeaderMargin);
    // Only widens: a sheet that loses rows keeps its header width. A need beyond 16 bits is
    // clamped, so 40000 becomes 32767.
    if (needed > GetRowHeaderWidth(false))
        SetRowHeaderWidth(Saturate<int16_t>(needed));
}
