/*
 * Shows fill patterns as a grid of 6 by 6 cells, numbered from 1 row by row, and finds the cell
 * under the mouse. InitCustom loads the patterns and DeInitCustom drops them; without them nothing
 * is drawn and the choice is 0. Layout, drawing and hit testing all start from GetElemSizes, so
 * fMini must not change while the menu is shown.
 */
#include "ui/menus/VPatternMenu.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "system/geometry/VRect.h"
#include "system/resources/VResourceFile.h"
#include "ui/menus/MenuPainting.h"
#include "ui/menus/MenuResources.h"

namespace {

/// Of the grid, in cells.
constexpr int32_t kSide = 6;
constexpr int16_t kNoPatternIcon = 9016;
constexpr int16_t kSmallNoPatternIcon = 9017;

} // namespace

struct VPatternMenu::Sizes {
    int32_t fWidth;
    int32_t fHeight;
    int32_t fGap;

    int32_t PitchX() const { return fWidth + fGap; }
    int32_t PitchY() const { return fHeight + fGap; }
    VRect RectOf(int32_t cell) const
    {
        // With cells of 24 by 16 and a gap of 2, cell 8 is in column 1 and row 1, counted from 0,
        // so it starts at x = 2 + 26 = 28 and y = 2 + 18 = 20.
        return {fGap + (cell - 1) % kSide * PitchX(), fGap + (cell - 1) / kSide * PitchY(), fWidth, fHeight};
    }
};

VPatternMenu::VPatternMenu(Owner owner, VPainter*, int32_t command)
    : VCustomMenu(owner, command)
{
}

VPatternMenu::Sizes VPatternMenu::GetElemSizes() const
{
    return fMini ? Sizes{16, 12, 1} : Sizes{24, 16, 2};
}

void VPatternMenu::InitCustom()
{
    fPatterns = ReadToolboxPatterns();
}

void VPatternMenu::DeInitCustom()
{
    fPatterns.clear();
    fNoPatternIcon.reset();
}

void VPatternMenu::MakeWidthHeight(VPainter*, int16_t& width, int16_t& height)
{
    const Sizes sizes = GetElemSizes();
    // One more gap closes the grid on the right and at the bottom: 6 * 26 + 2 = 158 by 6 * 18 + 2
    // = 110, or 103 by 79 in the mini size.
    width = Saturate<int16_t>(kSide * sizes.PitchX() + sizes.fGap);
    height = Saturate<int16_t>(kSide * sizes.PitchY() + sizes.fGap);
}

void VPatternMenu::GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height)
{
    // Below 1 the caller's variables keep their values.
    if (item < 1)
        return;
    const Sizes sizes = GetElemSizes();
    x = Saturate<int16_t>((item - 1) % kSide * sizes.PitchX() + 1);
    y = Saturate<int16_t>((item - 1) / kSide * sizes.PitchY() + 1);
    width = Saturate<int16_t>(sizes.PitchX());
    height = Saturate<int16_t>(sizes.PitchY());
}

void VPatternMenu::DrawCell(VPainter& painter, int32_t cell, bool hilite)
{
    VRect rect = GetElemSizes().RectOf(cell);
    VRect mark = rect;
    // The larger size has room for a coloured frame around the cell, and repainting the background
    // there removes an earlier one. In the mini size the mark lies on the cell's own frame, and
    // the black frame drawn below replaces it.
    if (!fMini) {
        mark.Inset(-1, -1);
        PaintMenuRow(painter, IsThemed(), mark, MenuRowState::kNormal);
    }

    painter.SetEraseStdColor(StdColor::kWhite);
    painter.EraseVRect(rect);
    if (const Pattern* pattern = FindPattern(fPatterns, cell)) {
        painter.SetFillStdColor(StdColor::kBlack);
        painter.SetFillPattern(*pattern);
        painter.FillVRect(rect);
        painter.SetFillStdPattern(PatternStyle::kSolid);
    } else if (cell == kNoPatternValue) {
        // Made at the first drawing, in the size fMini asks for then, and kept until DeInitCustom.
        if (!fNoPatternIcon)
            fNoPatternIcon = std::make_unique<VIcon>(&painter, gResFile, fMini ? kSmallNoPatternIcon : kNoPatternIcon);
        fNoPatternIcon->SetPos(rect.GetX() + (rect.GetWidth() - fNoPatternIcon->GetWidth()) / 2 + 1,
                               rect.GetY() + (rect.GetHeight() - fNoPatternIcon->GetHeight()) / 2 + 1);
        painter.DrawVIcon(*fNoPatternIcon);
    }

    painter.SetLineWidth(1);
    painter.SetLineStdColor(StdColor::kBlack);
    painter.FrameVRect(rect);
    // Comes after the black frame, which would hide it in the mini size. Blue for the cell under
    // the mouse wins over red for the current value.
    if (hilite || (fCommand && fCommand->GetLong() == cell)) {
        painter.SetLineStdColor(hilite ? StdColor::kBlue : StdColor::kRed);
        painter.FrameVRect(mark);
    }
}

void VPatternMenu::DrawItems(VPainter* painter, int16_t, int16_t)
{
    for (int32_t cell = 1; !fPatterns.empty() && cell <= kSide * kSide; ++cell)
        DrawCell(*painter, cell, false);
}

int32_t VPatternMenu::FindCell(int32_t width, int32_t height, int32_t x, int32_t y) const
{
    if (x < 1 || x >= width || y < 1 || y >= height)
        return 0;
    const int32_t column = (x - 1) / GetElemSizes().PitchX();
    const int32_t row = (y - 1) / GetElemSizes().PitchY();
    // The gap after the last column belongs to no cell: at width 158, x = 157 gives 156 / 26 = 6
    // and so 0. The point 30, 20 gives column 1 and row 1, which is cell 8.
    return column < kSide && row < kSide ? row * kSide + column + 1 : 0;
}

int16_t VPatternMenu::ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y,
                                 int16_t current, int16_t*)
{
    if (fPatterns.empty())
        return 0;
    const int32_t chosen = FindCell(width, height, x, y);
    // Only the cell that was left and the one that was entered are redrawn, and nothing while the
    // mouse stays in one cell. Cell 0 stands for none and is not drawn.
    if (chosen != current && current > 0)
        DrawCell(*painter, current, false);
    if (chosen != current && chosen > 0)
        DrawCell(*painter, chosen, true);
    return static_cast<int16_t>(chosen);
}
