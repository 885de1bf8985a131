// The primitives through which all drawing goes, and which pixels, pictures and paper each carry out.
// An output keeps no drawing state: each primitive brings what it needs, and its clip, which is never empty.
#pragma once

#include "platform/graphics/Drawing.h"
#include "platform/graphics/Shape.h"
#include "platform/graphics/Text.h"

#include <cmath>

namespace platform {

/// What a mode from 0 to 15 does to the set pixels of its source.
enum class Transfer : int16_t { Copy, Or, Xor, Bic };

constexpr Transfer TransferOf(int16_t mode)
{
    return mode >= 0 && mode < 16 ? static_cast<Transfer>(mode & 3) : Transfer::Copy;
}

constexpr bool InvertsSource(int16_t mode)
{
    return mode >= 0 && mode < 16 && (mode & 4) != 0;
}

struct Ink {
    int16_t mode = kPatCopy;
    Pattern pattern = kBlackPattern;
    RGBColor fore = kBlackColor;
    RGBColor back = kWhiteColor;
    RGBColor hilite = kDefaultHiliteColor;
    RGBColor blend = kBlackColor;

    /// The pattern with the mode's inversion applied.
    Pattern EffectivePattern() const
    {
        Pattern result = pattern;
        if (InvertsSource(mode)) {
            for (uint8_t& row : result.rows)
                row = static_cast<uint8_t>(~row);
        }
        return result;
    }
};

/// The size of a pen, both sides positive. Only paper shows fractions.
struct Nib {
    double width;
    double height;

    int32_t PixelWidth() const { return ToPixels(width); }
    int32_t PixelHeight() const { return ToPixels(height); }

private:
    static int32_t ToPixels(double side) { return int32_t(std::clamp<double>(std::round(side), 1, INT16_MAX)); }
};

struct TextRun {
    std::u16string_view text;
    TextStyle style;
    Point origin;
    bool smooth = true;
    double scaleH = 1; ///< Other than 1 in a picture that is played at another size.
    double scaleV = 1;
};

/// `from` is not empty and lies inside the source; `to` is not empty.
struct PixelCopy {
    const PixMap& source;
    Box from;
    Box to;
};

class Output {
public:
    virtual ~Output() = default;

    virtual void Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip) = 0;
    virtual void Fill(const Region& region, const Ink& ink, const Region& clip) = 0;
    virtual void Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip)
    {
        Fill(region - region.Inset(nib.PixelWidth(), nib.PixelHeight()), ink, clip);
    }
    virtual void Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip) = 0;
    virtual void Text(const TextRun& run, const Ink& ink, const Region& clip) = 0;
    virtual void Copy(const PixelCopy& copy, const Ink& ink, const Region& clip) = 0;
    virtual void Comment(int16_t /*kind*/, std::span<const uint8_t> /*data*/) {}
};

/// Copies as much of `from` as the source has.
void CopyPixels(Output& output, const PixMap& source, const Box& from, const Box& to, const Ink& ink,
                const Region& clip);

/// The factor that a pen-factor comment gives; 1 if it is malformed.
double ReadPenFactor(std::span<const uint8_t> data);

/// The outline that a pen sweeps along a line.
Shape SweptShape(FloatPoint from, FloatPoint to, Nib nib);

} // namespace platform
