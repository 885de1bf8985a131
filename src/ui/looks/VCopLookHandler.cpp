#include "ui/looks/VCopLookHandler.h"

#include "platform/graphics/Drawing.h"
#include "platform/theme/ThemeScrollBar.h"
#include "ui/looks/LookColors.h"

namespace {

using enum StdColor;

constexpr int32_t kPopUpArrowPart = 22;

/// From kShade1 on. The tenth is not defined, and so paints white.
constexpr RGBLong kShades[] = {GrayLevel(238), GrayLevel(221), GrayLevel(204), GrayLevel(187),
                               GrayLevel(170), GrayLevel(153), GrayLevel(136), GrayLevel(119),
                               GrayLevel(102), kNoColor,       GrayLevel(68),  GrayLevel(34)};

/// The sides of a box, the last two just outside it.
struct Sides {
    int32_t x, y, right, bottom;

    explicit Sides(const LookBox& box)
        : x(box.x)
        , y(box.y)
        , right(box.Right())
        , bottom(box.Bottom())
    {
    }
};

/// The light colour has the two corners that the edges share.
void PaintLineBox(const LookPart& part, StdColor topLeft, StdColor bottomRight, const LookBox& box)
{
    part.TopLeft(topLeft, box);
    part.BottomRight(bottomRight, box.Moved(1).Grown(-1, -1));
}

/// A bevel one pixel inside the box, which leaves out the two shared corners.
void PaintInnerBevel(const LookPart& part, StdColor light, StdColor dark)
{
    const LookBox ring = part.box.Inset(1).Grown(-1, -1);
    part.TopLeft(light, ring);
    part.BottomRight(dark, ring.Moved(1));
}

void PaintSunkenField(const LookPart& part)
{
    const auto [x, y, right, bottom] = Sides(part.box);
    part.Fill(kShade2, part.box);
    if (!part.IsDisabled()) {
        part.Lines(kShade5, {{x, y, right - 2, y}, {x, y, x, bottom - 2}});
        part.Lines(kWhite, {{right - 1, y + 1, right - 1, bottom}, {x + 1, bottom - 1, right, bottom - 1}});
    }
    part.Frame(part.IsDisabled() ? kShade10 : kBlack, part.box.Inset(1));
    const LookBox text = part.box.Inset(part.box.h < 18 ? 2 : 3);
    part.Fill(part.IfPressed(kSelectionBack, kWhite), text);
    part.FieldTitle(text);
}

/// Answers the box for the title.
LookBox PaintButtonFrame(const LookPart& part)
{
    const bool raised = part.IsRaised();
    if (!raised && !part.IsSunken())
        return part.box;
    LookBox bevel = part.box;
    if (part.IsDisabled()) {
        PaintLineBox(part, kShade5, kShade6, bevel);
        return bevel.Grown(-1, -1);
    }
    if (part.method == PaintMethod::kPushButton) {
        PaintLineBox(part, raised ? kShade9 : kShade12, raised ? kBlack : kShade11, bevel);
        bevel = bevel.Inset(1);
    }
    PaintLineBox(part, raised ? kWhite : kShade10, raised ? kShade6 : kShade5, bevel);
    return bevel.Grown(-1, -1);
}

void PaintButton(const LookPart& part)
{
    if (part.status == PaintStatus::kOn || part.status == PaintStatus::kPressedMixed)
        part.Fill(kShade7, part.box);
    else if (part.IsRaised() || part.IsSunken() || part.IsFlat())
        part.Fill(kShade2, part.box);
    part.ButtonTitle(PaintButtonFrame(part));
}

void PaintGrip(const LookPart& part)
{
    constexpr int32_t kThickness = 6;
    constexpr Pattern kEvenDots{{0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0}};
    constexpr Pattern kOddDots{{0, 0x55, 0, 0x55, 0, 0x55, 0, 0x55}};
    LookBox strip = part.box;
    (strip.w > strip.h ? strip.h : strip.w) = kThickness;
    const bool odd = strip.y & 1;

    part.painter.SetEraseColor(part.look.GetStdColor(kShade4));
    part.painter.SetFillPattern(odd ? kOddDots : kEvenDots);
    part.Fill(kWhite, strip);
    part.painter.SetDrawingTransferMode(TransferMode::kOr);
    part.painter.SetFillPattern(odd ? kEvenDots : kOddDots);
    part.Fill(kShade10, strip);
    part.ResetBrushes();
}

bool IsAtRest(const LookPart& part)
{
    return part.IsDisabled() || part.status == PaintStatus::kInactive;
}

/// Draws a line that is given for an upright part, or its mirror image across the diagonal.
struct MirroredLines {
    const LookPart& part;
    bool mirrored;

