/*
 * Draws the parts of a window, from buttons and fields to menus and arrows, with plain fills and
 * light and dark edge lines. Paint packs its arguments into a LookPart and hands it to the virtual
 * PaintPart, so a derived look can draw some parts itself and pass the rest up. PaintPart picks a
 * helper by paint method, and a composite part uses PaintAs to have simpler parts drawn in smaller
 * boxes. Later strokes cover earlier ones, so fills come before edges and edges before titles.
 * Colours, fonts and sizes come from separate queries.
 */
#include "ui/looks/VMacLookHandler.h"

#include "platform/graphics/Drawing.h"
#include "system/services/VSystem.h"
#include "ui/looks/LookColors.h"

namespace {

using enum StdColor;

constexpr int32_t kMarkMargin = 4;
constexpr int32_t kMarkSize = 12;
// Margin and mark take 16 pixels, which leaves 4 between a mark 12 wide and its title.
constexpr int32_t kMarkTitleIndent = 20;
constexpr int32_t kComboGap = 6;
constexpr int16_t kSystemFont = 0;
constexpr int16_t kApplicationFont = 1;

// A width of zero means a vertical separator; with another width the height is ignored. The bool
// counts as 0 or 1 and shifts the light line one pixel sideways or down: a box at 10, 20 with
// width 0 and height 30 gets a dark line at x 10 and a light one at x 11, both from y 20 to 50.
void PaintSeparatorLines(const LookPart& part)
{
    const auto [x, y, w, h] = part.box;
    const bool vertical = w == 0;
    const int32_t endY = vertical ? y + h : y;
    part.Lines(kShadowEdge, {{x, y, x + w, endY}});
    part.Lines(kLightEdge, {{x + vertical, y + !vertical, x + w + vertical, endY + !vertical}});
}

void PaintLabel(const LookPart& part)
{
    part.PaintAs(PaintMethod::kPanel, part.box);
    part.PaintAs(PaintMethod::kSunkenBorder, part.box);
    if (part.title)
        part.painter.SetStdFont(StdFont::kSmallMenu);
    // The text is greyed for a status other than kNormal, not just for a disabled one.
    part.Title(part.status == PaintStatus::kNormal ? kText : kDisabledText, AlignStyle::kCenter, part.box);
}

/// Answers the box for the title.
LookBox PaintButtonFrame(const LookPart& part)
{
    const LookBox inner = part.box.Inset(1);
    // Swapping the light and dark sides turns a raised button into a sunken one. Either way the
    // title loses one pixel at the left and top and two at the right and bottom: an 80 by 20
    // button leaves 77 by 17. A button that is neither gets no edges, and its title has the whole
    // box.
    if (part.IsRaised()) {
        part.TopLeft(kLightEdge, part.box);
        part.BottomRight(kBlack, part.box);
        part.BottomRight(kShadowEdge, inner);
    } else if (part.IsSunken()) {
        part.TopLeft(kBlack, part.box);
        part.BottomRight(kLightEdge, part.box);
        part.TopLeft(kShadowEdge, inner);
    } else {
        return part.box;
    }
    return inner.Grown(-1, -1);
}

void PaintButtonTitle(const LookPart& part, const LookBox& box)
{
    if (part.title)
        part.painter.SetStdFont(StdFont::kButton);
    part.ButtonTitle(box);
}

void PaintBoxMark(const LookPart& part)
{
    // Centres the mark vertically: in a box 18 high it starts (18 - 12) >> 1 = 3 pixels down.
    const LookBox mark{part.box.x + kMarkMargin, part.box.y + ((part.box.h - kMarkSize) >> 1), kMarkSize, kMarkSize};
    const StdColor ink = part.IsMarkDisabled() ? kDisabledText : kBlack;
    part.FillAndFrame(part.IsMarkMixed() ? kGray30 : kWhite, ink, mark);
    // The cross stands for on. A mixed mark shows by its grey fill instead.
    if (part.IsMarkOn())
        part.Lines(ink, {{mark.x, mark.y, mark.Right(), mark.Bottom()}, {mark.x, mark.Bottom(), mark.Right(), mark.y}});
    if (part.title)
        part.painter.SetStdFont(StdFont::kButton);
    part.Title(part.IsMarkDisabled() ? kDisabledText : kText, AlignStyle::kLeft,
               part.box.WithoutLeft(kMarkTitleIndent));
}

void PaintGrip(const LookPart& part)
{
    constexpr int32_t kSpacing = 5;
    const auto [x, y, w, h] = part.box;
    for (const auto& [color, start] : {std::pair{kShadowEdge, x - 2}, {kLightEdge, x - 1}}) {
        // A line moves left by h on its way down, so the tops must run on past the right edge to x
        // + w + h, or the lower right corner would stay bare. With w 20 and h 10 the dark tops go
        // from x - 2 in steps of 5 to x + 28, and the light ones follow one pixel to the right.
        for (int32_t top = start; top < x + w + h; top += kSpacing)
            part.Lines(color, {{top, y, top - h, y + h}});
    }
}

void PaintGroove(const LookPart& part)
{
    const auto [x, y, w, h] = part.box;
    // The groove runs along the longer side, and a square box counts as horizontal. The dark and
    // light lines meet at the middle: for a width of 6 they lie at x + 2 and x + 3.
    if (w < h) {
        const int32_t middle = x + w / 2;
        part.Lines(kShadowEdge, {{middle - 1, y, middle - 1, y + h}});
        part.Lines(kLightEdge, {{middle, y, middle, y + h}});
    } else {
        const int32_t middle = y + h / 2;
        part.Lines(kShadowEdge, {{x, middle - 1, x + w, middle - 1}});
        part.Lines(kLightEdge, {{x, middle, x + w, middle}});
    }
}

// Also serves split bars and arrow boxes that aren't pressed. The light edge sits one pixel in,
// and the black one closes the outside at the right and bottom.
void PaintThumb(const LookPart& part)
{
    part.Fill(kFace, part.box);
    part.BottomRight(kBlack, part.box);
    part.TopLeft(kLightEdge, part.box.Inset(1));
    part.BottomRight(kShadowEdge, part.box.Inset(1));
}

void PaintPopUpBox(const LookPart& part)
{
    const auto [x, y, w, h] = part.box;
    // Shrinking the frame by one pixel frees the last row and column for the drop shadow. The
    // shadow starts 2 pixels in, so it seems to lie behind the box.
    part.FillAndFrame(kWhite, kBlack, part.box.Grown(-1, -1));
    part.Lines(kBlack, {{x + 2, y + h - 1, x + w, y + h - 1}, {x + w - 1, y + 2, x + w - 1, y + h}});
}

} // namespace

