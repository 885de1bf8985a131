/*
 * Draws the Windows look as a variation on VMacLookHandler, whose Paint calls the PaintPart here.
 * Parts that differ are handled in this code, partly with the base's protected helpers and other
 * colours, and the default case sends the rest up. The colour and behaviour queries work the same
 * way, so a value missing here is the classic look's. Fonts are answered here for every request.
 */
#include "ui/looks/VWinLookHandler.h"

#include "ui/looks/LookColors.h"

namespace {

using enum StdColor;

/// Answers the box for the title.
LookBox PaintButtonFrame(const LookPart& part)
{
    const bool raised = part.IsRaised();
    if (!raised && !part.IsSunken())
        return part.box;
    // Tool buttons and grid headers get a single edge, push buttons a double one at the right and
    // bottom. The title box shrinks to suit: from 80 by 22, a tool button leaves 79 by 21 and a
    // push button 77 by 19, one pixel in.
    if (part.method != PaintMethod::kPushButton) {
        part.TopLeft(raised ? kLightEdge : kShadowEdge, part.box);
        part.BottomRight(raised ? kShadowEdge : kLightEdge, part.box);
        return part.box.Grown(-1, -1);
    }
    part.TopLeft(raised ? kLightEdge : kBlack, part.box);
    part.BottomRight(raised ? kBlack : kLightEdge, part.box);
    part.BottomRight(raised ? kShadowEdge : kLightEdge, part.box.Inset(1));
    return part.box.Inset(1).Grown(-1, -1);
}

void PaintGrip(const LookPart& part)
{
    const auto [x, y, w, h] = part.box;
    // The grip is a narrow raised bar along the longer side, at a fixed distance from the edge; a
    // square counts as horizontal. Just its length follows the box: at a height of 20 the white
    // line runs from y + 1 to y + 17 and the shadow closes it at y + 18.
    if (w < h) {
        part.Lines(kWhite, {{x + 1, y + 1, x + 2, y + 1}, {x + 1, y + 1, x + 1, y + h - 3}});
        part.Lines(kShadowEdge, {{x + 1, y + h - 2, x + 3, y + h - 2}, {x + 3, y + 1, x + 3, y + h - 3}});
    } else {
        part.Lines(kWhite, {{x + 1, y + 1, x + 1, y + 2}, {x + 1, y + 1, x + w - 3, y + 1}});
        part.Lines(kShadowEdge, {{x + 1, y + 3, x + w - 2, y + 3}});
    }
}

void PaintBorder(const LookPart& part, bool raised)
{
    // For a border, pressed means stronger contrast, not swapped sides.
    const StdColor light = part.IfPressed(kWhite, kLightEdge);
    const StdColor dark = part.IfPressed(kBlack, kShadowEdge);
    part.TopLeft(raised ? light : dark, part.box);
    // Moving the box by one and shrinking it by one keeps its right and bottom edges in place but
    // starts them a pixel later, so they leave the ends of the first two lines alone.
    part.BottomRight(raised ? dark : light, part.box.Moved(1).Grown(-1, -1));
}

void PaintArrowIcon(const LookPart& part, VIcon& icon)
{
    // An arrow that isn't pressed is centred inside the bevel, a pressed one in the whole box,
    // which nudges it down and right. In a box of 16, an icon 8 wide goes to 1 + 6 - 4 = 3, or to
    // 8 - 4 = 4 when pressed.
    const LookBox face = part.IsPressed() ? part.box : part.box.Inset(1).Grown(-1, -1);
    part.Arrow(icon, face.x + (face.w >> 1) - (icon.GetWidth() >> 1), face.y + (face.h >> 1) - (icon.GetHeight() >> 1));
}

void DrawListHeaderSortArrow(const LookPart& part, bool ascending)
{
    constexpr int32_t kRows = 4;
    const int32_t middle = part.box.Right() - 9;
    const int32_t top = part.box.y + (part.box.h - kRows) / 2;
    for (int32_t row = 0; row < kRows; ++row) {
        // Ascending reaches 0, 1, 2, 3 pixels to either side and so points up; descending runs the
        // other way and points down.
        const int32_t reach = ascending ? row : kRows - 1 - row;
        part.Lines(kShadowEdge, {{middle - reach, top + row, middle + reach, top + row}});
    }
}

void DrawListHeaderItem(const LookPart& part)
{
    const int32_t x = part.box.x, y = part.box.y, right = part.box.Right(), bottom = part.box.Bottom();
    part.Fill(kFace, part.box);
    if (part.IsPressed()) {
        part.Frame(kShadowEdge, part.box);
    } else {
        // The light lines stop short of the far corners, which belong to the two dark edges.
        part.Lines(kLightEdge, {{x, y, right - 2, y}, {x, y, x, bottom - 2}});
        part.BottomRight(kPressedTrack, part.box);
        part.BottomRight(kShadowEdge, part.box.Inset(1));
    }
    // Comes last, since the fill would cover the arrow. If both sort flags are set, ascending
    // wins.
    if (const int32_t flags = part.GetHeaderFlags(); flags & (kSortedAscending | kSortedDescending))
        DrawListHeaderSortArrow(part, flags & kSortedAscending);
}

} // namespace

