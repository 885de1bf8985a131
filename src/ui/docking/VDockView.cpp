/*
 * Keeps the bars in one list per zone, and asks for a new layout when bars or the view's size
 * change. AddFloater and RemoveFloater move a bar between lists, and the layout runs at once or in
 * the next DoIdleChildren. The lists and the frame pointers don't own what they point to, so
 * RemoveChild must clear them when a child goes. Floating windows are served by a task that starts
 * on demand and ends at idle time, when it has no windows left.
 */
#include "ui/docking/VDockView.h"

#include "core/tasks/VTask_Root.h"
#include "core/values/VArrayBoolean.h"
#include "core/values/VArrayString.h"
#include "system/resources/VResourceFile.h"
#include "ui/IUiHost.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"

#include <algorithm>

namespace {

/// Grows from the dock view's edge towards its middle.
int32_t DistanceFromEdge(const VFrame& bar, Docking docking)
{
    // Right and bottom use the negated far side, so that a larger number is still further in: a
    // right bar ending at 800 gives -800, and one ending at 770 gives -770.
    switch (docking) {
    case Docking::kLeft: return bar.GetX();
    case Docking::kTop: return bar.GetY();
    case Docking::kRight: return -(bar.GetX() + bar.GetWidth());
    case Docking::kBottom: return -(bar.GetY() + bar.GetHeight());
    default: return 0;
    }
}

VText NameOf(const VToolBar& bar)
{
    VText name;
    if (bar.GetTitle())
        name = *bar.GetTitle();
    else
        name.FromLong(bar.GetID());
    return name;
}

} // namespace

VDockView::VDockView(VView* parent)
    : VView(parent)
{
}

VDockView::~VDockView()
{
    // The windows go before the task that lists them.
    for (VToolBar* bar : GetToolBars())
        bar->KillFloater();
    KillFloaterTask();
}

void VDockView::MakeFloaters(VPainter* painter, VResourceFile* file, int16_t id)
{
    fID = id;
    const ResourceData data(*file, kDockResource, id);
    if (!data)
        return;
    ByteReader reader = data.Reader();
    if (const int16_t menuBarID = reader.I16())
        fMenuBar = new VMenuToolBar(this, painter, file, menuBarID);
    if (const int16_t statusBarID = reader.I16())
        new VStatusBar(this, painter, file, statusBarID);
    // A count that is larger than the data stops at the last whole id.
    for (int32_t count = reader.I16(); count > 0 && reader.Remaining() >= sizeof(int16_t); --count)
        new VToolBar(this, painter, file, reader.I16());
    DockToolbars();
}

void VDockView::AddFloater(VToolBar* bar, Docking docking, int32_t x, int32_t y, bool now)
{
    // One real coordinate is enough to count as a position.
    const bool hasPosition = x != kNoPosition || y != kNoPosition;
    if (docking == Docking::kFloating) {
        // A bar that can get no window goes back to the zone that it came from, as does one that runs out of memory
        // on the way.
        try {
            bar->MakeFloater(x, y);
        } catch (...) {
            InsertInZone(bar, hasPosition);
            LayOut(now);
            // The bar is back in a list, but the caller still learns that it got no window.
            throw;
        }
    } else {
        // Docking and position must be set before InsertInZone, which reads both from the bar. As
        // the size is zero by then, a right or bottom bar is ranked by its left or top side.
        bar->SetDocking(docking);
        bar->SetSize(0, 0, RedrawMode::kInvalidate);
        bar->SetPos(hasPosition ? x : 0, hasPosition ? y : 0, RedrawMode::kInvalidate);
    }
    InsertInZone(bar, hasPosition);
    LayOut(now);
}

