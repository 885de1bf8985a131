// The screen's image: the desk, each window from back to front with its shadow, edge and rounded corners,
// and last the drag feedback, which is kept apart as a mask of inverted pixels.
#include "platform/windows/Screen.h"

#include "platform/graphics/Drawing.h"
#include "platform/windows/Compositor.h"
#include "platform/windows/WindowStack.h"

#include <array>
#include <cmath>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr Rect kFirstBounds = MakeRect(0, 0, 1280, 800);
constexpr int32_t kLargestSide = 8192;
constexpr uint32_t kColorBits = 0xFFFFFF;

struct Screen {
    Rect bounds = kFirstBounds;
    GrafPtr image = nullptr;
    GrafPtr feedback = nullptr;
    // What waits to be composed, at first the whole screen. ComposeScreen hands it on to
    // `changed`, which gathers until TakeScreenChanges empties it.
    Rect stale = kFirstBounds;
    Rect changed{};
};

Screen gScreen;

/// The pixels of a port that stands at a place on the screen. Without a port, such as a title bar that memory
/// couldn't hold, each row reads as blank.
class Surface {
public:
    Surface(GrafPtr port, const Rect& place)
        : fPixels(port ? GetPortPixels(port).data() : nullptr)
        , fPlace(place)
    {
    }

    uint32_t* At(int32_t x, int32_t y) const
    {
        // One row serves for each y and x, so a reader may take up to `kLargestSide` pixels from
        // its start. It is shared and must only be read.
        static std::array<uint32_t, kLargestSide> blank = [] {
            std::array<uint32_t, kLargestSide> row{};
            row.fill(kThemeWindowEdgeColor);
            return row;
        }();
        if (!fPixels)
            return blank.data();
        // The width of the place is also the step from row to row, so the place must be as wide as
        // the port.
        return fPixels + ptrdiff_t{y - fPlace.top} * fPlace.Width() + (x - fPlace.left);
    }

private:
    uint32_t* fPixels;
    Rect fPlace;
};

uint32_t Blend(uint32_t under, uint32_t over, float opacity)
{
    // The weight runs from 0 to 256, not 255, so that full opacity gives exactly `over` and none
    // gives exactly `under`. At 0.5 it is 128, and 0x00 under 0xFF becomes 255 * 128 >> 8 = 127.
    const auto weight = static_cast<uint32_t>(std::clamp(opacity, 0.0f, 1.0f) * 256);
    const auto mix = [&](uint32_t mask) {
        return ((under & mask) * (256 - weight) + (over & mask) * weight) >> 8 & mask;
    };
    // Red and blue go through one multiplication: the empty byte between them takes up the low
    // part of red, and 0xFF00FF * 256 still fits 32 bits.
    return mix(0xFF00FF) | mix(0x00FF00);
}

/// From the centre of a pixel to the outline of a rounded rectangle; negative inside.
float DistanceTo(const Rect& rect, int32_t radius, int32_t x, int32_t y)
{
    // How far the pixel's centre lies beyond the centres of the corner arcs, towards the nearer
    // side. With left 10 and radius 4, the pixel at x = 10 has dx 3.5; halfway down a tall side
    // the answer is 3.5 - 4 = -0.5, half a pixel inside. Only where dx and dy are both positive
    // does the round corner count.
    const float dx = static_cast<float>(std::max(rect.left + radius - x - 1, x - rect.right + radius)) + 0.5f;
    const float dy = static_cast<float>(std::max(rect.top + radius - y - 1, y - rect.bottom + radius)) + 0.5f;
    return (dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy)) - static_cast<float>(radius);
}

ThemeWindowShape ShapeOf(const Window& window)
{
    if (!window.HasFrame())
        return {};
    switch (window.windowClass) {
    case WindowClass::kHelp: return kThemeHelpShape;
    case WindowClass::kMenu:
    case WindowClass::kFloating: return kThemePanelShape;
    default: return kThemeWindowShape;
    }
}

Rect BoundsWithShadow(const Window& window)
{
    const ThemeWindowShape shape = ShapeOf(window);
    Rect shadow = StructureBounds(window);
    // The blur reaches out on all four sides and the drop then moves the whole down. The window
    // itself stays within the result as long as the drop is no greater than the blur.
    InsetRect(shadow, -shape.shadowBlur, -shape.shadowBlur);
    OffsetRect(shadow, 0, shape.shadowDrop);
    return shadow;
}

class WindowComposer {
public:
    WindowComposer(const Window& window, const Surface& screen)
        : fScreen(screen)
        , fShape(ShapeOf(window))
        , fStructure(StructureBounds(window))
        , fContentTop(window.content.top)
        , fBody(MakeRect(window.content.left, TitleBarBounds(window).top, window.content.right, window.content.bottom))
        , fTitleBar(window.titleBar.get(), TitleBarBounds(window))
        , fContent(window.port.get(), window.content)
    {
    }

