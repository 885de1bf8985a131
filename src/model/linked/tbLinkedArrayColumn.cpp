/*
 * Serves a linked column's rows from a host variable that is looked up by name again for each use.
 * Row reads and writes go through _Load, which checks permission, resolves the braces part once
 * until the next change notice, and leaves the host's current elements in fArray; the base class's
 * helpers then read, format, measure, paint or sum them by row number. _Load alone fills fLoadName
 * and fRow2D, so StartNotifying loads before it uses the name. A change notice drops the resolved
 * braces and goes on to TakeChange, which marks the range and the column's dependants.
 */
#include "model/linked/tbLinkedArrayColumn.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/language/HostArray.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellData.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

// Counted in bytes, with any braces part included, so a long index expression uses up the same
// allowance as the name.
constexpr size_t kLongestArrayName = 31;

VText CutName(const VString& name)
{
    VText cut;
    cut.FromMacBytes(name.ToBytes().substr(0, kLongestArrayName));
    return cut;
}

} // namespace

// The scope is taken off before the name is cut, so a prefix does not count towards the limit:
// "<>Totals{2}" gives the interprocess scope and the name "Totals{2}".
tbLinkedArrayColumn::tbLinkedArrayColumn(int32_t column, const VString& name)
    : tbLinkedColumn(column)
{
    wire::String255 bare{};
    fScope = VEngine::SetVarName(bare, name, EngineVarRange::kByPrefix);
    VText text;
    text.FromMacBytes(bare.As<std::string>());
    fName = CutName(text);
}

// Reads in the order that ToStream writes, except for the tag, which has already been used to
// choose this class.
tbLinkedArrayColumn::tbLinkedArrayColumn(VStream* stream)
    : tbLinkedColumn(0)
{
    ReadVersion(stream);
    SetColumn(stream->GetLong());
    const int16_t scope = stream->GetWord();
    // A stored scope other than 0 or 2 is read as the process scope, so an unknown number still
    // gives a usable column.
    fScope = scope == 0   ? EngineVarRange::kLocal
             : scope == 2 ? EngineVarRange::kInterprocess
                          : EngineVarRange::kProcess;
    VText name;
    stream->GetValue(name);
    fName = CutName(name);
}

// What _Load resolved is not copied: fKnown starts false, so the copy evaluates its own braces at
// its first load.
tbLinkedArrayColumn::tbLinkedArrayColumn(const tbLinkedArrayColumn& other)
    : tbLinkedColumn(other)
    , fName(other.fName)
    , fScope(other.fScope)
{
}

std::unique_ptr<tbLinkedColumn> tbLinkedArrayColumn::Clone() const
{
    return std::make_unique<tbLinkedArrayColumn>(*this);
}

void tbLinkedArrayColumn::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kArrayTag);
    stream->PutLong(GetColumn());
    stream->PutWord(static_cast<int16_t>(fScope));
    stream->PutValue(fName);
}

void tbLinkedArrayColumn::GetRefString(VString& text) const
{
    text.Clear();
    if (fScope == EngineVarRange::kInterprocess)
        text = VText("<>");
    text += fName;
}

// A column without a view, such as one in no range, is allowed. For "Sales{3}" the view is asked
// about "Sales" only, since a plain number needs no evaluation; for "Sales{n+1}" it must also
// allow the expression "n+1".
bool tbLinkedArrayColumn::IsAllowed() const
{
    const tbTabulon* view = GetView();
    if (!view || !view->IsRestrictingHost())
        return true;
    const std::u16string name = fName.ToUTF16();
    const size_t open = name.find(u'{');
    // Without a brace, open is npos and substr gives the whole name.
    if (!view->MayUseVariable(VText(std::u16string_view(name).substr(0, open)), fScope))
        return false;
    if (open == std::u16string::npos)
        return true;
    // When the closing brace is missing, the rest of the name counts as the expression: "Sales{12"
    // gives "12".
    const size_t close = name.find(u'}', open);
    const std::u16string_view row =
        std::u16string_view(name).substr(open + 1, close == std::u16string::npos ? close : close - open - 1);
    // Empty braces are no number, as all_of would be true for no digits; they go to MayEvaluate.
    const bool isNumber = !row.empty() && std::all_of(row.begin(), row.end(), [](char16_t digit) {
        return digit >= u'0' && digit <= u'9';
    });
    return isNumber || view->MayEvaluate(VText(row));
}

// The result refers to fArray, which the next load overwrites. It is emptied first, so that each
// early return leaves no rows from an earlier load. Permission comes before GetArray2DIndex,
// because that call has the host evaluate the expression.
const tbArrayElements& tbLinkedArrayColumn::_Load()
{
    fArray = {};
    if (!IsAllowed())
        return fArray;
    // Only the braces are remembered between loads. The elements are fetched each time, since the
    // host may have resized or replaced the array.
    if (!fKnown) {
        // The call takes the braces part off the name it is given, so it must start from the full
        // fName. An index of -1 means a name without braces.
        fLoadName = fName;
        fRow2D = gEngine->GetArray2DIndex(fLoadName, true);
        fKnown = true;
    }
    VariableBlock variable{};
    if (!gEngine->GetVariable(variable, fLoadName, fScope))
        return fArray;
    if (VEngine::IsAnArray(variable) && fRow2D == -1) {
        fArray = {variable.type, std::max(variable.array.count, 0), AsHandle(variable.array.handle)};
    } else if (variable.type == TypeKind::kArray2D && fRow2D >= 1 && fRow2D <= variable.array.count) {
        // Row n is in slot n, with slot 0 before the first row, so a count of 3 needs four slots.
        // The count alone does not prove that the last slot is there, hence the second check
        // against the span.
        const std::span<wire::ArrayRow> rows = ElementsOf<wire::ArrayRow>(variable.array);
        if (static_cast<size_t>(fRow2D) < rows.size()) {
            const wire::ArrayRow& row = rows[static_cast<size_t>(fRow2D)];
            if (row.type >= TypeKind::kArray2D && row.type <= TypeKind::kBooleanArray)
                fArray = {row.type, std::max(row.array.count, 0), AsHandle(row.array.handle)};
        }
    }
    return fArray;
}

