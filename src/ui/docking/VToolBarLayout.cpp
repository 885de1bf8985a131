// A tool bar's sizes as a row, a column and a block, and where its items go in each.
//
// The first child is the handle. Spaces before the first other item take no room.
#include "ui/docking/VToolBar.h"

#include "ui/controls/VDragArea.h"
#include "ui/docking/VSpace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The margins of two opposite sides together.
constexpr int32_t kMargins = 2 * VToolBar::kMargin;
constexpr int32_t kHandleSize = 8;
/// What the measures allow for the handle.
constexpr int32_t kHandleRoom = 10;
constexpr int32_t kRowGap = 2;
constexpr int32_t kSpaceHeightInRows = 22;
constexpr int32_t kLeastWidth = 24;
constexpr int32_t kLeastRowHeight = 16;
constexpr int32_t kLeastBlockHeight = 24;
// Far enough to the right and down to lie outside a bar of ordinary size.
constexpr int32_t kOutOfSight = 1000;

constexpr double kIdealRatio = 1.33;
constexpr int32_t kWidthStep = 5;

bool IsSpace(const VFrame* item)
{
    return item->GetKind() == VSpace::kKind;
}

void Move(VFrame* item, int32_t x, int32_t y)
{
    item->SetPos(x, y, RedrawMode::kInvalidate);
}

void Resize(VFrame* item, int32_t width, int32_t height)
{
    item->SetSize(width, height, RedrawMode::kInvalidate);
}

// An item that is put away keeps its size and its visibility. Only its position changes, so the
// next placing can bring it back with a plain move.
void PutAway(VFrame* item)
{
    Move(item, kOutOfSight, kOutOfSight);
}

// The smaller the answer, the better the shape: 200 by 100 gives 0.67, and 120 by 90 gives about
// 0.003. The height must not be 0, which GetMinHeight(width) sees to by never answering less than
// kLeastBlockHeight.
double DistanceFromIdeal(int32_t width, int32_t height)
{
    return std::abs(static_cast<double>(width) / height - kIdealRatio);
}

// An item that ends exactly at the right margin still fits.
bool EndsRow(const VFrame* item, int32_t x, int32_t barWidth)
{
    return x + item->GetWidth() + VToolBar::kMargin > barWidth;
}

// Answers the height of each row when the items wrap at the bar's width. There is at least one
// row, of height 0 when nothing counts. An item too wide for the bar still gets a row: it is moved
// to a new one and not tested again, even when the row that it leaves is empty. PlaceInBlock
// repeats the same test, so the two must change together.
std::vector<int32_t> MeasureRows(const std::vector<VFrame*>& items, int32_t barWidth)
{
    std::vector<int32_t> heights{0};
    int32_t x = VToolBar::kMargin;
    bool started = false;
    for (VFrame* item : items) {
        // A space may still have the width that a column gave it, so it gets its own back before
        // the test for the end of the row.
        if (IsSpace(item))
            Resize(item, VSpace::kSize, item->GetHeight());
        if (EndsRow(item, x, barWidth)) {
            heights.push_back(0);
            x = VToolBar::kMargin;
            started = false;
        }
        if (!started && IsSpace(item))
            continue;
        started = true;
        heights.back() = std::max(heights.back(), item->GetHeight());
        x += item->GetWidth();
    }
    return heights;
}

} // namespace

std::vector<VFrame*> VToolBar::GetItems() const
{
    std::vector<VFrame*> items = fChildren.ToVector();
    std::erase(items, fHandle);
    return items;
}

// The list is empty when the bar holds nothing but spaces; the measures then come from the
// margins, the handle's room and the least sizes.
std::vector<VFrame*> VToolBar::GetCountedItems() const
{
    std::vector<VFrame*> items = GetItems();
    items.erase(items.begin(), std::find_if_not(items.begin(), items.end(), IsSpace));
    return items;
}

// The width of the bar as a single row. A space counts with its nominal size, because its present
// width may come from another layout.
int32_t VToolBar::GetMaxWidth() const
{
    int32_t width = kMargins + (fDraggable ? kHandleRoom : 0);
    for (const VFrame* item : GetCountedItems())
        width += IsSpace(item) ? VSpace::kSize : item->GetWidth();
    return width;
}

// The height of the bar as a single column, in which the full screen button takes no room.
int32_t VToolBar::GetMaxHeight() const
{
    int32_t height = kMargins + (fDraggable ? kHandleRoom : 0);
    for (const VFrame* item : GetCountedItems()) {
        if (item != GetFullScreenButton())
            height += IsSpace(item) ? VSpace::kSize : item->GetHeight();
    }
    return height;
}

