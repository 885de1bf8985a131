/*
 * Converts pictures and BLOBs between the plug-in's values and the host's handles. On the way in,
 * the trailer is left off and the bytes are copied into a value; on the way out, the picture data
 * is duplicated or taken from the image, and a trailer of zeros is added on request.
 */
#include "host/engine/HostPictures.h"

#include "core/values/VBlob.h"
#include "graphics/images/VPictData.h"
#include "host/VEngine.h"

#include <new>

namespace {

platform::Handle PictureDataOf(const VImageData& image)
{
    return image.GetImageKind() == ImageKind::kPict ? image.GetData() : nullptr;
}

// Takes over the handle at once: if the trailer can't be added, the picture is freed and null
// returned.
platform::Handle WithTrailer(platform::Handle picture)
{
    constexpr char kTrailer[wire::kPictureTrailerSize] = {};
    platform::OwnedHandle owner(picture);
    return picture && platform::AppendToHandle(picture, kTrailer, sizeof kTrailer) ? owner.release() : nullptr;
}

} // namespace

std::unique_ptr<VValue> NewPictureValue(platform::Handle hostPicture)
{
    // A handle with nothing beyond the trailer gives 0 and so an empty picture, without being
    // dereferenced.
    const int32_t size = platform::GetHandleSize(hostPicture) - wire::kPictureTrailerSize;
    return size > 0 ? std::make_unique<VPictData>(*hostPicture, size) : std::make_unique<VPictData>();
}

platform::Handle NewHostPicture(const VValue& value)
{
    if (value.GetValueKind() != kValueImage)
        return nullptr;
    const auto& image = static_cast<const VImageData&>(value);
    int32_t size = 0;
    const platform::Handle picture = VEngine::BuildMacPicture(image, size, true);
    // Without the memory for the copy, the picture would go as the empty one.
    if (!picture && PictureDataOf(image))
        throw std::bad_alloc();
    return picture;
}

std::unique_ptr<VValue> NewBlobValue(platform::Handle bytes, int32_t size)
{
    size = std::min(size, platform::GetHandleSize(bytes));
    if (size <= 0)
        return std::make_unique<VBlob>();
    auto blob = std::make_unique<VBlob>(*bytes, size);
    if (!blob->LockAndGetData())
        throw std::bad_alloc();
    return blob;
}

platform::Handle VEngine::GetMacPicture(VImageData& image, bool copy)
{
    const platform::Handle data = PictureDataOf(image);
    // Without `copy` the image gives up its data. An image of another kind never gets that far and
    // keeps what it holds.
    return copy || !data ? platform::DuplicateHandle(data) : image.ForgetData();
}

platform::Handle VEngine::GetQxPicture(VImageData& image, bool copy)
{
    return WithTrailer(GetMacPicture(image, copy));
}

platform::Handle VEngine::BuildMacPicture(const VImageData& image, int32_t& size, bool withTrailer)
{
    const platform::Handle copy = platform::DuplicateHandle(PictureDataOf(image));
    // Measured before the trailer is added: for 100 bytes of data `size` is 100, though the
    // returned handle may be longer.
    size = platform::GetHandleSize(copy);
    return withTrailer ? WithTrailer(copy) : copy;
}