// The painter must not be null. The answer is true even for a method that PaintPart doesn't know,
// since that one gets a default box, so a caller has nothing left to draw.
bool VMacLookHandler::Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y,
                            int32_t width, int32_t height, const VString* title, void* data)
{
    const LookPart part{*this, *painter, method, status, {x, y, width, height}, title, data};
    part.ResetBrushes();
    PaintPart(part);
    return true;
}

void VMacLookHandler::PaintPart(const LookPart& part)
{
    using enum PaintMethod;
    const LookBox& box = part.box;
    switch (part.method) {
    case kPanel: return part.Fill(kFace, box);
    case kSeparatorLines: return PaintSeparatorLines(part);
    case kLabel: return PaintLabel(part);
    case kListLine: part.Fill(part.IfPressed(kSelectionBack, kContentBack), box); return part.FieldTitle(box);
    case kEditField: return PaintEditField(part, kWhite);
    case kMenuItem:
    case kSmallMenuItem:
    case kMenuTitle: return PaintMenuItem(part, AlignStyle::kCenter, kSelectedText);
    case kMenuSeparator:
        part.Fill(kMenuBack, box);
        return part.Lines(kDisabledText, {{box.x, box.y, box.Right(), box.Bottom()}});
    case kPushButton:
    // The order matters: the face goes first, then the frame draws its edges over it and answers
    // the box that they leave for the title.
    case kToolButton: PaintButtonFace(part); return PaintButtonTitle(part, PaintButtonFrame(part));
    case kButtonTitle: return PaintButtonTitle(part, box);
    case kRadioButton:
    case kCheckBox: return PaintBoxMark(part);
    case kDragGrip: return PaintGrip(part);
    case kGroove: return PaintGroove(part);
    case kRaisedBorder: part.TopLeft(kLightEdge, box); return part.BottomRight(kShadowEdge, box);
    case kSunkenBorder: part.TopLeft(kShadowEdge, box); return part.BottomRight(kLightEdge, box);
    case kEtchedFrame:
        // Both frames are one pixel smaller than the box, so the light one still fits after its
        // move. The dark one comes second and stays whole where they cross.
        part.Frame(kLightEdge, box.Grown(-1, -1).Moved(1));
        return part.Frame(kShadowEdge, box.Grown(-1, -1));
    case kVerticalTrack:
    case kHorizontalTrack: return PaintTrack(part, kContentBack);
    case kVerticalThumb:
    case kHorizontalThumb:
    case kVerticalSplitBar:
    case kHorizontalSplitBar: return PaintThumb(part);
    // Deliberately paints nothing; without this case the corner would get the default box.
    case kScrollCorner: return;
    case kLeftArrow:
    case kRightArrow:
    case kUpArrow:
    case kDownArrow:
    case kDropDownArrow:
        PaintArrowBox(part);
        return part.Arrow(fIcons.MakeScrollIcon(part, "Mac"), box.x + 1, box.y + 1);
    case kDarkFill: return part.Fill(kGray70, box);
    case kPopUpBox: return PaintPopUpBox(part);
    case kPopUpText: return part.PaintAs(kSmallMenuItem, box.Grown(-box.h, 0));
    case kCombo:
        // The field gives up the height plus the gap, so a combo of 100 by 16 has a field 78 wide.
        // The pop-up box is a square as high as the combo.
        part.PaintAs(kEditField, box.Grown(-box.h - kComboGap, 0));
        return part.PaintAs(kPopUpBox, {box.Right() - box.h - kComboGap, box.y, box.h, box.h});
    // Must match the width of the field in kCombo, or the text would run under the pop-up box.
    case kComboText: return part.PaintAs(kSmallMenuItem, box.Grown(-box.h - kComboGap, 0));
    default: return part.DefaultBox();
    }
}

