// A painter's life, look, port, origin and clip.
#include "graphics/painters/VPainter.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VFontBuffer.h"
#include "platform/graphics/Drawing.h"
#include "platform/windows/Windows.h"
#include "system/geometry/IPlacedFrame.h"

namespace {

// Works on the current port, so callers make theirs current first.
void ResetPenAndColors()
{
    platform::RGBForeColor(platform::kBlackColor);
    platform::RGBBackColor(platform::kWhiteColor);
    platform::PenNormal();
}

} // namespace

VPainter::VPainter(platform::Port* port, bool ownsPortState)
    : fOwnsPortState(ownsPortState)
    , fLookHandler(::GetLookHandler(fLook))
{
    _InitPortRef(port);
}

// Painters that own their port have detached by now, so fPort is null and this does nothing for
// them.
VPainter::~VPainter()
{
    _DeInitPortRef(true);
}

StdLook VPainter::SetLook(StdLook look)
{
    const StdLook previous = fLook;
    if (look > StdLook::kParent) {
        fLook = look == StdLook::kOldWindows || look == StdLook::kWindows ? StdLook::kWindows : StdLook::kTheme;
        fLookHandler = ::GetLookHandler(fLook);
    }
    return previous;
}

void VPainter::StandardPaint(PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width,
                             int32_t height, const VString* title, void* data)
{
    if (fLookHandler->Paint(this, method, status, x, y, width, height, title, data))
        return;
    SetFillStdColor(StdColor::kWhite);
    SetLineStdColor(StdColor::kBlack);
    DrawVRect(x, y, width, height);
    if (title) {
        SetTextStdColor(StdColor::kBlack);
        DrawTextBox(*title, AlignStyle::kLeft, AlignStyle::kCenter, x, y, width, height);
    }
}

// The old port is reset while fPort still points to it. A null port returns early and leaves the
// recorded settings as they were. The offset, clip and font stacks are not touched, which
// BeginPaint and EndPaint rely on.
void VPainter::_InitPortRef(platform::Port* port)
{
    _DeInitPortRef(false);
    fPort = fMainPort = port;
    if (!port)
        return;

    fOrigin = {};
    fTextX = fTextY = 0;
    fTextAngle = 0;
    fTextModePending = true;
    fDrawingMode = fTextMode = TransferMode::kCopy;
    fLineColor = fFillColor = fEraseColor = fTextColor = kNoColor;
    fFace = {};
    fFontSize = -1;
    fGrowIconPending = false;
    _ForgetInstalledState();
    if (fOwnsPortState)
        StandardSettings();
}

// Resetting the pen and colours overwrites what the brushes had installed, so the record of it is
// dropped too. Without `forget` the port stays attached.
void VPainter::_DeInitPortRef(bool forget)
{
    if (fPort) {
        _UsePort();
        if (fOwnsPortState) {
            ResetPenAndColors();
            platform::BackPat(platform::kWhitePattern);
            _ForgetInstalledState();
        }
    }
    if (forget)
        fPort = fMainPort = nullptr;
}

// Destructors of painters with their own port must call this: their port member is destroyed
// before ~VPainter runs, which would otherwise still use it.
void VPainter::_LeaveOwnPort()
{
    _DeInitPortRef(true);
    if (const platform::WindowRef front = platform::FrontWindow())
        platform::SetPortWindowPort(front);
}

// Marks both brushes and the whole font as out of date, so that later operations install them
// again.
void VPainter::_ForgetInstalledState()
{
    fLineDirty = fFillDirty = true;
    fInstalledForeground.reset();
    fFontDirty = kWholeFont;
}

void VPainter::_UsePort() const
{
    platform::SetGWorld(fPort);
}

// The negated origin goes on the offset stack, so that it survives the attaching. From (30, 10),
// (-30, -10) is pushed and the origin becomes (0, 0); RestoreOffset in EndPaint subtracts the
// entry and is back at (30, 10). Offsets added inside the bracket must be undone before it ends.
void VPainter::BeginPaint(platform::Port* port)
{
    if (fPaintCount == 0 && !IsOffscreen()) {
        // Must come before _InitPortRef, which applies the standard settings only if this is set.
        fOwnsPortState = true;
        AddOffset(SubtractCoords(0, fOrigin.fX), SubtractCoords(0, fOrigin.fY));
        _InitPortRef(port ? port : fMainPort);
    }
    ++fPaintCount;
}

void VPainter::EndPaint()
{
    // An EndPaint without a BeginPaint stops at the first test, so the count can't go below zero.
    if (fPaintCount == 0 || --fPaintCount > 0 || IsOffscreen())
        return;
    // Detaches while fOwnsPortState is still set; otherwise the pen and colours would not be
    // reset.
    _DeInitPortRef(false);
    RestoreOffset();
    fOwnsPortState = false;
}

