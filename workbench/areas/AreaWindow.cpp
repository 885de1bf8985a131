/*
 * Holds areas in a document window and passes on what the event loop reports: mouse events to the
 * area under the pointer, keys to the one with the focus, idle time and repainting to the open
 * ones. Changes of focus go through `SetFocus`, where the old area can refuse. A closed area stays
 * in `fAreas`, so loops that send events take their areas from `OpenAreas`. A close that comes at
 * a bad moment waits in `fPendingClose` for the next idle event.
 */
#include "workbench/areas/AreaWindow.h"

#include "platform/theme/ThemeControls.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Screen.h"
#include "workbench/Workbench.h"

#include <set>
#include <utility>

namespace workbench {

using namespace platform;

namespace {

WindowAttributes AttributesOf(const WindowSpec& spec)
{
    // Empty bounds ask for a window that fills the screen, and such a window gets no close box,
    // zoom or resizing.
    return EmptyRect(spec.bounds) ? kWindowFillsScreen : kWindowCloseBox | kWindowFullZoom | kWindowResizable;
}

} // namespace

AreaWindow::AreaWindow(Workbench& workbench, const WindowSpec& spec)
    : HostWindow(workbench.loop, WindowClass::kDocument, AttributesOf(spec),
                 EmptyRect(spec.bounds) ? GetScreenBounds() : spec.bounds)
    , fDriver(workbench.areas)
{
    SetWindowTitle(GetWindow(), spec.title);
    Show();
}

AreaWindow::~AreaWindow()
{
    // Nothing may leave a destructor: an area that can't be told to close for want of memory ends with the plug-in.
    try {
        for (Area* area : OpenAreas())
            area->Close(Closing::kForce);
    } catch (...) {
    }
}

Area& AreaWindow::AddArea(AreaSpec spec)
{
    if (!IsOpen())
        throw PlugInError("the window is closed");
    // An area without a rectangle takes the whole window, and is remembered in `fFilling` so that
    // `OnResize` keeps it that way.
    const bool fills = EmptyRect(spec.bounds);
    if (fills)
        spec.bounds = GetWindowPortBounds(GetWindow());
    Area& area = *fAreas.emplace_back(std::make_unique<Area>(fDriver, GetWindow(), std::move(spec)));
    // Callback and page are set before `Open`, because the events sent there may already lead the
    // area to ask for the focus or the page.
    area.onFocusRequest = [this, &area] { GrantFocus(area); };
    area.ShowPage(fPage);
    if (!area.Open())
        throw PlugInError("the plug-in made no area");

    if (fills)
        fFilling.push_back(&area);
    // The first area that accepts the focus gets it; later ones don't take it away.
    if (!GetFocus() && area.AcceptsFocus())
        SetFocus(&area);
    return area;
}

bool AreaWindow::Close(Closing how)
{
    // Closing now would pull an area away beneath a call that is still running in it. The wish is
    // kept and false returned, even for a forced close, and `OnIdle` tries again.
    if (std::ranges::any_of(fAreas, &Area::IsBusy) || fDriver.GetPlugIn().IsInCommand()) {
        fPendingClose = how;
        return false;
    }
    for (Area* area : OpenAreas()) {
        if (area->Close(how))
            continue;
        // It gave up its focus before it refused.
        if (area == fFocus && fActive) {
            area->Deactivate();
            area->Activate();
        }
        return false;
    }
    return HostWindow::Close(how);
}

std::vector<Area*> AreaWindow::OpenAreas() const
{
    // A list of its own, so that callers can go through it while areas close. One that closes
    // midway does no harm, as operations on a closed area do nothing.
    std::vector<Area*> areas;
    for (const auto& area : fAreas) {
        if (area->IsOpen())
            areas.push_back(area.get());
    }
    return areas;
}

Area* AreaWindow::AreaAt(Point where) const
{
    Area* topmost = nullptr;
    for (const auto& area : fAreas) {
        // There is no early exit: where areas overlap, the one added last lies on top and wins.
        if (area->IsShown() && PtInRect(where, area->GetBounds()))
            topmost = area.get();
    }
    return topmost;
}

// The focus

bool AreaWindow::SetFocus(Area* area)
{
    if (area == fFocus)
        return true;
    // In an inactive window no events are sent: only `fFocus` changes, and `OnActivate` tells the
    // area later.
    if (fFocus && fActive && !fFocus->Deactivate())
        return false;
    fFocus = area;
    // If the new area declines, nobody has the focus. The result is still true, because it says
    // only that the old area let go.
    if (area && fActive && !area->Activate())
        fFocus = nullptr;
    return true;
}

void AreaWindow::MoveFocus(bool forward)
{
    std::vector<Area*> areas = OpenAreas();
    if (!forward)
        std::ranges::reverse(areas);
    // Rotates the list to begin after the focus. With A, B, C and the focus on B, forward tries C,
    // A, B and backward A, C, B. B comes last, so the focus stays put if no other area accepts it.
    // Without a focus the search starts at the front.
    if (const auto focus = std::ranges::find(areas, fFocus); focus != areas.end())
        std::ranges::rotate(areas, focus + 1);
    if (const auto next = std::ranges::find_if(areas, &Area::AcceptsFocus); next != areas.end())
        SetFocus(*next);
}

void AreaWindow::GrantFocus(Area& area)
{
    if (!fActive || !area.IsShown())
        return;
    // `SetFocus` would return at once for the area that already has the focus, so that one is sent
    // an event of its own.
    if (&area == fFocus)
        area.Send({.what = wire::kAreaFocusChange, .message = 0, .when = 0, .where = {}, .modifiers = 1});
    else
        SetFocus(&area);
}

void AreaWindow::OnActivate(bool active)
{
    fActive = active;
    if (fFocus && active)
        fFocus->Activate();
    else if (fFocus)
        fFocus->Deactivate(true);
}

// Pages and records

bool AreaWindow::ShowPage(int16_t page)
{
    if (page == fPage)
        return true;
    // Comes before any change, so that an area that won't let go keeps the window on its old page.
    if (!SetFocus(nullptr))
        return false;
    fPage = page;
    for (Area* area : OpenAreas())
        area->ShowPage(page);
    MoveFocus(true);
    return true;
}

void AreaWindow::LoadRecord()
{
    for (Area* area : OpenAreas())
        area->LoadRecord();
}

bool AreaWindow::SaveRecord()
{
    // What is still being typed has to reach the area before it is asked to write its record.
    if (fFocus && !fFocus->FinishInput())
        return false;
    // A set, so that two areas on table 3 lead to one save of it and not two.
    std::set<int16_t> tables;
    for (Area* area : OpenAreas()) {
        area->SaveRecord();
        tables.insert(area->GetSpec().table);
    }
    Database& database = fDriver.GetData().database;
    std::erase_if(tables, [&](int16_t table) { return !database.GetStructure().Table(table); });
    // The test for empty is needed because `all_of` is true for no tables at all. Saving stops at
    // the first table that fails.
    return !tables.empty() && std::ranges::all_of(tables, [&](int16_t table) { return database.Save(table); });
}

// Events

void AreaWindow::OnMouse(const EventRecord& event)
{
    if (event.what == kMouseUpEvent) {
        // The release goes to the area that was pressed, wherever the pointer is by then. Without
        // such a press it is dropped.
        if (Area* area = std::exchange(fPressed, nullptr))
            area->Mouse(event);
        return;
    }
    // The package makes the area of a press or a turn of the wheel its active one, whether it wants the focus or not.
    Area* area = AreaAt(event.where);
    // Using an area that doesn't want the focus takes it from the one that has it. If that one
    // refuses, the press or wheel turn is dropped.
    if (!area || (area != fFocus && !SetFocus(area->AcceptsFocus() ? area : nullptr)))
        return;
    if (event.what == kMouseDownEvent)
        fPressed = area;
    area->Mouse(event);
}

void AreaWindow::OnKey(const EventRecord& event)
{
    const KeyReply reply = fFocus ? fFocus->Key(event) : KeyReply::kNotHandled;
    // An area can hand the focus on by its reply. Tab does the same when the area leaves it
    // unhandled, backwards with Shift, and only on the press.
    if (reply == KeyReply::kLeavesForward || reply == KeyReply::kLeavesBackward)
        MoveFocus(reply == KeyReply::kLeavesForward);
    else if (reply == KeyReply::kNotHandled && event.what != kKeyUpEvent && GetEventKey(event) == kTabKey)
        MoveFocus(!(event.modifiers & kShiftModifier));
}

void AreaWindow::OnIdle(const EventRecord& event, bool underMouse)
{
    // Emptied before the call, since `Close` sets it again if the window still can't be closed.
    if (const std::optional<Closing> how = std::exchange(fPendingClose, std::nullopt); how && Close(*how))
        return;
    // A loop of the plug-in's own may have taken the release.
    if (event.modifiers & kButtonUpModifier)
        fPressed = nullptr;
    // During a press the pressed area counts as pointed at even when the mouse has left it, so it
    // can follow a drag.
    const Area* pointedAt = fPressed ? fPressed : underMouse ? AreaAt(event.where) : nullptr;
    if (underMouse && !pointedAt)
        SetSystemCursor(kArrowCursor);
    for (Area* area : OpenAreas())
        area->Idle(event, area == pointedAt);
}

void AreaWindow::OnUpdate()
{
    const Rect bounds = GetWindowPortBounds(GetWindow());
    // The background leaves out the areas that show, so that it isn't drawn over their contents.
    Region background(bounds);
    for (const Area* area : OpenAreas()) {
        if (area->IsShown())
            background = background - Region(area->GetBounds());
    }
    {
        // Has to end before the areas paint: `Area::Paint` intersects the port's clip with its own
        // bounds, and within this one nothing would be left.
        const ClipScope clip(background);
        DrawThemeBackground(bounds);
        DrawGrowIcon(GetWindow());
    }
    for (Area* area : OpenAreas())
        area->Paint();
}

void AreaWindow::OnResize()
{
    for (Area* area : fFilling)
        area->SetBounds(GetWindowPortBounds(GetWindow()));
}

void AreaWindow::OnRefresh()
{
    for (Area* area : OpenAreas())
        area->Synchronize();
}

} // namespace workbench
