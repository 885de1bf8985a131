/*
 * Shows the present border line on a button and lets the user pick another from a drop-down menu.
 * The button paints the edge style held by its command, and a click opens a menu built for the
 * same command number. The menu works with item numbers from 1, which GetTrueStyleFromDialogStyle
 * turns into edge styles for both painting and sending, so the line that is sent is the one that
 * was drawn.
 */
#include "dialogs/styles/tbBorderMenu.h"

#include "dialogs/styles/StyleMenus.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "model/borders/tbEdge.h"
#include "system/geometry/VRect.h"
#include "ui/commands/VCommand.h"
#include "ui/menus/MenuPainting.h"

namespace {

constexpr int32_t kSampleInset = 5;
constexpr int32_t kChooserInset = 2;

void DrawSample(VPainter& painter, uint8_t style, StdColor color, int32_t x, int32_t y, int32_t width, int32_t height)
{
    tbEdge(static_cast<TBEdgeStyle>(style), MakeStdColor(color)).DoPaintSample(&painter, x, y, width, height);
}

} // namespace

tbBorderMenuChooser::tbBorderMenuChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id,
                                         int32_t command)
    : VMenuChooser(parent, painter, file, id, command)
{
}

tbBorderMenuChooser::tbBorderMenuChooser(VView* parent, int32_t command)
    : VMenuChooser(parent, command)
{
}

VFrame* tbBorderMenuChooser::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new tbBorderMenuChooser(parent, GetCommand()), painter);
}

// The menu is a local object and is gone when the method returns. A click on an unusable button
// also returns true, but opens nothing.
bool tbBorderMenuChooser::DoLeftMouse(VClic&)
{
    if (IsUsable()) {
        tbBorderMenu menu(this, nullptr, GetCommand());
        PopUpBelow(menu);
    }
    return true;
}

void tbBorderMenuChooser::PaintChooserRect(VPainter* painter, const VRect& rect)
{
    if (PaintIfNull(*painter, rect))
        return;
    // The command holds an edge style already, not a menu position, so it is not translated here.
    DrawSample(*painter, static_cast<uint8_t>(fCommand->GetLong()), StdColor::kBlack, rect.GetX() + kChooserInset,
               rect.GetY(), rect.GetWidth() - 2 * kChooserInset, rect.GetHeight());
}

tbBorderMenu::tbBorderMenu(Owner owner, VPainter*, int32_t command)
    : VCustomMenu(owner, command)
{
}

void tbBorderMenu::MakeWidthHeight(VPainter*, int16_t& width, int16_t& height)
{
    width = kItemWidth;
    height = kItemHeight * kItemCount;
}

void tbBorderMenu::GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height)
{
    x = 0;
    // Items count from 1, so item 3 starts at 24.
    y = static_cast<int16_t>((item - 1) * kItemHeight);
    width = kItemWidth;
    height = kItemHeight;
}

void tbBorderMenu::DrawItem(VPainter& painter, int16_t item, bool selected)
{
    // ChooseItem passes 0 when the mouse was or is on no item, and relies on this check to draw
    // nothing then.
    if (item < 1 || item > kItemCount)
        return;
    const int32_t top = (item - 1) * kItemHeight;
    PaintMenuRow(painter, IsThemed(), {0, top, kItemWidth - 1, kItemHeight},
                 selected ? MenuRowState::kHilited : MenuRowState::kNormal);
    DrawSample(painter, GetTrueStyleFromDialogStyle(item), selected ? StdColor::kWhite : StdColor::kBlack, kSampleInset,
               top, kItemWidth - 2 * kSampleInset, kItemHeight);
}

// Paints the lines alone, without the row backgrounds that DrawItem adds.
void tbBorderMenu::DrawItems(VPainter* painter, int16_t, int16_t)
{
    for (int16_t item = 1; item <= kItemCount; ++item)
        DrawSample(*painter, GetTrueStyleFromDialogStyle(item), StdColor::kBlack, kSampleInset,
                   (item - 1) * kItemHeight, kItemWidth - 2 * kSampleInset, kItemHeight);
}

// Tracks the mouse: finds the item under it and moves the highlight there. A y of 30 gives 30 / 12
// + 1 = 3, and a point outside the menu gives 0.
int16_t tbBorderMenu::ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y,
                                 int16_t current, int16_t*)
{
    if (!fCommand)
        return 0;
    int16_t item = 0;
    if (x >= 0 && x < width && y >= 0 && y < height) {
        item = static_cast<int16_t>(y / kItemHeight + 1);
        if (item > kItemCount)
            item = 0;
    }
    // Nothing is redrawn while the mouse stays on the same item.
    if (item == current)
        return item;
    DrawItem(*painter, current, false);
    DrawItem(*painter, item, true);
    return item;
}

// Item 1 sends style 13. An item out of range, such as 0, sends nothing.
void tbBorderMenu::DoLineCommand(int16_t item)
{
    if (item >= 1 && item <= kItemCount)
        SendChoice(GetTrueStyleFromDialogStyle(item));
}
