// The way of an area event to its area: making, finding and deleting areas, and keeping one of them active.
#include "host/package/VPackage.h"

#include "host/areas/AreaEventRecords.h"
#include "host/areas/VDesignPlugIn.h"
#include "host/areas/VOutputPlugIn.h"
#include "host/areas/VPlugIn.h"
#include "host/areas/VPrintingPlugIn.h"
#include "ui/events/StPortSetter.h"

namespace {

// Without a description, a plain init makes a screen area when `modifiers` isn't zero and an
// output area when it is; any other event makes nothing. With a description, printing wins over
// the rest, and a screen area needs both the described init and `onScreen`.
PlugInKind KindToMake(const AreaEvent& event)
{
    const AreaDescription* description = ToDescription(event.message);
    if (!description)
        return event.what != wire::kAreaInit ? PlugInKind::kNone
               : event.modifiers != 0        ? PlugInKind::kScreen
                                             : PlugInKind::kOutput;
    if (description->printing)
        return PlugInKind::kPrinting;
    return event.what == wire::kAreaInitDescribed && description->onScreen ? PlugInKind::kScreen : PlugInKind::kOutput;
}

/// Calls a factory, which may change the current port.
template <class Area>
Area* Make(VPackage& package, Area* (VPackage::*factory)(int32_t, AreaParams*), int32_t selector, AreaParams* params)
{
    // The port is put back as soon as the factory returns, so the new area gets its first event
    // with the host's port current.
    const StPortSetter keptPort(platform::GetGWorld());
    return (package.*factory)(selector, params);
}

/// An activation or deactivation that the host has not sent itself.
void SendActivation(VPlugIn& area, wire::AreaEventCode code, AreaParams params)
{
    // The event goes straight to the area and not through HandlePlugInMessage, so it can't change
    // `fActiveArea` or set off another round of activation. `params` is a copy, which leaves the
    // host's own record and slot as they were; the event and slot made here last only for this
    // call.
    AreaEvent event{};
    event.what = code;
    AreaRef slot = area.GetAreaRef();
    params.eventRecord = &event;
    params.areaSlot = &slot;
    area.DoEngineMessage(&params);
}

} // namespace

void VPackage::HandlePlugInSelector(int32_t selector, AreaParams* params)
{
    AreaEvent& event = *params->eventRecord;
    switch (event.what) {
    case wire::kAreaInit:
    case wire::kAreaInitDescribed: CreateArea(selector, params); break;
    case wire::kAreaDesignInit: CreateDesignArea(selector, params); break;
    case wire::kAreaDesignPaintOnce:
    case wire::kAreaEditPropertiesOnce:
    case wire::kAreaDisposePropertiesOnce:
    // These events come without a lasting area: one is made, answers the event in CreateDesignArea
    // and is deleted at once.
    case wire::kAreaHasPropertiesOnce: DisposeFrame(CreateDesignArea(selector, params)); break;
    case wire::kAreaToolIcon:
        // With no icon the event is left as it came. Otherwise `message` repeats the code as the
        // sign of an answer, and `when` carries the icon's ID.
        if (const int16_t icon = GetPlugInToolIconID(selector)) {
            event.message = wire::kAreaToolIcon;
            event.when = icon;
        }
        break;
    default: ForwardEvent(params);
    }
}

void VPackage::CreateArea(int32_t selector, AreaParams* params)
{
    const PlugInKind kind = KindToMake(*params->eventRecord);
    if (kind == PlugInKind::kScreen) {
        // The init event that caused the area to be made is also the first one it handles.
        if (VPlugIn* area = Make(*this, &VPackage::DoCreatePlugIn, selector, params))
            HandlePlugInMessage(area, params);
    } else if (kind == PlugInKind::kOutput) {
        if (VOutputPlugIn* area = Make(*this, &VPackage::DoCreateOutputPlugIn, selector, params))
            HandleOutputMessage(area, params);
    } else if (kind == PlugInKind::kPrinting) {
        if (VPrintingPlugIn* area = Make(*this, &VPackage::DoCreatePrintingPlugIn, selector, params))
            HandlePrintingMessage(area, params);
    }
}

VDesignPlugIn* VPackage::CreateDesignArea(int32_t selector, AreaParams* params)
{
    VDesignPlugIn* area = Make(*this, &VPackage::DoCreateDesignPlugIn, selector, params);
    if (area)
        HandleDesignMessage(area, params);
    return area;
}

void VPackage::ForwardEvent(AreaParams* params)
{
    // The reference and the code are copied before the area runs, as both are needed after it,
    // when the area may be gone or the event changed. A null slot gives reference 0.
    const AreaRef reference = params->areaSlot ? *params->areaSlot : 0;
    const uint16_t code = params->eventRecord->what;
    VFrame* area = VHostArea::FindArea(reference);
    const PlugInKind kind = GetPlugInKind(area);
    switch (kind) {
    case PlugInKind::kScreen: HandlePlugInMessage(static_cast<VPlugIn*>(area), params); break;
    case PlugInKind::kDesign: HandleDesignMessage(static_cast<VDesignPlugIn*>(area), params); break;
    case PlugInKind::kOutput: HandleOutputMessage(static_cast<VOutputPlugIn*>(area), params); break;
    case PlugInKind::kPrinting: HandlePrintingMessage(static_cast<VPrintingPlugIn*>(area), params); break;
    // An off-screen area, or a reference that finds no listed area, gets no event from here.
    default: return;
    }

    const bool isLast = code == wire::kAreaDeinit || code == wire::kAreaDesignDeinit;
    // The area is looked up again because its own handler may have deleted it, and then `area`
    // must not be touched. A screen area is deleted here only once it says it is dead; the other
    // kinds go right after their last event.
    if (isLast && VHostArea::FindArea(reference)
        && (kind != PlugInKind::kScreen || static_cast<VPlugIn*>(area)->IsDead()))
        delete area;
}