void VWinLookHandler::PaintPart(const LookPart& part)
{
    using enum PaintMethod;
    const LookBox& box = part.box;
    switch (part.method) {
    case kEditField: return PaintEditField(part, kContentBack);
    case kMenuItem:
    case kSmallMenuItem:
    case kMenuTitle: return PaintMenuItem(part, AlignStyle::kCenter, kSelectedMenuText);
    case kPushButton:
    case kToolButton:
    case kGridHeader: PaintButtonFace(part); return part.ButtonTitle(PaintButtonFrame(part));
    case kButtonTitle: return part.ButtonTitle(box);
    case kRadioButton:
    case kCheckBox: return PaintIconMark(part, "Win");
    case kDragGrip: return PaintGrip(part);
    case kMenuBar: return part.PaintAs(kPanel, box);
    case kRaisedBorder:
    case kSunkenBorder: return PaintBorder(part, part.method == kRaisedBorder);
    case kVerticalTrack:
    case kHorizontalTrack: return PaintTrack(part, kWhite);
    case kLeftArrow:
    case kRightArrow:
    case kUpArrow:
    case kDownArrow:
    case kDropDownArrow: PaintArrowBox(part); return PaintArrowIcon(part, fIcons.MakeScrollIcon(part));
    case kDarkFill: return part.Fill(kSelectedMenuBack, box);
    case kPopUpBox:
    case kCombo:
        part.PaintAs(kEditField, box);
        // Cuts a square off the right end and insets it to clear the edges of the field: from 100
        // by 20 it takes the last 20 pixels, and the arrow gets 16 by 16 at x + 82.
        return part.PaintAs(kDropDownArrow, box.WithoutLeft(box.w - box.h).Inset(2));
    case kPopUpText:
    case kComboText: return part.PaintAs(kListLine, box);
    case kFirstListHeader:
    case kListHeader:
    case kLastListHeader: return DrawListHeaderItem(part);
    // Panels, labels, thumbs and grooves, among others, are drawn by the classic look.
    default: return VMacLookHandler::PaintPart(part);
    }
}

RGBLong VWinLookHandler::GetStdColor(StdColor color)
{
    switch (color) {
    case kFace:
    case kScrollerFill:
    case kMenuBack: return GrayLevel(192);
    case kInnerLightEdge:
    case kLightEdge:
    case kLightFace: return GrayLevel(224);
    case kShadowEdge:
    case kPressedTrack: return GrayLevel(127);
    case kOuterEdge: return GrayLevel(0);
    case kSelectedText:
    case kTextOnSelection: return GrayLevel(255);
    case kDisabledText:
    case kDimmedText: return GrayLevel(170);
    case kSelectionBack:
    case kSelectedMenuBack:
    // This dark blue needs light text: kSelectedText and kTextOnSelection are white above, and
    // kSelectedMenuText is white in the base.
    case kSelection: return MakeRGBLong(0, 0, 128);
    case kInactiveSelection: return GrayLevel(80);
    default: return VMacLookHandler::GetStdColor(color);
    }
}

bool VWinLookHandler::GetStdFont(platform::Port*, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic)
{
    const bool printing = font == StdFont::kPrinting;
    name = printing ? "New York" : "Geneva";
    size = printing ? 10 : 9;
    bold = italic = false;
    return true;
}

int32_t VWinLookHandler::GetStdBehaviour(StdBehaviour behaviour)
{
    switch (behaviour) {
    case StdBehaviour::kProportionalThumb: return 1;
    case StdBehaviour::kMinimumThumbSize: return 10;
    case StdBehaviour::kListHeaderHeight: return 17;
    // Scroll bar and arrow widths, for instance, stay at the classic 16.
    default: return VMacLookHandler::GetStdBehaviour(behaviour);
    }
}