int32_t VToolBar::GetMinWidth() const
{
    int32_t widest = 0;
    for (const VFrame* item : GetCountedItems())
        widest = std::max(widest, item->GetWidth());
    return std::max(widest + kMargins, kLeastWidth);
}

// The height of the bar as a single row. A menu bar has no top margin, so its tallest item
// decides: 20 stays 20, while 14 is raised to 16.
int32_t VToolBar::GetMinHeight() const
{
    int32_t tallest = 0;
    for (const VFrame* item : GetCountedItems()) {
        if (item != GetFullScreenButton())
            tallest = std::max(tallest, item->GetHeight());
    }
    return std::max(tallest + 2 * GetTopMargin(), kLeastRowHeight);
}

// The height that the bar needs when its items wrap at this width. It moves nothing, but it does
// resize the spaces, so that a height left over from another layout can't stretch a row. Rows of
// 20 and 24 give the margins + 20 + 2 + 24.
int32_t VToolBar::GetMinHeight(int32_t width)
{
    int32_t height = kMargins;
    int32_t x = kMargin + (fDraggable ? kHandleRoom : 0);
    int32_t rowHeight = 0;
    for (VFrame* item : GetCountedItems()) {
        if (item == GetFullScreenButton())
            continue;
        if (IsSpace(item))
            Resize(item, VSpace::kSize, kSpaceHeightInRows);
        if (x + item->GetWidth() + kMargins > width) {
            x = fDraggable ? kMargins + kHandleRoom : kMargin;
            // Only a finished row is added here, with the gap below it. The last row has no gap
            // and is added on return.
            height += std::exchange(rowHeight, 0) + kRowGap;
        }
        rowHeight = std::max(rowHeight, item->GetHeight());
        x += item->GetWidth();
    }
    return std::max(height + rowHeight, kLeastBlockHeight);
}

/// The last row, and the item that opens a row, don't count towards the width.
void VToolBar::GetClosestWidthHeight(int32_t limit, int32_t* width, int32_t* height)
{
    // x starts with both margins in it, so a closed row is already a whole bar width. With three
    // items of 30 and room for two, the first row closes at the margins + 60 and the third item is
    // left out.
    int32_t widest = 0;
    int32_t x = kMargins;
    for (const VFrame* item : GetItems()) {
        if (x == kMargins && IsSpace(item))
            continue;
        if (x + item->GetWidth() > limit)
            widest = std::max(widest, std::exchange(x, kMargins));
        else
            x += item->GetWidth();
    }
    *width = std::max(widest, GetMinWidth());
    *height = GetMinHeight(*width);
}

// Starts from the bar as one row, tries narrower and narrower widths, and keeps the size whose
// shape is nearest to kIdealRatio. A menu bar isn't tried: it takes its least width.
void VToolBar::GetIdealSize(int32_t* width, int32_t* height)
{
    // A floating bar puts its handle away, so the measures must not allow for it. The flag has to
    // be put back before returning.
    const bool draggable = std::exchange(fDraggable, false);
    *width = IsMenuBar() ? GetMinWidth() : GetMaxWidth();
    *height = GetMinHeight(*width);

    int32_t lastWidth = *width;
    // Each turn lowers either the limit or lastWidth, so the loop ends. After a width of 200 the
    // first limit is 195; if that gives rows of 160, the next limit is 155, since the limits
    // between would give nothing narrower.
    for (int32_t limit = lastWidth - kWidthStep; limit > 0 && !IsMenuBar(); limit -= kWidthStep) {
        int32_t trialWidth, trialHeight;
        GetClosestWidthHeight(limit, &trialWidth, &trialHeight);
        if (trialWidth >= lastWidth)
            continue;
        limit = lastWidth = trialWidth;
        // At equal distance the earlier, wider size stays.
        if (DistanceFromIdeal(trialWidth, trialHeight) < DistanceFromIdeal(*width, *height)) {
            *width = trialWidth;
            *height = trialHeight;
        }
    }
    fDraggable = draggable;
}

// A docked bar works out its own size and ignores the one asked for. A floating bar takes 0 by 0
// as a request for its ideal size, so its docking must be set before this is called.
void VToolBar::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    if (!fParent)
        return;
    if (IsHorizontal(fDocking)) {
        width = fFullWidth ? fParent->GetWidth() : GetMaxWidth();
        height = GetMinHeight();
    } else if (IsVertical(fDocking)) {
        width = GetMinWidth();
        height = GetMaxHeight();
    } else if (fDocking == Docking::kFloating && width == 0 && height == 0) {
        GetIdealSize(&width, &height);
    } else if (IsMenuBar()) {
        width = std::max(width, GetMinWidth());
    }
    // An unchanged size leaves the children where they are; a caller that needs them placed all
    // the same must call PlaceChildren.
    if (width == fWidth && height == fHeight)
        return;
    // Not drawn yet: the children still lie as the old size had them. One redraw follows once they
    // are placed.
    VView::SetSize(width, height, RedrawMode::kNone);
    PlaceChildren();
    Redraw(mode);
}