    // Splits the row into a left rim, a solid middle and a right rim. Only the rims need blending
    // pixel by pixel; the middle is copied. With a body from 100 to 300, radius 8 and a row from
    // 90 to 310, a row near a corner copies 108 to 291 and blends the rest. Rows above or below
    // the body are all rim.
    void ComposeRow(int32_t y, int32_t left, int32_t right) const
    {
        int32_t solidLeft = right, solidRight = right;
        if (y >= fBody.top && y < fBody.bottom) {
            const bool nearCorner = y < fBody.top + fShape.radius || y >= fBody.bottom - fShape.radius;
            const int32_t inset = nearCorner ? fShape.radius : 0;
            // The clamps keep left <= solidLeft <= solidRight <= right, so each pixel is composed
            // just once, even if the area touches only a part of the window or the insets of a
            // narrow window cross.
            solidLeft = std::clamp(fBody.left + inset, left, right);
            solidRight = std::clamp(fBody.right - inset, solidLeft, right);
        }
        for (int32_t x = left; x < solidLeft; ++x)
            ComposeRim(x, y);
        if (solidLeft < solidRight)
            std::copy_n(Source(solidLeft, y), solidRight - solidLeft, fScreen.At(solidLeft, y));
        for (int32_t x = solidRight; x < right; ++x)
            ComposeRim(x, y);
    }

private:
    const uint32_t* Source(int32_t x, int32_t y) const { return (y < fContentTop ? fTitleBar : fContent).At(x, y); }

    float ShadowAt(int32_t x, int32_t y) const
    {
        // The shadow has the shape of the structure moved down, so the pixel is measured from
        // where it would be without the drop.
        const float distance = DistanceTo(fStructure, fShape.radius, x, y - fShape.shadowDrop);
        const auto blur = static_cast<float>(fShape.shadowBlur), drop = static_cast<float>(fShape.shadowDrop);
        // Falls from 1, as deep inside the shape as the drop is long, to 0 where the blur ends.
        // With blur 20 and drop 10, a distance of 5 gives 15 / 30 = 0.5, and its cube leaves an
        // eighth of the full opacity.
        const float nearness = std::clamp((blur - distance) / (blur + drop), 0.0f, 1.0f);
        return fShape.shadowOpacity * nearness * nearness * nearness;
    }

    void ComposeRim(int32_t x, int32_t y) const
    {
        uint32_t& pixel = *fScreen.At(x, y);
        // Smooths the outline: 1 or more from half a pixel inside, 0 or less from half a pixel
        // outside, and Blend clamps what goes beyond.
        const float coverage = 0.5f - DistanceTo(fStructure, fShape.radius, x, y);
        pixel = Blend(Blend(pixel, kThemeShadowColor, ShadowAt(x, y)), kThemeWindowEdgeColor, coverage);
        // Source has pixels for the body only, so this test must come before it is read. Taking
        // the edge's width from the coverage sets the contents one pixel further in: at distance
        // -0.5 only edge colour shows, at -1.5 only contents.
        if (PtInRect(MakePoint(x, y), fBody))
            pixel = Blend(pixel, *Source(x, y), coverage - kWindowEdge);
    }

    Surface fScreen;
    ThemeWindowShape fShape;
    Rect fStructure;
    int32_t fContentTop;
    Rect fBody;
    Surface fTitleBar;
    Surface fContent;
};

void MarkStale(const Rect& rect)
{
    // One rectangle holds all that is stale, so two distant changes also recompose what lies
    // between them. Cutting to the screen keeps Compose inside the image.
    gScreen.stale = UnionRect(gScreen.stale, SectRect(rect, gScreen.bounds));
}

void RefreshTitleBar(Window& window)
{
    const Rect place = TitleBarBounds(window);
    if (EmptyRect(place))
        return;
    const auto local = [&](Rect rect) {
        // A missing box becomes the same empty rectangle wherever the window stands; moved along
        // with the bar, it would make equal bars compare as different.
        OffsetRect(rect, -place.left, -place.top);
        return EmptyRect(rect) ? Rect{} : rect;
    };
    // All of it is relative to the bar, so moving a window doesn't draw its bar anew, while a new
    // title, width, highlight or pressed box does.
    const ThemeTitleBar wanted{
        .bounds = local(place),
        .title = window.title,
        .hilited = IsWindowHilited(&window),
        .closeBox = local(TitleBoxBounds(window, kInGoAway)),
        .zoomBox = local(TitleBoxBounds(window, kInZoomOut)),
        .pressedBox = window.pressedBox == kInDesk ? Rect{} : local(TitleBoxBounds(window, window.pressedBox)),
    };
    if (wanted == window.titleBarShown)
        return;
    // Without the memory for it, the bar shows blank and is drawn again at the next composition.
    window.titleBar.reset();
    window.titleBarShown = {};
    MarkStale(place);
    try {
        OwnedPort bar(NewGWorld(wanted.bounds));
        if (!bar)
            return;
        {
            const PortScope scope(bar.get());
            DrawThemeTitleBar(wanted);
        }
        window.titleBar = std::move(bar);
        // Noted only after the drawing has succeeded; until then the cleared `titleBarShown`
        // differs from what is wanted and brings another attempt.
        window.titleBarShown = wanted;
    } catch (const std::bad_alloc&) {
    }
}

