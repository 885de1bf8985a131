#include "host/engine/HostPictures.h"

#include "core/values/VBlob.h"
#include "graphics/images/VPictData.h"
#include "host/VEngine.h"

namespace {

platform::Handle PictureDataOf(const VImageData& image)
{
    return image.GetImageKind() == ImageKind::kPict ? image.GetData() : nullptr;
}

platform::Handle WithTrailer(platform::Handle picture)
{
    constexpr char kTrailer[wire::kPictureTrailerSize] = {};
    platform::OwnedHandle owner(picture);
    return picture && platform::AppendToHandle(picture, kTrailer, sizeof kTrailer) ? owner.release() : nullptr;
}

} // namespace

std::unique_ptr<VValue> NewPictureValue(platform::Handle hostPicture)
{
    const int32_t size = platform::GetHandleSize(hostPicture) - wire::kPictureTrailerSize;
    return size > 0 ? std::make_unique<VPictData>(*hostPicture, size) : std::make_unique<VPictData>();
}

platform::Handle NewHostPicture(const VValue& value)
{
    if (value.GetValueKind() != kValueImage)
        return nullptr;
    int32_t size = 0;
    return VEngine::BuildMacPicture(static_cast<const VImageData&>(value), size, true);
}

std::unique_ptr<VValue> NewBlobValue(platform::Handle bytes, int32_t size)
{
    size = std::min(size, platform::GetHandleSize(bytes));
    return size > 0 ? std::make_unique<VBlob>(*bytes, size) : std::make_unique<VBlob>();
}

platform::Handle VEngine::GetMacPicture(VImageData& image, bool copy)
{
    const platform::Handle data = PictureDataOf(image);
    return copy || !data ? platform::DuplicateHandle(data) : image.ForgetData();
}

platform::Handle VEngine::GetQxPicture(VImageData& image, bool copy)
{
    return WithTrailer(GetMacPicture(image, copy));
}

platform::Handle VEngine::BuildMacPicture(const VImageData& image, int32_t& size, bool withTrailer)
{
    const platform::Handle copy = platform::DuplicateHandle(PictureDataOf(image));
    size = platform::GetHandleSize(copy);
    return withTrailer ? WithTrailer(copy) : copy;
}
