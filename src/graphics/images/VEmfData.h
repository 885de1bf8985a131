// The bytes of an EMF picture, kept so that they can be stored again. They are neither measured nor drawn.
#pragma once

#include "graphics/images/VImageData.h"

class VEmfData : public VImageData {
public:
    VEmfData() = default;
    ~VEmfData() override { ReleaseData(); }

    std::unique_ptr<VImageData> CloneImage() const override;
    ImageKind GetImageKind() const override { return ImageKind::kEmf; }
    void FromFile(const VFile& file) override { ParseFile(file); }
};
