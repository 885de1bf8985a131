// The commands that put a value, a formula, a variable or a field into one cell, and read it back.
// A getter doesn't convert: a value of another kind reads as empty.

#include "area/tbAreaCommandContext.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "formula/tbCellFormula.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/engine/HostPictures.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellVariable.h"
#include "model/linked/tbLinkedColumn.h"

namespace {

using enum TBLanguageErrorKind;

// Counted in bytes, not characters, and applied to the whole text that tbGetCellVariable returns.
constexpr size_t kLongestVariableName = 80;

/// The kinds of value, in the order of the codes by which the language knows them.
constexpr ValueKind kLanguageKinds[] = {kValueEmpty, kValueReal,  kValueString,  kValueHour,
                                        kValueDate,  kValueLong8, kValueBoolean, kValueImage};

/// The area of a command that is about to change one cell.
class CellWriter : public tbAreaCommandContext {
public:
    // The checks run during construction, so a CellWriter that exists stands for a valid cell
    // outside the linked range. Setters that build one before they change anything need no cell
    // check of their own.
    CellWriter(tbPackage* package, AreaRef area, int32_t column, int32_t row)
        : tbAreaCommandContext(package, area)
        , fCell{column, row}
    {
        (*this)->CheckCell(column, row);
        Require(!(*this)->IsLinkedRangeCell(column, row), kLinkedCell);
    }

    // Takes over the value. A refusal by SetCellValue becomes the error kValueRefused, and the
    // redraw check is then not reached. tbSetCellPicture may pass null.
    void Set(std::unique_ptr<VValue> value, bool forceText = false) const
    {
        Require((*this)->SetCellValue(fCell.fColumn, fCell.fRow, std::move(value), forceText), kValueRefused);
        (*this)->CheckRedraw();
    }

private:
    tbCell fCell;
};

/// Never null.
std::unique_ptr<VValue> ValueOf(tbTabulon& view, int32_t column, int32_t row)
{
    // A cell without a value gets a VEmpty, so callers can ask for the kind without a null test.
    // That kind matches none the getters look for, and they answer with empty text, 0 or false.
    std::unique_ptr<VValue> value = view.GetCellValue(column, row);
    return value ? std::move(value) : std::make_unique<VEmpty>();
}

// The caller owns the value, which therefore outlives the context opened here. CheckCell is the
// strict check, so getters that must also accept kOpenBound open their own context and use
// CheckOpenCell.
std::unique_ptr<VValue> ReadCell(tbPackage* package, AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(package, area, tbAreaCommandContext::Undo::kReadOnly);
    view->CheckCell(column, row);
    return ValueOf(*view, column, row);
}

/// Unlike CheckCell this accepts kOpenBound, where there is nothing.
void CheckOpenCell(tbTabulon& view, int32_t column, int32_t row)
{
    view.CheckColumn(column);
    view.CheckRow(row);
}

// A date is copied, and a date with time, held as a count of seconds, is turned back into its day.
// Any other kind gives the date of a newly made VDate.
DateBlock DateOf(const VValue& value)
{
    VDate date;
    if (value.GetValueKind() == kValueDate)
        value.ToDate(*date.GetPointer());
    else if (value.GetValueKind() == kValueLong8)
        date.FromSecondsSinceYear0(value.GetLong8());
    return *date.GetPointer();
}

int32_t TimeOf(const VValue& value)
{
    // The remainder drops the whole days: a day's start plus 3661 seconds gives 3661, which is
    // 1:01:01.
    if (value.GetValueKind() == kValueLong8)
        return static_cast<int32_t>(value.GetLong8() % kSecondsPerDay);
    return value.GetValueKind() == kValueHour ? value.GetLong() : 0;
}

// Works as a list of what is allowed: a kind that isn't named here is refused by tbSetCellField
// with kBadFieldType.
bool CanCellShow(TypeKind field)
{
    switch (field) {
    case TypeKind::kAlpha:
    case TypeKind::kReal:
    case TypeKind::kText:
    case TypeKind::kPictureField:
    case TypeKind::kDate:
    case TypeKind::kBoolean:
    case TypeKind::kInteger:
    case TypeKind::kLongint:
    case TypeKind::kPicture:
    case TypeKind::kTime:
    case TypeKind::kString: return true;
    default: return false;
    }
}

// Null outside the linked rows, so callers test the pointer before they ask whether the column
// shows an array or a field.
tbLinkedColumn* FindLinkedColumnAt(const tbTabulon& view, int32_t column, int32_t row)
{
    return view.IsLinkedRangeRow(row) ? view.GetLinkedColumn(column) : nullptr;
}

// An interprocess variable is written with its prefix, as in "<>total"; the other ranges give the
// bare name.
VText ScopedName(const VString& name, EngineVarRange range)
{
    VText text(range == EngineVarRange::kInterprocess ? "<>" : "");
    text += name;
    return text;
}

} // namespace