TypeKind tbLinkedArrayColumn::GetTypeKind()
{
    return _Load().type;
}

int32_t tbLinkedArrayColumn::GetRowCount()
{
    return _Load().count;
}

std::unique_ptr<VValue> tbLinkedArrayColumn::GetRowValue(tbTabulon&, int32_t row, tbLinkedRange&)
{
    return _GetRowValue(_Load(), row);
}

bool tbLinkedArrayColumn::GetRowReal(double& real, tbTabulon&, int32_t row, tbLinkedRange&)
{
    return _GetArrayReal(real, _Load(), row);
}

void tbLinkedArrayColumn::GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange&, VSplittedPane*,
                                              int32_t row, const tbStyle& style)
{
    const tbArrayElements& elements = _Load();
    if (!elements.IsEmpty() && row >= 1 && row <= elements.count)
        _GetRowDisplayString(text, view, elements, row, style);
}

int32_t tbLinkedArrayColumn::GetRowMinWidth(tbTabulon& view, tbLinkedRange&, VSplittedPane*, tbColHeader&, int32_t row,
                                            VPainter* painter, const tbStyle& style)
{
    return _GetRowMinWidth(view, _Load(), row, painter, style);
}

void tbLinkedArrayColumn::DoPaintCell(tbTabulon& view, tbLinkedRange&, int32_t row, const tbCellPaint& paint)
{
    if (paint.fShowReferences)
        _DoPaintRef(view, row, paint);
    else
        _DoPaintValue(view, _Load(), row, paint);
}

// A null value is written as an empty one. A row outside the elements writes nothing, but the host
// is still asked to redraw the variable.
void tbLinkedArrayColumn::SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange&)
{
    if (!value)
        value = std::make_unique<VEmpty>();
    // The array may have changed or gone since the last use: only what the host has now is written.
    const tbArrayElements& elements = _Load();
    if (!elements.IsEmpty() && row >= 1 && row <= elements.count) {
        VariableBlock array = elements.AsVariable();
        switch (elements.type) {
        case TypeKind::kRealArray: VEngine::SetArrayReal(array, row, value->GetReal()); break;
        case TypeKind::kIntegerArray: VEngine::SetArrayWord(array, row, value->GetWord()); break;
        case TypeKind::kLongintArray:
            // With fTimeFlag set, the element holds a time, which _GetShownValue reads back as a
            // VHour.
            VEngine::SetArrayLong(array, row, fTimeFlag ? value->GetHour() : value->GetLong());
            break;
        case TypeKind::kDateArray: {
            DateBlock date{};
            value->ToDate(date);
            VEngine::SetArrayDate(array, row, date);
            break;
        }
        case TypeKind::kTextArray:
        case TypeKind::kStringArray: {
            VText text;
            value->ToString(text);
            VEngine::SetArrayString(array, row, text);
            break;
        }
        case TypeKind::kPictureArray:
            // A value that is not an image clears the element: the old picture is disposed of and
            // null takes its place.
            if (void** picture = ElementAt<void*>(array, elements.type, row)) {
                // The new picture comes first, so that an element that can't take it keeps the old one.
                void* const made = value->GetValueKind() == kValueImage ? NewHostPicture(*value) : nullptr;
                DisposeField(*picture);
                *picture = made;
            }
            break;
        case TypeKind::kBooleanArray: VEngine::SetArrayBoolean(array, row, value->GetBoolean()); break;
        default: break;
        }
    }
    value.reset();
    if (!fLoadName.IsEmpty())
        gEngine->RedrawVariable(fLoadName, fScope);
}

// The braces are forgotten before the change is passed on, so that whatever reads the column as a
// result evaluates them again and does not use the old row.
void tbLinkedArrayColumn::DoEngineNotify(tbTabulon& view, tbLinkedRange* range)
{
    fKnown = false;
    TakeChange(view, range);
}

// The load is needed for its side effect: until it has run, fLoadName is empty and there would be
// nothing to watch.
void tbLinkedArrayColumn::StartNotifying(ISheetArea* area, wire::NotifierCallback callback)
{
    if (!fKnown)
        _Load();
    // This must come before the notifier is added. ListenTo first stops an earlier listening,
    // which kills the notifier with this same reference, and would remove a new one on the same
    // area.
    ListenTo(area);
    // An array that the view may not read has no name to watch.
    if (fLoadName.IsEmpty())
        return;
    gEngine->AddVarChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(), callback,
                                  fLoadName, fScope);
}

// Rows are element numbers here, so first and last pass unshifted, unlike in a column that is
// loaded by blocks. The same holds for the sum, minimum and maximum below.
bool tbLinkedArrayColumn::GetReals(tbTabulon&, VArrayReal& reals, int32_t first, int32_t last)
{
    return _GetArrayReals(reals, _Load(), first, last);
}

bool tbLinkedArrayColumn::GetSum(tbTabulon&, double& sum, int32_t first, int32_t last)
{
    return _GetArraySum(sum, _Load(), first, last);
}

bool tbLinkedArrayColumn::GetMin(tbTabulon&, double& minimum, int32_t first, int32_t last)
{
    return _GetArrayMin(minimum, _Load(), first, last);
}

bool tbLinkedArrayColumn::GetMax(tbTabulon&, double& maximum, int32_t first, int32_t last)
{
    return _GetArrayMax(maximum, _Load(), first, last);
}
