// Packed colours, and the numbers of the standard colours that a look turns into them.
#pragma once

#include <cstdint>

/// 0x00BBGGRR: red in the low byte.
using RGBLong = uint32_t;

/// A colour that is not set, or that a look doesn't define. It paints white.
inline constexpr RGBLong kNoColor = 0xFFFFFFFF;

constexpr RGBLong MakeRGBLong(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<RGBLong>(red | green << 8 | blue << 16);
}

/// Up to kCyan the colours are the same in every look.
enum class StdColor : int16_t {
    kWhite = 0,
    kGray10 = 1,
    kGray20 = 2,
    kGray30 = 3,
    kGray40 = 4,
    kGray50 = 5,
    kGray60 = 6,
    kGray70 = 7,
    kGray80 = 8,
    kGray90 = 9,
    kBlack = 10,
    kRed = 11,
    kGreen = 12,
    kBlue = 13,
    kYellow = 14,
    kMagenta = 15,
    kCyan = 16,
    kFace = 17,
    kScrollerFill = 18,
    kInnerLightEdge = 19,
    kLightEdge = 20,
    kShadowEdge = 21,
    kPressedTrack = 22,
    kTrackPattern = 23,
    kOuterEdge = 24,
    kText = 25,
    kFrame = 26,
    kContentBack = 27,
    kSelectedText = 28,
    kDisabledText = 29,
    kSelectionBack = 30,
    kMenuText = 31,
    kSelectedMenuText = 32,
    kMenuBack = 33,
    kSelectedMenuBack = 34,
    kWindowBack = 35,
    kPaleYellow = 36,
    kShade1 = 37, ///< Twelve greys, from light to dark.
    kShade2 = 38,
    kShade3 = 39,
    kShade4 = 40,
    kShade5 = 41,
    kShade6 = 42,
    kShade7 = 43,
    kShade8 = 44,
    kShade9 = 45,
    kShade10 = 46,
    kShade11 = 47,
    kShade12 = 48,
    kAccent0 = 49, ///< The accent ramp, from light to dark.
    kAccent1 = 50,
    kAccent2 = 51,
    kAccent3 = 52,
    kAccent4 = 53,
    kAccent5 = 54,
    kAccent6 = 55,
    kAccent7 = 56,
    kMenuAccentLight = 57,
    kMenuAccentDark = 58,
    kLightFace = 59,
    kInactiveSelection = 60,
    kTextOnSelection = 61,
    kSelection = 62,
    kDialogText = 63,
    kInactiveDialogText = 64,
    kDimmedText = 65,
};
