/*
 * Draws controls with the platform's theme and leaves the rest to a fallback look. Paint builds a
 * LookPart and tries PaintPart; when that answers false, the same arguments go to fFallback, which
 * builds a part of its own. The helpers translate a part's status into theme states and open a
 * VMacThemeDrawContext, which gives them the port and the box in port coordinates while it lives.
 * Colours, fonts and behaviours follow the same pattern of theme first, though a font outside the
 * table is refused, not passed on.
 */
#include "ui/looks/VMacThemeLookHandler.h"

#include "platform/theme/ThemeControls.h"
#include "platform/theme/ThemeScrollBar.h"
#include "ui/looks/LookColors.h"
#include "ui/looks/VMacThemeDrawContext.h"
#include "ui/scrolling/VScrollBar.h"

using namespace platform;

namespace {

// Disabled wins over pressed, so a disabled control doesn't react to the mouse on screen.
ThemeDrawState StateOf(bool disabled, bool pressed)
{
    return disabled ? kThemeStateInactive : pressed ? kThemeStatePressed : kThemeStateActive;
}

ThemeDrawState StateOf(const LookPart& part)
{
    return StateOf(part.IsDisabled(), part.IsPressed());
}

/// Answers the place of the label, on the port.
Rect DrawButton(const LookPart& part, ThemeButtonKind kind, const ThemeButtonDrawInfo& info)
{
    // The temporary context lives until the end of this full expression, so the port scope covers
    // the theme call. A reference to its rectangle must not be kept beyond that.
    return DrawThemeButton(VMacThemeDrawContext(part).GetRect(), kind, info);
}

void PaintBackground(const LookPart& part)
{
    DrawThemeBackground(VMacThemeDrawContext(part).GetRect());
}

void PaintEditField(const LookPart& part)
{
    part.Fill(StdColor::kWhite, part.box);
    // The theme's frame takes its box from a context, so a copy of the part carries the smaller
    // box there while the original keeps the full one. The white fill comes first, or it would
    // cover the frame.
    LookPart inside = part;
    inside.box = part.box.Inset(2);
    DrawThemeEditTextFrame(VMacThemeDrawContext(inside).GetRect(), StateOf(part.IsDisabled(), false));
    // A low field gives its title a narrower margin: a height of 17 leaves 17 - 4 = 13 rows, a
    // height of 18 leaves 18 - 6 = 12.
    part.FieldTitle(part.box.Inset(part.box.h < 18 ? 2 : 3));
}

void PaintButton(const LookPart& part)
{
    // Header cells stand side by side, without gaps at their corners.
    const ThemeAdornment shape = part.method == PaintMethod::kGridHeader ? kThemeAdornmentTiled : kThemeAdornmentNone;
    // Other buttons get the theme's background first, for the places that the bevel leaves open.
    if (shape != kThemeAdornmentTiled)
        PaintBackground(part);
    // A flat button has no bevel, just its title on the background; a flat grid header gets the
    // title alone. Sunken, not merely pressed, decides the pressed state.
    if (!part.IsFlat())
        DrawButton(part, kThemeSmallBevelButton, {StateOf(part.IsDisabled(), part.IsSunken()), kThemeButtonOff, shape});
    part.ButtonTitle(part.box);
}

void PaintMenuItem(const LookPart& part)
{
    // Stays alive for the whole function, since the background and the label both need the port.
    const VMacThemeDrawContext context(part);
    const bool isTitle = part.method == PaintMethod::kMenuTitle;
    ThemeMenuState state = kThemeMenuActive;
    ThemeTextColor color = isTitle ? kThemeTextColorMenuTitleActive : kThemeTextColorMenuItemActive;
    // State and text colour are chosen together, so the label stays readable on the background
    // that the theme draws for that state.
    if (part.IsPressed()) {
        state = kThemeMenuSelected;
        color = isTitle ? kThemeTextColorMenuTitleSelected : kThemeTextColorMenuItemSelected;
    } else if (part.IsDisabled()) {
        state = kThemeMenuDisabled;
        color = isTitle ? kThemeTextColorMenuTitleDisabled : kThemeTextColorMenuItemDisabled;
    }

    if (isTitle)
        DrawThemeMenuTitle(context.GetRect(), state);
    else
        DrawThemeMenuItem(context.GetRect(), state);
    if (part.title) {
        DrawThemeLabel(part.title->ToUTF8(),
                       part.method == PaintMethod::kMenuItem ? kThemeMenuItemFont : kThemeSmallSystemFont,
                       GetThemeTextColor(color), context.GetRect(), isTitle ? kThemeCentered : kThemeFlushLeft);
    }
}

// The theme has two sizes of mark, and a box up to 16 high gets the small one. On is tested before
// mixed.
void xDrawCheckOrRadio(const LookPart& part)
{
    constexpr int32_t kTallestSmallMark = 16;
    const bool small = part.box.h <= kTallestSmallMark;
    const ThemeButtonKind kind = part.method == PaintMethod::kCheckBox
                                     ? (small ? kThemeSmallCheckBox : kThemeCheckBox)
                                     : (small ? kThemeSmallRadioButton : kThemeRadioButton);
    const ThemeButtonValue value = part.IsMarkOn()      ? kThemeButtonOn
                                   : part.IsMarkMixed() ? kThemeButtonMixed
                                                        : kThemeButtonOff;
    const Rect label = DrawButton(part, kind, {StateOf(part.IsMarkDisabled(), part.IsMarkPressed()), value});
    // The theme decides where the label starts. Subtracting the left edge of the box turns that
    // port position into an indent: a label at 60 for a box at 40 gives 20.
    part.MarkTitle(label.left - VMacThemeDrawContext(part).GetRect().left);
}

// Having nothing to scroll matters just for the normal and disabled states. An inactive bar stays
// inactive, and the remaining states, pressed among them, count as active.
ThemeTrackEnableState EnableStateOf(PaintStatus status, bool nothingToScroll)
{
    switch (status) {
    case PaintStatus::kNormal: return nothingToScroll ? kThemeTrackNothingToScroll : kThemeTrackActive;
    case PaintStatus::kDisabled: return nothingToScroll ? kThemeTrackNothingToScroll : kThemeTrackInactive;
    case PaintStatus::kInactive: return kThemeTrackInactive;
    default: return kThemeTrackActive;
    }
}

ThemeTrackPressState PressStateOf(ScrollPart pressed)
{
    switch (pressed) {
    case ScrollPart::kUpArrow: return kThemeUpArrowPressed;
    case ScrollPart::kDownArrow: return kThemeDownArrowPressed;
    case ScrollPart::kThumb: return kThemeThumbPressed;
    // Parts other than the arrows and the thumb show no pressed look.
    default: return kThemeNothingPressed;
    }
}

void xPaintScrollBar(const LookPart& part)
{
    // The data must point to a ScrollBarPaintData, as the cast can't check it. Null is allowed and
    // gives default values.
    const auto bar = part.data ? *static_cast<const ScrollBarPaintData*>(part.data) : ScrollBarPaintData{};
    ThemeTrackDrawInfo track;
    track.maximum = bar.fMaximum;
    track.value = bar.fValue;
    // A view size of 0 tells the theme not to size the thumb by the visible share. The look
    // answers this, which here means the fallback, as the theme look has no case for it.
    track.viewSize = part.look.GetStdBehaviour(StdBehaviour::kProportionalThumb) ? bar.fViewSize : 0;
    track.horizontal = part.box.w >= part.box.h;
    // A value other than 0 keeps the bar scrollable even when the maximum is 0, so that the user
    // can get back.
    track.enableState = EnableStateOf(part.status, bar.fMaximum == 0 && bar.fValue == 0);
    track.pressState = PressStateOf(part.IsPressed() ? bar.fPressedPart : ScrollPart::kNone);

    const VMacThemeDrawContext context(part);
    // The arrows go first because drawing them answers the space left for the track. Both calls
    // need the context above.
    track.bounds =
        DrawThemeScrollBarArrows(context.GetRect(), track.enableState, track.pressState, part.box.w > part.box.h);
    DrawThemeTrack(track);
}

void DrawListHeaderItem(const LookPart& part)
{
    const int32_t flags = part.GetHeaderFlags();
    // The arrow adornment stands for ascending order; a descending column is marked as sorted by
    // the button value below, without it. With both neighbour flags set, the left one wins. For
    // ascending with a selected left neighbour the cell gets both adornments and the value on.
    ThemeAdornment adornment = flags & kSortedAscending ? kThemeAdornmentSortUp : kThemeAdornmentNone;
    if (flags & kLeftNeighborSelected)
        adornment |= kThemeAdornmentLeftNeighborSelected;
    else if (flags & kRightNeighborSelected)
        adornment |= kThemeAdornmentRightNeighborSelected;
    const bool sorted = flags & (kSortedAscending | kSortedDescending);
    DrawButton(part, kThemeListHeaderButton, {StateOf(part), sorted ? kThemeButtonOn : kThemeButtonOff, adornment});
}

/// A flat grip, on the background of the scroll bar that it starts.
void PaintSplitBox(const LookPart& part)
{
    PaintBackground(part);
    part.Fill(StdColor::kGray40, part.box.Inset(1));
}

} // namespace