    void operator()(StdColor color, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        part.Lines(color, {mirrored ? std::array{y1, x1, y2, x2} : std::array{x1, y1, x2, y2}});
    }

    LookBox Upright() const { return mirrored ? LookBox{part.box.y, part.box.x, part.box.h, part.box.w} : part.box; }
};

void PaintShadedTrack(const LookPart& part)
{
    part.Fill(IsAtRest(part) ? kShade1 : kShade5, part.box);
    if (IsAtRest(part))
        return;
    const MirroredLines line{part, part.method == PaintMethod::kHorizontalTrack};
    const auto [x, y, right, bottom] = Sides(line.Upright());
    line(kShade8, x, y + 1, right - 1, y + 1);
    line(kShade8, x, y + 1, x, bottom - 3);
    line(kShade7, x + 1, y + 2, right - 1, y + 2);
    line(kShade7, x + 1, y + 2, x + 1, bottom - 4);
    line(kShade3, x + 1, bottom - 2, right - 1, bottom - 2);
    line(kShade4, x + 2, bottom - 3, right - 1, bottom - 3);
}

void PaintThumb(const LookPart& part)
{
    constexpr int32_t kLeastWidthForRidges = 10;
    constexpr int32_t kRidgesSize = 8;
    const auto accent = [&](int step) { return StdColor(int(kAccent0) + step + part.IsPressed()); };
    part.Fill(accent(2), part.box);
    part.Frame(kAccent7, part.box);
    PaintInnerBevel(part, accent(1), accent(3));
    if (part.box.w < kLeastWidthForRidges)
        return;

    const MirroredLines line{part, part.method == PaintMethod::kHorizontalThumb};
    const auto [x, y, w, h] = line.Upright();
    const int32_t left = x + (w >> 1) - kRidgesSize / 2;
    const int32_t top = y + (h >> 1) - kRidgesSize / 2;
    for (int32_t ridge = left; ridge < left + kRidgesSize; ridge += 2) {
        line(accent(1), ridge, top + 1, ridge, top + 6);
        line(accent(4), ridge + 1, top + 1, ridge + 1, top + 7);
        line(accent(0), ridge, top, ridge, top);
    }
}

void PaintSplitBar(const LookPart& part)
{
    part.Fill(part.status == PaintStatus::kInactive ? kShade2 : kShade10, part.box);
    if (part.status != PaintStatus::kNormal)
        return;
    const MirroredLines line{part, part.method == PaintMethod::kHorizontalSplitBar};
    const auto [x, y, right, bottom] = Sides(line.Upright());
    line(kBlack, x, y, x, bottom);
    line(kBlack, right, y, right, bottom);
}

void PaintScrollArrow(const LookPart& part)
{
    using enum PaintMethod;
    if (part.status == PaintStatus::kInactive)
        return;
    part.Fill(part.IfPressed(kShade8, kShade2), part.box);
    if (!part.IsDisabled())
        PaintInnerBevel(part, part.IfPressed(kShade10, kWhite), part.IfPressed(kShade6, kShade5));

    const MirroredLines line{part, part.method == kLeftArrow || part.method == kRightArrow};
    const StdColor ink = part.IsDisabled() ? kShade8 : kBlack;
    const auto [x, y, w, h] = line.Upright();
    line(ink, x, y + h - 1, x + w, y + h - 1);
    line(ink, x, y, x + w, y);

    constexpr int32_t kRows = 4;
    const bool backward = part.method == kLeftArrow || part.method == kUpArrow;
    const int32_t middle = x + (w >> 1);
    const int32_t top = y + (h >> 1) - kRows / 2;
    for (int32_t row = 0; row < kRows; ++row) {
        const int32_t reach = backward ? row + 1 : kRows - row;
        line(ink, middle - reach, top + row, middle + reach - 1, top + row);
    }
}

void PaintPopUpOutline(const LookPart& part)
{
    const auto [x, y, right, bottom] = Sides(part.box);
    const StdColor ink = part.IsDisabled() ? kShade7 : kBlack;
    part.Fill(kShade2, part.box.Inset(1));
    part.Lines(ink, {{x + 2, y, right - 3, y},
                     {right - 1, y + 2, right - 1, bottom - 3},
                     {x + 2, bottom - 1, right - 3, bottom - 1},
                     {x, y + 2, x, bottom - 3}});
    for (const int32_t cornerX : {x + 1, right - 2}) {
        for (const int32_t cornerY : {y + 1, bottom - 2})
            part.Lines(ink, {{cornerX, cornerY, cornerX, cornerY}});
    }
    for (int32_t reach = 0; reach < 4; ++reach) {
        for (const int32_t row : {y + 4 + reach, y + 13 - reach})
            part.Lines(ink, {{right - 12 - reach, row, right - 12 + reach, row}});
    }
}

void PaintPopUpBox(const LookPart& part)
{
    PaintPopUpOutline(part);
    const auto [x, y, right, bottom] = Sides(part.box);
    const int32_t divider = right - kPopUpArrowPart;
    if (part.IsDisabled())
        return part.Lines(kShade5, {{divider, y + 1, divider, bottom - 2}});

    const bool hasTextPart = part.box.w > 25;
    part.Lines(kShade6, {{x + 2, bottom - 2, right - 3, bottom - 2},
                         {right - 3, bottom - 3, right - 3, bottom - 3},
                         {right - 2, y + 3, right - 2, bottom - 3}});
    if (hasTextPart)
        part.Lines(kWhite, {{x + 2, y + 1, x + 2, bottom - 3}, {x + 2, y + 1, divider - 1, y + 1}});
    part.Lines(kShade5, {{right - 3, y + 3, right - 3, bottom - 4}, {divider + 1, bottom - 3, right - 4, bottom - 3}});
    part.Lines(kWhite, {{divider + 2, y + 2, divider + 2, bottom - 4}, {divider + 2, y + 2, right - 4, y + 2}});
    if (hasTextPart) {
        part.Lines(kShade5, {{divider, y + 2, divider, bottom - 2}});
        part.Lines(kShade1, {{divider, y + 1, divider, y + 1}});
    }
}

RGBLong Accent(int32_t step)
{
    return ToRGBLong(platform::GetThemeAccentColors()[step]);
}

} // namespace

