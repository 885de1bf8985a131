/*
 * Paints a frame into a buffer and copies the result to the window. BeginOffscreen points the
 * painter at the buffer, EndOffscreen copies all or a part back, and ForgetOffscreen returns the
 * painter to the window's port. A held fBuffer marks the bracket as open, and the calls that end
 * it do nothing without one. After EndOffscreen with keep, painting goes on in the same buffer.
 */
#include "graphics/painters/VScreenPainter.h"

#include "graphics/painters/PortColors.h"
#include "system/geometry/IPlacedFrame.h"

VScreenPainter::~VScreenPainter()
{
    VScreenPainter::ForgetOffscreen();
}

void VScreenPainter::BeginOffscreen(const IPlacedFrame* frame)
{
    if (fBuffer || !fMainPort)
        return;
    // The frame is asked again when a part is copied, so it must outlive the bracket.
    const FramePlacement place = frame->GetPlacement();
    const platform::Rect bounds = platform::MakeRect(0, 0, place.fWidth, place.fHeight);
    fBuffer = TakeBuffer(bounds);
    if (!fBuffer)
        return;

    fFrame = frame;
    fPreviousPort = platform::GetGWorld();
    fOffscreenOffset = {place.fWindowX, place.fWindowY};
    // Brings the frame's corner to the buffer's corner: for a frame at 40, 60 in the window, the
    // window's point 45, 60 lands on 5, 0.
    AddOffset(-place.fWindowX, -place.fWindowY);
    fPort = fBuffer.get();
    platform::SetGWorld(fPort);
    platform::ClipRect(bounds);
    // What was installed in the window's port says nothing about the buffer's.
    _ForgetInstalledState();
}

void VScreenPainter::EndOffscreen(bool keep)
{
    if (fBuffer)
        CopyBack(platform::GetPortBounds(fBuffer.get()), keep);
}

void VScreenPainter::EndOffscreen(const VRect& part, bool keep)
{
    EndOffscreen(VRegion(part), keep);
}

void VScreenPainter::EndOffscreen(const VRegion& part, bool keep)
{
    if (!fBuffer)
        return;
    const FramePlacement place = fFrame->GetPlacement();
    CopyBack(part.GetPixels(SubtractCoords(fOrigin.fX, place.fScrollX), SubtractCoords(fOrigin.fY, place.fScrollY)),
             keep);
}

/// `part` is in the buffer's coordinates. The window's own clip, which the bracket never touches, applies.
void VScreenPainter::CopyBack(const platform::Region& part, bool keep)
{
    const platform::PixMap pixels = platform::GetGWorldPixMap(fBuffer.get());
    const platform::Region copied = part & pixels.bounds;
    const platform::Region target = copied.Moved(fOffscreenOffset.fX, fOffscreenOffset.fY);
    fPort = fMainPort;
    platform::SetGWorld(fMainPort);
    if (!copied.IsEmpty()) {
        const PortColorScope blackOnWhite;
        platform::CopyBits(pixels, fMainPort, platform::ToRect(copied.Bounds()), platform::ToRect(target.Bounds()),
                           platform::kSrcCopy, target.IsRectangular() ? nullptr : &target);
    }
    // Done while the window's port is still in use, after the copy, which would otherwise cover
    // the icon.
    if (fGrowIconPending)
        _DrawGrowIconNow();

    fPort = fBuffer.get();
    platform::SetGWorld(fPreviousPort);
    if (!keep)
        ForgetOffscreen();
}

void VScreenPainter::ForgetOffscreen()
{
    if (!fBuffer)
        return;
    // Undoes the AddOffset of BeginOffscreen.
    RestoreOffset();
    fOffscreenOffset = {};
    fPort = fMainPort;
    platform::SetGWorld(fPreviousPort);
    // The last one first; an older one of another size goes.
    if (fSpares.front() && platform::GetPortBounds(fSpares.front().get()) != platform::GetPortBounds(fBuffer.get()))
        fSpares.back() = std::move(fSpares.front());
    fSpares.front() = std::move(fBuffer);
    _ForgetInstalledState();
}

platform::OwnedPort VScreenPainter::TakeBuffer(const platform::Rect& bounds)
{
    for (platform::OwnedPort& spare : fSpares) {
        if (spare && platform::GetPortBounds(spare.get()) == bounds) {
            platform::ClearGWorld(spare.get());
            return std::move(spare);
        }
    }
    // The oldest goes first, so that no more than two are ever held.
    fSpares.back().reset();
    return platform::OwnedPort(platform::NewGWorld(bounds));
}

void VScreenPainter::Reset()
{
    ForgetOffscreen();
    VPainter::Reset();
}
