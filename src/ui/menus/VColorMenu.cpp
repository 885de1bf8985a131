/*
 * Shows a grid of 16 by 16 palette colours, a preview strip below it and a row for each named
 * colour of the command. Items 1 to 256 are cells and higher ones are rows, a numbering shared by
 * placing, hit testing, marking and sending. InitCustom has to load the palette and
 * MakeWidthHeight to set the row height and count before anything is drawn or tracked. With an
 * empty palette the menu draws, chooses and sends nothing.
 */
#include "ui/menus/VColorMenu.h"

#include "core/values/VArrayValue.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "system/geometry/VRect.h"
#include "ui/menus/MenuResources.h"

namespace {

/// Of the grid, in cells.
constexpr int32_t kSide = 16;
/// The named colours are the items after these.
constexpr int32_t kCellCount = kSide * kSide;
constexpr int32_t kRowPadding = 2;

} // namespace

// A gap lies before each cell and after the last one. The normal sizes 8 and 2 give a pitch of 10
// and an extent of 16 * 10 + 2 = 162, the mini ones 7 and 113.
struct VColorMenu::Sizes {
    int32_t fCell;
    int32_t fGap;
    int32_t fStripHeight;

    int32_t Pitch() const { return fCell + fGap; }
    /// The width and the height of the grid.
    int32_t Extent() const { return kSide * Pitch() + fGap; }
};

VColorMenu::VColorMenu(Owner owner, VPainter*, int32_t command)
    : VCustomMenu(owner, command)
{
}

VColorMenu::Sizes VColorMenu::GetElemSizes() const
{
    return fMini ? Sizes{6, 1, 18} : Sizes{8, 2, 32};
}

void VColorMenu::InitCustom()
{
    fPalette = ReadToolboxPalette();
    // Filling up a short palette lets each cell index it without a check. An empty one stays
    // empty, as the sign that there is none.
    if (!fPalette.empty())
        fPalette.resize(kCellCount);
}

void VColorMenu::DoLineCommand(int16_t item)
{
    // Item 5 sends the colour fPalette[4], while item 258 sends kNamedColorBits with position 2 in
    // the choice list.
    if (!fPalette.empty() && item >= 1)
        SendChoice(
            static_cast<int32_t>(item <= kCellCount ? fPalette[item - 1] : kNamedColorBits | (item - kCellCount)));
}

void VColorMenu::MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height)
{
    const Sizes sizes = GetElemSizes();
    const VArrayValue* names = fCommand ? fCommand->GetChoiceList() : nullptr;
    // The font has to be set before its height is read, and the row height before GetRowTop is
    // used below.
    UseMenuFont(*painter);
    fRowHeight = painter->GetFontHeight() + kRowPadding;
    // The cap keeps the rows' total height within int16_t: at 18 a row, at most 1820 rows.
    fRowCount = names ? std::min(names->GetCount(), INT16_MAX / fRowHeight) : 0;
    width = Saturate<int16_t>(sizes.Extent());
    // The top of the row after the last is the bottom of the list.
    height = Saturate<int16_t>(names ? GetRowTop(fRowCount + 1) : sizes.Extent() + sizes.fStripHeight);
}

// The margin widens the cell on all sides. At the normal sizes cell 18 is the second of the second
// line: at (12, 12) with side 8, or at (10, 10) with side 12 for a margin of 2.
VRect VColorMenu::GetCellRect(int32_t cell, int32_t margin) const
{
    const Sizes sizes = GetElemSizes();
    const int32_t side = sizes.fCell + 2 * margin;
    return {sizes.fGap - margin + (cell - 1) % kSide * sizes.Pitch(),
            sizes.fGap - margin + (cell - 1) / kSide * sizes.Pitch(), side, side};
}

int32_t VColorMenu::GetRowTop(int32_t row) const
{
    const Sizes sizes = GetElemSizes();
    return sizes.Extent() + sizes.fStripHeight + sizes.fGap + (row - 1) * fRowHeight;
}

void VColorMenu::GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height)
{
    if (item < 1)
        return;
    const Sizes sizes = GetElemSizes();
    const bool isCell = item <= kCellCount;
    x = Saturate<int16_t>(isCell ? GetCellRect(item, sizes.fGap).GetX() : sizes.fGap);
    y = Saturate<int16_t>(isCell ? GetCellRect(item, sizes.fGap).GetY() : GetRowTop(item - kCellCount));
    width = Saturate<int16_t>(isCell ? sizes.fCell : sizes.Extent() - 2 * sizes.fGap);
    height = Saturate<int16_t>(isCell ? sizes.fCell : fRowHeight);
}