void VCopLookHandler::PaintPart(const LookPart& part)
{
    using enum PaintMethod;
    const LookBox& box = part.box;
    switch (part.method) {
    case kEditField: return PaintSunkenField(part);
    case kMenuItem:
    case kSmallMenuItem: return PaintMenuItem(part, AlignStyle::kLeft, kSelectedMenuText);
    case kMenuTitle: return PaintMenuItem(part, AlignStyle::kCenter, kSelectedMenuText);
    case kMenuSeparator:
        VMacLookHandler::PaintPart(part);
        return part.Lines(kWhite, {{box.x, box.y + 1, box.Right(), box.Bottom() + 1}});
    case kPushButton:
    case kToolButton: return PaintButton(part);
    case kButtonTitle: return part.ButtonTitle(box);
    case kRadioButton:
    case kCheckBox: return PaintIconMark(part, "Cop");
    case kDragGrip: return PaintGrip(part);
    case kRaisedBorder: part.TopLeft(kWhite, box); return part.BottomRight(kShade5, box);
    case kVerticalTrack:
    case kHorizontalTrack: return PaintShadedTrack(part);
    case kVerticalThumb:
    case kHorizontalThumb: return PaintThumb(part);
    case kScrollCorner: return part.Frame(IsAtRest(part) ? kShade10 : kBlack, box);
    case kVerticalSplitBar:
    case kHorizontalSplitBar: return PaintSplitBar(part);
    case kLeftArrow:
    case kRightArrow:
    case kUpArrow:
    case kDownArrow: return PaintScrollArrow(part);
    case kDropDownArrow:
        Paint(&part.painter, kPushButton, part.status, box.x, box.y - 1, box.w + 1, box.h + 2, nullptr, nullptr);
        return part.DropDownArrow(fIcons.MakeScrollIcon(part));
    case kDarkFill: return part.Fill(kShade11, box);
    case kPopUpBox: return PaintPopUpBox(part);
    case kPopUpText: return part.PaintAs(kSmallMenuItem, box.Grown(-kPopUpArrowPart, 0));
    case kCombo:
        part.PaintAs(kEditField, box.Grown(-kPopUpArrowPart - 2, 0));
        return part.PaintAs(kPopUpBox, box.WithoutLeft(box.w - kPopUpArrowPart));
    case kComboText: return part.PaintAs(kListLine, box);
    case kMenuBar: part.PaintAs(kPanel, box); return part.PaintAs(kRaisedBorder, box);
    default: return VMacLookHandler::PaintPart(part);
    }
}

