/*
 * Draws theme controls into small offscreen worlds and compares the pixels, checks the geometry of
 * scroll bars by numbers, and ends with a dialog full of controls on the test screen, kept as a
 * picture. The pixel tests share Render, which gives a drawing function a fresh port and returns
 * the colours, so two results differ only by what was drawn. The arrays of states, values and
 * kinds drive both the comparisons and the rows of the picture.
 */
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Text.h"
#include "platform/theme/ThemeControls.h"
#include "platform/theme/ThemeScrollBar.h"
#include "tests/support/platform/ScreenTest.h"

#include <set>

using namespace platform;

namespace {

using ThemeTest = test::ScreenTest;
using Pixels = std::vector<uint32_t>;

constexpr ThemeDrawState kStates[] = {kThemeStateActive, kThemeStatePressed, kThemeStateInactive};
// The order matters: kinds that show no value are tried with the first entry only, and the picture
// uses the values as indexes from 0 to 2.
constexpr ThemeButtonValue kValues[] = {kThemeButtonOff, kThemeButtonOn, kThemeButtonMixed};
constexpr ThemeButtonKind kKinds[] = {kThemePushButton,       kThemePopupButton,     kThemeSmallBevelButton,
                                      kThemeCheckBox,         kThemeRadioButton,     kThemeSmallCheckBox,
                                      kThemeSmallRadioButton, kThemeListHeaderButton};

Pixels Render(const std::function<void()>& draw)
{
    const OwnedPort port(NewGWorld(MakeRect(0, 0, 90, 30)));
    const PortScope scope(port.get());
    draw();
    Pixels pixels;
    // The top byte is dropped, so only the colour is compared.
    for (uint32_t pixel : GetPortPixels(port.get()))
        pixels.push_back(pixel & 0xFFFFFF);
    return pixels;
}

bool ShowsValue(ThemeButtonKind kind)
{
    return kind == kThemeCheckBox || kind == kThemeRadioButton || kind == kThemeSmallCheckBox
           || kind == kThemeSmallRadioButton;
}

TEST_F(ThemeTest, EveryStateLooksDifferentAndCoversTheOneBefore)
{
    constexpr Rect kBounds = MakeRect(4, 4, 84, 26);
    for (ThemeButtonKind kind : kKinds) {
        std::set<Pixels> looks;
        for (ThemeDrawState state : kStates) {
            // Four of the kinds show a value and get 3 states times 3 values, 9 looks that must
            // all differ; the others get 3.
            for (ThemeButtonValue value : std::span(kValues, ShowsValue(kind) ? 3 : 1)) {
                const Pixels look = Render([&] { DrawThemeButton(kBounds, kind, {state, value}); });
                EXPECT_TRUE(looks.insert(look).second) << kind << " " << state << " " << value;
                // Drawn over a pressed control that is on, each look must come out as on an
                // untouched port, so nothing of the old one may show through.
                EXPECT_TRUE(look == Render([&] {
                                DrawThemeButton(kBounds, kind, {kThemeStatePressed, kThemeButtonOn});
                                DrawThemeButton(kBounds, kind, {state, value});
                            }))
                    << kind << " " << state << " " << value;
            }
        }
    }
}

TEST_F(ThemeTest, TextSpellsModifiersIsShortenedAndLeavesThePortAlone)
{
    const auto label = [](std::string_view text) {
        return Render([&] { DrawThemeLabel(text, kThemeMenuItemFont, MakeColor(0x800000), MakeRect(0, 0, 90, 30)); });
    };
    // The symbols put Shift first, but the spelled text starts with Ctrl, which stands for
    // Command.
    EXPECT_TRUE(label("\u21E7\u2318") == label("Ctrl+Shift+"));
    EXPECT_FALSE(label("\u2713") == label(""));

    const std::string cut = TruncateThemeText("A rather long title", kThemeSystemFont, 60);
    EXPECT_TRUE(cut.starts_with("A rat") && cut.ends_with("\u2026")) << cut;
    EXPECT_LE(GetThemeTextDimensions(cut, kThemeSystemFont).width, 60);

    Render([] {
        const TextStyle style = GetTextStyle();
        const Region clip = GetClip();
        DrawThemeTitledButton(MakeRect(0, 0, 60, 20), kThemePushButton, {kThemeStateInactive}, "OK");
        EXPECT_EQ(GetTextStyle(), style);
        EXPECT_EQ(GetForeColor(), kBlackColor);
        EXPECT_EQ(GetClip(), clip);
    });
}

TEST_F(ThemeTest, ScrollBarsAreHitWhereTheyAreDrawn)
{
    constexpr Rect kBar = MakeRect(0, 0, 15, 200);
    ThemeTrackDrawInfo track{GetThemeScrollBarTrackRect(kBar, false), 0, 300, 150, 100};
    // The numbers fit a track from 14 to 186, one pixel into each arrow. The thumb is 172 * 100 /
    // (300 + 100) = 43 long, which leaves 129 to travel; at 150 of 300 it has gone 64 of them,
    // from 14 to 78.
    EXPECT_EQ(GetThemeTrackThumbRect(track), MakeRect(0, 78, 15, 121));
    const std::pair<int32_t, ControlPart> cases[] = {
        {14, kControlUpButtonPart},    {15, kControlPageUpPart},     {77, kControlPageUpPart},
        {78, kControlIndicatorPart},   {120, kControlIndicatorPart}, {121, kControlPageDownPart},
        {185, kControlDownButtonPart}, {200, kControlNoPart},
    };
    for (const auto& [y, expected] : cases) {
        // The arrows are asked first, because y = 14 and y = 185 lie in the track's rectangle too.
        const ControlPart arrow = HitTestThemeScrollBarArrows(kBar, false, MakePoint(7, y));
        EXPECT_EQ(arrow != kControlNoPart ? arrow : HitTestThemeTrack(track, MakePoint(7, y)), expected) << y;
    }
    // Moving by 43 of the 129 pixels adds a third of the range: 150 + 100.
    EXPECT_EQ(GetThemeTrackValueAfterDrag(track, 43), 250);

    track.maximum = track.value = track.viewSize = INT32_MAX;
    // Range and view together do not fit in a signed 32-bit integer. The view is half of their
    // sum, so the thumb takes 86 of the 172 pixels and ends at 186.
    EXPECT_EQ(GetThemeTrackThumbRect(track), MakeRect(0, 100, 15, 186));
    track.maximum = 0;
    EXPECT_EQ(HitTestThemeTrack(track, MakePoint(7, 100)), kControlNoPart);
}

void DrawButtons()
{
    int32_t top = 52;
    for (ThemeButtonKind kind : kKinds) {
        int32_t left = 16;
        for (ThemeButtonValue value : kValues) {
            const ThemeAdornment adornments[] = {kThemeAdornmentNone, kThemeAdornmentDefault, kThemeAdornmentFocus};
            for (ThemeDrawState state : kStates) {
                // Kinds that show no value use its columns for adornments instead: none for off,
                // default for on, focus for mixed.
                const ThemeButtonDrawInfo info{state, value,
                                               ShowsValue(kind) ? kThemeAdornmentNone : adornments[value]};
                DrawThemeTitledButton(MakeRect(left, top, left + 74, top + 24), kind, info, "Apply");
                left += 80;
            }
        }
        top += 30;
    }
}

void DrawFields()
{
    DrawThemeGroupBox(MakeRect(16, 300, 330, 410), "Fields and lists", kThemeStateActive);
    for (int32_t row = 0; row < 3; ++row) {
        const Rect field = MakeRect(30, 324 + row * 28, 150, 342 + row * 28);
        DrawThemeBackground(field, kThemeBrushWhite);
        DrawThemeEditTextFrame(field, row == 2 ? kThemeStateInactive : kThemeStateActive, row == 1);
        const Rect line = MakeRect(170, 324 + row * 20, 300, 344 + row * 20);
        // The row is drawn while the arguments are worked out and returns the colour for its text,
        // so the label lands on top of it.
        DrawThemeLabel(" Quarter", kThemeSystemFont, DrawThemeListRow(line, row > 0, row == 1, kThemeStateActive),
                       line);

        const Rect bar = MakeRect(350, 310 + row * 22, 550, 325 + row * 22);
        const auto enabled = row == 2 ? kThemeTrackInactive : kThemeTrackActive;
        // In the same way the arrows are drawn first and return the rectangle left for the track.
        DrawThemeTrack(
            {DrawThemeScrollBarArrows(bar, enabled, row == 1 ? kThemeUpArrowPressed : kThemeNothingPressed, true), 0,
             100, 30, 40, true, enabled, row == 1 ? kThemeThumbPressed : kThemeNothingPressed});
    }
    DrawThemeEditTextFrame(MakeRect(170, 324, 300, 384), kThemeStateActive);
    for (int32_t icon = 0; icon < 4; ++icon)
        DrawThemeAlertIcon(MakeRect(570 + icon * 42, 310, 602 + icon * 42, 342), static_cast<ThemeAlertIcon>(icon));
}

TEST_F(ThemeTest, ADialogOfEveryControlShowsOverTheMainWindow)
{
    SetScreenSize(900, 600);
    test::OpenWindow(WindowClass::kDocument, kWindowFillsScreen, {}, 0xFFFFFF);
    SetWindowTitle(test::OpenWindow(WindowClass::kFloating, kWindowCloseBox, MakeRect(40, 545, 240, 575), 0xF5F6F8),
                   "Style");
    WindowRef dialog =
        test::OpenWindow(WindowClass::kMovableModal, kWindowCloseBox | kWindowFullZoom | kWindowResizable,
                         MakeRect(70, 60, 820, 490), 0);
    SetWindowTitle(dialog, "Every control");
    const PortScope scope(GetWindowPort(dialog));
    DrawThemeBackground(GetWindowPortBounds(dialog));
    DrawThemeTabBar(MakeRect(16, 10, 734, 38));
    for (int32_t tab = 0; tab < 4; ++tab)
        DrawThemeTab(MakeRect(16 + tab * 70, 10, 86 + tab * 70, 38), "Font", tab == 0, kStates[std::max(tab - 1, 0)]);
    DrawButtons();
    DrawFields();
    DrawGrowIcon(dialog);
    test::KeepPictureOfScreen("theme");

    // On the screen the dialog runs from (70, 60) to (820, 490). The first point is in its left
    // margin, clear of the controls, which start 16 in; the second is 5 below it, over the white
    // window; the last is its bottom left pixel.
    EXPECT_EQ(GetScreenPixel(MakePoint(75, 300)), PackColor(GetThemeBrushAsColor(kThemeBrushDialogBackground)));
    EXPECT_LT(GetScreenPixel(MakePoint(400, 495)), 0xFFFFFFu) << "the shadow";
    EXPECT_NE(GetScreenPixel(MakePoint(70, 489)), GetScreenPixel(MakePoint(75, 300))) << "the rounded corner";
}

} // namespace
