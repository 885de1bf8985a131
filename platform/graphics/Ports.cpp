/*
 * Keeps track of the current port and of all live ports, and works out for each port where its
 * drawing goes and how far it reaches. Constructing a port enters its address in a set and
 * destroying it takes it out, so a pointer can be checked without being followed. Changes to
 * bounds, clip, visible region or recorder each recompute the reach, and `Target` chooses an
 * output from the result. The scope classes rely on that set to restore a port only if it still
 * exists.
 */
#include "platform/graphics/Ports.h"

#include "platform/graphics/output/Cairo.h"
#include "platform/graphics/output/PixelOutput.h"
#include "platform/graphics/output/Port.h"
#include "platform/graphics/pictures/PictureRecorder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <unordered_set>

namespace platform {

namespace {

// Null stands for the spare port, which `GetGWorld` puts in its place.
Port* gCurrentPort = nullptr;

// These two are never destroyed: the ports of other static objects may go later.

std::unordered_set<const Port*>& LivePorts()
{
    static auto* ports = new std::unordered_set<const Port*>;
    return *ports;
}

// Made on first use. It is in the live set like any other port, so `DisposePort` has to exclude it
// by name.
Port* SparePort()
{
    static auto* port = new Port(kWholePlane);
    return port;
}

// `failed` lets `SavePortAsPNG` tell a file that refused its bytes from an encoder that ran out of
// memory.
struct PngFile {
    int descriptor;
    bool failed = false;
};

// Loops because `write` may take only part: if 4 of 10 bytes go out, the pointer moves on by 4 and
// 6 remain. An interrupted call is simply repeated.
cairo_status_t WriteBytes(void* closure, const unsigned char* bytes, unsigned int count)
{
    auto& file = *static_cast<PngFile*>(closure);
    while (count > 0) {
        const ssize_t written = ::write(file.descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could go round for ever without progress.
        file.failed = written <= 0;
        if (file.failed)
            return CAIRO_STATUS_WRITE_ERROR;
        bytes += written;
        count -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Port::Port(const Rect& bounds)
    : fBounds(bounds)
    , fReach(bounds)
{
    LivePorts().insert(this);
}

Port::~Port()
{
    LivePorts().erase(this);
    if (gCurrentPort == this)
        gCurrentPort = nullptr;
}

void Port::SetBounds(const Rect& bounds)
{
    fBounds = bounds;
    UpdateReach();
}

void Port::SetClip(const Region& clip)
{
    fClip = clip;
    UpdateReach();
}

// Scope destructors call this, so it mustn't throw. If memory runs out, the reach becomes empty:
// the port draws nothing rather than outside its clip. The clip itself is already set, so the next
// successful `UpdateReach` brings the right reach back.
void Port::RestoreClip(const Region& clip) noexcept
{
    fClip = clip;
    try {
        UpdateReach();
    } catch (const std::bad_alloc&) {
        fReach = Region();
    }
}

void Port::ForgetState() noexcept
{
    fState = {};
    fVisible.reset();
    // The visible region and the recorder must go before `RestoreClip`, which computes the reach
    // from them.
    fRecorder.reset();
    RestoreClip(kWholePlane);
}

void Port::SetVisibleRegion(const Region* visible)
{
    fVisible = visible ? std::optional(*visible) : std::nullopt;
    UpdateReach();
}

void Port::SetPixels(std::unique_ptr<PixelOutput> pixels)
{
    fPixels = std::move(pixels);
}

std::unique_ptr<PictureRecorder> Port::ExchangeRecorder(std::unique_ptr<PictureRecorder> recorder)
{
    // After the swap the parameter holds the old recorder, which is handed to the caller, and
    // `UpdateReach` already sees the new one.
    fRecorder.swap(recorder);
    UpdateReach();
    return recorder;
}

// A recorder takes precedence over pixels, and pixels over a page. Null means that nothing needs
// drawing, so callers must test for it.
Output* Port::Target() const
{
    if (fReach.IsEmpty())
        return nullptr;
    if (fRecorder)
        return fRecorder.get();
    return fPixels ? fPixels.get() : fPage;
}

void Port::UpdateReach()
{
    // While recording, neither the bounds nor the visible region counts. A port 100 wide with a
    // clip 500 wide reaches 500 while it records and 100 afterwards.
    fReach = fClip & (fRecorder ? kWholePlane : fBounds);
    if (fVisible && !fRecorder)
        fReach &= *fVisible;
}

GrafPtr CreateNewPort()
{
    return new Port(kWholePlane);
}

GrafPtr NewGWorld(const Rect& bounds)
{
    // Made before the port, so that a refusal leaves no port to clean up.
    auto pixels = PixelOutput::Make(bounds);
    if (!pixels)
        return nullptr;
    auto* port = new Port(bounds);
    port->SetPixels(std::move(pixels));
    return port;
}

void ClearGWorld(GrafPtr world) noexcept
{
    world->ForgetState();
    if (PixelOutput* pixels = world->Pixels()) {
        std::ranges::fill(pixels->All(), kWhitePixel);
        // Called only to reset the damage; the rectangle it returns isn't wanted.
        pixels->TakeDamage();
    }
}

void DisposePort(GrafPtr port)
{
    // A null or already disposed pointer isn't in the live set, so it is ignored rather than
    // deleted.
    if (port != SparePort() && IsValidPort(port))
        delete port;
}

void DisposeGWorld(GrafPtr world)
{
    DisposePort(world);
}

bool IsValidPort(const Port* port)
{
    return LivePorts().contains(port);
}

GrafPtr GetGWorld()
{
    return gCurrentPort ? gCurrentPort : SparePort();
}

void SetGWorld(GrafPtr port)
{
    if (port != gCurrentPort)
        gCurrentPort = IsValidPort(port) ? port : nullptr;
}

Rect GetPortBounds(const Port* port)
{
    return port->Bounds();
}

bool UpdateGWorld(GrafPtr world, const Rect& bounds)
{
    auto pixels = world->Pixels() ? PixelOutput::Make(bounds) : nullptr;
    if (!pixels)
        return false;
    // Source and destination are the same box, so nothing is scaled and each pixel keeps its
    // coordinates. This must come before `SetPixels`, which frees the old pixels that the view
    // points to.
    CopyPixels(*pixels, world->Pixels()->View(), ToBox(bounds), ToBox(bounds), {.mode = kSrcCopy}, bounds);
    pixels->AddDamage(ToBox(bounds));
    world->SetPixels(std::move(pixels));
    world->SetBounds(bounds);
    return true;
}

void SetPortVisibleRegion(GrafPtr port, const Region* visible)
{
    port->SetVisibleRegion(visible);
}

PixMap GetGWorldPixMap(const Port* port)
{
    return port && port->Pixels() ? port->Pixels()->View() : PixMap{};
}

std::span<uint32_t> GetPortPixels(GrafPtr port)
{
    return port->Pixels() ? port->Pixels()->All() : std::span<uint32_t>{};
}

uint32_t GetPortPixel(const Port* port, int32_t h, int32_t v)
{
    // The right and bottom edges lie outside, so a port with bounds 0 to 100 has no pixel at 100.
    if (!port || !port->Pixels() || !Region(port->Bounds()).Contains(h, v))
        return 0;
    return *port->Pixels()->At(h, v) & kColorBits;
}

Rect TakePortDamage(GrafPtr port)
{
    return port->Pixels() ? port->Pixels()->TakeDamage() : Rect{};
}

bool SavePortAsPNG(const Port* port, const std::string& path)
{
    if (!port || !port->Pixels())
        return false;
    const CairoSurface surface = WrapPixels(port->Pixels()->All().data(), ToBox(port->Bounds()), CAIRO_FORMAT_RGB24);
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    // Written without a buffer of the C library, whose want of memory would pass for a failure to write.
    PngFile file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    // An existing file is emptied at this point, and a later failure removes it, so no partial
    // image stays behind.
    if (file.descriptor < 0) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), WriteBytes, &file);
    // Closing can report a late write error, so its result counts. It also comes before any return
    // or throw, so the descriptor is released on every path.
    const bool closed = ::close(file.descriptor) == 0;
    if (status == CAIRO_STATUS_SUCCESS && closed)
        return true;
    ::unlink(path.c_str());
    // Unless the file refused its bytes, the encoder failed on its own, which it can only do for want of memory.
    if (status != CAIRO_STATUS_SUCCESS && !file.failed)
        throw std::bad_alloc();
    return false;
}

Region GetClip()
{
    return GetGWorld()->Clip();
}

void SetClip(const Region& clip)
{
    GetGWorld()->SetClip(clip);
}

void ClipRect(const Rect& rect)
{
    SetClip(rect);
}

const Region& GetPortClipRegion(const Port* port)
{
    return port->Clip();
}

ClipScope::ClipScope(const Region& within)
{
    // Intersecting with the previous clip means that nested scopes can only narrow it.
    fPort->SetClip(fPrevious & within);
}

ClipScope::~ClipScope()
{
    // The port may have been disposed of within the scope. The clip goes back to the remembered
    // port, even if another one is current by now.
    if (IsValidPort(fPort))
        fPort->RestoreClip(fPrevious);
}

struct PortStateScope::Saved {
    // Must stay the first member: the initialisers of the other two read it, and members are
    // initialised in order of declaration.
    GrafPtr port = GetGWorld();
    PortState state = port->State();
    Region clip = port->Clip();
};

PortStateScope::PortStateScope()
    : fSaved(std::make_unique<Saved>())
{
}

PortStateScope::~PortStateScope()
{
    if (!IsValidPort(fSaved->port))
        return;
    fSaved->port->State() = fSaved->state;
    fSaved->port->RestoreClip(fSaved->clip);
}

} // namespace platform
