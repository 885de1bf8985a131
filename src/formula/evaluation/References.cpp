// The operands that name cells. They only find the place; whoever takes the reference decides whether to read it.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tokens/TokenData.h"
#include "model/ISheetPackage.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

int32_t Within(int64_t line, int32_t count)
{
    if (line < 1 || line > count)
        throw tbRuntimeError(kRuntimeBadCell);
    return static_cast<int32_t>(line);
}

int64_t RowOf(const Call& call, const tbTabulon& view, const CellRefBlock& record)
{
    if (IsPlacedKind(record.rowKind))
        return record.RowFrom(call.GetRow());
    if (record.rowKind == kRefLinkedRow && record.row == kFirstLinkedRowMark)
        return view.GetFirstLinkedRow();
    if (record.rowKind == kRefLinkedRow && record.row == kLastLinkedRowMark)
        return view.GetLastLinkedRow();
    throw tbRuntimeError(kRuntimeInvalidReference);
}

tbCellRef Place(const Call& call, tbTabulon& view, const CellRefBlock& record)
{
    if (!IsPlacedKind(record.columnKind))
        throw tbRuntimeError(kRuntimeInvalidReference);
    const int32_t column = Within(record.ColumnFrom(call.GetColumn()), view.GetCellColCount());
    return {&view, column, Within(RowOf(call, view, record), view.GetCellRowCount())};
}

Operand NamedCell(tbTabulon& view, const uint16_t* data)
{
    tbCellRef cell{&view, 0, 0};
    if (!view.FindNamedCell(VText(LoadString(data)), cell.column, cell.row))
        throw tbRuntimeError(kRuntimeBadCell);
    return Operand(cell);
}

Operand StoredRange(const Call& call, tbTabulon& view, const uint16_t* data)
{
    return _Compute_CellRange(call, view, LoadCellRef(data), LoadCellRef(data + kCellRefWords));
}

/// A restricted area reaches another only when its list holds the name of the host variable that holds it.
tbTabulon& OtherArea(const Call& call)
{
    const VText name(LoadString(call.GetData()));
    tbTabulon* view = gSheetPackage ? gSheetPackage->FindPublicView(name) : nullptr;
    if (view != &call.GetView() && !call.GetView().MayReadArea(name))
        throw tbRuntimeError(kRuntimeNotAllowed);
    if (!view)
        throw tbRuntimeError(kRuntimeUnknownArea);
    return *view;
}

} // namespace

Operand _Compute_CellRef(const Call& call, tbTabulon& view, const CellRefBlock& record)
{
    return Operand(Place(call, view, record));
}

Operand _Compute_CellRange(const Call& call, tbTabulon& view, const CellRefBlock& first, const CellRefBlock& second)
{
    const tbCellRef start = Place(call, view, first);
    const tbCellRef end = Place(call, view, second);
    const auto [left, right] = std::minmax(start.column, end.column);
    const auto [top, bottom] = std::minmax(start.row, end.row);
    return Operand(tbCellRange{&view, {left, top, right, bottom}});
}

Operand _Compute_V_CellName(Call& call)
{
    return NamedCell(call.GetView(), call.GetData());
}

Operand _Compute_V_CellRef(Call& call)
{
    return _Compute_CellRef(call, call.GetView(), LoadCellRef(call.GetData()));
}

Operand _Compute_V_CellRange(Call& call)
{
    return StoredRange(call, call.GetView(), call.GetData());
}

Operand _Compute_V_CellNameInView(Call& call)
{
    return NamedCell(OtherArea(call), SkipString(call.GetData()));
}

Operand _Compute_V_CellRefInView(Call& call)
{
    return _Compute_CellRef(call, OtherArea(call), LoadCellRef(SkipString(call.GetData())));
}

Operand _Compute_V_CellRangeInView(Call& call)
{
    return StoredRange(call, OtherArea(call), SkipString(call.GetData()));
}
