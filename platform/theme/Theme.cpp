/*
 * Looks up the colours, fonts and metrics of the theme, and measures, shortens and draws its text
 * on the current port. Measuring, shortening and drawing each set the font in a scope that puts
 * the port's state back, spell the UTF-8 text as UTF-16, and then either handle it as a lone sign
 * or pass it to the UTF-16 function of the same name. They must share the spelling and the sign
 * test, or a measured size would not fit what is drawn. Labels are built from the shortening and
 * the drawing.
 */
#include "platform/theme/Theme.h"

#include "platform/graphics/Drawing.h"
#include "platform/graphics/Text.h"
#include "platform/intl/Encodings.h"
#include "platform/theme/ThemeParts.h"

namespace platform {

using namespace theme;

namespace {

constexpr std::u16string_view kCheckSign = u"\u2713";
constexpr std::u16string_view kUpSign = u"\u25B2";
constexpr std::u16string_view kDownSign = u"\u25BC";
// Serves for measuring and for drawing, so a sign takes the same width in every font.
constexpr int16_t kSignWidth = 10;

struct ModifierName {
    char16_t sign;
    std::u16string_view name;
};

constexpr ModifierName kModifierNames[] = {{u'\u2318', u"Ctrl+"}, {u'\u2325', u"Alt+"}, {u'\u21E7', u"Shift+"}};

TextStyle StyleOf(ThemeFontID font)
{
    switch (font) {
    case kThemeSmallSystemFont:
    case kThemeApplicationFont: return {GetSysFont(), 12, kFacePlain};
    case kThemeSmallEmphasizedFont: return {GetSysFont(), 12, kFaceBold};
    case kThemeEmphasizedFont:
    case kThemeWindowTitleFont: return {GetSysFont(), 13, kFaceBold};
    case kThemeLabelFont: return {GetSysFont(), 11, kFacePlain};
    case kThemeMenuTitleFont: return {GetSysFont(), 14, kFacePlain};
    default: return {GetSysFont(), 13, kFacePlain};
    }
}

/// The text as the port draws it: the modifiers by name and in the usual order, and returns for line ends.
std::u16string Spell(std::string_view text)
{
    // The signs are taken out wherever they stand and their names put in front, in the order of
    // kModifierNames: U+21E7 U+2318 S becomes "Ctrl+Shift+S". A repeated sign gives its name once.
    std::u16string rest = UTF8ToUTF16(text);
    std::ranges::replace(rest, u'\n', u'\r');
    std::u16string modifiers;
    for (const auto& [sign, name] : kModifierNames) {
        if (std::erase(rest, sign) > 0)
            modifiers += name;
    }
    return modifiers + rest;
}

bool IsSign(std::u16string_view text)
{
    return text == kCheckSign || text == kUpSign || text == kDownSign;
}

void DrawSign(std::u16string_view sign, const Rect& box, ThemeJustification justification)
{
    // In a box 30 wide the slack is 20, so a centred sign starts 10 in and has its middle at 15.
    // Vertically it follows the first text line of the current font, not the box, so the font must
    // be set before.
    const int32_t slack = box.Width() - kSignWidth;
    const int32_t indent = justification == kThemeFlushLeft ? 0 : justification == kThemeCentered ? slack / 2 : slack;
    const FloatPoint center{box.left + indent + kSignWidth / 2.0, box.top + GetFontInfo().LineHeight() / 2.0};
    if (sign == kCheckSign)
        DrawCheckMark(center, 3.8, GetForeColor());
    else
        DrawChevron(center, sign == kUpSign ? Direction::kUp : Direction::kDown, 4, GetForeColor());
}

/// Sets a theme font on the current port until the end of the scope.
class FontScope {
public:
    explicit FontScope(ThemeFontID font)
    {
        // As a member, fSaved is constructed before this body runs, so it holds the port's state
        // from before the font changes.
        UseThemeFont(font);
        TextMode(kSrcOr);
    }

private:
    PortStateScope fSaved;
};

} // namespace

RGBColor GetThemeBrushAsColor(ThemeBrush brush)
{
    switch (brush) {
    case kThemeBrushAlternatePrimaryHighlight: return kAccent;
    case kThemeBrushSecondaryHighlight: return kQuietSelection;
    case kThemeBrushPrimaryHighlight: return kDefaultHiliteColor;
    case kThemeBrushWhite: return kWhiteColor;
    case kThemeBrushBlack: return kBlackColor;
    case kThemeBrushSeparator: return kHairline;
    case kThemeBrushTipBackground: return MakeColor(0xFFFDF2);
    default: return kBackground;
    }
}

RGBColor GetThemeTextColor(ThemeTextColor color)
{
    switch (color) {
    case kThemeTextColorDialogInactive:
    case kThemeTextColorMenuTitleDisabled:
    case kThemeTextColorMenuItemDisabled: return kDisabledText;
    case kThemeTextColorSecondary: return kSecondaryText;
    case kThemeTextColorMenuTitleSelected: return kAccentPressed;
    case kThemeTextColorOnAccent:
    case kThemeTextColorMenuItemSelected: return kWhiteColor;
    default: return kText;
    }
}

std::array<RGBColor, 8> GetThemeAccentColors()
{
    // Only the shades at indexes 1, 4 and 5 come from named colours. The others are literals and
    // do not follow a change of the accent.
    return {MakeColor(0xEEF4FD), kAccentTint,         MakeColor(0x9DBEF4), MakeColor(0x5E92E9), kAccent,
            kAccentPressed,      MakeColor(0x143772), MakeColor(0x0A1C3A)};
}

ThemeFont GetThemeFont(ThemeFontID font)
{
    const TextStyle style = StyleOf(font);
    return {std::string(GetFontName(style.font)), style.size, style.face};
}

int32_t GetThemeMetric(ThemeMetric metric)
{
    switch (metric) {
    case kThemeMetricScrollBarWidth: return 15;
    case kThemeMetricCheckBoxWidth: return 22;
    case kThemeMetricPushButtonHeight: return 26;
    case kThemeMetricListHeaderHeight:
    case kThemeMetricListRowHeight: return 20;
    case kThemeMetricTabHeight: return 28;
    case kThemeMetricPopupButtonHeight: return 22;
    }
    // Reached only by a value that is not one of the enumerators, as the switch covers them all.
    return 0;
}

void UseThemeFont(ThemeFontID font)
{
    SetTextStyle(StyleOf(font));
}

ThemeTextSize GetThemeTextDimensions(std::string_view text, ThemeFontID font, std::optional<int32_t> wrapWidth)
{
    const FontScope scope(font);
    const std::u16string spelled = Spell(text);
    // 0 stands for no wrapping, so a wrap width of 0 measures one line as well.
    const TextDimensions size = GetThemeTextDimensions(spelled, wrapWidth.value_or(0));
    return {IsSign(spelled) ? kSignWidth : ClampCoordinate(size.width), ClampCoordinate(size.height),
            ClampCoordinate(size.baseline)};
}

void DrawThemeTextBox(std::string_view text, ThemeFontID font, bool wrap, const Rect& box,
                      ThemeJustification justification)
{
    const FontScope scope(font);
    const std::u16string spelled = Spell(text);
    if (IsSign(spelled))
        DrawSign(spelled, box, justification);
    else
        DrawThemeTextBox(spelled, box, justification, wrap);
}

void DrawThemeLabel(std::string_view text, ThemeFontID font, const RGBColor& color, const Rect& box,
                    ThemeJustification justification)
{
    const FontScope scope(font);
    RGBForeColor(color);
    // Read after the scope has set the font, since the centring depends on its metrics. With a box
    // 20 high, an ascent of 10 and a descent of 3, the line starts 3 below the top.
    const FontInfo info = GetFontInfo();
    Rect line = box;
    line.top = ClampCoordinate(box.top + (box.Height() - info.ascent - info.descent) / 2);
    DrawThemeTextBox(TruncateThemeText(text, font, box.Width()), font, false, line, justification);
}

std::string TruncateThemeText(std::string_view text, ThemeFontID font, int32_t width)
{
    const FontScope scope(font);
    const std::u16string spelled = Spell(text);
    // The result is the spelled text even when nothing is cut, and spelling it again when it is
    // drawn changes nothing. A sign is returned whole, however small the width.
    return UTF16ToUTF8(IsSign(spelled) ? spelled : TruncateThemeText(spelled, width));
}

} // namespace platform
