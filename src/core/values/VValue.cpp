/*
 * Supplies the behaviour that a kind inherits wherever it overrides nothing, so callers can ask
 * for a conversion without first testing the kind. The null flag lives apart from the content:
 * changing it touches no data and ends in the virtual SetDirty. The kind mappings shift by one
 * fixed offset, and VEmpty streams at most its kind.
 */
#include "core/values/VValue.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"

namespace {

// 100 - 1 = 99, which holds for the other pairs only while both ranges keep the same order: a
// real, 5, pairs with 104.
constexpr int32_t kArrayKindOffset = kValueArrayBoolean - kValueBoolean;

} // namespace

void VValue::SetDirty(bool) {}

void VValue::SetNull(bool isNull, int32_t)
{
    fIsNull = isNull;
    SetDirty(true);
}

bool VValue::IsNull(int32_t) const
{
    return fIsNull;
}
bool VValue::GetBoolean(int32_t) const
{
    return false;
}
int16_t VValue::GetWord(int32_t) const
{
    return 0;
}
int32_t VValue::GetLong(int32_t) const
{
    return 0;
}
int64_t VValue::GetLong8(int32_t) const
{
    return 0;
}
int32_t VValue::GetHour(int32_t) const
{
    return 0;
}
double VValue::GetReal(int32_t) const
{
    return 0;
}
// Leaves the target as it was, unlike ToDate and ToString, which reset theirs.
void VValue::ToBigLong(VBigLongInMem&, int32_t) const {}
void VValue::ToDate(DateBlock& date, int32_t) const
{
    date = {};
}
void VValue::ToString(VString& text, const VString*, int32_t) const
{
    text.Clear();
}
void VValue::ToValue(VValue& target, int32_t) const
{
    target.Clear();
}

void VValue::FromBoolean(bool, int32_t) {}
void VValue::FromWord(int16_t, int32_t) {}
void VValue::FromLong(int32_t, int32_t) {}
void VValue::FromLong8(int64_t, int32_t) {}
void VValue::FromHour(int32_t, int32_t) {}
void VValue::FromReal(double, int32_t) {}
void VValue::FromBigLong(const VBigLongInMem&, int32_t) {}
void VValue::FromDate(const DateBlock&, int32_t) {}
void VValue::FromString(const VString&, int32_t) {}
void VValue::FromValue(const VValue&, int32_t) {}

// The address comes back unmoved, in step with a GetSpace() of 0; a kind with a raw form has to
// override all three together.
const void* VValue::LoadFromPtr(const void* source, bool)
{
    return source;
}
void* VValue::WriteToPtr(void* target, bool) const
{
    return target;
}

void VValue::WriteKind(VStream* stream, OSType tag) const
{
    if (tag == kValueTag)
        stream->PutLong(GetValueKind());
}

ValueKind VValue::ArrayKindToElemKind(ValueKind kind)
{
    const bool isArray = kind >= kValueArrayBoolean && kind <= kValueArrayImage;
    return isArray ? static_cast<ValueKind>(kind - kArrayKindOffset) : kValueEmpty;
}

ValueKind VValue::ElemKindToArrayKind(ValueKind kind)
{
    // Kinds past the image have no array: without the upper bound 12 would become 111, which is no
    // kind.
    const bool isElement = kind >= kValueBoolean && kind <= kValueImage;
    return isElement ? static_cast<ValueKind>(kind + kArrayKindOffset) : kValueEmpty;
}

// Consumes nothing, so a kind written under kValueTag must already have been read by the caller.
VError VEmpty::ReadFromStream(VStream* stream, OSType)
{
    return stream->GetLastError();
}

VError VEmpty::WriteToStream(VStream* stream, OSType tag) const
{
    WriteKind(stream, tag);
    return stream->GetLastError();
}