void VPainter::Reset()
{
    fOffsetStack.clear();
    fClipStack.clear();
    fFontStack.clear();
    fTextPosStack.clear();
    _UsePort();
    ResetPenAndColors();
    // Needed because the line above has changed the port behind the brushes' records.
    _ForgetInstalledState();
    fOrigin = {};
    fTextModePending = true;
    fTextAngle = 0;
}

void VPainter::AddOffset(int32_t dx, int32_t dy)
{
    // The stack holds the steps, not the earlier origins, so an origin changed in between is not
    // put back by RestoreOffset.
    fOffsetStack.push_back({dx, dy});
    fOrigin = {AddCoords(fOrigin.fX, dx), AddCoords(fOrigin.fY, dy)};
}

void VPainter::RestoreOffset()
{
    const Offset last = PopOrZero(fOffsetStack);
    fOrigin = {SubtractCoords(fOrigin.fX, last.fX), SubtractCoords(fOrigin.fY, last.fY)};
}

// The origin is relative to the port. In a buffer, adding the buffer's position gives window
// coordinates; without one that position is (0, 0).
void VPainter::GetOffset(int32_t& x, int32_t& y) const
{
    x = AddCoords(fOffscreenOffset.fX, fOrigin.fX);
    y = AddCoords(fOffscreenOffset.fY, fOrigin.fY);
}

void VPainter::GetOffscreenOffset(int32_t& x, int32_t& y) const
{
    x = fOffscreenOffset.fX;
    y = fOffscreenOffset.fY;
}

// The sums are made in 64 bits and saturate at 32, so a far position combined with a far origin
// can't wrap round to a visible place.
LongRect VPainter::_ToLongRect(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    return LongRect::At(int64_t{x} + fOrigin.fX, int64_t{y} + fOrigin.fY, width, height);
}

platform::Rect VPainter::ToPortRect(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    return _ToLongRect(x, y, width, height).Clamped();
}

platform::Rect VPainter::ToPortRect(const VShape& shape) const
{
    return ToPortRect(shape.GetX(), shape.GetY(), shape.GetWidth(), shape.GetHeight());
}

platform::Region VPainter::_ToPortRegion(const VRegion& region) const
{
    return region.GetPixels(fOrigin.fX, fOrigin.fY);
}

// Starts from the frame's place in the window and leaves out fOrigin. With the frame at x 100,
// scrolled by 40, a part at x 50 lands at 110; in a buffer that lies at 100, it lands at 10. The
// part is not cut to the frame.
platform::Rect VPainter::_FrameRectOnPort(const IPlacedFrame& frame, const VRect* part) const
{
    const FramePlacement place = frame.GetPlacement();
    const int64_t left = int64_t{place.fWindowX} - fOffscreenOffset.fX;
    const int64_t top = int64_t{place.fWindowY} - fOffscreenOffset.fY;
    if (!part)
        return LongRect::At(left, top, place.fWidth, place.fHeight).Clamped();
    return LongRect::At(left + part->GetX() - place.fScrollX, top + part->GetY() - place.fScrollY, part->GetWidth(),
                        part->GetHeight())
        .Clamped();
}

void VPainter::SaveClip(bool open)
{
    _UsePort();
    fClipStack.push_back(platform::GetClip());
    // _UsePort has made the painter's port current, so these are its own bounds.
    if (open)
        platform::ClipRect(platform::GetPortBounds(platform::GetGWorld()));
}

void VPainter::RestoreClip()
{
    // The check matters: an empty stack would give a default region, and that would replace the
    // clip.
    if (!fClipStack.empty())
        _SetClip(PopOrZero(fClipStack), false);
}

// The port must be current before GetClip, which reads the clip to intersect with. The rectangle
// callers rely on a Rect turning into a Region.
void VPainter::_SetClip(const platform::Region& clip, bool intersect)
{
    _UsePort();
    platform::SetClip(intersect ? platform::GetClip() & clip : clip);
}

void VPainter::ClipVRect(const VRect& rect, bool intersect)
{
    _SetClip(ToPortRect(rect), intersect);
}

void VPainter::ClipVRegion(const VRegion& region, bool intersect)
{
    _SetClip(_ToPortRegion(region), intersect);
}

void VPainter::ClipVRegionDirect(const VRegion& region, bool intersect)
{
    _SetClip(region.GetPixels(), intersect);
}

void VPainter::ClipFrame(const IPlacedFrame& frame, const VRect* part, bool intersect)
{
    _SetClip(_FrameRectOnPort(frame, part), intersect);
}

bool VPainter::FrameIsInClip(const IPlacedFrame& frame, const VRect*) const
{
    return _MeetsClip(_FrameRectOnPort(frame, nullptr));
}

bool VPainter::VRectIsInClip(const VRect& rect) const
{
    return _MeetsClip(ToPortRect(rect));
}

bool VPainter::_MeetsClip(const platform::Rect& rect) const
{
    // Even a test makes the painter's port current, because the clip is read from the current
    // port.
    _UsePort();
    return platform::RectInRgn(rect, &platform::GetPortClipRegion(platform::GetGWorld()));
}