RGBLong VCopLookHandler::GetStdColor(StdColor color)
{
    constexpr RGBLong kPureWhite = GrayLevel(255);
    constexpr RGBLong kPureBlack = GrayLevel(0);
    if (color >= kShade1 && color <= kShade12)
        return kShades[int(color) - int(kShade1)];
    if (color >= kAccent0 && color <= kAccent7)
        return Accent(int(color) - int(kAccent0));

    const auto highlight = [this] { return VMacLookHandler::GetStdColor(kSelectionBack); };
    switch (color) {
    case kLightEdge: return kPureWhite;
    case kShadowEdge: return GrayLevel(136);
    case kSelectedText:
    case kTextOnSelection: return highlight() == kPureBlack || highlight() == kPureWhite ? kPureWhite : kPureBlack;
    case kSelectionBack: return highlight() == kPureWhite ? kPureBlack : highlight();
    case kSelectedMenuBack: return Accent(4);
    case kMenuAccentLight: return Accent(3);
    case kMenuAccentDark: return Accent(5);
    case kInactiveSelection:
    case kSelection: return GrayLevel(187);
    default: return VMacLookHandler::GetStdColor(color);
    }
}

bool VCopLookHandler::GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                                 bool& italic)
{
    const bool defined = VMacLookHandler::GetStdFont(port, font, name, size, bold, italic);
    bold = font == StdFont::kSmallMenu || font == StdFont::kSmallButton;
    return defined;
}

int32_t VCopLookHandler::GetStdBehaviour(StdBehaviour behaviour)
{
    using enum StdBehaviour;
    switch (behaviour) {
    case kProportionalThumb: return platform::GetThemeScrollBarThumbStyle() == platform::kThemeThumbProportional;
    case kScrollArrowsTogether: return platform::GetThemeScrollBarArrowStyle() == platform::kThemeArrowsLowerRight;
    case kScrollArrowSize:
    case kScrollBarWidth:
    case kMinimumThumbSize:
    case kScrollBarThickness: return platform::GetThemeMetric(platform::kThemeMetricScrollBarWidth);
    case kPopUpArrowWidth: return kPopUpArrowPart + 2;
    case kDropDownArrowWidth:
    case kComboArrowWidth: return kPopUpArrowPart;
    case kDropDownHeight: return 18;
    default: return 0;
    }
}
