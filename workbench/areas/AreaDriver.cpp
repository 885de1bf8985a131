/*
 * Keeps bare pointers to the open areas and answers the requests that reach the host about them.
 * The constructor registers the handlers, `Area::Open` adds to the list, and closing an area
 * removes it through `Forget`. The list is in order of opening, so searches that run backwards
 * prefer the area opened last.
 */
#include "workbench/areas/AreaDriver.h"

#include "platform/intl/Encodings.h"
#include "workbench/areas/Area.h"
#include "workbench/host/DataServices.h"

#include <ranges>

namespace workbench {

using namespace platform;

namespace {

void SetAreaWindowTitle(wire::EngineBlock& block)
{
    const WindowRef window = wire::ToPointer<Window>(block.longValue);
    // The window arrives as a plain number, so it is checked before use.
    if (IsValidWindow(window))
        SetWindowTitle(window, MacRomanToUTF8(block.name.As<std::string_view>()));
    else
        block.error = kNotFound;
}

} // namespace

AreaDriver::AreaDriver(Host& host, DataServices& data, PlugIn& plugIn)
    : fHost(host)
    , fData(data)
    , fPlugIn(plugIn)
{
    host.Register(wire::kAskFocus, this, &AreaDriver::GiveFocus);
    host.Register(wire::kGetCurrentPage, this, &AreaDriver::GetCurrentPage);
    host.Register(wire::kSetAreaWindowTitle, SetAreaWindowTitle);
}

Area* AreaDriver::Find(wire::AreaRef area) const
{
    const auto found = std::ranges::find(fAreas, area, &Area::GetRef);
    return found == fAreas.end() ? nullptr : *found;
}

Area* AreaDriver::FindAt(Point where) const
{
    WindowRef window = nullptr;
    if (FindWindow(where, &window) != kInContent)
        return nullptr;
    // `GlobalToLocal` converts for the current port, which therefore has to be that of the window
    // found.
    const PortScope port(GetWindowPort(window));
    for (Area* area : fAreas | std::views::reverse) {
        if (area->GetWindow() == window && area->IsShown() && PtInRect(GlobalToLocal(where), area->GetBounds()))
            return area;
    }
    return nullptr;
}

int16_t AreaDriver::GetLook() const
{
    wire::EngineBlock block{};
    fHost.Call(wire::kGetCurrentLook, block);
    return static_cast<int16_t>(block.param1);
}

void AreaDriver::Forget(wire::AreaRef area)
{
    // Goes by `IsOpen` and not by the reference: `AreaLink::Forget` has already set the slot to 0,
    // so no area would match `area` any more.
    std::erase_if(fAreas, [](const Area* known) { return !known->IsOpen(); });
    fDragAndDrop.Forget(area);
    fData.notifiers.ForgetArea(area);
}

void AreaDriver::GiveFocus(wire::EngineBlock& block) const
{
    // Both names are compared by their keys. A nonzero `param1` marks the wanted name as
    // interprocess, which an area's own name shows by its "<>".
    const std::string wanted = VariableName(block.name.As<std::string_view>(), block.param1 != 0).Key();
    for (Area* area : fAreas | std::views::reverse) {
        if (area->onFocusRequest && VariableName(area->GetSpec().name).Key() == wanted)
            return area->onFocusRequest();
    }
    block.error = kNotFound;
}

/// That of the area that asks, which is the one whose window's port is current.
void AreaDriver::GetCurrentPage(wire::EngineBlock& block) const
{
    // The answer when no busy area belongs to the current port.
    block.param1 = kFirstPage;
    for (const Area* area : fAreas) {
        if (area->IsBusy() && GetWindowPort(area->GetWindow()) == GetGWorld())
            block.param1 = area->GetShownPage();
    }
}

} // namespace workbench
