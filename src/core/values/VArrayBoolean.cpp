#include "core/values/VArrayBoolean.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"

std::unique_ptr<VValue> VArrayBoolean::Clone() const
{
    return std::make_unique<VArrayBoolean>(*this);
}

bool VArrayBoolean::GetBoolean(int32_t index) const
{
    const uint8_t* element = ElementAs<uint8_t>(index);
    return element && *element;
}

void VArrayBoolean::ToBigLong(VBigLongInMem& target, int32_t index) const
{
    target.FromLong(GetBoolean(index));
}

void VArrayBoolean::ToValue(VValue& target, int32_t index) const
{
    target.FromBoolean(GetBoolean(index));
}

void VArrayBoolean::FromBoolean(bool value, int32_t index)
{
    if (uint8_t* element = ElementAs<uint8_t>(index))
        *element = value;
}

// All the bytes count: a multiple of 2^32 is true.
void VArrayBoolean::FromBigLong(const VBigLongInMem& source, int32_t index)
{
    FromBoolean(source.GetBoolean(), index);
}

void VArrayBoolean::FromString(const VString& text, int32_t index)
{
    FromValue(text, index);
}

void VArrayBoolean::FromValue(const VValue& source, int32_t index)
{
    FromBoolean(source.GetBoolean(), index);
}

int32_t VArrayBoolean::CompareTo(const VValue& other, bool, int32_t index) const
{
    return GetBoolean(index) - other.GetBoolean();
}

int32_t VArrayBoolean::Find(bool value, int32_t start, bool forward, CompareMethod) const
{
    return Scan(start, forward, CompareMethod::kEqual,
                [&](int32_t position) { return GetBoolean(position) <=> value; });
}

int32_t VArrayBoolean::Find(const VValue& value, int32_t start, bool forward, CompareMethod) const
{
    return Find(value.GetBoolean(), start, forward);
}

// The first element of each eight is the byte's least significant bit.
void VArrayBoolean::ReadElements(VStream& stream)
{
    auto size = static_cast<int32_t>(GetLeastStreamSize(GetCount()));
    std::vector<uint8_t> packed(size);
    stream.GetBytes(packed.data(), &size);
    for (int32_t index = 0; index < GetCount(); ++index)
        FromBoolean(packed[index / 8] >> index % 8 & 1, index + 1);
}

void VArrayBoolean::WriteElements(VStream& stream) const
{
    std::vector<uint8_t> packed(GetLeastStreamSize(GetCount()));
    for (int32_t index = 0; index < GetCount(); ++index)
        packed[index / 8] |= GetBoolean(index + 1) << index % 8;
    stream.PutBytes(packed.data(), static_cast<int32_t>(packed.size()));
}
