/*
 * Builds a status bar from a resource and lays its items out in two groups, one from each end. The
 * constructor fills the groups first, because SetSize places the items and the row height comes
 * from the tallest of them. After that, each change of size places them again.
 */
#include "ui/docking/VStatusBar.h"

#include "graphics/painters/VPainter.h"
#include "ui/docking/BarRecord.h"
#include "ui/docking/VDockView.h"

#include <algorithm>

namespace {

constexpr int32_t kRowHeightWithoutResource = 21;
constexpr int32_t kTopMargin = 3;
constexpr int32_t kBottomMargin = 2;
constexpr int32_t kGap = 4;
constexpr int32_t kGrowIconRoom = 20;

} // namespace

VStatusBar::VStatusBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id)
    : VView(dock)
{
    fID = id;
    // Stays in use only without a record, which gives a height of 3 + 21 + 2 = 26.
    int32_t rowHeight = kRowHeightWithoutResource;
    if (const std::optional<BarRecord> record = BarRecord::Read(*file, kToolBarResource, id)) {
        // Items go to the left group until a right group item switches the target for all that
        // follow.
        FrameList<VFrame>* group = &fLeftGroup;
        for (const BarItem& item : record->fItems) {
            if (item.fKind == kRightGroupItem)
                group = &fRightGroup;
            else if (VFrame* control = BuildCommonItem(this, painter, file, item))
                group->Add(control);
        }
        rowHeight = GetRowHeight();
        SetVisible(record->Has(BarRecord::kVisible));
    }
    VStatusBar::SetSize(dock->GetWidth(), kTopMargin + rowHeight + kBottomMargin, RedrawMode::kInvalidate);
    dock->SetStatusBar(this);
}

int32_t VStatusBar::GetRowHeight() const
{
    int32_t height = 0;
    for (const FrameList<VFrame>* group : {&fLeftGroup, &fRightGroup}) {
        for (const VFrame* item : *group)
            height = std::max(height, item->GetHeight());
    }
    return height;
}

void VStatusBar::PlaceChildren()
{
    const auto place = [rowHeight = GetRowHeight()](VFrame* item, int32_t x) {
        item->SetPos(x, kTopMargin + (rowHeight - item->GetHeight()) / 2, RedrawMode::kInvalidate);
    };
    // The right group goes first, from the right edge inwards, and the left group gets what
    // remains. In a width of 300 with a grow icon, a first right item of 50 goes to 230 and the
    // next must end at 226.
    int32_t right = fWidth - (HasGrowIcon() ? kGrowIconRoom : kGap);
    for (VFrame* item : fRightGroup) {
        right -= item->GetWidth();
        if (right < kGap)
            break;
        place(item, right);
        right -= kGap;
    }
    int32_t left = kGap;
    for (VFrame* item : fLeftGroup) {
        if (left + item->GetWidth() > right)
            break;
        place(item, left);
        left += item->GetWidth() + kGap;
    }
}

void VStatusBar::SaveSettings(VResourceFile* file)
{
    // Without a place, only the visibility is passed on.
    BarRecord::Patch(*file, kToolBarResource, static_cast<int16_t>(fID), fVisible, nullptr);
}

void VStatusBar::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // Nothing is drawn yet, so that the bar and its moved items are redrawn together.
    VView::SetSize(width, height, RedrawMode::kNone);
    PlaceChildren();
    Redraw(mode);
}

void VStatusBar::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
    painter->SetLineStdColor(StdColor::kShadowEdge);
    painter->DrawVLine(-1, 0, fWidth + 1, 0);
}

void VStatusBar::RemoveChild(VFrame* child)
{
    VView::RemoveChild(child);
    // The groups hold plain pointers to children, so a removed child must leave them as well.
    fLeftGroup.Remove(child);
    fRightGroup.Remove(child);
}
