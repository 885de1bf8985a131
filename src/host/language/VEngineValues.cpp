// Values to and from the host's variable blocks.
#include "core/values/VArrays.h"
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VPointer.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/language/HostArray.h"

#include <new>

namespace {

/// Holds the longest counted string.
constexpr int16_t kFullSlotSize = sizeof(wire::String255);

VText TextOf(const VValue& value, int32_t index = kCurrentElement)
{
    VText text;
    value.ToString(text, nullptr, index);
    return text;
}

// Filling a block whose type is given

TypeKind TypeForUndefined(ValueKind kind)
{
    // Used when the variable has no type of its own, so the value picks one. It isn't one to one:
    // big longs share the long integer type, and arrays of hours become long integer arrays. Kinds
    // without a case, the empty value among them, stay undefined.
    switch (kind) {
    case kValueBoolean: return TypeKind::kBoolean;
    case kValueWord: return TypeKind::kInteger;
    case kValueLong:
    case kValueBigLong: return TypeKind::kLongint;
    case kValueReal: return TypeKind::kReal;
    case kValueHour: return TypeKind::kTime;
    case kValueDate: return TypeKind::kDate;
    case kValueString: return TypeKind::kText;
    case kValueBlob: return TypeKind::kBlob;
    case kValueImage: return TypeKind::kPicture;
    case kValueArrayBoolean: return TypeKind::kBooleanArray;
    case kValueArrayWord: return TypeKind::kIntegerArray;
    case kValueArrayLong:
    case kValueArrayBigLong:
    case kValueArrayHour: return TypeKind::kLongintArray;
    case kValueArrayReal: return TypeKind::kRealArray;
    case kValueArrayDate: return TypeKind::kDateArray;
    case kValueArrayString: return TypeKind::kTextArray;
    case kValueArrayBlob:
    case kValueArrayImage: return TypeKind::kPictureArray;
    default: return TypeKind::kUndefined;
    }
}

// The type of the block decides, not the kind of the value, so a number sent to a text variable is
// written as its text. A type without a case leaves the block's contents as they were.
void FillScalar(const VValue& value, VariableBlock& variable)
{
    switch (variable.type) {
    case TypeKind::kAlpha:
    case TypeKind::kString:
        PutText(variable.string.text, TextOf(value));
        // The slot's length is set to what was really stored, taken from the counted string after
        // PutText filled it.
        variable.string.length = variable.string.text.length;
        break;
    case TypeKind::kText: VEngine::FillTextBlock(TextOf(value), variable.text); break;
    case TypeKind::kReal: variable.real = value.GetReal(); break;
    case TypeKind::kDate: value.ToDate(variable.date); break;
    case TypeKind::kBoolean: variable.boolean = value.GetBoolean(); break;
    case TypeKind::kInteger:
    case TypeKind::kLongint: variable.longValue = value.GetLong(); break;
    case TypeKind::kTime: variable.longValue = value.GetHour(); break;
    default: break;
    }
}

// Each value is converted to the element type of the host's array. A type without a case is filled
// as text, where element 0 gets an empty text instead of being read from the values.
void FillElement(const VArrayValue& values, VariableBlock& array, int32_t index)
{
    switch (array.type) {
    case TypeKind::kRealArray: VEngine::SetArrayReal(array, index, values.GetReal(index)); break;
    case TypeKind::kIntegerArray: VEngine::SetArrayWord(array, index, values.GetWord(index)); break;
    case TypeKind::kLongintArray: VEngine::SetArrayLong(array, index, values.GetLong(index)); break;
    case TypeKind::kBooleanArray: VEngine::SetArrayBoolean(array, index, values.GetBoolean(index)); break;
    default: VEngine::SetArrayString(array, index, index > 0 ? TextOf(values, index) : VText()); break;
    }
}

/// Arrays of dates and pictures are left alone.
void FillArray(const VArrayValue& values, VariableBlock& array)
{
    const bool fillable =
        wire::IsNumericArray(array.type) || wire::IsStringArray(array.type) || array.type == TypeKind::kBooleanArray;
    // A type whose storage size comes out as 0 is left alone too, before the resize could touch
    // it.
    if (!fillable || wire::ArrayStorageSize(array.type, 0) == 0)
        return;
    // An array that kept its old elements would pass for the result.
    if (!ResizeHostArray(array, values.GetCount(), kFullSlotSize))
        throw std::bad_alloc();
    array.array.current = static_cast<int16_t>(values.GetCurrent());
    // The host's arrays have an element 0 before the values, so 3 values mean 4 elements to fill,
    // 0 to 3.
    for (int32_t index = 0; index <= values.GetCount(); ++index)
        FillElement(values, array, index);
}

// Reading a block

/// The values, without element 0.
template <class Element>
std::span<const Element> ValuesOf(const ArrayBlock& array)
{
    const std::span<const Element> elements = ElementsOf<Element>(array);
    // An empty span is passed through whole, because skipping one element of it would be
    // undefined.
    return elements.subspan(elements.empty() ? 0 : 1);
}

/// An array of the block's count; without the room for them, std::bad_alloc.
template <class Array>
std::unique_ptr<Array> NewArray(const ArrayBlock& block)
{
    return std::make_unique<Array>(block.count);
}

// Copies in one go, which works for types whose elements need no call to be read. The others go
// through ReadElements.
template <class Array, class Element>
std::unique_ptr<VArrayValue> ReadNumbers(const ArrayBlock& array)
{
    auto numbers = NewArray<Array>(array);
    const std::span<const Element> values = ValuesOf<Element>(array);
    // The count of the block and the elements really there may differ, so the smaller size limits
    // the copy. With a count of 5 and 3 elements, 3 are copied and the last 2 stay as the array
    // was made.
    std::copy_n(values.begin(), std::min(values.size(), numbers->Items().size()), numbers->Items().begin());
    return numbers;
}

/// `read(array, index)` stores one element.
template <class Array, class Read>
std::unique_ptr<VArrayValue> ReadElements(const ArrayBlock& block, const Read& read)
{
    auto array = NewArray<Array>(block);
    // Starts at 1, so the host's element 0 isn't read into the value.
    for (int32_t index = 1; index <= array->GetCount(); ++index)
        read(*array, index);
    return array;
}

// Tries capacities of 8, 15, 31, 63, 127 and 255 in turn and takes the first that holds the text:
// 20 characters pass over 8 and 15 and land in 31.
template <int32_t Capacity = 8>
std::unique_ptr<VString> NewSmallestString(const VString& text)
{
    // Decided at compile time, which is what ends the chain of instantiations at 255.
    if constexpr (Capacity < 255) {
        if (text.GetLength() > Capacity)
            return NewSmallestString < Capacity == 8 ? 15 : 2 * Capacity + 1 > (text);
    }
    return std::make_unique<VStr<Capacity>>(text);
}

// Elements of a string array are moved to the smallest fixed string that holds them; those of a
// text array keep their VText, which has no such steps.
std::unique_ptr<VString> ReadString(const VariableBlock& array, int32_t index)
{
    auto text = std::make_unique<VText>();
    GetArrayString(*text, array, index);
    return array.type == TypeKind::kStringArray ? NewSmallestString(*text) : std::move(text);
}

// Null for a type without a case. The current element isn't set here; VariableToValue does that
// for all arrays.
std::unique_ptr<VArrayValue> ReadArray(const VariableBlock& variable)
{
    const ArrayBlock& block = variable.array;
    switch (variable.type) {
    case TypeKind::kRealArray: return ReadNumbers<VArrayReal, double>(block);
    case TypeKind::kIntegerArray: return ReadNumbers<VArrayWord, int16_t>(block);
    case TypeKind::kLongintArray: return ReadNumbers<VArrayLong, int32_t>(block);
    case TypeKind::kWideRealArray: return NewArray<VArrayReal>(block);
    case TypeKind::kBooleanArray:
        return ReadElements<VArrayBoolean>(block, [&](VArrayBoolean& array, int32_t index) {
            array.FromBoolean(VEngine::GetArrayBoolean(variable, index), index);
        });
    case TypeKind::kDateArray:
        return ReadElements<VArrayDate>(block, [&](VArrayDate& array, int32_t index) {
            // Without a stored date at this index, the element keeps the value it was made with.
            if (const auto* date = ElementAt<DateBlock>(variable, variable.type, index))
                array.FromDate(*date, index);
        });
    case TypeKind::kTextArray:
    case TypeKind::kStringArray:
        return ReadElements<VArrayString>(
            block, [&](VArrayString& array, int32_t index) { array.FromVString(ReadString(variable, index), index); });
    case TypeKind::kPictureArray:
        return ReadElements<VArrayImage>(block, [&](VArrayImage& array, int32_t index) {
            void* const* picture = ElementAt<void*>(variable, variable.type, index);
            // An empty picture is skipped, so that no picture value is built from a handle without
            // data.
            if (picture && platform::GetHandleSize(AsHandle(*picture)) > 0)
                array.FromVImage(NewPictureValue(AsHandle(*picture)), index);
        });
    default: return nullptr;
    }
}

// An undefined variable gives a VEmpty, whereas a type without a case, such as a pointer, gives
// null. Callers can therefore tell nothing there from nothing that can be read.
std::unique_ptr<VValue> ReadScalar(const VariableBlock& variable)
{
    switch (variable.type) {
    case TypeKind::kUndefined: return std::make_unique<VEmpty>();
    case TypeKind::kReal:
    case TypeKind::kWideReal: return std::make_unique<VReal>(variable.real);
    case TypeKind::kDate: return std::make_unique<VDate>(variable.date);
    case TypeKind::kBoolean: return std::make_unique<VBoolean>(variable.boolean);
    // Integers share the 32-bit slot of long integers, as FillScalar writes them, and are narrowed
    // to 16 bits here.
    case TypeKind::kInteger: return std::make_unique<VWord>(static_cast<int16_t>(variable.longValue));
    case TypeKind::kLongint: return std::make_unique<VLong>(variable.longValue);
    case TypeKind::kTime: return std::make_unique<VHour>(variable.longValue);
    case TypeKind::kPicture:
        // The size decides whether there is a picture; with size 0 the handle isn't looked at.
        return NewPictureValue(variable.picture.size ? AsHandle(variable.picture.handle) : nullptr);
    case TypeKind::kBlob: return NewBlobValue(AsHandle(variable.blob.handle), variable.blob.size);
    case TypeKind::kAlpha:
    case TypeKind::kString: {
        auto text = std::make_unique<VStr<255>>();
        GetText(*text, variable.string.text);
        return text;
    }
    case TypeKind::kText: {
        auto text = std::make_unique<VText>();
        VEngine::ReadTextBlock(*text, variable.text);
        return text;
    }
    default: return nullptr;
    }
}

// The size is cleared along with the handle, since ReadScalar goes by the size of a picture to
// know whether there is one.
void UseUp(wire::DataBlock& data)
{
    DisposeField(data.handle);
    data.size = 0;
}

} // namespace