void VDockView::InsertInZone(VToolBar* bar, bool byPosition)
{
    const Docking docking = bar->GetDocking();
    // Other numbers, such as kUnknown, would index past the five zones, so such a bar joins no
    // list.
    if (docking > Docking::kBottom)
        return;
    std::vector<VToolBar*>& zone = fZones[static_cast<size_t>(docking)];
    // Without a position nothing matches and the bar goes to the end, the innermost place.
    // Otherwise it goes before the first bar that lies further in: between top bars at 0 and 30, a
    // new one at 15 comes second. At equal distance it follows the bar already there.
    const auto isFurtherIn = [&](const VToolBar* other) {
        return byPosition && DistanceFromEdge(*other, docking) > DistanceFromEdge(*bar, docking);
    };
    zone.insert(std::find_if(zone.begin(), zone.end(), isFurtherIn), bar);
}

void VDockView::RemoveFloater(VToolBar* bar, bool now)
{
    bar->Redraw(RedrawMode::kInvalidate);
    bar->KillFloater();
    RemoveFromZones(bar);
    LayOut(now);
}

void VDockView::RemoveFromZones(const VFrame* frame)
{
    // Compares addresses alone, so a frame that is no bar may be passed and simply matches
    // nothing.
    for (std::vector<VToolBar*>& zone : fZones)
        std::erase(zone, frame);
}

void VDockView::LayOut(bool now)
{
    if (now)
        DockToolbars();
    else
        fLayoutPending = true;
}

void VDockView::RemoveChild(VFrame* child)
{
    VView::RemoveChild(child);
    RemoveFromZones(child);
    if (child == fMenuBar)
        fMenuBar = nullptr;
    if (child == fStatusBar)
        fStatusBar = nullptr;
    if (child == fUserFrame)
        fUserFrame = nullptr;
}

std::vector<VToolBar*> VDockView::GetBarsOf(std::initializer_list<Docking> zones) const
{
    // The result is a copy, so callers can close or move bars while they walk through it.
    std::vector<VToolBar*> bars;
    for (const Docking docking : zones)
        bars.insert(bars.end(), GetZone(docking).begin(), GetZone(docking).end());
    return bars;
}

std::vector<VToolBar*> VDockView::GetToolBars() const
{
    return GetBarsOf({Docking::kTop, Docking::kBottom, Docking::kLeft, Docking::kRight, Docking::kFloating});
}

VToolBar* VDockView::GetToolBar(int16_t id) const
{
    // If two bars share an id, the first in the order of GetToolBars wins.
    for (VToolBar* bar : GetToolBars()) {
        if (bar->GetID() == id)
            return bar;
    }
    return nullptr;
}

bool VDockView::IsToolBarVisibleToUser(int16_t id) const
{
    const VToolBar* bar = GetToolBar(id);
    return bar && bar->IsVisibleToUser();
}

int32_t VDockView::CountFloaters() const
{
    size_t count = fStatusBar ? 1 : 0;
    for (const std::vector<VToolBar*>& zone : fZones)
        count += zone.size();
    return static_cast<int32_t>(count);
}

void VDockView::SetStatusBar(VStatusBar* bar)
{
    // Passing the present bar deletes nothing and just lays out again. Null leaves the view
    // without a status bar.
    if (bar != fStatusBar)
        DisposeFrame(fStatusBar);
    fStatusBar = bar;
    DockToolbars();
}

void VDockView::SetUserFrame(VFrame* frame)
{
    if (frame != fUserFrame)
        DisposeFrame(fUserFrame);
    fUserFrame = frame;
    ResizeUserFrame();
}

VFrame* VDockView::BuildCustomControl(VToolBar*, VPainter*, VResourceFile*, OSType, int16_t)
{
    return nullptr;
}

void VDockView::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The redraw waits until the bars and the user frame have been laid out for the new size.
    VView::SetSize(width, height, RedrawMode::kNone);
    DockToolbars();
    Redraw(mode);
}

void VDockView::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    if (fFloatersTask)
        fFloatersTask->SetVisible(visible);
    VView::SetVisible(visible);
    // Must follow the base call, because DockToolbars waits while the view is invisible. The flag
    // is cleared first, so that a layout put off again can set it anew.
    if (std::exchange(fLayoutDeferred, false))
        DockToolbars();
}

bool VDockView::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command != kCustomizeToolBarsCommand)
        return VView::DoCommand(sender, command, parameter);
    CustomizeToolBars();
    return true;
}