// Two rings of edges make the field look sunken, and the text box is inset far enough to clear
// both. Pressed here means selected: the selection colour then replaces the interior that the
// calling look chose.
void VMacLookHandler::PaintEditField(const LookPart& part, StdColor interior)
{
    part.Fill(kContentBack, part.box);
    part.TopLeft(kShadowEdge, part.box);
    part.BottomRight(kLightEdge, part.box);
    part.TopLeft(kBlack, part.box.Inset(1));
    part.BottomRight(kInnerLightEdge, part.box.Inset(1));
    const LookBox text = part.box.Inset(4).Grown(-1, -1);
    part.Fill(part.IfPressed(kSelectionBack, interior), text);
    part.FieldTitle(text);
}

void VMacLookHandler::PaintMenuItem(const LookPart& part, AlignStyle align, StdColor selectedText)
{
    part.Fill(part.IfPressed(kSelectedMenuBack, kMenuBack), part.box);
    // The background is already filled here, so an item without a title still covers what was
    // below it.
    if (!part.title)
        return;
    part.painter.SetStdFont(part.method == PaintMethod::kMenuItem ? StdFont::kMenu : StdFont::kSmallMenu);
    // A disabled title is drawn embossed, with a second box one pixel further on for the offset
    // copy.
    if (part.IsDisabled())
        part.EmbossedTitle(align, part.box, part.box.Moved(1).Grown(1, 1));
    else
        part.Title(part.IfPressed(selectedText, kMenuText), align, part.box);
}

