// Pictures on the clipboard and in drags.
#include "core/memory/VMemoryMgr.h"
#include "graphics/images/VPictData.h"
#include "system/clipboard/VScrap.h"

namespace {

constexpr OSType kPictureKind = FourCC("PICT");

} // namespace

bool VScrap::PutImage(const VImageData& image)
{
    // No other kind of image has a PICT form.
    return image.GetImageKind() == ImageKind::kPict && image.IsValid()
           && PutData(kPictureKind, *image.GetData(), image.GetSize());
}

std::unique_ptr<VPictData> VScrap::GetImage()
{
    const VHandle data = GetData(kPictureKind);
    if (!data)
        return nullptr;
    auto image = std::make_unique<VPictData>();
    {
        const VHandleLock lock(data);
        image->FromBytes(lock.GetData(), static_cast<int32_t>(lock.GetSize()));
    }
    gMemory->DisposeHandle(data);
    return image;
}
