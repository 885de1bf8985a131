// The functions that look at cells, rather than compute with their values.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/evaluation/LinkedBand.h"
#include "formula/evaluation/OccupiedCells.h"
#include "formula/syntax/ReferenceReader.h"
#include "formula/tbCellFormula.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellValue.h"

namespace {

// For arguments of an accepted kind that the function still cannot use, and for searches that find
// nothing.
Operand RefuseArgument()
{
    return Operand::Fault(kRuntimeOutOfDomain);
}

// The letter that Kind answers. Both kinds of number share one letter, and a kind without a case
// gives "U" instead of a fault.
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

/// The cells of the argument of Column or Row; without one, the formula's own. A fault goes into `fault`.
VCellRange PopPlace(Call& call, Operand& fault)
{
    // A negative count stands for a syntax error, which CountFault turns into a fault. The
    // formula's own cell is then returned as well, so the caller must look at `fault` before it
    // uses the place.
    const int32_t count = call._Compute_PopArgsCount(0, 1);
    if (count < 0)
        fault = Call::CountFault(count);
    if (count <= 0)
        return VCellRange::Cell(call.GetColumn(), call.GetRow());
    Operand place = Call::Accept(call.Pop(), kValueCellReference, kValueCellRange);
    if (place.IsFault()) {
        fault = std::move(place);
        return VCellRange::Cell(call.GetColumn(), call.GetRow());
    }
    return place.Is(kValueCellRange) ? place.GetRange().cells
                                     : VCellRange::Cell(place.GetCell().column, place.GetCell().row);
}

/// The reference with which the text starts. A text too short for one is a fault, a malformed one none.
std::optional<CellRefBlock> ReadReference(const Call& call, const Operand& text, Operand& fault)
{
    // There are three outcomes: a record, nothing with `fault` set, and nothing without a fault.
    // The last is left to the callers, which answer it with different errors: Cell with
    // kRuntimeBadCell, Range with kRuntimeWrongKind.
    const std::u16string units = text.GetText().ToUTF16();
    if (units.size() < 2) {
        fault = Operand::Fault(kRuntimeBadCell);
        return std::nullopt;
    }
    try {
        CellRefBlock record;
        // The formula's own column and row go to the reader as the place from which the reference
        // is encoded. A result of zero or less counts as no reference, like the exception caught
        // below.
        if (ReferenceReader(units, false, call.GetColumn(), call.GetRow())._EncodeCellRef(0, record) > 0)
            return record;
    } catch (const tbEncodeError&) {
        // A malformed reference is none.
    }
    return std::nullopt;
}

/// Whether a cell's value, read where it lies, is not below the key; nothing when the cell has to be read through its
/// copy: a value other than a real, a formula without a result or under way, any other kind of cell.
std::optional<bool> IsNotBelowWhereItLies(const tbCellData& data, const VValue& key)
{
    // The kind is checked before each cast, since the cast itself checks nothing. Nothing as an
    // answer means "not known here" and must not be taken for "below the key".
    if (data.GetKind() == tbCellData::Kind::kValue) {
        // As its copy would be: a real without the null flag.
        if (double real; static_cast<const tbCellValue&>(data).GetPlacedReal(real))
            return VReal(real) >= key;
        return std::nullopt;
    }
    if (data.GetKind() != tbCellData::Kind::kFormula)
        return std::nullopt;
    const auto& formula = static_cast<const tbCellFormula&>(data);
    // A formula under way is left to the slower path even if it has a result, so that the call
    // decides what reading it means.
    const VValue* result = formula.IsBeingComputed() ? nullptr : formula.GetResult();
    if (!result)
        return std::nullopt;
    return *result >= key;
}

/// The first cell, column by column, whose value is not below the key; nothing when there is none or a fault stops
/// the search.
std::optional<tbCellRef> FindNotBelow(Call& call, const tbCellRange& range, const VValue& key)
{
    // Goes down each column before it turns to the next one on the right, and takes the first
    // value at or above the key, not the closest. With key 5 and a column of 2, 7, 5, the 7 is
    // found. A cell without a value never matches.
    const auto& [view, cells] = range;
    const LinkedBand band(range);
    const auto matches = [&](int32_t column, int32_t row) {
        const auto value = call.GetCellValue({range.view, column, row});
        // A fault counts as a match too, just to stop the search at once. Whoever gets true must
        // therefore ask HasFault before reporting the cell.
        return call.HasFault() || (value && *value >= key);
    };
    // A linked range's cells are all read through their copies, which its columns give.
    const bool readsInPlace = !view->GetLinkedRange();
    std::optional<tbCellRef> found;
    for (int32_t column = cells.GetLeft(); column <= cells.GetRight(); ++column) {
        int32_t row = cells.GetTop();
        // In a linked column the rows down to the band's bottom are read one by one. The row
        // counter lives outside the loop so that the walk below goes on where it ended: from top 1
        // with the band's bottom at 4, the walk starts at row 5. In other columns it starts at the
        // top.
        if (!band.IsEmpty() && view->IsLinkedRangeColumn(column)) {
            for (; row <= band.bottom; ++row) {
                if (matches(column, row))
                    return call.HasFault() ? std::nullopt : std::optional<tbCellRef>({view, column, row});
            }
        }
        // True is returned only for a cell known to be below the key, which needs nothing more.
        // After false, `found` tells the other two outcomes apart: set for a match, empty for a
        // cell that could not be compared in place.
        const auto readCell = [&](const tbCellData& data, int32_t at, int32_t placeRow) {
            const std::optional<bool> notBelow = readsInPlace ? IsNotBelowWhereItLies(data, key) : std::nullopt;
            if (notBelow == true)
                found = tbCellRef{view, at, placeRow};
            return notBelow == false;
        };
        // Reading through the call may fail, and then `found` is set as well, because it is what
        // ends the walk.
        const auto takeCell = [&](const tbCellData&, int32_t at, int32_t placeRow) {
            if (matches(at, placeRow))
                found = tbCellRef{view, at, placeRow};
        };
        WalkOccupiedCells(*view, {column, row, column, cells.GetBottom()}, readCell, takeCell,
                          [&] { return found.has_value(); });
        // Here a real match is told from a fault. A fault also gives nothing, so the caller has to
        // check the call before it concludes that no cell matched.
        if (found)
            return call.HasFault() ? std::nullopt : found;
    }
    return std::nullopt;
}

} // namespace