// The left half shows the command's current colour, the right half that of the marked cell. At the
// normal sizes they start at 2 and 82 and are 78 wide, which leaves a gap between them.
void VColorMenu::DrawPreview(VPainter& painter, bool rightHalf, RGBLong color) const
{
    const Sizes sizes = GetElemSizes();
    const int32_t half = kSide / 2 * sizes.Pitch();
    painter.SetFillColor(color);
    painter.FillVRect(sizes.fGap + (rightHalf ? half : 0), sizes.Extent(), half - sizes.fGap, sizes.fStripHeight);
}

// The command must not be null here; DrawItems and ChooseItem check it first.
void VColorMenu::DrawRow(VPainter& painter, int32_t row, bool hilite) const
{
    VText name;
    if (const VArrayValue* names = fCommand->GetChoiceList())
        names->ToValue(name, row);
    painter.StandardPaint(fMini ? PaintMethod::kSmallMenuItem : PaintMethod::kMenuItem,
                          hilite ? PaintStatus::kPressed : PaintStatus::kNormal, 0, GetRowTop(row),
                          GetElemSizes().Extent(), fRowHeight, &name);
}

void VColorMenu::DrawItems(VPainter* painter, int16_t, int16_t)
{
    if (fPalette.empty() || !fCommand)
        return;
    for (int32_t cell = 1; cell <= kCellCount; ++cell) {
        painter->SetFillColor(fPalette[cell - 1]);
        painter->FillVRect(GetCellRect(cell, 0));
    }
    const auto current = static_cast<RGBLong>(fCommand->GetLong());
    // A value outside the palette gets no frame but still fills the preview. If the palette has a
    // colour twice, the first cell is framed.
    if (const auto found = std::ranges::find(fPalette, current); found != fPalette.end()) {
        painter->SetLineStdColor(StdColor::kBlack);
        painter->SetLineWidth(1);
        painter->FrameVRect(GetCellRect(static_cast<int32_t>(found - fPalette.begin()) + 1, GetElemSizes().fGap));
    }
    DrawPreview(*painter, false, current);
    for (int32_t row = 1; row <= fRowCount; ++row)
        DrawRow(*painter, row, false);
}

int32_t VColorMenu::FindItem(int32_t width, int32_t height, int32_t x, int32_t y) const
{
    const Sizes sizes = GetElemSizes();
    if (x < sizes.fGap || x > width - 2 * sizes.fGap || y < sizes.fGap || y > height - 2 * sizes.fGap)
        return 0;
    if (y > sizes.Extent()) {
        if (fRowCount == 0 || y < GetRowTop(1) - sizes.fGap)
            return 0;
        // With rows of 18 from y = 196, y = 220 gives row 2, item 258. The gap just above the
        // first row counts as row 1, since the division rounds towards zero.
        const int32_t row = (y - GetRowTop(1)) / fRowHeight + 1;
        return row <= fRowCount ? kCellCount + row : 0;
    }
    const int32_t column = (x - 1) / sizes.Pitch();
    const int32_t row = (y - 1) / sizes.Pitch();
    // At the normal sizes (25, 13) is column 2, row 1, item 19. Without the column check, a point
    // right of the grid would count as a cell of the next line.
    return column < kSide && row < kSide ? row * kSide + column + 1 : 0;
}

/// A cell's frame is inverted, so marking it again takes the mark back.
void VColorMenu::MarkItem(VPainter& painter, int32_t item, bool hilite) const
{
    if (item <= 0)
        return;
    if (item > kCellCount)
        return DrawRow(painter, item - kCellCount, hilite);

    const int32_t gap = GetElemSizes().fGap;
    painter.SetDrawingTransferMode(TransferMode::kXor);
    painter.SetLineWidth(gap);
    painter.SetLineStdColor(StdColor::kMenuBack);
    painter.FrameVRect(GetCellRect(item, gap));
    // Copy mode and line width 1 are put back because the preview and later drawing share this
    // painter.
    painter.SetDrawingTransferMode(TransferMode::kCopy);
    painter.SetLineWidth(1);
    // Unmarking leaves the right half as it is, so it keeps the last colour when the mouse leaves
    // the cells.
    if (hilite)
        DrawPreview(painter, true, fPalette[item - 1]);
}

int16_t VColorMenu::ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                               int16_t*)
{
    if (fPalette.empty() || !fCommand)
        return 0;
    const int32_t chosen = FindItem(width, height, x, y);
    // An unchanged item must not be marked again, as that would invert its frame away. For the
    // same reason `current` has to be the item marked last.
    if (chosen != current) {
        MarkItem(*painter, current, false);
        MarkItem(*painter, chosen, true);
    }
    return static_cast<int16_t>(chosen);
}
