// How a text menu measures, draws and tracks its items.

#include "graphics/painters/StPainterOffset.h"
#include "platform/base/Saturate.h"
#include "system/geometry/VRect.h"
#include "ui/menus/VTextMenu.h"

namespace {

constexpr int32_t kSmallItemPadding = 5;
/// All that lies beside and between the columns.
constexpr int32_t kColumnGaps = 20;
constexpr int32_t kFastScrollFrom = 5;

} // namespace

int32_t VTextMenu::MeasureStandardHeight(VPainter& painter) const
{
    UseMenuFont(painter);
    return painter.GetFontHeight() + (fMini ? kSmallItemPadding : 0);
}

void VTextMenu::MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height)
{
    // Comes first, since the items are measured against this height and the scroll arrows take it
    // too.
    fItemHeight = MeasureStandardHeight(*painter);
    // The mark and key columns start at the width of a glyph and the other two at 0; the loop
    // below can only widen them.
    fColumns = {.fMark = kMenuGlyphWidth, .fKey = kMenuGlyphWidth};
    std::vector<int32_t> heights;
    int32_t total = 0;
    int32_t lastFittingTotal = 0;
    for (VMenuItem* item : fItems) {
        MenuColumns widths;
        total += heights.emplace_back(item->Measure(painter, fItemHeight, widths));
        // On entry `height` is the room available. This remembers the last running total that
        // still leaves space for one arrow row.
        if (total + fItemHeight < height)
            lastFittingTotal = total;
        for (const auto column :
             {&MenuColumns::fMark, &MenuColumns::fTitle, &MenuColumns::fModifiers, &MenuColumns::fKey})
            fColumns.*column = std::max(fColumns.*column, widths.*column);
    }
    width = Saturate<int16_t>(GetWidth());
    // Seven items of 20 in a room of 100 add up to 140. The last total that passes the test above
    // is 60, since 80 + 20 is not below 100, so the menu becomes 60 + 20 = 80 high.
    height = Saturate<int16_t>(total <= height ? total : lastFittingTotal + fItemHeight);
    fScroll.Reset(heights, fItemHeight, kFastScrollFrom);
    fScroll.SetHeight(height);
}

int32_t VTextMenu::GetWidth() const
{
    return fColumns.fMark + fColumns.fTitle + fColumns.fModifiers + fColumns.fKey + kColumnGaps;
}

void VTextMenu::GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t&, int16_t& height)
{
    // For a number without an item the outputs keep what the caller put in them. The width is not
    // filled in for any item.
    if (!GetNthItem(item))
        return;
    x = 0;
    y = Saturate<int16_t>(fScroll.GetTop(item));
    height = Saturate<int16_t>(GetNthItem(item)->GetHeight());
}

void VTextMenu::DrawItem(VPainter* painter, VMenuItem* item, int32_t width, bool hilite)
{
    item->Draw(painter, hilite, width, fColumns);
}

void VTextMenu::DrawNthItem(VPainter* painter, int16_t width, int16_t item, bool hilite)
{
    // The item that loses the hilite may just have scrolled away.
    if (!painter || !GetNthItem(item) || !fScroll.IsVisible(item))
        return;
    // Shifts the painter to the row's top, so that the item draws itself from 0 wherever it is
    // scrolled to.
    const StPainterOffset row(*painter, 0, fScroll.GetTop(item));
    DrawItem(painter, GetNthItem(item), width, hilite);
}

void VTextMenu::DrawItems(VPainter* painter, int16_t width, int16_t height)
{
    fScroll.SetHeight(height);
    for (int32_t item = fScroll.GetFirstVisible(); item <= fScroll.GetLastVisible(); ++item)
        DrawNthItem(painter, width, Saturate<int16_t>(item), false);
    // Arrows are painted after the items, so an arrow covers whatever an item has drawn in its
    // row.
    fScroll.ForEachArrow([&](int32_t top, bool down, bool hilite) {
        const StPainterOffset row(*painter, 0, top);
        DrawScrollItem(painter, width, fItemHeight, down, hilite);
    });
}

void VTextMenu::DrawScrollItem(VPainter* painter, int32_t width, int32_t height, bool down, bool hilite)
{
    const bool enabled = fCommand && fCommand->IsEnabled();
    const MenuGlyph arrow = down ? MenuGlyph::kScrollDown : MenuGlyph::kScrollUp;
    // In a disabled menu a themed arrow stays disabled under the mouse, while an unthemed one is
    // still hilited.
    const MenuRowState state = hilite && (enabled || !IsThemed()) ? MenuRowState::kHilited
                               : enabled                          ? MenuRowState::kNormal
                                                                  : MenuRowState::kDisabled;
    PaintMenuRow(*painter, IsThemed(), {0, 0, width, height}, state);
    if (IsThemed()) {
        DrawThemeMenuGlyph(*painter, arrow, (width - kMenuGlyphWidth) / 2, height, state);
    } else {
        DrawMenuGlyph(*painter, arrow, 2 * fColumns.fMark, height,
                      hilite    ? StdColor::kSelectedText
                      : enabled ? StdColor::kText
                                : StdColor::kDisabledText);
    }
}

int16_t VTextMenu::ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t,
                              int16_t* underMouse)
{
    fScroll.SetHeight(height);
    // The edges count as inside only when the menu scrolls: in a menu 80 high, y = 80 can still
    // reach the scrolling code, but lies outside a menu that fits.
    const bool inside =
        fScroll.Scrolls() ? x >= 0 && x <= width && y >= 0 && y <= height : x > 0 && x < width && y > 0 && y < height;
    const MenuScroll::Step step = fScroll.Track(inside, y);
    if (step.fRedraw) {
        // The rows are narrower than the width passed in. The background is painted over the whole
        // area first, since DrawItems goes through the visible rows only.
        const auto itemsWidth = static_cast<int16_t>(width - kTrackedWidthExcess);
        PaintMenuRow(*painter, IsThemed(), {0, 0, itemsWidth, height}, MenuRowState::kNormal);
        DrawItems(painter, itemsWidth, height);
    }
    *underMouse = Saturate<int16_t>(step.fLine);
    // The caller learns of the row under the mouse even if it can't be chosen: over a disabled
    // item 3, `underMouse` is 3 and the result is 0.
    const VMenuItem* item = GetNthItem(*underMouse);
    return item && item->IsEnabled() ? *underMouse : 0;
}