// Here the value chooses the type, unlike VariableFromValue, which respects a type already set.
// False means a kind without a case, such as a blob, a big long or an array, and leaves the block
// exactly as it came.
bool VEngine::ValueToVariable(const VValue& value, VariableBlock& variable)
{
    switch (const ValueKind kind = value.GetValueKind()) {
    case kValueEmpty:
    case kValueBoolean:
    case kValueLong:
    case kValueReal:
    case kValueHour:
    case kValueDate:
    case kValueWord:
        // The type has to be set before FillScalar, which goes by it. A word is sent as a long
        // integer, and an empty value becomes undefined with nothing written.
        variable.type = kind == kValueWord ? TypeKind::kLongint : TypeForUndefined(kind);
        FillScalar(value, variable);
        return true;
    case kValueString:
        variable.type = TypeKind::kString;
        FillScalar(value, variable);
        // Must follow FillScalar, which sets this to the length of the text. The slot now states
        // its full capacity, while the text keeps its own count in string.text: for abc that count
        // is still 3.
        variable.string.length = wire::String255::kCapacity;
        return true;
    case kValueImage: {
        // This handle is made for the block, so whoever holds the block has to clear it, as
        // MethodBlocks does through ClearVariable.
        const platform::Handle picture = NewHostPicture(value);
        variable.type = TypeKind::kPicture;
        variable.picture = {platform::GetHandleSize(picture), picture};
        return true;
    }
    case kValuePointer:
        variable.type = TypeKind::kPointer;
        variable.pointer = static_cast<const VPointer&>(value).GetPointerHandle();
        return true;
    default: return false;
    }
}

