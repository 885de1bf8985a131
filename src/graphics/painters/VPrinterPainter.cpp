#include "graphics/painters/VPrinterPainter.h"

#include "graphics/painters/StPainterOffset.h"
#include "platform/graphics/output/Port.h"
#include "platform/printing/PrintSession.h"
#include "system/geometry/VRect.h"

#include <algorithm>
#include <new>

namespace {

/// For a scope, the page draws its part with the part's corner at the port's origin.
class StPagePart {
public:
    StPagePart(platform::Port& port, int64_t left, int64_t top)
        : fPort(port)
    {
        platform::PMSetPageOrigin(&port, static_cast<int32_t>(left), static_cast<int32_t>(top));
    }
    StPagePart(const StPagePart&) = delete;
    StPagePart& operator=(const StPagePart&) = delete;
    /// On the way out of a failure; the way on puts the page back itself, and may fail.
    ~StPagePart()
    {
        try {
            platform::PMSetPageOrigin(&fPort, 0, 0);
        } catch (const std::bad_alloc&) {
            // The page's drawing has failed and goes with it.
        }
    }

private:
    platform::Port& fPort;
};

} // namespace

void PaintPaper(VPainter& painter, int32_t width, int32_t height, const std::function<void()>& paint)
{
    int32_t left = 0;
    int32_t top = 0;
    painter.GetOffset(left, top);
    const int64_t right = int64_t{left} + width;
    const int64_t bottom = int64_t{top} + height;
    platform::Port* port = painter.GetPort();
    const bool withinReach = left >= INT16_MIN && top >= INT16_MIN && right <= INT16_MAX && bottom <= INT16_MAX;
    if (withinReach || !painter.IsPrinterPainter() || !port || !platform::PMSetPageOrigin(port, 0, 0))
        return paint();

    // The port's bounds begin at its origin, so nothing before it is drawn, in parts or at once.
    for (int64_t y = std::max(top, 0); y < bottom; y += kPaperPart) {
        for (int64_t x = std::max(left, 0); x < right; x += kPaperPart) {
            const StPagePart part(*port, x, y);
            const StPainterOffset moved(painter, static_cast<int32_t>(-x), static_cast<int32_t>(-y));
            painter.SaveClip();
            try {
                painter.ClipVRect(
                    {static_cast<int32_t>(x - left), static_cast<int32_t>(y - top), kPaperPart, kPaperPart});
                paint();
            } catch (...) {
                painter.RestoreClip();
                throw;
            }
            painter.RestoreClip();
        }
    }
    platform::PMSetPageOrigin(port, 0, 0);
}