void VPackage::HandlePlugInMessage(VPlugIn* area, AreaParams* params)
{
    const AreaEvent& event = *params->eventRecord;
    // Taken while the area is surely alive, so that the later checks need not read through a
    // pointer that may have gone stale.
    const AreaRef reference = area->GetAreaRef();
    // An area that is deactivated or activated may run a method of the host, which may close this one.
    const auto isAlive = [reference] { return VHostArea::FindArea(reference) != nullptr; };

    switch (event.what) {
    case wire::kAreaMouseDown:
    case wire::kAreaWheel:
        // A click or wheel turn in the active area goes straight on. In another area, the old one
        // is deactivated first, then the new one is recorded and activated, and only then does it
        // get the click itself.
        if (area == fActiveArea)
            break;
        DeactivateActiveArea(*params);
        if (isAlive()) {
            // Recorded before the activation is sent, so code that runs during it already finds
            // this area through GetActivePlugIn.
            fActiveArea = area;
            SendActivation(*area, wire::kAreaActivate, *params);
        }
        break;
    case wire::kAreaActivate:
        if (area != fActiveArea)
            DeactivateActiveArea(*params);
        // No activation is sent from here, because the host's own event reaches the area at the
        // end of the method.
        if (event.message != wire::kKeepActiveArea && isAlive())
            fActiveArea = area;
        break;
    case wire::kAreaDeactivate:
        if (event.message != wire::kKeepActiveArea)
            fActiveArea = nullptr;
        break;
    case wire::kAreaPageChange:
        if (area == fActiveArea) {
            // The deactivation goes to whatever `fActiveArea` names, so the field is cleared
            // afterwards.
            DeactivateActiveArea(*params);
            fActiveArea = nullptr;
        }
        break;
    default: break;
    }
    // An event for an area that was closed along the way is dropped.
    if (isAlive())
        area->DoEngineMessage(params);
}

void VPackage::DeactivateActiveArea(const AreaParams& params)
{
    // Leaves `fActiveArea` set; the callers decide what it becomes.
    if (fActiveArea)
        SendActivation(*fActiveArea, wire::kAreaDeactivate, params);
}

void VPackage::HandleDesignMessage(VDesignPlugIn* area, AreaParams* params)
{
    area->DoEngineMessage(params);
}

void VPackage::HandleOutputMessage(VOutputPlugIn* area, AreaParams* params)
{
    area->DoEngineMessage(params);
}

void VPackage::HandlePrintingMessage(VPrintingPlugIn* area, AreaParams* params)
{
    area->DoEngineMessage(params);
}

PlugInKind VPackage::GetPlugInKind(const VObject* object) const
{
    // Screen and off-screen areas share one class, so the list that holds the area tells them
    // apart. An area of this class in neither list has no kind.
    if (const auto* area = dynamic_cast<const VPlugIn*>(object)) {
        if (fScreenAreas.Contains(area))
            return PlugInKind::kScreen;
        return fOffscreenAreas.Contains(area) ? PlugInKind::kOffscreen : PlugInKind::kNone;
    }
    // The cast gives null for an object of another class, so these tests rely on the lists holding
    // no null.
    if (fOutputAreas.Contains(dynamic_cast<const VOutputPlugIn*>(object)))
        return PlugInKind::kOutput;
    if (fPrintingAreas.Contains(dynamic_cast<const VPrintingPlugIn*>(object)))
        return PlugInKind::kPrinting;
    return fDesignAreas.Contains(dynamic_cast<const VDesignPlugIn*>(object)) ? PlugInKind::kDesign : PlugInKind::kNone;
}

void VPackage::RemoveScreenPlugIn(VPlugIn* area)
{
    // Noted before the removal, while the news goes out after it, so that an override which
    // searches the screen areas no longer finds this one. An area that was never listed, or has no
    // variable name, goes silently.
    const bool wasListed = fScreenAreas.Contains(area);
    fScreenAreas.Remove(area);
    // Without this, the next deactivation would be sent to a deleted area.
    if (area == fActiveArea)
        fActiveArea = nullptr;
    if (wasListed && !area->GetVariableName().IsEmpty())
        DoPublicAreaChange(area->GetVariableName());
}

void VPackage::AnnounceScreenPlugIn(const VPlugIn& area)
{
    if (fScreenAreas.Contains(&area) && !area.GetVariableName().IsEmpty())
        DoPublicAreaChange(area.GetVariableName());
}

bool VPackage::FindVPlugInForThisVWindow(const VWindow* window) const
{
    for (const VPlugIn* area : fScreenAreas) {
        // A null window never matches, even when an area has no parent window.
        if (window && area->GetParentWindow() == window)
            return true;
    }
    return false;
}