void CollectDamage()
{
    for (const auto& window : WindowsFrontToBack()) {
        if (!window->visible)
            continue;
        RefreshTitleBar(*window);
        // Damage is in the port's own coordinates and must be moved to the window's place. The
        // feedback port has the screen's bounds, so its damage is used as it is.
        Rect damage = TakePortDamage(window->port.get());
        OffsetRect(damage, window->content.left, window->content.top);
        MarkStale(damage);
    }
    if (gScreen.feedback)
        MarkStale(TakePortDamage(gScreen.feedback));
}

// Needs an image, and an area within the screen's bounds. The area is painted anew from the desk
// up, because shadows and edges blend with what is already beneath them.
void Compose(const Rect& area)
{
    const Surface screen(gScreen.image, gScreen.bounds);
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::fill_n(screen.At(area.left, y), area.Width(), kThemeDeskColor);

    const auto& windows = WindowsFrontToBack();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!(*window)->visible)
            continue;
        const Rect part = SectRect(BoundsWithShadow(**window), area);
        const WindowComposer composer(**window, screen);
        for (int32_t y = part.top; y < part.bottom; ++y)
            composer.ComposeRow(y, part.left, part.right);
    }

    if (!gScreen.feedback)
        return;
    const Surface feedback(gScreen.feedback, gScreen.bounds);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* row = screen.At(area.left, y);
        // A mask of 0 leaves the pixel alone and set bits invert it; the high byte of the mask is
        // kept out of the image.
        std::transform(row, row + area.Width(), feedback.At(area.left, y), row,
                       [](uint32_t pixel, uint32_t mask) { return pixel ^ (mask & kColorBits); });
    }
}

void ClearFeedback()
{
    if (gScreen.feedback)
        std::ranges::fill(GetPortPixels(gScreen.feedback), 0);
}

void Resize(const Rect& bounds)
{
    // The step that can fail for want of memory comes first, while the bounds and the image are
    // still untouched.
    if (gScreen.feedback) {
        // Feedback is the one picture that has to follow at once; only memory can be wanting for it.
        if (!UpdateGWorld(gScreen.feedback, bounds))
            throw std::bad_alloc();
        ClearFeedback();
    }
    // The image isn't resized but dropped; the next ComposeScreen makes one of the new size and,
    // with everything stale, fills it.
    DisposePort(std::exchange(gScreen.image, nullptr));
    // The bounds must be set before the windows are fitted, as fitting reads them and marks places
    // stale within them.
    gScreen.bounds = gScreen.stale = bounds;
    gScreen.changed = {};
    FitWindowsToScreen();
}

} // namespace

void NoteWindowChange(const Window& window)
{
    if (window.visible)
        MarkStale(BoundsWithShadow(window));
}

void ResetScreen()
{
    // With the feedback gone first, Resize has no port to enlarge.
    DisposePort(std::exchange(gScreen.feedback, nullptr));
    Resize(kFirstBounds);
}

GrafPtr ComposeScreen()
{
    // If memory was wanting the last time, each call tries again. Without an image the stale area
    // is kept, so nothing is lost for the call that succeeds.
    if (!gScreen.image)
        gScreen.image = NewGWorld(gScreen.bounds);
    CollectDamage();
    if (gScreen.image && !EmptyRect(gScreen.stale)) {
        Compose(gScreen.stale);
        gScreen.changed = UnionRect(gScreen.changed, std::exchange(gScreen.stale, {}));
    }
    return gScreen.image;
}

Rect TakeScreenChanges()
{
    return std::exchange(gScreen.changed, {});
}

Rect GetScreenBounds()
{
    return gScreen.bounds;
}

void SetScreenSize(int32_t width, int32_t height)
{
    // The upper limit is also the length of the blank row in Surface, which has to cover the
    // widest run.
    const Rect bounds = MakeRect(0, 0, std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide));
    if (bounds != gScreen.bounds)
        Resize(bounds);
}

int16_t GetMBarHeight()
{
    for (const auto& window : WindowsFrontToBack()) {
        // The bar starts at the top of the screen, so its bottom is its height.
        if (window->isMenuBar)
            return window->content.bottom;
    }
    return 0;
}

Port* GetDragFeedbackPort()
{
    if (!gScreen.feedback) {
        gScreen.feedback = NewGWorld(gScreen.bounds);
        if (!gScreen.feedback)
            throw std::bad_alloc();
        // The mask has to start at 0, or it would invert the windows before anything is drawn in
        // it.
        ClearFeedback();
    }
    const PortScope scope(gScreen.feedback);
    PenNormal();
    ClipRect(MakeRect(INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX));
    return gScreen.feedback;
}

uint32_t GetScreenPixel(Point where)
{
    return GetPortPixel(ComposeScreen(), where.h, where.v);
}

bool SaveScreenAsPng(const std::string& path)
{
    // The screen is never empty: only memory can be wanting for its picture.
    const GrafPtr image = ComposeScreen();
    if (!image)
        throw std::bad_alloc();
    return SavePortAsPNG(image, path);
}

} // namespace platform
