// What the three kinds of linked column share: their lifetime in a range, their notifiers, and the reading,
// formatting, measuring, painting and summing of one element of a host array.
#include "model/linked/tbLinkedColumn.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "graphics/images/VImageData.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/language/HostArray.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellData.h"
#include "model/linked/HeldValue.h"
#include "model/linked/tbLinkedArrayColumn.h"
#include "model/linked/tbLinkedCallBackColumn.h"
#include "model/linked/tbLinkedFieldColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <cmath>

namespace {

// Written and checked for all kinds of linked column, so raising it affects the stored form of
// each of them.
constexpr int16_t kColumnVersion = 1;
// Added to the width of text only; a picture is measured without it.
constexpr int32_t kWidthMargin = 5;

// Decides what can be read as a real or summed. Dates and booleans are left out, though they can
// be sorted.
bool IsNumbers(TypeKind type)
{
    return type == TypeKind::kRealArray || type == TypeKind::kIntegerArray || type == TypeKind::kLongintArray;
}

// Elements count from 1, so an index of 0 serves callers as "no element" and is refused here.
bool InElements(const tbArrayElements& elements, int32_t index)
{
    return !elements.IsEmpty() && index >= 1 && index <= elements.count;
}

} // namespace

// The caller has read the tag; the chosen constructor goes on with the version. An unknown tag
// can't be skipped, as nothing tells how long its data is, so the document counts as damaged. The
// bare enumerator is thrown, so a handler must catch TBLanguageErrorKind itself.
std::unique_ptr<tbLinkedColumn> tbLinkedColumn::FromStream(OSType tag, VStream* stream)
{
    switch (tag) {
    case kFieldTag: return std::make_unique<tbLinkedFieldColumn>(stream);
    case kArrayTag: return std::make_unique<tbLinkedArrayColumn>(stream);
    case kCallBackTag: return std::make_unique<tbLinkedCallBackColumn>(stream);
    default: throw TBLanguageErrorKind::kDamagedDocument;
    }
}

// The area and the range both keep a pointer to this column, and each must drop it before the
// memory goes.
tbLinkedColumn::~tbLinkedColumn()
{
    if (fListening)
        StopListening(fListening);
    if (fRange)
        fRange->ForgetLinkedColumn(this);
}

// The result is a reference, so the empty name must outlive the call; hence the static.
const VString& tbLinkedColumn::GetVarName() const
{
    static const VText none;
    return none;
}

// Looks only at the type of the column and of the value; the row is not checked.
TBLanguageErrorKind tbLinkedColumn::CheckRowValue(const VValue* value, int32_t, tbLinkedRange&)
{
    return CanHoldValue(GetTypeKind(), value) ? TBLanguageErrorKind::kNone : TBLanguageErrorKind::kValueNotHeld;
}

// The value is taken and dropped, so an edit does nothing in a kind of column that does not
// override this, such as one computed by a method.
void tbLinkedColumn::SetRowValue(std::unique_ptr<VValue>, int32_t, tbLinkedRange&) {}

// Array kinds are numbered 99 above the kinds of their elements, from boolean to image. The
// subtraction holds only while both groups keep the same order. A type that is no array, such as
// that of an array that is gone, gives kValueEmpty, which also rules out sorting.
ValueKind tbLinkedColumn::GetElemValueKind()
{
    const ValueKind kind = VEngine::ValueKindFromTypeKind(GetTypeKind());
    return kind >= kValueArrayBoolean && kind <= kValueArrayImage ? static_cast<ValueKind>(kind - 99) : kValueEmpty;
}

bool tbLinkedColumn::CanBeSorted(bool)
{
    switch (GetElemValueKind()) {
    case kValueBoolean:
    case kValueWord:
    case kValueLong:
    case kValueReal:
    case kValueHour:
    case kValueDate:
    case kValueString: return true;
    default: return false;
    }
}

void tbLinkedColumn::ReadVersion(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kColumnVersion);
}

// The tag must come first, as it selects the class that reads the rest, and the version's width
// must match the word that ReadVersion gets.
void tbLinkedColumn::WriteTagAndVersion(VStream* stream, OSType tag) const
{
    stream->PutLong(static_cast<int32_t>(tag));
    stream->PutWord(kColumnVersion);
}

