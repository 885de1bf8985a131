/*
 * Paints menu rows, signs and text either through the platform's theme or with the painter's own
 * lines and standard colours. PaintMenuRow picks the way from a flag, while for signs the caller
 * picks it by the function it calls. Theme calls draw in the current port and not through the
 * painter, so the painter's port is made current first and boxes are converted to port
 * coordinates.
 */
#include "ui/menus/MenuPainting.h"

#include "graphics/painters/StPainterOffset.h"
#include "platform/graphics/Ports.h"
#include "platform/theme/ThemeControls.h"
#include "system/geometry/VRect.h"

using namespace platform;

namespace {

// The state goes before the role: a shortcut in a highlighted or disabled row has the same colour
// as its title, and the secondary colour shows in normal rows alone.
RGBColor ThemeColorOf(MenuRowState state, MenuTextRole role = MenuTextRole::kTitle)
{
    if (state != MenuRowState::kNormal)
        return GetThemeTextColor(state == MenuRowState::kHilited ? kThemeTextColorMenuItemSelected
                                                                 : kThemeTextColorMenuItemDisabled);
    return GetThemeTextColor(role == MenuTextRole::kTitle ? kThemeTextColorMenuItemActive : kThemeTextColorSecondary);
}

// kNone and kSubMenu give an empty text. The arrow of a sub-menu comes with the row that
// PaintMenuRow draws as hierarchical.
std::string_view ThemeSignOf(MenuGlyph glyph)
{
    switch (glyph) {
    case MenuGlyph::kCheck: return "\u2713";
    case MenuGlyph::kMixed: return "\u2013";
    case MenuGlyph::kScrollUp: return "\u25B2";
    case MenuGlyph::kScrollDown: return "\u25BC";
    default: return {};
    }
}

} // namespace

void PaintMenuRow(VPainter& painter, bool themed, const VRect& row, MenuRowState state, bool hasSubMenu)
{
    // Without a theme, a disabled row has the same background as a normal one, and hasSubMenu has
    // no effect.
    if (!themed) {
        painter.SetFillStdColor(state == MenuRowState::kHilited ? StdColor::kSelectedMenuBack : StdColor::kMenuBack);
        painter.FillVRect(row);
        return;
    }
    const ThemeMenuState themeState = state == MenuRowState::kHilited    ? kThemeMenuSelected
                                      : state == MenuRowState::kDisabled ? kThemeMenuDisabled
                                                                         : kThemeMenuActive;
    const PortScope port(painter.GetPort());
    DrawThemeMenuItem(painter.ToPortRect(row), themeState,
                      hasSubMenu ? kThemeMenuItemHierarchical : kThemeMenuItemPlain);
}

void DrawMenuGlyph(VPainter& painter, MenuGlyph glyph, int32_t x, int32_t rowHeight, StdColor color)
{
    // The shapes below are given around this centre: for x = 0 and a row 18 high it is (5, 9).
    const StPainterOffset center(painter, x + kMenuGlyphWidth / 2, rowHeight / 2);
    painter.SetLineStdColor(color);
    // Four parallel lines that widen from the tip to the base; (dx, dy) is the direction in which
    // the tip points. For (1, 0) they go from the single point (1, 0) to the line from (-2, -3) to
    // (-2, 3).
    const auto triangle = [&](int32_t dx, int32_t dy) {
        for (int32_t half = 0; half < 4; ++half) {
            const int32_t along = 1 - half;
            painter.DrawVLine(dx * along - dy * half, dy * along - dx * half, dx * along + dy * half,
                              dy * along + dx * half);
        }
    };
    switch (glyph) {
    case MenuGlyph::kNone: break;
    case MenuGlyph::kCheck:
        // The same stroke is drawn twice, one pixel apart, to make it thicker.
        for (const int32_t y : {-1, 0})
            painter.DrawVCorner(-4, y, -2, y + 2, 3, y - 3);
        break;
    case MenuGlyph::kMixed:
        for (const int32_t y : {-1, 0})
            painter.DrawVLine(-4, y, 3, y);
        break;
    case MenuGlyph::kSubMenu: triangle(1, 0); break;
    case MenuGlyph::kScrollUp: triangle(0, -1); break;
    case MenuGlyph::kScrollDown: triangle(0, 1); break;
    }
}

void DrawThemeMenuGlyph(VPainter& painter, MenuGlyph glyph, int32_t x, int32_t rowHeight, MenuRowState state)
{
    if (glyph == MenuGlyph::kNone)
        return;
    const PortScope port(painter.GetPort());
    DrawThemeLabel(ThemeSignOf(glyph), kThemeMenuItemMarkFont, ThemeColorOf(state),
                   painter.ToPortRect(x, 0, kMenuGlyphWidth, rowHeight), kThemeCentered);
}

void DrawThemeMenuText(VPainter& painter, const VString& text, MenuTextRole role, const VRect& box, bool mini,
                       MenuRowState state)
{
    const bool isTitle = role == MenuTextRole::kTitle;
    // `mini` decides the font before the role does, but colour and alignment still follow the
    // role: a mini shortcut stays at the right in its own colour.
    const ThemeFontID font = mini ? kThemeSmallSystemFont : isTitle ? kThemeMenuItemFont : kThemeMenuItemCommandKeyFont;
    const PortScope port(painter.GetPort());
    DrawThemeLabel(text.ToUTF8(), font, ThemeColorOf(state, role), painter.ToPortRect(box),
                   isTitle ? kThemeFlushLeft : kThemeFlushRight);
}