int32_t tbPackage::tbGetCellValueKind(AreaRef area, int32_t column, int32_t row)
{
    // The answer is the position in kLanguageKinds, so a date gives 4, and reordering that table
    // would change the language's codes. A kind the table lacks, such as kValueLong, gives 0, the
    // same as an empty cell.
    const auto* found = std::ranges::find(kLanguageKinds, ReadCell(this, area, column, row)->GetValueKind());
    return found == std::end(kLanguageKinds) ? 0 : static_cast<int32_t>(found - kLanguageKinds);
}

void tbPackage::tbSetCellString(AreaRef area, int32_t column, int32_t row, const VString& value)
{
    const CellWriter cell(this, area, column, row);
    // The cell's own setting decides whether the text is forced, whereas tbSetCellFormula leaves
    // forceText false.
    cell.Set(std::make_unique<VText>(value), cell->IsTextForced(column, row));
}

VText tbPackage::tbGetCellString(AreaRef area, int32_t column, int32_t row)
{
    VText text;
    // A number or a date in the cell isn't turned into text: the answer stays empty.
    if (const auto value = ReadCell(this, area, column, row); value->GetValueKind() == kValueString)
        value->ToString(text);
    return text;
}

void tbPackage::tbSetCellText(AreaRef area, int32_t column, int32_t row, const VString& value)
{
    tbSetCellString(area, column, row, value);
}

VText tbPackage::tbGetCellText(AreaRef area, int32_t column, int32_t row)
{
    return tbGetCellString(area, column, row);
}

void tbPackage::tbSetCellReal(AreaRef area, int32_t column, int32_t row, double value)
{
    // The unnamed CellWriter lives to the end of the statement, so its checks and its context
    // cover the whole of Set.
    CellWriter(this, area, column, row).Set(std::make_unique<VReal>(value));
}

double tbPackage::tbGetCellReal(AreaRef area, int32_t column, int32_t row)
{
    const auto value = ReadCell(this, area, column, row);
    const ValueKind kind = value->GetValueKind();
    // Both integer kinds count as numbers here. As tbSetCellDateTime stores a kValueLong8, such a
    // cell reads as its count of seconds.
    return kind == kValueReal || kind == kValueLong8 || kind == kValueLong ? value->GetReal() : 0;
}

void tbPackage::tbSetCellDate(AreaRef area, int32_t column, int32_t row, const DateBlock& value)
{
    CellWriter(this, area, column, row).Set(std::make_unique<VDate>(value));
}

DateBlock tbPackage::tbGetCellDate(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area, tbAreaCommandContext::Undo::kReadOnly);
    // The open bound is accepted here, while tbGetCellTime and tbGetCellDateTime go through
    // ReadCell and its stricter check.
    CheckOpenCell(*view, column, row);
    return DateOf(*ValueOf(*view, column, row));
}

void tbPackage::tbSetCellTime(AreaRef area, int32_t column, int32_t row, int32_t seconds)
{
    CellWriter(this, area, column, row).Set(std::make_unique<VHour>(seconds));
}

int32_t tbPackage::tbGetCellTime(AreaRef area, int32_t column, int32_t row)
{
    return TimeOf(*ReadCell(this, area, column, row));
}

void tbPackage::tbSetCellDateTime(AreaRef area, int32_t column, int32_t row, const DateBlock& day, int32_t seconds)
{
    // Day and time become one count of seconds, so a time beyond midnight moves the day: 90000
    // seconds is 01:00 on the next day.
    CellWriter(this, area, column, row).Set(std::make_unique<VLong8>(VDate(day).GetSecondsSinceYear0() + seconds));
}

void tbPackage::tbGetCellDateTime(AreaRef area, int32_t column, int32_t row, DateBlock& day, int32_t& seconds)
{
    // One read serves both answers. A cell with only a date gives 0 seconds, and one with only a
    // time gives the date of a new VDate.
    const auto value = ReadCell(this, area, column, row);
    day = DateOf(*value);
    seconds = TimeOf(*value);
}

void tbPackage::tbSetCellBoolean(AreaRef area, int32_t column, int32_t row, int16_t value)
{
    CellWriter(this, area, column, row).Set(std::make_unique<VBoolean>(value != 0));
}

bool tbPackage::tbGetCellBoolean(AreaRef area, int32_t column, int32_t row)
{
    const auto value = ReadCell(this, area, column, row);
    return value->GetValueKind() == kValueBoolean && value->GetBoolean();
}

void tbPackage::tbSetCellPicture(AreaRef area, int32_t column, int32_t row, platform::Handle value)
{
    // A handle too small to hold the picture trailer counts as no picture, and Set then gets null
    // in place of a value.
    const bool isPicture = platform::GetHandleSize(value) >= wire::kPictureTrailerSize;
    CellWriter(this, area, column, row).Set(isPicture ? NewPictureValue(value) : nullptr);
}