bool VMacThemeLookHandler::Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y,
                                 int32_t width, int32_t height, const VString* title, void* data)
{
    const LookPart part{*this, *painter, method, status, {x, y, width, height}, title, data};
    part.ResetBrushes();
    // The fallback paints only after a false answer, so PaintPart must not have drawn anything by
    // then.
    return PaintPart(part) || fFallback.Paint(painter, method, status, x, y, width, height, title, data);
}

bool VMacThemeLookHandler::PaintPart(const LookPart& part)
{
    using enum PaintMethod;
    switch (part.method) {
    case kPanel: PaintBackground(part); break;
    case kEditField: PaintEditField(part); break;
    case kMenuItem:
    case kSmallMenuItem:
    case kMenuTitle: PaintMenuItem(part); break;
    case kPushButton:
    case kToolButton:
    case kGridHeader: PaintButton(part); break;
    case kRadioButton:
    case kCheckBox: xDrawCheckOrRadio(part); break;
    case kGroove: DrawThemeSeparator(VMacThemeDrawContext(part).GetRect(), kThemeStateActive); break;
    case kDropDownArrow:
        DrawButton(part, kThemeSmallBevelButton, {StateOf(part)});
        part.DropDownArrow(fIcons.MakeScrollIcon(part));
        break;
    case kPopUpBox: DrawButton(part, kThemePopupButton, {StateOf(part)}); break;
    case kVerticalSplitBar:
    case kHorizontalSplitBar: PaintSplitBox(part); break;
    case kScrollBar: xPaintScrollBar(part); break;
    case kMenuBar: DrawThemeMenuBarBackground(VMacThemeDrawContext(part).GetRect()); break;
    case kFirstListHeader:
    case kListHeader:
    case kLastListHeader: DrawListHeaderItem(part); break;
    // Separate tracks, thumbs, scroll arrows, borders and combos end up here, among others.
    default: return false;
    }
    return true;
}