void VDockView::GiveFocusToUserFrame()
{
    if (fUserFrame && fUserFrame->IsVisible())
        fUserFrame->AskFocus();
}

void VDockView::FinishFloatingCommands()
{
    // As at idle time, a hidden view serves no bar.
    if (!IsVisible())
        return;
    // A window whose process never lets go must not hold this one for ever.
    constexpr int32_t kMostTurns = 10000;
    const auto isCarrying = [this] {
        return std::ranges::any_of(GetZone(Docking::kFloating), [](const VToolBar* bar) { return bar->IsCarrying(); });
    };
    for (int32_t turn = 0; turn < kMostTurns && isCarrying(); ++turn) {
        // A command may take a bar out of the list.
        for (VToolBar* bar : std::vector(GetZone(Docking::kFloating))) {
            // The loop walks a copy of the zone. A bar that an earlier bar's command took out is
            // skipped here, as its pointer may be dead.
            if (std::ranges::find(GetZone(Docking::kFloating), bar) != GetZone(Docking::kFloating).end())
                bar->DoIdle(true);
        }
        // Lets the other process run, since the bars still wait for it.
        if (isCarrying())
            gUiHost->GiveHand();
    }
}

bool VDockView::IsCustomizable(const VToolBar& bar) const
{
    return bar.IsCustomizable();
}

void VDockView::CustomizeToolBars()
{
    // The dialog's order, which differs from that of GetToolBars.
    std::vector<VToolBar*> bars =
        GetBarsOf({Docking::kTop, Docking::kLeft, Docking::kRight, Docking::kBottom, Docking::kFloating});
    std::erase_if(bars, [this](const VToolBar* bar) { return !IsCustomizable(*bar); });
    VArrayBoolean shown;
    VArrayString names;
    shown.SetCount(static_cast<int32_t>(bars.size()));
    names.SetCount(shown.GetCount());
    int32_t position = 0;
    for (const VToolBar* bar : bars) {
        // Array positions start at 1. The loop after the dialog must walk the same bars in the
        // same order, or the answers would go to the wrong bars.
        shown.FromBoolean(bar->IsVisibleToUser(), ++position);
        names.FromString(NameOf(*bar), position);
    }
    if (!gUiHost->RunToolbarsDialog(*this, shown, names))
        return;

    position = 0;
    for (VToolBar* bar : bars) {
        const bool visible = shown.GetBoolean(++position);
        bar->SetVisible(visible);
        bar->SetVisibleToUser(visible);
    }
    DockToolbars();
    DoCommand(this, kMsgToolBarsChanged, 0);
}

void VDockView::DoIdle(bool)
{
    if (fFloatersTask && fFloatersTask->CountWindows() == 0)
        KillFloaterTask();
}

void VDockView::DoIdleChildren(bool flag)
{
    // The children come first, so a layout that one of them asks for is done in this same pass.
    VView::DoIdleChildren(flag);
    if (fLayoutPending)
        DockToolbars();
}

VTask_Root* VDockView::StartFloatersTask()
{
    // If the host makes no task, the pointer stays null and the next call tries again.
    if (!fFloatersTask)
        fFloatersTask = gUiHost->RunFloaterTask(*this);
    return fFloatersTask.get();
}

void VDockView::KillFloaterTask()
{
    // Moved out first, so that a command handled below finds no running task here.
    std::unique_ptr<VTask_Root> task = std::move(fFloatersTask);
    if (!task)
        return;
    task->Kill();
    // What the windows sent before the end still reaches the parent, except for close messages.
    // Without a parent the messages are just deleted.
    while (const std::unique_ptr<VMessage> message{task->GetMessage()}) {
        if (fParent && message->GetCommand() != kMsgClose)
            fParent->DoCommand(message->GetSender(), message->GetCommand(), message->GetData());
    }
    // A task that deletes itself must be let go, or it would be deleted twice.
    if (task->DeletesItself())
        static_cast<void>(task.release());
}
