// Ports: where drawing goes. A port has bounds, a clip, a pen, colours and a font, and sends what is drawn
// to 32-bit pixels, to a picture being recorded, to a printed page, or nowhere. One port is always current.
#pragma once

#include "platform/graphics/Region.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

class Port;
using GrafPtr = Port*;

/// A view of pixels that somebody else owns.
struct PixMap {
    const uint8_t* baseAddr = nullptr;
    int32_t rowBytes = 0;
    Rect bounds{};
    /// 1, 2, 4 or 8: indices, leftmost pixel in the high bits. 16: big-endian, five bits a channel.
    /// 32: a native `uint32_t`, 0xRRGGBB under an ignored top byte.
    int32_t pixelSize = 32;
    /// The colour of each index. Without one, 0 is white and everything else is black.
    std::span<const RGBColor> colorTable{};
};

/// A port without pixels, for measuring text and recording pictures. Its bounds are all of the plane.
GrafPtr CreateNewPort();
/// An off-screen world: a port with white 32-bit pixels. Null if the bounds are empty or too large.
GrafPtr NewGWorld(const Rect& bounds);
/// Makes an off-screen world as it was made again, without new memory: white, with a fresh drawing state, the whole
/// plane as its clip, and no picture being recorded.
void ClearGWorld(GrafPtr world) noexcept;
/// Disposes of either kind; null is allowed. If the port was current, a port without pixels takes its place.
void DisposePort(GrafPtr port);
void DisposeGWorld(GrafPtr world);
/// Whether a port exists at this address.
bool IsValidPort(const Port* port);

struct PortDisposer {
    void operator()(GrafPtr port) const { DisposePort(port); }
};
using OwnedPort = std::unique_ptr<Port, PortDisposer>;

/// Never null.
GrafPtr GetGWorld();
/// Null, or a port that has been disposed of, selects a port without pixels.
void SetGWorld(GrafPtr port);

/// Makes a port current until the end of the scope.
class PortScope {
public:
    explicit PortScope(GrafPtr port) { SetGWorld(port); }
    ~PortScope() { SetGWorld(fPrevious); }
    PortScope(const PortScope&) = delete;
    PortScope& operator=(const PortScope&) = delete;

private:
    GrafPtr fPrevious = GetGWorld();
};

Rect GetPortBounds(const Port* port);
/// Gives an off-screen world new bounds, keeping the pixels that both have. False, and no change, if it can't.
bool UpdateGWorld(GrafPtr world, const Rect& bounds);
/// Confines drawing beyond the clip, as a window does during an update; null lifts the limit.
void SetPortVisibleRegion(GrafPtr port, const Region* visible);

/// The port's pixels, in rows without padding, valid until it is resized. No base address if it has none.
PixMap GetGWorldPixMap(const Port* port);
/// The same pixels, for writing. What is written here doesn't count as damage.
std::span<uint32_t> GetPortPixels(GrafPtr port);
/// One pixel as 0xRRGGBB; 0 outside the port's pixels.
uint32_t GetPortPixel(const Port* port, int32_t h, int32_t v);
/// A rectangle around all pixels drawn since the last call; empty if there are none.
Rect TakePortDamage(GrafPtr port);
/// Writes the port's pixels to an ordinary path. False if the file can't be written; throws `std::bad_alloc` if
/// memory can't hold the encoding.
bool SavePortAsPNG(const Port* port, const std::string& path);

// The clip of the current port. A new port's is wide open.

Region GetClip();
void SetClip(const Region& clip);
void ClipRect(const Rect& rect);
const Region& GetPortClipRegion(const Port* port);

/// Narrows the current port's clip until the end of the scope.
class ClipScope {
public:
    explicit ClipScope(const Region& within);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    GrafPtr fPort = GetGWorld();
    Region fPrevious = GetClip();
};

/// Puts the current port's pen, colours, font and clip back at the end of the scope.
class PortStateScope {
public:
    PortStateScope();
    ~PortStateScope();

private:
    struct Saved;
    std::unique_ptr<Saved> fSaved;
};

} // namespace platform
