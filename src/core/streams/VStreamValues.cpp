// VStream: whole values.
#include "core/services/ImageFactory.h"
#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"

#include <new>

namespace {

/// Strings and images are followed by a kind of their own, which is read here.
std::unique_ptr<VValue> NewValueToRead(ValueKind kind, VStream& stream)
{
    switch (kind) {
    case kValueEmpty:
    case kValueBoolean:
    case kValueWord:
    case kValueLong:
    case kValueReal:
    case kValueHour:
    case kValueDate: return NewValueFromValueKind(kind);
    case kValueLong8: return std::make_unique<VLong8>();
    case kValueString: return NewStringFromStringKind(static_cast<StringKind>(stream.GetLong()));
    case kValueImage: {
        const int32_t imageKind = stream.GetLong();
        return gImageFactory ? gImageFactory(imageKind) : nullptr;
    }
    default: return nullptr;
    }
}

} // namespace

/// The stream's code, or else a failure that only the value knows of.
VError VStream::CombinedWith(VError valueResult) const
{
    const bool valueFailed =
        valueResult == kErrNotImplemented || valueResult == kErrMemoryFull || valueResult == kErrTooLarge;
    return fError == kNoError && valueFailed ? valueResult : fError;
}

VError VStream::PutValue(const VValue& value, bool withKind)
{
    return fError != kNoError ? fError : CombinedWith(value.WriteToStream(this, withKind ? kValueTag : 0));
}

VError VStream::GetValue(VValue& value)
{
    if (fError != kNoError)
        return fError;
    return CombinedWith(ThrowIfShort(value.ReadFromStream(this)));
}

std::unique_ptr<VValue> VStream::GetValue()
{
    const auto kind = static_cast<ValueKind>(GetLong());
    if (fError != kNoError)
        return nullptr;
    std::unique_ptr<VValue> value = NewValueToRead(kind, *this);
    if (value)
        ThrowIfShort(value->ReadFromStream(this));
    return value;
}

/// A value that memory couldn't hold is left empty or cut, and would pass for another: the reading fails instead.
VError VStream::ThrowIfShort(VError valueResult) const
{
    if (valueResult == kErrMemoryFull)
        throw std::bad_alloc();
    return valueResult;
}