// A bar of full width always starts at the left edge of its parent, whatever x is asked for, and
// takes the parent's present width on the way.
void VToolBar::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    if (fFullWidth && IsHorizontal(fDocking) && fParent) {
        SetSize(fParent->GetWidth(), fHeight, RedrawMode::kNone);
        x = 0;
    }
    VView::SetPos(x, y, mode);
}

// Makes the handle the first time that children are placed, then fits it to the docking: along the
// left edge of a row, along the top of a column, out of sight in a block.
void VToolBar::MakeDragger()
{
    if (!fHandle) {
        const bool building = std::exchange(fBuilding, true);
        fHandle = new VDragArea(this);
        fBuilding = building;
    }
    if (fDocking == Docking::kFloating)
        PutAway(fHandle);
    else if (IsHorizontal(fDocking))
        fHandle->SetCoords(kMargin, kMargin, kHandleSize, fHeight - kMargins, RedrawMode::kInvalidate);
    else if (IsVertical(fDocking))
        fHandle->SetCoords(kMargin, kMargin, fWidth - kMargins, kHandleSize, RedrawMode::kInvalidate);
}

int32_t VToolBar::GetTopMargin() const
{
    return IsMenuBar() ? 0 : kMargin;
}

void VToolBar::PlaceChildren()
{
    // The handle comes first, because PrepareLine puts it in the line and the items after it start
    // from its size.
    MakeDragger();
    if (fDocking == Docking::kFloating)
        PlaceInBlock();
    else if (IsHorizontal(fDocking))
        PlaceInRow();
    else if (IsVertical(fDocking))
        PlaceInColumn();
}

/// Puts the leading spaces away, and answers what is left to place in a row or a column.
std::vector<VFrame*> VToolBar::PrepareLine()
{
    for (VFrame* item : GetItems()) {
        if (!IsSpace(item))
            break;
        PutAway(item);
    }
    // With the handle at the front, the other items begin right after it. It is 8 long where the
    // measures allow 10, so the line ends 2 short of the measured size.
    std::vector<VFrame*> line = GetCountedItems();
    if (fDraggable)
        line.insert(line.begin(), fHandle);
    return line;
}

void VToolBar::PlaceInRow()
{
    // The spaces are left out here because they are stretched to this height below.
    int32_t rowHeight = 0;
    for (const VFrame* item : GetItems()) {
        if (!IsSpace(item))
            rowHeight = std::max(rowHeight, item->GetHeight());
    }
    int32_t x = kMargin;
    for (VFrame* item : PrepareLine()) {
        if (IsSpace(item))
            Resize(item, VSpace::kSize, rowHeight);
        // Items are centred in the row: one of 16 in a row of 22 lies 3 below the top margin.
        Move(item, x, GetTopMargin() + (rowHeight - item->GetHeight()) / 2);
        x += item->GetWidth();
    }
}

void VToolBar::PlaceInColumn()
{
    int32_t y = GetTopMargin();
    for (VFrame* item : PrepareLine()) {
        // A space lies across the column here, so its width and height change roles.
        if (IsSpace(item))
            Resize(item, GetMinWidth() - kMargins, VSpace::kSize);
        Move(item, kMargin, y);
        y += item->GetHeight();
    }
}

// Wraps the items again as MeasureRows did, this time with the height of each row known, so that
// every item can be centred in its row.
void VToolBar::PlaceInBlock()
{
    const std::vector<VFrame*> items = GetItems();
    std::vector<int32_t> heights = MeasureRows(items, fWidth);
    // Two spaces at the start of a row take room here that they didn't in the measure, which can make more rows.
    heights.resize(items.size() + 1);

    // Each item opens at most one row, so one height more than there are items keeps this iterator
    // within the list.
    auto rowHeight = heights.begin();
    int32_t x = kMargin;
    int32_t y = GetTopMargin();
    bool started = false;
    for (VFrame* item : items) {
        if (EndsRow(item, x, fWidth)) {
            // Adds the height of the row that ends, then goes on to the next: after a first row of
            // 20, the second starts 22 lower.
            y += *rowHeight++ + kRowGap;
            x = kMargin;
            started = false;
        }
        // The first item marks the row as started even if it is a space, so only one space is put
        // away in each row.
        if (!std::exchange(started, true) && IsSpace(item)) {
            PutAway(item);
            continue;
        }
        if (IsSpace(item))
            Resize(item, item->GetWidth(), *rowHeight);
        Move(item, x, y + (*rowHeight - item->GetHeight()) / 2);
        x += item->GetWidth();
    }
}