// A column listens to one area at a time, so an earlier one is left first; otherwise its list
// would keep a pointer that the destructor does not remove.
void tbLinkedColumn::ListenTo(ISheetArea* area)
{
    if (fListening)
        StopListening(fListening);
    fListening = area;
    area->AppendNotifier(this);
}

// Undoes both halves: the area's list and the host's notifier. The area must not be null. Stopping
// for another area than the current one leaves fListening as it is, so the destructor still ends
// the current one.
void tbLinkedColumn::StopListening(ISheetArea* area)
{
    area->RemoveNotifier(this);
    gEngine->KillNotifier(area->GetAreaRef(), GetNotifierReference());
    if (area == fListening)
        fListening = nullptr;
}

// The rows are marked before the cells that depend on the column, so that a recalculation does not
// read the old rows. The range may be null, and then only the dependants are marked.
void tbLinkedColumn::TakeChange(tbTabulon& view, tbLinkedRange* range)
{
    if (range)
        range->SetDirtyRows();
    view.SetTargetsOfLinkedColumnsDirty(GetColumn(), GetColumn());
    SetDirtyNotify(false, range);
}

// ---- One element

std::unique_ptr<VValue> tbLinkedColumn::_GetRowValue(const tbArrayElements& elements, int32_t index)
{
    // Integer and longint elements come back as reals too, so callers meet a single kind of
    // number. An index outside the elements gives an empty value, not null.
    if (!InElements(elements, index))
        return std::make_unique<VEmpty>();
    const VariableBlock array = elements.AsVariable();
    switch (elements.type) {
    case TypeKind::kRealArray:
    case TypeKind::kIntegerArray:
    case TypeKind::kLongintArray: return std::make_unique<VReal>(VEngine::GetArrayReal(array, index));
    case TypeKind::kPictureArray: {
        void* const* picture = ElementAt<void*>(array, elements.type, index);
        return NewPictureValue(picture ? AsHandle(*picture) : nullptr);
    }
    default: {
        auto value = VEngine::GetArrayValue(array, index);
        return value ? std::move(value) : std::make_unique<VEmpty>();
    }
    }
}

std::unique_ptr<VValue> tbLinkedColumn::_GetShownValue(const tbArrayElements& elements, int32_t index) const
{
    // Only what is shown or measured becomes a time; _GetRowValue still gives the plain number for
    // the same element.
    if (fTimeFlag && elements.type == TypeKind::kLongintArray && InElements(elements, index))
        return std::make_unique<VHour>(VEngine::GetArrayLong(elements.AsVariable(), index));
    return _GetRowValue(elements, index);
}

void tbLinkedColumn::_GetRowDisplayString(VString& text, tbTabulon& view, const tbArrayElements& elements,
                                          int32_t index, const tbStyle& style) const
{
    text.Clear();
    // A picture has no text. The text is cleared before this check, so no earlier content is left
    // in it.
    if (!InElements(elements, index) || elements.type == TypeKind::kPictureArray)
        return;
    if (const auto value = _GetShownValue(elements, index); value && value->GetValueKind() != kValueEmpty)
        style.GetFormat().MakeValueString(&view, *value, text);
}

int32_t tbLinkedColumn::_GetRowMinWidth(tbTabulon& view, const tbArrayElements& elements, int32_t index,
                                        VPainter* painter, const tbStyle& style) const
{
    if (!InElements(elements, index))
        return 0;
    if (elements.type == TypeKind::kPictureArray) {
        // The value of a picture element need not be an image; the cast then gives null and the
        // width is 0.
        const auto value = _GetRowValue(elements, index);
        const auto* image = dynamic_cast<const VImageData*>(value.get());
        return image ? image->GetWidth() : 0;
    }
    VText text;
    _GetRowDisplayString(text, view, elements, index, style);
    if (text.IsEmpty() || !painter)
        return 0;
    const bool wraps = style.GetWordWrap() == kFlagOn;
    // The width goes in as the limit for wrapping and comes out as measured. Without wrapping it
    // starts at 0.
    int32_t width = wraps ? view.GetColWidth(GetColumn(), false) : 0;
    int32_t height = 0;
    // The font must be set before the measuring, which uses the painter's current one. A measured
    // width of 40 then gives 45 with the margin.
    style.GetFont().DoSetFont(&view, painter, false);
    painter->GetTextBoxSize(text, &width, &height, wraps);
    return width + kWidthMargin;
}