Operand _Compute_M_Empty(Call& call)
{
    Operand value = call.PopOnlyValue();
    if (value.IsFault())
        return value;
    // The kind is tested, not the content: a zero or a false is not empty.
    return Operand::Boolean(value.Is(kValueEmpty));
}

Operand _Compute_M_Kind(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(1, 1); count < 0)
        return Call::CountFault(count);
    Operand value = call.PopValueOrEmpty();
    if (value.IsFault())
        return value;
    // The error is tested first, since a value that carries one still has a kind, whose letter
    // would hide it. A fault of the argument itself has already been passed on above.
    return Operand(std::make_unique<VText>(value.GetError() != 0 ? "E" : LetterOf(value.GetKind())));
}

Operand _Compute_M_Column(Call& call)
{
    Operand fault;
    const VCellRange place = PopPlace(call, fault);
    if (fault.IsFault())
        return fault;
    // A range will do if it lies in a single column, however tall it is; one of two columns has no
    // single answer.
    if (place.GetWidth() != 1)
        return RefuseArgument();
    auto letters = std::make_unique<VText>();
    VCellView::ColumnNumberToString(*letters, place.GetLeft());
    return Operand(std::move(letters));
}

Operand _Compute_M_Row(Call& call)
{
    Operand fault;
    const VCellRange place = PopPlace(call, fault);
    if (fault.IsFault())
        return fault;
    if (place.GetHeight() != 1)
        return RefuseArgument();
    // The answer is a text, as for Column: row 12 gives the characters 12, not a number.
    auto digits = std::make_unique<VText>();
    digits->FromLong(place.GetTop());
    return Operand(std::move(digits));
}

Operand _Compute_M_Cell(Call& call)
{
    Operand text = call.PopOnlyValue(kValueString);
    if (text.IsFault())
        return text;
    Operand fault;
    const auto record = ReadReference(call, text, fault);
    if (fault.IsFault())
        return fault;
    if (!record)
        return Operand::Fault(kRuntimeBadCell);
    // The result is a reference into the formula's own area, not the cell's value, so it can serve
    // where a function asks for a reference.
    return _Compute_CellRef(call, call.GetView(), *record);
}

