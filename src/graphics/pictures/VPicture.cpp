/*
 * Reaches an owned or borrowed image through one pointer, and sizes the frame from it only at
 * construction.
 */
#include "graphics/pictures/VPicture.h"

#include "graphics/images/VImageData.h"

#include <utility>

VPicture::VPicture(std::unique_ptr<VImageData> image)
    : fOwnedImage(std::move(image))
    , fImage(fOwnedImage.get())
{
    if (fImage)
        SetSize(fImage->GetWidth(), fImage->GetHeight());
}

VPicture::VPicture(const VImageData& image)
    : fImage(&image)
{
    SetSize(image.GetWidth(), image.GetHeight());
}

// Defined here, where VImageData is complete, as unique_ptr needs to delete it.
VPicture::~VPicture() = default;

PictureDrawingMode VPicture::SetDrawingMode(PictureDrawingMode mode)
{
    return std::exchange(fDrawingMode, mode);
}

std::unique_ptr<VImageData> VPicture::ForgetImage()
{
    // A borrowed image is dropped too; the result is then null.
    fImage = nullptr;
    return std::move(fOwnedImage);
}
