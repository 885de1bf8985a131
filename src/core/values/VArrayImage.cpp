/*
 * Lets images in and out of an array that owns them, leaving a position empty when it is given
 * anything else.
 */
#include "core/values/VArrayImage.h"

std::unique_ptr<VValue> VArrayImage::Clone() const
{
    return std::make_unique<VArrayImage>(*this);
}

void VArrayImage::FromVImage(std::unique_ptr<VValue> image, int32_t index)
{
    // A value of another kind stays in the parameter and is deleted on return.
    SetObject(image && image->GetValueKind() == kValueImage ? std::move(image) : nullptr, index);
}

void VArrayImage::ToValue(VValue& target, int32_t index) const
{
    if (const VValue* image = GetObject(index))
        target.FromValue(*image);
    else
        target.Clear();
}

void VArrayImage::FromValue(const VValue& source, int32_t index)
{
    SetObject(source.GetValueKind() == kValueImage ? source.Clone() : nullptr, index);
}
