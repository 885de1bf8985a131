// The functions that look at cells, rather than compute with their values.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/evaluation/LinkedBand.h"
#include "formula/syntax/ReferenceReader.h"
#include "model/ISheetArea.h"

namespace {

[[noreturn]] void RefuseArgument()
{
    throw tbRuntimeError(kRuntimeOutOfDomain);
}

const char* LetterOf(ValueKind kind)
{
    switch (kind) {
    case kValueEmpty: return "V";
    case kValueBoolean: return "B";
    case kValueLong:
    case kValueReal: return "N";
    case kValueHour: return "H";
    case kValueDate: return "D";
    case kValueString: return "S";
    case kValueImage: return "P";
    case kValueLong8: return "T";
    default: return "U";
    }
}

/// The cells of the argument of Column or Row; without one, the formula's own.
VCellRange PopPlace(Call& call)
{
    if (call._Compute_PopArgsCount(0, 1) == 0)
        return VCellRange::Cell(call.GetColumn(), call.GetRow());
    const Operand place = Call::Accept(call.Pop(), kValueCellReference, kValueCellRange);
    return place.Is(kValueCellRange) ? place.GetRange().cells
                                     : VCellRange::Cell(place.GetCell().column, place.GetCell().row);
}

/// The reference with which the text starts.
std::optional<CellRefBlock> ReadReference(const Call& call, const Operand& text)
{
    const std::u16string units = text.GetText().ToUTF16();
    if (units.size() < 2)
        throw tbRuntimeError(kRuntimeBadCell);
    try {
        CellRefBlock record;
        if (ReferenceReader(units, false, call.GetColumn(), call.GetRow())._EncodeCellRef(0, record) > 0)
            return record;
    } catch (const tbEncodeError&) {
        // A malformed reference is none.
    }
    return std::nullopt;
}

/// The first cell, column by column, whose value is not below the key.
tbCellRef FindNotBelow(Call& call, const tbCellRange& range, const VValue& key)
{
    const auto& [view, cells] = range;
    const LinkedBand band(range);
    const auto matches = [&](int32_t column, int32_t row) {
        const auto value = call.GetCellValue({range.view, column, row});
        return value && *value >= key;
    };
    for (int32_t column = cells.GetLeft(); column <= cells.GetRight(); ++column) {
        int32_t row = cells.GetTop();
        if (!band.IsEmpty() && view->IsLinkedRangeColumn(column)) {
            for (; row <= band.bottom; ++row) {
                if (matches(column, row))
                    return {view, column, row};
            }
        }
        for (const PlacedCell place : view->CellsIn({column, row, column, cells.GetBottom()})) {
            if (matches(column, place.row))
                return {view, column, place.row};
        }
    }
    RefuseArgument();
}

} // namespace

Operand _Compute_M_Empty(Call& call)
{
    return Operand::Boolean(call.PopOnlyValue().Is(kValueEmpty));
}

Operand _Compute_M_Kind(Call& call)
{
    call._Compute_PopArgsCount(1, 1);
    const Operand value = call.PopValueOrEmpty();
    return Operand(std::make_unique<VText>(value.GetError() != 0 ? "E" : LetterOf(value.GetKind())));
}

Operand _Compute_M_Column(Call& call)
{
    const VCellRange place = PopPlace(call);
    if (place.GetWidth() != 1)
        RefuseArgument();
    auto letters = std::make_unique<VText>();
    VCellView::ColumnNumberToString(*letters, place.GetLeft());
    return Operand(std::move(letters));
}

Operand _Compute_M_Row(Call& call)
{
    const VCellRange place = PopPlace(call);
    if (place.GetHeight() != 1)
        RefuseArgument();
    auto digits = std::make_unique<VText>();
    digits->FromLong(place.GetTop());
    return Operand(std::move(digits));
}

Operand _Compute_M_Cell(Call& call)
{
    const auto record = ReadReference(call, call.PopOnlyValue(kValueString));
    if (!record)
        throw tbRuntimeError(kRuntimeBadCell);
    return _Compute_CellRef(call, call.GetView(), *record);
}

Operand _Compute_M_Range(Call& call)
{
    call._Compute_PopArgsCount(2, 2);
    const auto first = ReadReference(call, call.PopValueOrEmpty(kValueString));
    const auto second = ReadReference(call, call.PopValueOrEmpty(kValueString));
    if (!first || !second)
        throw tbRuntimeError(kRuntimeWrongKind);
    return _Compute_CellRange(call, call.GetView(), *first, *second);
}

Operand _Compute_M_Find(Call& call)
{
    call._Compute_PopArgsCount(3, 3);
    if (!call.HasArguments(3))
        RefuseArgument();
    const tbCellRef keyCell = Call::Accept(call.Pop(), kValueCellReference).GetCell();
    const tbCellRange search = Call::Accept(call.Pop(), kValueCellRange).GetRange();
    const tbCellRange results = Call::Accept(call.Pop(), kValueCellRange).GetRange();

    const auto key = call.GetCellValue(keyCell);
    if (!key || search.cells.GetWidth() != results.cells.GetWidth()
        || search.cells.GetHeight() != results.cells.GetHeight())
        RefuseArgument();
    const tbCellRef found = FindNotBelow(call, search, *key);
    auto value = call.GetCellValue({results.view, found.column - search.cells.GetLeft() + results.cells.GetLeft(),
                                    found.row - search.cells.GetTop() + results.cells.GetTop()});
    return value ? Operand(std::move(value)) : Operand::Missing();
}

/// Compares the texts that the cells show, up to 255 characters.
Operand _Compute_M_FindCell(Call& call)
{
    call._Compute_PopArgsCount(2, 2);
    const tbCellRef keyCell = Call::Accept(call.Pop(), kValueCellReference).GetCell();
    VStr<255> key;
    if (keyCell.view->FindVCell(keyCell.column, keyCell.row))
        keyCell.view->GetCellString(key, keyCell.column, keyCell.row);

    const auto [view, cells] = Call::Accept(call.Pop(), kValueCellRange).GetRange();
    VStr<255> shown;
    for (const PlacedCell place : view->CellsIn(cells)) {
        view->GetCellString(shown, place.column, place.row);
        if (shown == key)
            return Operand(tbCellRef{view, place.column, place.row});
    }
    RefuseArgument();
}

Operand _Compute_M_PlugIn(Call& call)
{
    call._Compute_PopArgsCount(0, 0);
    return Operand::Real(static_cast<double>(call.GetView().GetPlugIn()->GetAreaRef()));
}