platform::OwnedHandle tbPackage::tbGetCellPicture(AreaRef area, int32_t column, int32_t row)
{
    return platform::OwnedHandle(NewHostPicture(*ReadCell(this, area, column, row)));
}

void tbPackage::tbSetCellVariable(AreaRef area, int32_t column, int32_t row, const VString& name)
{
    const CellWriter cell(this, area, column, row);
    // This doesn't pass through Set, so the redraw check has to be made here as well.
    cell->SetCellVariable(column, row, name);
    cell->CheckRedraw();
}

VText tbPackage::tbGetCellVariable(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area, tbAreaCommandContext::Undo::kReadOnly);
    CheckOpenCell(*view, column, row);
    VText name;
    // The cell's own variable comes first. Without one, a cell in a linked array column is named
    // as an array element: linked row 3 of "names" reads as "names{3}". A cell with neither gives
    // empty text.
    if (const auto* cell = dynamic_cast<const tbCellVariable*>(view->GetCellData(column, row))) {
        name = ScopedName(cell->GetVarName(), cell->GetVarRange());
    } else if (const tbLinkedColumn* linked = FindLinkedColumnAt(*view, column, row); linked && linked->IsArray()) {
        name = ScopedName(linked->GetVarName(), linked->GetVarRange());
        name += VText("{");
        name.AppendLong(view->GetLinkedRow(row));
        name += VText("}");
    }
    // The prefix and the index in braces count towards the limit too.
    name.FromMacBytes(name.ToBytes().substr(0, kLongestVariableName));
    return name;
}

void tbPackage::tbSetCellField(AreaRef area, int32_t column, int32_t row, int16_t table, int16_t field)
{
    const CellWriter cell(this, area, column, row);
    // The field's kind is looked up first, to tell a field that doesn't exist from one whose kind
    // a cell can't show. Both errors come before the cell is changed.
    const TypeKind kind = gEngine->GetFieldKind(table, field);
    cell.Require(kind != TypeKind::kUnknown, kUnknownField);
    cell.Require(CanCellShow(kind), kBadFieldType);
    cell->SetCellField(column, row, table, field);
    cell->CheckRedraw();
}

void tbPackage::tbGetCellField(AreaRef area, int32_t column, int32_t row, int16_t& table, int16_t& field)
{
    const tbAreaCommandContext view(this, area, tbAreaCommandContext::Undo::kReadOnly);
    CheckOpenCell(*view, column, row);
    // Cleared after the checks, so an error leaves the caller's variables alone, and 0 and 0 mean
    // that the cell shows no field.
    table = field = 0;
    if (const auto* cell = dynamic_cast<const tbCellField*>(view->GetCellData(column, row))) {
        table = cell->GetTable();
        field = cell->GetField();
    } else if (const tbLinkedColumn* linked = FindLinkedColumnAt(*view, column, row); linked && linked->IsField()) {
        table = linked->GetTable();
        field = linked->GetField();
    }
}

void tbPackage::tbSetCellFormula(AreaRef area, int32_t column, int32_t row, const VString& formula)
{
    const CellWriter cell(this, area, column, row);
    // Set takes plain text too, so the sign is required here: "=A1+1" goes on, while "A1+1" and an
    // empty text are refused.
    cell.Require(formula.ToBytes().starts_with('='), kValueRefused);
    cell.Set(std::make_unique<VText>(formula));
}

VText tbPackage::tbGetCellFormula(AreaRef area, int32_t column, int32_t row)
{
    const tbAreaCommandContext view(this, area, tbAreaCommandContext::Undo::kReadOnly);
    view->CheckCell(column, row);
    VText text;
    // A cell that holds anything but a formula answers with empty text, even if it has a value.
    if (const auto* formula = dynamic_cast<const tbCellFormula*>(view->GetCellData(column, row))) {
        wire::String255 source{};
        formula->ToMacPString(source.Bytes(), source.kCapacity, column, row);
        GetText(text, source);
    }
    return text;
}

void tbPackage::tbSetCellProperty(AreaRef area, int32_t column, int32_t row, int32_t property, int32_t value)
{
    // The cell is passed as a range whose two corners are the same, so the rules for ranges hold
    // for it too.
    tbSetRangeProperty(area, column, row, column, row, property, value);
}

int32_t tbPackage::tbGetCellProperty(AreaRef area, int32_t column, int32_t row, int32_t property)
{
    return tbGetRangeProperty(area, column, row, column, row, property);
}

void tbPackage::tbGetNextFreeCell(AreaRef area, int16_t direction, int32_t& column, int32_t& row)
{
    const tbAreaCommandContext view(this, area);
    const auto way = static_cast<TBDirection>(direction);
    // The test relies on kRight being the lowest direction and kUp the highest; a direction added
    // outside these two would be refused.
    view.Require(way >= TBDirection::kRight && way <= TBDirection::kUp, kBadSelector);
    view->GetNextFreeCell(way, column, row);
}