void VMacLookHandler::PaintButtonFace(const LookPart& part)
{
    // On and pressed mixed dither the whole face, while mixed leaves a rim of one pixel
    // undithered. In the default case a status that is not raised, sunken or flat fills nothing,
    // and what lies behind shows through.
    switch (part.status) {
    case PaintStatus::kOn:
    case PaintStatus::kPressedMixed: return part.Dither(kFace, kWhite, part.box);
    case PaintStatus::kMixed: return part.Dither(kFace, kWhite, part.box.Inset(1));
    default:
        if (part.IsRaised() || part.IsSunken() || part.IsFlat())
            part.Fill(kFace, part.box);
    }
}

void VMacLookHandler::PaintTrack(const LookPart& part, StdColor back)
{
    part.Dither(part.IfPressed(kPressedTrack, kTrackPattern), back, part.box);
}

// A pressed arrow loses its bevel and becomes a flat framed box.
void VMacLookHandler::PaintArrowBox(const LookPart& part)
{
    if (part.IsPressed())
        part.FillAndFrame(kFace, kShadowEdge, part.box);
    else
        PaintThumb(part);
}

void VMacLookHandler::PaintIconMark(const LookPart& part, const char* prefix)
{
    VIcon& mark = fIcons.MakeMarkIcon(part, prefix);
    // The icon comes by reference from fIcons, so its place is set before it is drawn. It is
    // centred by its own height, not by kMarkSize.
    mark.SetPos(part.box.x + kMarkMargin, part.box.y + ((part.box.h - mark.GetHeight()) >> 1));
    part.painter.DrawVIcon(mark);
    part.MarkTitle(kMarkTitleIndent);
}

RGBLong VMacLookHandler::GetStdColor(StdColor color)
{
    switch (color) {
    case kFace:
    case kScrollerFill:
    case kMenuBack: return GrayLevel(221);
    case kInnerLightEdge:
    case kLightEdge: return GrayLevel(238);
    case kShadowEdge:
    case kPressedTrack:
    case kSelectedMenuBack: return GrayLevel(102);
    case kTrackPattern: return GrayLevel(153);
    case kOuterEdge:
    case kContentBack:
    case kSelectedMenuText:
    case kWindowBack: return GrayLevel(255);
    case kText:
    case kFrame:
    case kSelectedText:
    case kMenuText:
    case kTextOnSelection: return GrayLevel(0);
    case kDisabledText:
    case kDimmedText: return GrayLevel(136);
    case kSelectionBack:
    // Asks the platform at each call, so a changed highlight colour is picked up at the next
    // paint.
    case kSelection: return ToRGBLong(platform::GetHiliteColor());
    case kPaleYellow: return MakeRGBLong(255, 255, 170);
    default: return VLookHandler::GetStdColor(color);
    }
}

bool VMacLookHandler::GetStdFont(platform::Port*, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic)
{
    // Relies on the order of StdFont. A font outside the range leaves the caller's variables
    // untouched.
    if (font < StdFont::kMenu || font > StdFont::kSystem)
        return false;
    const bool large = font == StdFont::kMenu || font == StdFont::kButton;
    gSystem->MacGetFontName(large ? kSystemFont : kApplicationFont, name);
    size = large ? VSystem::MacGetSysFontSize() : font == StdFont::kPrinting ? 10 : 9;
    bold = italic = false;
    return true;
}

int32_t VMacLookHandler::GetStdBehaviour(StdBehaviour behaviour)
{
    using enum StdBehaviour;
    switch (behaviour) {
    case kScrollArrowSize:
    case kScrollBarWidth:
    case kMinimumThumbSize:
    case kScrollBarThickness:
    case kPopUpArrowWidth:
    case kDropDownArrowWidth:
    case kComboArrowWidth: return 16;
    case kDropDownHeight: return 18;
    case kPopUpButtonHeight: return 12;
    // For a yes-or-no behaviour such as kProportionalThumb, 0 reads as no.
    default: return 0;
    }
}