RGBLong VMacThemeLookHandler::GetStdColor(StdColor color)
{
    switch (color) {
    case StdColor::kInactiveSelection: return ToRGBLong(GetThemeBrushAsColor(kThemeBrushSecondaryHighlight));
    // White belongs with the selection colour below; change them together.
    case StdColor::kTextOnSelection: return ToRGBLong(GetThemeBrushAsColor(kThemeBrushWhite));
    case StdColor::kSelection: return ToRGBLong(GetThemeBrushAsColor(kThemeBrushAlternatePrimaryHighlight));
    case StdColor::kDialogText: return ToRGBLong(GetThemeTextColor(kThemeTextColorDialogActive));
    case StdColor::kInactiveDialogText: return ToRGBLong(GetThemeTextColor(kThemeTextColorDialogInactive));
    default: return fFallback.GetStdColor(color);
    }
}

bool VMacThemeLookHandler::GetStdFont(Port*, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic)
{
    // By StdFont.
    constexpr ThemeFontID kFonts[] = {kThemeMenuTitleFont,   kThemeMenuTitleFont, kThemePushButtonFont,
                                      kThemePushButtonFont,  kThemeLabelFont,     kThemeSmallSystemFont,
                                      kThemeApplicationFont, kThemeSystemFont};
    const auto index = static_cast<size_t>(font);
    // The cast turns a negative value into a huge index, so this one test guards both ends of the
    // table. The caller's variables stay untouched.
    if (index >= std::size(kFonts))
        return false;
    const ThemeFont theme = GetThemeFont(kFonts[index]);
    const bool small = font == StdFont::kSmallMenu || font == StdFont::kSmallButton;
    name.FromUTF8(theme.name);
    // The small fonts share a theme font with their larger partners and differ by size: a theme
    // size of 12 becomes 10.
    size = static_cast<int16_t>(theme.size - (small ? 2 : 0));
    bold = theme.style & FaceBlock::kBold;
    italic = theme.style & FaceBlock::kItalic;
    return true;
}

int32_t VMacThemeLookHandler::GetStdBehaviour(StdBehaviour behaviour)
{
    switch (behaviour) {
    // Goes with the kScrollBar case in PaintPart, which draws arrows, track and thumb in one call.
    case StdBehaviour::kPaintsWholeScrollBars: return 1;
    case StdBehaviour::kPopUpButtonHeight: return GetThemeMetric(kThemeMetricPopupButtonHeight);
    case StdBehaviour::kListHeaderHeight: return GetThemeMetric(kThemeMetricListHeaderHeight);
    default: return fFallback.GetStdBehaviour(behaviour);
    }
}
