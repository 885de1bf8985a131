// The small records and numbers that painters take.
#pragma once

#include "platform/graphics/Types.h"

#include <cstdint>

namespace platform {
class Port;
}

using platform::Pattern;

/// The standard patterns. Set bits are drawn in the brush's colour, the others in the erase colour.
enum class PatternStyle : int16_t {
    kEmpty = 0,
    kWhite = 1,
    kLightGray = 2,
    kGray = 3,
    kDarkGray = 4,
    kBlack = 5,
    kSolid = 6,
    kHorizontal = 7,
    kVertical = 8,
    kGrid = 9,
    kRising = 10,
    kFalling = 11,
    kCrossed = 12,
};

/// Brushes and text know kCopy, kOr, kXor and kTransparent; pixel copies know them all.
enum class TransferMode : int16_t {
    kCopy = 0,
    kOr = 1,
    kXor = 2,
    kClear = 3,
    kNotCopy = 4,
    kNotOr = 5,
    kNotXor = 6,
    kNotClear = 7,
    kTransparent = 8,
    kBlend = 10,
};

enum class AlignStyle : int16_t {
    kLeft = 0,
    kTop = 0,
    kCenter = 1,
    kRight = 2,
    kBottom = 2,
    kJustify = 3, ///< Accepted, and mostly centred.
};

enum class IconState : int16_t {
    kNormal = 0,
    kDimmed = 1,
    kLightened = 2,
    kCleared = 3, ///< The black-and-white shape in the background colour.
};

/// The face of a font, as the system's style byte.
struct FaceBlock {
    static constexpr uint8_t kBold = 1;
    static constexpr uint8_t kItalic = 2;
    static constexpr uint8_t kUnderline = 4;
    static constexpr uint8_t kOutline = 8;
    static constexpr uint8_t kShadow = 16;
    static constexpr uint8_t kCondense = 32;
    static constexpr uint8_t kExtend = 64;

    uint8_t fBits = 0;

    bool operator==(const FaceBlock&) const = default;
};

/// A rectangle in port coordinates that has not been clamped yet.
struct LongRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    /// From sides in reading order; each saturates.
    static constexpr LongRect FromSides(int64_t left, int64_t top, int64_t right, int64_t bottom)
    {
        const auto side = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        return {side(top), side(left), side(bottom), side(right)};
    }

    static constexpr LongRect At(int64_t left, int64_t top, int64_t width, int64_t height)
    {
        return FromSides(left, top, left + width, top + height);
    }

    constexpr int64_t Width() const { return int64_t{right} - left; }
    constexpr int64_t Height() const { return int64_t{bottom} - top; }
    constexpr platform::Rect Clamped() const { return platform::MakeRect(left, top, right, bottom); }
    bool operator==(const LongRect&) const = default;
};
