// Pixels in memory. They have no stored form.
#pragma once

#include "graphics/images/VImageData.h"

/// The handle holds a platform::PixMap whose pixels are a block from platform::NewPtr; its colour table is borrowed.
class VPixelData : public VImageData {
public:
    VPixelData() = default;
    ~VPixelData() override { ReleaseData(); }

    std::unique_ptr<VImageData> CloneImage() const override;
    ImageKind GetImageKind() const override { return ImageKind::kPixels; }
    VError WriteToStream(VStream*, OSType = 0) const override { return kErrNotImplemented; }
    VError ReadFromStream(VStream*, OSType = 0) override { return kErrNotImplemented; }
    void FromBytes(const void*, int32_t) override {}
    void FromImage(const VImageData&) override {}
    void FromFile(const VFile&) override {}

    /// Takes a copy of the other's pixels.
    void FromPixelData(const VPixelData& source);

protected:
    platform::Rect GetBounds() const override;
    void DisposeData(platform::Handle data) override;
};
