/*
 * Draws into a buffer that it owns, and detaches from it in the destructor, before the buffer
 * member is destroyed.
 */
#include "graphics/painters/VOffscreenPainter.h"

namespace {

constexpr int32_t kMinimumWidth = 8;

} // namespace

VOffscreenPainter::VOffscreenPainter(int32_t width, int32_t height, int16_t)
    : fWidth(width)
    , fHeight(height)
    , fBuffer(platform::NewGWorld(platform::MakeRect(0, 0, std::max(width, kMinimumWidth), std::max(height, 1))))
{
    _InitPortRef(fBuffer.get());
}

VOffscreenPainter::~VOffscreenPainter()
{
    _LeaveOwnPort();
}
