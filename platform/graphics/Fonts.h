// The font families: a fixed table of names and numbers, each drawn with one of the Liberation fonts,
// so that a document measures the same on every machine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

inline constexpr int16_t kSystemFont = 0;
inline constexpr int16_t kApplicationFont = 1;

// The bits of a face.
inline constexpr uint8_t kFacePlain = 0;
inline constexpr uint8_t kFaceBold = 1;
inline constexpr uint8_t kFaceItalic = 2;
inline constexpr uint8_t kFaceUnderline = 4;
inline constexpr uint8_t kFaceOutline = 8;
inline constexpr uint8_t kFaceShadow = 16;
inline constexpr uint8_t kFaceCondense = 32;
inline constexpr uint8_t kFaceExtend = 64;

enum class Typeface : uint8_t { Sans, Serif, Mono, Narrow };

struct FontFamily {
    std::string_view name; ///< ASCII.
    int16_t number;
    Typeface typeface;
};

/// Every family, sorted by name. Loads no font.
std::span<const FontFamily> GetFontFamilies();
/// The number of a family, whatever the case of its name; `kSystemFont` if there is none.
int16_t GetFNum(std::string_view name);
/// The name of a family, also for `kSystemFont` and `kApplicationFont`; empty if there is none.
std::string_view GetFontName(int16_t number);
/// The numbers of the families that `kSystemFont` and `kApplicationFont` stand for.
int16_t GetSysFont();
int16_t GetAppFont();
/// What a family is drawn with; an unknown number is drawn like the system font.
Typeface GetTypeface(int16_t number);

} // namespace platform