// A variable that has a type keeps it, and the value is converted to fit. An undefined one takes
// its type from the value, except when compiled, where it is left untouched.
void VEngine::VariableFromValue(const VValue& value, VariableBlock& variable) const
{
    if (variable.type == TypeKind::kUndefined) {
        if (fIsCompiled)
            return;
        // The block is wiped before it gets its type, so that stale bytes aren't read as a length
        // or handle of the new type.
        variable = {};
        variable.type = TypeForUndefined(value.GetValueKind());
    }
    // A single value sent to an array variable changes nothing, because the second test fails.
    if (!IsAnArray(variable))
        FillScalar(value, variable);
    else if (value.IsAnArray())
        FillArray(static_cast<const VArrayValue&>(value), variable);
}

std::unique_ptr<VValue> VEngine::VariableToValue(const VariableBlock& variable)
{
    if (!IsAnArray(variable))
        return ReadScalar(variable);
    std::unique_ptr<VArrayValue> array = ReadArray(variable);
    // Set after the elements are in place, and skipped for array types that ReadArray can't read.
    if (array)
        array->SetCurrent(variable.array.current);
    return array;
}

// Reads the value and then, with takeOver, frees what the variable held, so the data isn't kept
// twice.
std::unique_ptr<VValue> VEngine::VariableToValue(VariableBlock& variable, bool takeOver)
{
    // Reading comes first because the branches below dispose of the very handles it reads from.
    std::unique_ptr<VValue> value = VariableToValue(variable);
    if (!takeOver)
        return value;
    // Numbers, dates and counted strings lie in the block itself and need no branch.
    if (variable.type == TypeKind::kText)
        ClearTextBlock(variable.text);
    else if (variable.type == TypeKind::kPicture)
        UseUp(variable.picture);
    else if (variable.type == TypeKind::kBlob)
        UseUp(variable.blob);
    else if (IsAnArray(variable))
        DisposeArrayElements(variable.type, variable.array, 1);
    return value;
}

