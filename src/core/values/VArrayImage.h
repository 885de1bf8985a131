// The array of images. They neither compare nor have a stream form.
#pragma once

#include "core/values/VArrayOfObjects.h"

class VImageData;

/// The typed accessors are templates only because the image class is complete no earlier than in the drawing layer.
class VArrayImage : public VArrayOfObjects {
public:
    explicit VArrayImage(int32_t count = 0)
        : VArrayOfObjects(count)
    {
    }

    std::unique_ptr<VValue> Clone() const override;
    ValueKind GetElemValueKind() const override { return kValueImage; }
    bool CanBeEvaluated() const override { return false; }

    /// Still the array's; null for none.
    template <class Image = VImageData>
    Image* GetVImage(int32_t index = kCurrentElement) const
    {
        return static_cast<Image*>(GetObject(index));
    }

    template <class Image = VImageData>
    std::unique_ptr<Image> ForgetVImage(int32_t index = kCurrentElement)
    {
        return std::unique_ptr<Image>(static_cast<Image*>(ForgetObject(index).release()));
    }

    /// Takes an image value, or null.
    void FromVImage(std::unique_ptr<VValue> image, int32_t index = kCurrentElement);

    void ToBigLong(VBigLongInMem&, int32_t = kCurrentElement) const override {}
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;
    /// Stores a copy of an image; any other value leaves no image.
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    void Sort(bool = false) override {}
    int32_t Find(const VValue&, int32_t = 1, bool = true, CompareMethod = {}) const override { return kNotFound; }

    VError ReadFromStream(VStream*, OSType = 0) override { return kErrNotImplemented; }
    VError WriteToStream(VStream*, OSType = 0) const override { return kErrNotImplemented; }

protected:
    int32_t CompareElements(const void*, const void*) const override { return kNotComparable; }
};
