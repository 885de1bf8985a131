// An image in a frame, with the way in which it fills that frame.
#pragma once

#include "system/geometry/VShape.h"

#include <memory>

class VImageData;

enum class PictureDrawingMode : int16_t {
    kTopLeft = 1,
    kCentered = 2,
    kTiled = 3,
    kFitTopLeft = 4, ///< Scaled to fit, proportions kept.
    kStretched = 5,
    kFitCentered = 6,
};

/// The shape is the frame; at first it has the image's size.
class VPicture : public VShape {
public:
    /// Owns the image, which may be null.
    explicit VPicture(std::unique_ptr<VImageData> image);
    /// Borrows an image that outlives the picture.
    explicit VPicture(const VImageData& image);
    ~VPicture() override;

    /// Answers the previous mode. An unknown one draws like kTopLeft.
    PictureDrawingMode SetDrawingMode(PictureDrawingMode mode);
    PictureDrawingMode GetDrawingMode() const { return fDrawingMode; }

    const VImageData* GetImage() const { return fImage; }
    /// Leaves the picture without an image, and hands the image over unless it was borrowed.
    std::unique_ptr<VImageData> ForgetImage();

private:
    std::unique_ptr<VImageData> fOwnedImage;
    const VImageData* fImage;
    PictureDrawingMode fDrawingMode = PictureDrawingMode::kTopLeft;
};
