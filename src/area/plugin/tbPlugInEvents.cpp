// Which host events reach an area, and the work that waits for the end of an event or for an idle moment.
// A method of the host may close the area, so whatever runs one looks whether the area is still there.

#include "area/tbPlugIn.h"
#include "host/VEngine.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbCallback.h"
#include "model/tbTabulon.h"
#include "system/services/VSystem.h"

#include <new>

namespace {

bool IsOpen(AreaRef reference)
{
    const auto* area = static_cast<const tbPlugIn*>(VHostArea::FindArea(reference));
    return area && area->GetTabulon();
}

} // namespace

void tbPlugIn::DoEngineMessage(AreaParams* params)
{
    const uint16_t code = params->eventRecord->what;
    const bool isIdleOrUpdate = code == wire::kAreaIdle || code == wire::kAreaUpdate;
    if ((isIdleOrUpdate ? fUpdateStops : fReentranceStops) > 0)
        return;

    const AreaRef reference = GetAreaRef();
    VPlugIn::DoEngineMessage(params);
    if (IsOpen(reference) && !IsDead() && fCallbackStops == 0 && !IsLanguageCall())
        RunAsynchronousCallbacks();
}

void tbPlugIn::AddAsynchronousCallback(std::unique_ptr<tbCallback> callback)
{
    fCallbacks.push_back(std::move(callback));
}

void tbPlugIn::RunAsynchronousCallbacks()
{
    const AreaRef reference = GetAreaRef();
    StopAsynchronousCallback();
    while (!fCallbacks.empty()) {
        for (const auto& callback : std::exchange(fCallbacks, {})) {
            callback->RunAsProcedure();
            if (!FindArea(reference))
                return;
        }
    }
    AllowAsynchronousCallback();
}

void tbPlugIn::DoIdleChildren(bool flag)
{
    if (!flag && GetTabulon()) {
        const AreaRef reference = GetAreaRef();
        RaiseContextualClick();
        if (!IsOpen(reference))
            return;
        UpdatePendingLinkedRange();
        if (!IsOpen(reference))
            return;
        if (fInterfaceUpdateDue && VSystem::GetCurrentTicks() >= *fInterfaceUpdateDue)
            UpdateInterface(true);
        if (NeedsRepaint() && !IsOnHiddenPage())
            Repaint();
    }
    VPlugIn::DoIdleChildren(flag);
}

void tbPlugIn::RaiseContextualClick()
{
    if (!fContextualClick || VSystem::GetRightButton(false))
        return;
    // Forgotten first: the method may show a menu or a dialog, during which idle events go on.
    const tbCell cell = *std::exchange(fContextualClick, std::nullopt);
    GetTabulon()->CallEventCallBack(TBEvent::kContextualClick, cell.fColumn, cell.fRow);
}

void tbPlugIn::UpdatePendingLinkedRange()
{
    if (!fLinkedUpdatePending)
        return;
    tbTabulon& view = *GetTabulon();
    tbLinkedRange* range = view.GetLinkedRange();
    if (range && !range->CanBeUpdated())
        return;
    fLinkedUpdatePending = false;
    if (range) {
        view.SetDirtyDocument(true);
        try {
            view.UpdateLinkedRange();
        } catch (...) {
            // The range and its rows are as they were: the next idle time tries again.
            fLinkedUpdatePending = true;
        }
    }
}

bool tbPlugIn::NeedsRepaint() const
{
    return GetTabulon() && (IsDirty() || GetTabulon()->IsDirty()) && !IsLanguageCall();
}

bool tbPlugIn::IsOnHiddenPage() const
{
    // Page 0 shows with every other.
    return GetLayoutTable() != 0 && GetPage() != 0 && GetPage() != gEngine->GetCurrentPage();
}

void tbPlugIn::Repaint()
{
    tbTabulon& view = *GetTabulon();
    const bool isWhole = IsDirty();
    // What the user did is done, and only its showing is left: a repaint that memory can't have now is asked for again
    // at the next idle time, and not told as a failure.
    try {
        if (isWhole)
            Redraw(RedrawMode::kLater);
        else
            view.Redraw(RedrawMode::kLater);
        SetDirty(false);
        view.SetDirty(false);
        view.UpdateInputEditor(RedrawMode::kLater);
    } catch (const std::bad_alloc&) {
        SetDirty(isWhole || IsDirty());
        view.SetDirty(true);
    }
}

bool tbPlugIn::DoSynchronize(intptr_t when, intptr_t message)
{
    if (!IsDead() && NeedsRepaint() && (when == 0 || when == message))
        Repaint();
    return false;
}

void tbPlugIn::SetWindowValidRect(platform::Window* window, const VRect* rect, bool valid)
{
    if (IsLanguageCall() && GetTabulon() && GetTabulon()->GetNoRedraw())
        SetDirty(true);
    else
        VPlugIn::SetWindowValidRect(window, rect, valid);
}

bool tbPlugIn::DoMouseChildren(VClic& clic)
{
    const AreaRef reference = GetAreaRef();
    UpdateDisplayMenuInterface();
    const bool handled = VPlugIn::DoMouseChildren(clic);
    if (IsOpen(reference))
        UpdateInterface(true);
    return handled;
}

void tbPlugIn::DoLoseFocus(VFrame* next)
{
    const AreaRef reference = GetAreaRef();
    if (tbTabulon* view = GetTabulon(); view && !view->IsSpellChecking())
        view->EndInput(false);
    if (FindArea(reference))
        VPlugIn::DoLoseFocus(next);
}

void tbPlugIn::DoReleaseFocus()
{
    if (tbTabulon* view = GetTabulon())
        view->EndInput(false);
}
