/*
 * Copies, measures and frees images whose handle holds a PixMap that points to a separate block of
 * pixels.
 */
#include "graphics/images/VPixelData.h"

#include "platform/graphics/Ports.h"

#include <cstring>

namespace {

platform::PixMap PixMapIn(platform::Handle data)
{
    platform::PixMap map;
    if (platform::HandleBytes(data).size() >= sizeof map)
        std::memcpy(&map, *data, sizeof map);
    return map;
}

} // namespace

std::unique_ptr<VImageData> VPixelData::CloneImage() const
{
    auto clone = std::make_unique<VPixelData>();
    clone->FromPixelData(*this);
    return clone;
}

void VPixelData::FromPixelData(const VPixelData& source)
{
    if (!source.IsValid())
        return ReleaseData();

    platform::PixMap map = PixMapIn(source.GetData());
    // Widened before multiplying, so that the product isn't limited to 32 bits: 400 bytes a row by
    // 300 rows gives 120000.
    const int64_t size = int64_t{map.rowBytes} * map.bounds.Height();
    char* pixels = platform::NewPtrClear(size);
    if (pixels && map.baseAddr)
        std::memcpy(pixels, map.baseAddr, static_cast<size_t>(size));
    map.baseAddr = reinterpret_cast<const uint8_t*>(pixels);

    FromData(platform::NewHandleFrom(&map, sizeof map), true);
    // Without a handle nothing refers to the new pixels, so they are freed here.
    if (!IsValid())
        platform::DisposePtr(pixels);
}

platform::Rect VPixelData::GetBounds() const
{
    return PixMapIn(GetData()).bounds;
}

void VPixelData::DisposeData(platform::Handle data)
{
    // The pixels go first, as their address is read from the handle.
    platform::DisposePtr(const_cast<uint8_t*>(PixMapIn(data).baseAddr));
    platform::DisposeHandle(data);
}