// Goes by the type alone, without a block to read. It doesn't undo TypeForUndefined: an array of
// hours is sent as a long integer array, which maps back to an array of longs. Undefined
// variables, pointers and other types without a case count as empty.
ValueKind VEngine::ValueKindFromTypeKind(TypeKind type)
{
    switch (type) {
    case TypeKind::kAlpha:
    case TypeKind::kText:
    case TypeKind::kString: return kValueString;
    case TypeKind::kReal: return kValueReal;
    case TypeKind::kPictureField:
    case TypeKind::kPicture: return kValueImage;
    case TypeKind::kDate: return kValueDate;
    case TypeKind::kBoolean: return kValueBoolean;
    case TypeKind::kInteger: return kValueWord;
    case TypeKind::kLongint: return kValueLong;
    case TypeKind::kTime: return kValueHour;
    case TypeKind::kBlob: return kValueBlob;
    case TypeKind::kRealArray: return kValueArrayReal;
    case TypeKind::kIntegerArray: return kValueArrayWord;
    case TypeKind::kLongintArray: return kValueArrayLong;
    case TypeKind::kDateArray: return kValueArrayDate;
    case TypeKind::kTextArray:
    case TypeKind::kStringArray: return kValueArrayString;
    case TypeKind::kPictureArray: return kValueArrayImage;
    case TypeKind::kBooleanArray: return kValueArrayBoolean;
    default: return kValueEmpty;
    }
}