void tbLinkedColumn::_DoPaintValue(tbTabulon& view, const tbArrayElements& elements, int32_t index,
                                   const tbCellPaint& paint) const
{
    if (!InElements(elements, index))
        return;
    if (const auto value = _GetShownValue(elements, index); value && value->GetValueKind() != kValueEmpty)
        view.PaintCell(*value, paint);
}

// Paints the reference with its row, such as "Sales{3}" for the array Sales and row 3. The host
// may use other brackets; braces stand in where it gives none.
void tbLinkedColumn::_DoPaintRef(tbTabulon& view, int32_t row, const tbCellPaint& paint) const
{
    VText text;
    GetRefString(text);
    if (text.IsEmpty())
        return;
    VText bracket;
    gEngine->GetLocalizedString(EngineLocalizedString::kOpenIndexBracket, bracket);
    text += bracket.IsEmpty() ? VText("{") : bracket;
    text.AppendLong(row);
    gEngine->GetLocalizedString(EngineLocalizedString::kCloseIndexBracket, bracket);
    text += bracket.IsEmpty() ? VText("}") : bracket;
    view.PaintCell(text, paint, true);
}

// On false the result is untouched, so a caller's default stays.
bool tbLinkedColumn::_GetArrayReal(double& real, const tbArrayElements& elements, int32_t index)
{
    if (!IsNumbers(elements.type) || !InElements(elements, index))
        return false;
    real = VEngine::GetArrayReal(elements.AsVariable(), index);
    return true;
}

namespace {

/// Calls `take` with elements first to last; false, touching nothing, outside the elements or for non-numbers.
template <class Take>
bool ForEachReal(const tbArrayElements& elements, int32_t first, int32_t last, Take take)
{
    // A range that is partly outside is refused whole: with 5 elements, 4 to 6 gives false, not
    // the sum of two. An empty range, first above last, is refused too, so on true at least one
    // element was taken.
    if (!IsNumbers(elements.type) || first < 1 || first > last || last > elements.count)
        return false;
    const VariableBlock array = elements.AsVariable();
    for (int32_t index = first; index <= last; ++index)
        take(VEngine::GetArrayReal(array, index));
    return true;
}

} // namespace

bool tbLinkedColumn::_GetArrayMin(double& result, const tbArrayElements& elements, int32_t first, int32_t last)
{
    // Infinity is above any finite number, so the first such element replaces it. A NaN compares
    // false and is passed over. The maximum below works the same way from minus infinity.
    double found = INFINITY;
    if (!ForEachReal(elements, first, last, [&](double real) { found = std::min(found, real); }))
        return false;
    result = found;
    return true;
}

bool tbLinkedColumn::_GetArrayMax(double& result, const tbArrayElements& elements, int32_t first, int32_t last)
{
    double found = -INFINITY;
    if (!ForEachReal(elements, first, last, [&](double real) { found = std::max(found, real); }))
        return false;
    result = found;
    return true;
}

bool tbLinkedColumn::_GetArraySum(double& result, const tbArrayElements& elements, int32_t first, int32_t last)
{
    double sum = 0;
    if (!ForEachReal(elements, first, last, [&](double real) { sum += real; }))
        return false;
    result = sum;
    return true;
}

bool tbLinkedColumn::_GetArrayReals(VArrayReal& reals, const tbArrayElements& elements, int32_t first, int32_t last)
{
    // The numbers are gathered first and appended in one call, so a refused range adds nothing to
    // the caller's array.
    std::vector<double> taken;
    if (!ForEachReal(elements, first, last, [&](double real) { taken.push_back(real); }))
        return false;
    reals.AppendReals(taken.data(), static_cast<int32_t>(taken.size()));
    return true;
}

// Null while the column is in no range, which IsAllowed of an array column takes as no
// restriction.
const tbTabulon* tbLinkedColumn::GetView() const
{
    return fRange ? fRange->GetView() : nullptr;
}
