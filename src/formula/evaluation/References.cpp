// The operands that name cells. They only find the place; whoever takes the reference decides whether to read it.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tokens/TokenData.h"
#include "model/ISheetPackage.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <optional>

namespace {

/// The line, or 0 outside the sheet.
int32_t Within(int64_t line, int32_t count)
{
    return line < 1 || line > count ? 0 : static_cast<int32_t>(line);
}

/// Nothing for a kind of row that this sheet doesn't place.
std::optional<int64_t> RowOf(const Call& call, const tbTabulon& view, const CellRefBlock& record)
{
    if (IsPlacedKind(record.rowKind))
        return record.RowFrom(call.GetRow());
    if (record.rowKind == kRefLinkedRow && record.row == kFirstLinkedRowMark)
        return view.GetFirstLinkedRow();
    if (record.rowKind == kRefLinkedRow && record.row == kLastLinkedRowMark)
        return view.GetLastLinkedRow();
    return std::nullopt;
}

/// A reference to the cell, or a fault.
Operand Place(const Call& call, tbTabulon& view, const CellRefBlock& record)
{
    if (!IsPlacedKind(record.columnKind))
        return Operand::Fault(kRuntimeInvalidReference);
    const int32_t column = Within(record.ColumnFrom(call.GetColumn()), view.GetCellColCount());
    if (column == 0)
        return Operand::Fault(kRuntimeBadCell);
    const std::optional<int64_t> row = RowOf(call, view, record);
    if (!row)
        return Operand::Fault(kRuntimeInvalidReference);
    const int32_t placed = Within(*row, view.GetCellRowCount());
    return placed == 0 ? Operand::Fault(kRuntimeBadCell) : Operand(tbCellRef{&view, column, placed});
}

Operand NamedCell(tbTabulon& view, const uint16_t* data)
{
    tbCellRef cell{&view, 0, 0};
    if (!view.FindNamedCell(VText(LoadString(data)), cell.column, cell.row))
        return Operand::Fault(kRuntimeBadCell);
    return Operand(cell);
}

/// `anchorRow` is the formula's for its own area's references, and 0 for another's, which keep offsets.
Operand StoredRange(const Call& call, tbTabulon& view, const uint16_t* data, int32_t anchorRow)
{
    return _Compute_CellRange(call, view, LoadCellRef(data, anchorRow), LoadCellRef(data + kCellRefWords, anchorRow));
}

/// A restricted area reaches another only when its list holds the name of the host variable that holds it. Null with
/// the fault set otherwise.
tbTabulon* OtherArea(const Call& call, Operand& fault)
{
    const VText name(LoadString(call.GetData()));
    tbTabulon* view = gSheetPackage ? gSheetPackage->FindPublicView(name) : nullptr;
    if (view != &call.GetView() && !call.GetView().MayReadArea(name))
        fault = Operand::Fault(kRuntimeNotAllowed);
    else if (!view)
        fault = Operand::Fault(kRuntimeUnknownArea);
    return fault.IsFault() ? nullptr : view;
}

} // namespace

Operand _Compute_CellRef(const Call& call, tbTabulon& view, const CellRefBlock& record)
{
    return Place(call, view, record);
}

Operand _Compute_CellRange(const Call& call, tbTabulon& view, const CellRefBlock& first, const CellRefBlock& second)
{
    Operand start = Place(call, view, first);
    if (start.IsFault())
        return start;
    Operand end = Place(call, view, second);
    if (end.IsFault())
        return end;
    const auto [left, right] = std::minmax(start.GetCell().column, end.GetCell().column);
    const auto [top, bottom] = std::minmax(start.GetCell().row, end.GetCell().row);
    return Operand(tbCellRange{&view, {left, top, right, bottom}});
}

Operand _Compute_V_CellName(Call& call)
{
    return NamedCell(call.GetView(), call.GetData());
}

Operand _Compute_V_CellRef(Call& call)
{
    return _Compute_CellRef(call, call.GetView(), LoadCellRef(call.GetData(), call.GetAnchorRow()));
}

Operand _Compute_V_CellRange(Call& call)
{
    return StoredRange(call, call.GetView(), call.GetData(), call.GetAnchorRow());
}

Operand _Compute_V_CellNameInView(Call& call)
{
    Operand fault;
    tbTabulon* view = OtherArea(call, fault);
    return view ? NamedCell(*view, SkipString(call.GetData())) : std::move(fault);
}

Operand _Compute_V_CellRefInView(Call& call)
{
    Operand fault;
    tbTabulon* view = OtherArea(call, fault);
    return view ? _Compute_CellRef(call, *view, LoadCellRef(SkipString(call.GetData()))) : std::move(fault);
}

Operand _Compute_V_CellRangeInView(Call& call)
{
    Operand fault;
    tbTabulon* view = OtherArea(call, fault);
    return view ? StoredRange(call, *view, SkipString(call.GetData()), 0) : std::move(fault);
}
