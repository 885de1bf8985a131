/*
 * Keeps one colour in step across a palette, three channel numbers and a code. Whatever the user
 * changes ends in Show, which rewrites all the form's variables from a single packed value. Used
 * handles the typed entries and Heard the clicks on the palette, while Ask sets the variables up
 * before the form runs and returns the last colour shown if it is accepted.
 */
#include "workbench/faces/ColorFace.h"

#include "platform/graphics/Drawing.h"
#include "platform/graphics/Pictures.h"
#include "workbench/forms/widgets/Widget.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace workbench {

using namespace platform;

namespace {

constexpr int32_t kHues = 12;
constexpr int32_t kShades = 9; ///< The first row is greys.
constexpr int32_t kSwatchSide = 22;
constexpr int32_t kPaletteMargin = 2;
constexpr int32_t kMostOfChannel = 255;
constexpr size_t kCodeDigits = 6;
// 12 * 22 + 4 by 9 * 22 + 4, that is 268 by 202.
constexpr Rect kPalette =
    MakeRect(0, 0, kHues* kSwatchSide + 2 * kPaletteMargin, kShades* kSwatchSide + 2 * kPaletteMargin);
constexpr Rect kSample = MakeRect(0, 0, 400, 200); ///< Larger than its box, which shows the middle.

// Each channel must lie within 0 to 255, or its bits spill into its neighbours. Halves round up:
// 255, 127.5, 0 gives 0xFF8000.
uint32_t Pack(double red, double green, double blue)
{
    return uint32_t(std::lround(red) << 16 | std::lround(green) << 8 | std::lround(blue));
}

/// Hues run across, and each goes from light to dark, with the pure colour in between.
uint32_t SwatchColor(int32_t column, int32_t row)
{
    // The first entry is only a placeholder, as row 0 returns before it is read.
    constexpr double kLightness[kShades] = {0, 0.92, 0.83, 0.73, 0.62, 0.5, 0.39, 0.28, 0.17};
    if (row == 0) {
        // Column 0 is white and column 11 black.
        const double grey = kMostOfChannel * (1 - double(column) / (kHues - 1));
        return Pack(grey, grey, grey);
    }
    const double lightness = kLightness[row];
    // The usual conversion from hue and lightness at full saturation, with a twelfth of the circle
    // to a column. In row 5, column 1, red is at position 1 and swings to -1, giving 255; green at
    // 9 has swing 0, giving 127.5; blue at 5 swings to 1, giving 0.
    const auto channel = [&](int32_t offset) {
        const int32_t position = (column + offset) % kHues;
        const double swing = std::clamp(std::min(position - 3, 9 - position), -1, 1);
        return kMostOfChannel * (lightness - std::min(lightness, 1 - lightness) * swing);
    };
    return Pack(channel(0), channel(2 * kHues / 3), channel(kHues / 3));
}

Rect SwatchBounds(int32_t column, int32_t row)
{
    const int32_t left = kPaletteMargin + column * kSwatchSide;
    const int32_t top = kPaletteMargin + row * kSwatchSide;
    return MakeRect(left, top, left + kSwatchSide, top + kSwatchSide);
}

Picture Record(const Rect& frame, const std::function<void()>& draw)
{
    // Declared before the scope, so that the scope ends first and the port is no longer current
    // when it is disposed of.
    const OwnedPort port(CreateNewPort());
    const PortScope scope(port.get());
    OpenPicture(frame);
    draw();
    const PictureBytes bytes = ClosePicture();
    return {std::string(bytes.begin(), bytes.end())};
}

void DrawPalette(uint32_t chosen)
{
    for (int32_t row = 0; row < kShades; ++row) {
        for (int32_t column = 0; column < kHues; ++column) {
            const uint32_t color = SwatchColor(column, row);
            Rect swatch = SwatchBounds(column, row);
            // Matched by value, so a colour that isn't in the palette marks no swatch. The mark
            // takes two pixels on each side from the swatch's colour.
            if (color == chosen) {
                FillRect(swatch, kBlackColor);
                InsetRect(swatch, 2, 2);
            }
            FillRect(swatch, kWhiteColor);
            InsetRect(swatch, 1, 1);
            FillRect(swatch, MakeColor(color));
        }
    }
}

std::optional<uint32_t> ParseCode(std::string_view code)
{
    code.remove_prefix(code.starts_with('#'));
    uint32_t color = 0;
    const char* end = std::from_chars(code.data(), code.data() + code.size(), color, 16).ptr;
    // All six digits must have been read: "#FF8000" passes, while "FF80" and "12G456" are refused.
    return code.size() == kCodeDigits && end == code.data() + code.size() ? std::optional(color) : std::nullopt;
}

} // namespace

std::optional<RGBColor> ColorFace::Ask(std::string_view prompt, RGBColor current)
{
    fFormer = PackColor(current);
    // Fills the variables before Run opens the form with them. It needs fFormer already set, for
    // the sample.
    Show(fFormer);
    // The prompt becomes the window's title, which has no colon to lead on to anything.
    if (prompt.ends_with(':'))
        prompt.remove_suffix(1);
    return Run("ChooseColor", prompt) ? std::optional(MakeColor(fColor)) : std::nullopt;
}

void ColorFace::Show(uint32_t color)
{
    // Set first, because the sample's drawing reads the member.
    fColor = color;
    SetNumber("red", color >> 16 & kMostOfChannel, 0, kMostOfChannel);
    SetNumber("green", color >> 8 & kMostOfChannel, 0, kMostOfChannel);
    SetNumber("blue", color & kMostOfChannel, 0, kMostOfChannel);
    char code[16];
    std::snprintf(code, sizeof code, "#%06X", color);
    fVariables["code"].Set(std::string(code));
    fVariables["palette"].Set(Record(kPalette, [color] { DrawPalette(color); }));
    fVariables["sample"].Set(Record(kSample, [this] {
        FillRect(kSample, MakeColor(fColor));
        // Covers the left half, which leaves the former colour beside the new one.
        FillRect(MakeRect(0, 0, kSample.right / 2, kSample.bottom), MakeColor(fFormer));
    }));
}

void ColorFace::Used(const std::string& name)
{
    if (name == "code")
        Show(ParseCode(fVariables["code"].Text()).value_or(fColor));
    else if (name == "red" || name == "green" || name == "blue")
        Show(Pack(fVariables["red"].Real(), fVariables["green"].Real(), fVariables["blue"].Real()));
}

void ColorFace::Heard(wire::FormEventCode code, const std::string& name, const EventRecord& event)
{
    if (name != "palette" || (code != wire::kFormClick && code != wire::kFormDoubleClick))
        return;
    const Point where = GlobalToLocal(event.where);
    const Rect& box = fForm->Find(name)->GetBounds();
    // Takes the picture as centred in its box. In a box 300 wide the inset is 16, so a click 62
    // from the left gives 62 - 16 - 2 = 44, which is column 2.
    const int32_t x = where.h - box.left - (box.Width() - kPalette.Width()) / 2 - kPaletteMargin;
    const int32_t y = where.v - box.top - (box.Height() - kPalette.Height()) / 2 - kPaletteMargin;
    // Clicks in the margin or beyond the palette go to the nearest swatch.
    Show(SwatchColor(std::clamp(x / kSwatchSide, 0, kHues - 1), std::clamp(y / kSwatchSide, 0, kShades - 1)));
    // Only sets a flag, which Run reads after the current cycle, when the colour is already
    // stored.
    if (code == wire::kFormDoubleClick)
        Accept();
}

} // namespace workbench
