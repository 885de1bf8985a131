// The inside of a port: its drawing state and its output.
#pragma once

#include "platform/graphics/output/Output.h"

#include <optional>

namespace platform {

class PictureRecorder;
class PixelOutput;

inline constexpr Rect kWholePlane{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};

struct PortState {
    PenState pen;
    double penFactor = 1;
    RGBColor fore = kBlackColor;
    RGBColor back = kWhiteColor;
    RGBColor hilite = kDefaultHiliteColor;
    RGBColor blend = kBlackColor;
    Pattern backPattern = kWhitePattern;
    TextStyle textStyle;
    int16_t textMode = kSrcOr;
    bool smoothText = true;

    Ink MakeInk(int16_t mode, const Pattern& pattern = kBlackPattern) const
    {
        return {mode, pattern, fore, back, hilite, blend};
    }
    Ink PenInk() const { return MakeInk(pen.mode, pen.pattern); }
    Ink EraseInk() const { return MakeInk(kPatCopy, backPattern); }
    /// Nothing if the pen has no size.
    std::optional<Nib> PenNib() const
    {
        if (pen.size.h <= 0 || pen.size.v <= 0)
            return std::nullopt;
        return Nib{pen.size.h * penFactor, pen.size.v * penFactor};
    }
};

class Port {
public:
    explicit Port(const Rect& bounds);
    ~Port();

    PortState& State() { return fState; }
    const Rect& Bounds() const { return fBounds; }
    const Region& Clip() const { return fClip; }
    void SetBounds(const Rect& bounds);
    void SetClip(const Region& clip);
    /// The same at the end of a scope, which must not fail: without the memory to work out the reach, the port
    /// reaches nothing until its clip next changes.
    void RestoreClip(const Region& clip) noexcept;
    void SetVisibleRegion(const Region* visible);
    /// As a new port is: the first drawing state, the whole plane as its clip, no visible region and no recording.
    void ForgetState() noexcept;

    PixelOutput* Pixels() const { return fPixels.get(); }
    void SetPixels(std::unique_ptr<PixelOutput> pixels);
    /// The page is not owned.
    void SetPage(Output* page) { fPage = page; }
    Output* Page() const { return fPage; }
    bool IsRecording() const { return fRecorder != nullptr; }
    /// Gives back the previous recorder.
    std::unique_ptr<PictureRecorder> ExchangeRecorder(std::unique_ptr<PictureRecorder> recorder);

    /// What drawing can reach: the clip, within the bounds and the visible region unless it is being recorded.
    const Region& Reach() const { return fReach; }
    /// Where drawing goes; null if it goes nowhere or can reach nothing.
    Output* Target() const;

private:
    void UpdateReach();

    PortState fState;
    Rect fBounds;
    Region fClip{kWholePlane};
    std::optional<Region> fVisible;
    Region fReach;
    std::unique_ptr<PixelOutput> fPixels;
    std::unique_ptr<PictureRecorder> fRecorder;
    Output* fPage = nullptr;
};

inline PortState& CurrentState()
{
    return GetGWorld()->State();
}

} // namespace platform
