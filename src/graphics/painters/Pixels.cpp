/*
 * Darkens colours, works out row sizes and turns blocks of 32-bit pixels about a point.
 * RotatePixels makes a Turn from the angle, has PlaceBlock find the box around the turned corners,
 * then walks that box and turns the pixel centres back to find the source pixels. Going from
 * target to source leaves no holes in the result.
 */
#include "graphics/painters/Pixels.h"

#include "platform/base/Saturate.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int32_t kRowAlignment = 16;
// Padding at the row ends counts too. At 4 bytes a pixel this limit is 256 MiB.
constexpr int64_t kMaxRotatedPixels = 1 << 26;

/// Channels that lie closer together than this count as equal.
int32_t Difference(int32_t a, int32_t b)
{
    constexpr int32_t kTolerance = 512;
    return std::abs(a - b) < kTolerance ? 0 : a - b;
}

/// A counterclockwise turn, as seen on the screen.
struct Turn {
    double fCos;
    double fSin;

    // Within 0.01 degrees of a right angle, the angle snaps to it and the sine and cosine are
    // rounded to whole numbers, because the computed cosine of 90 degrees is not quite 0. For
    // 89.995, quarters is 1, fCos 0 and fSin 1.
    explicit Turn(float angle)
    {
        constexpr double kTolerance = 0.01;
        const double quarters = std::round(angle / 90.0);
        const bool isRight = std::abs(angle - quarters * 90) < kTolerance;
        const double radians = (isRight ? quarters * 90 : angle) * std::numbers::pi / 180;
        fCos = isRight ? std::round(std::cos(radians)) : std::cos(radians);
        fSin = isRight ? std::round(std::sin(radians)) : std::sin(radians);
    }

    double X(double x, double y) const { return x * fCos + y * fSin; }
    double Y(double x, double y) const { return y * fCos - x * fSin; }
    double BackX(double x, double y) const { return x * fCos - y * fSin; }
    double BackY(double x, double y) const { return y * fCos + x * fSin; }
};

/// A block without pixels around the turned corners.
RotatedPixels PlaceBlock(const Turn& turn, double left, double top, double right, double bottom)
{
    // A source 30 wide and 10 high at (0, 0), turned by 90 degrees, spans x from 0 to 10 and y
    // from -30 to 0. The block then lies at (0, -30), 10 wide and 30 high.
    const auto [minX, maxX] =
        std::minmax({turn.X(left, top), turn.X(right, top), turn.X(left, bottom), turn.X(right, bottom)});
    const auto [minY, maxY] =
        std::minmax({turn.Y(left, top), turn.Y(right, top), turn.Y(left, bottom), turn.Y(right, bottom)});
    RotatedPixels block;
    block.fLeft = Saturate<int32_t>(std::round(minX));
    block.fTop = Saturate<int32_t>(std::round(minY));
    block.fWidth = Saturate<int32_t>(std::round(maxX) - std::round(minX));
    block.fHeight = Saturate<int32_t>(std::round(maxY) - std::round(minY));
    block.fRowBytes = GetRowBytes(block.fWidth, 32, kRowAlignment);
    return block;
}

} // namespace

void DimColor(platform::RGBColor* color)
{
    auto& [red, green, blue] = *color;
    red /= 2;
    green /= 2;
    blue /= 2;
    if (Difference(red, green) == 0 && Difference(red, blue) == 0)
        return;
    const uint16_t* dominant = Difference(red, green) > 0 ? &red : &green;
    if (Difference(blue, *dominant) > 0)
        dominant = &blue;
    // With a clear leader, (60000, 20000, 20000) is first halved to (30000, 10000, 10000), and
    // here becomes (30000, 5000, 5000).
    for (uint16_t* channel : {&red, &green, &blue}) {
        if (channel != dominant)
            *channel /= 2;
    }
}

int32_t GetRowBytes(int32_t width, int32_t depth, int32_t alignment)
{
    // Computed in 64 bits, since width times depth can pass 32. Three 32-bit pixels take 12 bytes,
    // or 16 when aligned to 16.
    int64_t bytes = (int64_t{width} * depth + 7) / 8;
    if (alignment == 2 || alignment == 4 || alignment == 8 || alignment == 16)
        bytes = (bytes + alignment - 1) / alignment * alignment;
    return Saturate<int32_t>(bytes);
}

RotatedPixels RotatePixels(float angle, const platform::PixMap& source, int32_t left, int32_t top, uint32_t fill)
{
    const int32_t width = source.bounds.Width();
    const int32_t height = source.bounds.Height();
    const Turn turn(angle);
    RotatedPixels block = PlaceBlock(turn, left, top, double(left) + width, double(top) + height);
    const int64_t stride = block.fRowBytes / int32_t{sizeof(uint32_t)};
    // The position and size are filled in even when no pixels are made, so callers must check
    // fPixels.
    if (!source.baseAddr || stride * block.fHeight > kMaxRotatedPixels)
        return block;

    // The centre of each pixel of the block, turned back, lies in the source pixel that it takes.
    block.fPixels.assign(static_cast<size_t>(stride * block.fHeight), fill);
    for (int32_t row = 0; row < block.fHeight; ++row) {
        const double startX = block.fLeft + 0.5;
        const double startY = block.fTop + 0.5 + row;
        double x = turn.BackX(startX, startY) - left;
        double y = turn.BackY(startX, startY) - top;
        uint32_t* pixel = block.fPixels.data() + row * stride;
        // One column further in the block is a step of (fCos, fSin) in the source, so the full
        // turn is computed once per row.
        for (int32_t column = 0; column < block.fWidth; ++column, x += turn.fCos, y += turn.fSin) {
            if (x >= 0 && x < width && y >= 0 && y < height)
                std::memcpy(pixel + column, source.baseAddr + size_t(y) * source.rowBytes + size_t(x) * sizeof *pixel,
                            sizeof *pixel);
        }
    }
    return block;
}