Operand _Compute_M_Range(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(2, 2); count < 0)
        return Call::CountFault(count);
    Operand firstText = call.PopValueOrEmpty(kValueString);
    if (firstText.IsFault())
        return firstText;
    Operand fault;
    const auto first = ReadReference(call, firstText, fault);
    if (fault.IsFault())
        return fault;
    Operand secondText = call.PopValueOrEmpty(kValueString);
    if (secondText.IsFault())
        return secondText;
    const auto second = ReadReference(call, secondText, fault);
    if (fault.IsFault())
        return fault;
    // Malformed texts are refused only after both have been read. A malformed first text followed
    // by one of a single character therefore gives kRuntimeBadCell, not this error.
    if (!first || !second)
        return Operand::Fault(kRuntimeWrongKind);
    return _Compute_CellRange(call, call.GetView(), *first, *second);
}

// Takes the key's cell, the range to search and the range of answers, in that order. It looks for
// the first value not below the key and returns the value at the same position among the answers.
Operand _Compute_M_Find(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(3, 3); count < 0)
        return Call::CountFault(count);
    if (!call.HasArguments(3))
        return RefuseArgument();
    Operand keyCell = Call::Accept(call.Pop(), kValueCellReference);
    if (keyCell.IsFault())
        return keyCell;
    Operand search = Call::Accept(call.Pop(), kValueCellRange);
    if (search.IsFault())
        return search;
    Operand results = Call::Accept(call.Pop(), kValueCellRange);
    if (results.IsFault())
        return results;
    // These refer into the operands above, which must stay alive and unmoved until the answer has
    // been read.
    const VCellRange& searched = search.GetRange().cells;
    const tbCellRange& answers = results.GetRange();

    const auto key = call.GetCellValue(keyCell.GetCell());
    if (call.HasFault())
        return call.TakeFault();
    // A key cell without a value cannot be searched for. The sizes must agree because the found
    // position is carried over by its offset, which would otherwise fall outside the answers.
    if (!key || searched.GetWidth() != answers.cells.GetWidth() || searched.GetHeight() != answers.cells.GetHeight())
        return RefuseArgument();
    const std::optional<tbCellRef> found = FindNotBelow(call, search.GetRange(), *key);
    // This has to come before the test of `found`, which is empty after a fault too; the true
    // cause would be lost as an argument out of domain.
    if (call.HasFault())
        return call.TakeFault();
    if (!found)
        return RefuseArgument();
    // With a searched range from column 2, row 5, and answers from column 4, row 10, a match at
    // column 2, row 8 reads column 4, row 13.
    auto value = call.GetCellValue({answers.view, found->column - searched.GetLeft() + answers.cells.GetLeft(),
                                    found->row - searched.GetTop() + answers.cells.GetTop()});
    if (call.HasFault())
        return call.TakeFault();
    return value ? Operand(std::move(value)) : Operand::Missing();
}

/// Compares the texts that the cells show, up to 255 characters.
Operand _Compute_M_FindCell(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(2, 2); count < 0)
        return Call::CountFault(count);
    Operand keyCell = Call::Accept(call.Pop(), kValueCellReference);
    if (keyCell.IsFault())
        return keyCell;
    const auto [keyView, keyColumn, keyRow] = keyCell.GetCell();
    VStr<255> key;
    // A key cell that does not exist is not asked for its text, and the search still goes on.
    if (keyView->FindVCell(keyColumn, keyRow))
        keyView->GetCellString(key, keyColumn, keyRow);

    Operand range = Call::Accept(call.Pop(), kValueCellRange);
    if (range.IsFault())
        return range;
    const auto [view, cells] = range.GetRange();
    VStr<255> shown;
    for (const PlacedCell place : view->CellsIn(cells)) {
        view->GetCellString(shown, place.column, place.row);
        // What is compared is the text shown, not the value, so one number under two formats does
        // not match. The answer is a reference to the cell, where Find gives a value.
        if (shown == key)
            return Operand(tbCellRef{view, place.column, place.row});
    }
    return RefuseArgument();
}

Operand _Compute_M_PlugIn(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    // Given as a real, which holds whole numbers exactly up to 2 to the power of 53.
    return Operand::Real(static_cast<double>(call.GetView().GetPlugIn()->GetAreaRef()));
}
