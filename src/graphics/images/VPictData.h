// A PICT picture: the one kind of image that is drawn. Its bytes are kept as they came.
#pragma once

#include "graphics/images/VImageData.h"

/// Data too short to hold a frame measures 0 by 0.
class VPictData : public VImageData {
public:
    VPictData() = default;
    VPictData(const char* bytes, int32_t count) { FromBytes(bytes, count); }
    VPictData(platform::Handle picture, bool owned) { FromData(picture, owned); }
    explicit VPictData(const VImageData& other) { FromImage(other); }
    VPictData(const VPictData& other)
        : VImageData()
    {
        FromImage(other);
    }
    ~VPictData() override { ReleaseData(); }

    std::unique_ptr<VImageData> CloneImage() const override { return std::make_unique<VPictData>(*this); }
    ImageKind GetImageKind() const override { return ImageKind::kPict; }
    int32_t GetSize() const override { return platform::GetHandleSize(GetData()); }

    /// Imports any kind of picture file that the platform reads. On failure: no data, and an error is recorded.
    void FromFile(const VFile& file) override;
    void DumpHexa(VStream* stream) const override;
    /// Skips line ends, and stops after the terminator or where the stream ends or fails.
    void ReadHexa(VStream* stream, char terminator, ImageKind kind = ImageKind::kPict) override;

protected:
    platform::Rect GetBounds() const override;
};

/// Mends, in place, a direct-colour picture that claims more than 8 bits a component. Any bytes are safe, and null.
void FastRepairPicture(platform::Handle picture);
