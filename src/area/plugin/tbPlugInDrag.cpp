// The area's drag and drop settings, which the host is told of, and the host's drags passed on to the view in its
// coordinates.
#include "area/tbPlugIn.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "ui/drag/VDragDropDragger.h"

namespace {

void TellHost(AreaRef area, VDragDropProperties* properties)
{
    // A null pointer tells the host that the area has no settings left.
    gEngine->SetPlugInDragDropProperties(area, properties ? properties->GetData() : nullptr);
}

} // namespace

void tbPlugIn::SetDragDropProperties(std::unique_ptr<VDragDropProperties> properties)
{
    if (properties.get() != fDragDropProperties.get())
        fDragDropProperties = std::move(properties);
    // The host is told after the exchange, so it gets the data of the settings now in force.
    TellHost(GetAreaRef(), fDragDropProperties.get());
}

void tbPlugIn::ClearDragDropProperties()
{
    SetDragDropProperties(nullptr);
}

void tbPlugIn::SetDragDropSignatures(bool drag, bool drop, const VArrayString& signatures)
{
    // The new signatures replace the old ones, but only for the directions asked for. With drag
    // true and drop false, two signatures become the whole drag list and the drop list stays. An
    // empty array just removes.
    if (fDragDropProperties) {
        if (drag)
            fDragDropProperties->KillDragSignatures();
        if (drop)
            fDragDropProperties->KillDropSignatures();
    }
    if (signatures.GetCount() > 0) {
        if (!fDragDropProperties)
            fDragDropProperties = std::make_unique<VDragDropProperties>();
        fDragDropProperties->AddSignatures(drag, drop, signatures);
    }
    // Allowed kinds and margins go with the last signature.
    if (fDragDropProperties && fDragDropProperties->CanBeDeleted())
        fDragDropProperties.reset();
    TellHost(GetAreaRef(), fDragDropProperties.get());
}

void tbPlugIn::GetDragDropSignatures(bool drag, bool drop, VArrayString& signatures) const
{
    // Emptied first, so an area without settings returns no signatures instead of the caller's old
    // ones.
    signatures.SetCount(0);
    if (fDragDropProperties)
        fDragDropProperties->GetSignatures(drag, drop, signatures);
}

// The distance from the area's corner to the view's. With the area at (10, 20) in the window and
// the view at (12, 45) it is (2, 25), and a drop at (30, 60) in the area is at (28, 35) in the
// view. The callers subtract it, and make sure first that there is a view.
VPoint tbPlugIn::ViewOffset() const
{
    const tbTabulon* view = GetTabulon();
    int32_t areaX = 0, areaY = 0, viewX = 0, viewY = 0;
    GetPosInWindow(areaX, areaY);
    if (view)
        view->GetPosInWindow(viewX, viewY);
    return {viewX - areaX, viewY - areaY};
}

void tbPlugIn::DoDropInfo(const DropInfoBlock& block)
{
    if (tbTabulon* view = GetTabulon())
        view->DoDropInfo(block);
}

bool tbPlugIn::CanAcceptDrop(VDragDropDragger* dragger, const VPoint& point) const
{
    const tbTabulon* view = GetTabulon();
    // The host's own rules come first: what the base class refuses, the view is never asked about.
    if (!view || !VPlugIn::CanAcceptDrop(dragger, point))
        return false;
    const VPoint offset = ViewOffset();
    return view->CanAcceptDropWithMargins(dragger->GetSourceProperties(), dragger->GetDragContent(),
                                          fDragDropProperties.get(),
                                          {point.GetX() - offset.GetX(), point.GetY() - offset.GetY()}, false);
}

void tbPlugIn::DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, DropHiliteAction action, DragDropInfo&)
{
    tbTabulon* view = GetTabulon();
    if (!view)
        return;
    const VPoint offset = ViewOffset();
    int32_t viewX = 0, viewY = 0;
    view->GetPosInDesktop(viewX, viewY);
    VRect trigger = dragger->GetTriggerRect();
    // The dragger keeps its trigger rectangle in desktop coordinates, and the view works in its
    // own. With the view at (100, 200) on the desktop, a rectangle at (130, 250) moves to (30,
    // 50).
    trigger.SetPosByOffset(-viewX, -viewY);
    view->DoHiliteDropWithMargins(dragger->GetSourceProperties(), dragger->GetDragContent(), fDragDropProperties.get(),
                                  trigger, {point.GetX() - offset.GetX(), point.GetY() - offset.GetY()}, action, false);
    // When the highlight is taken away, the dragger keeps the rectangle it had.
    if (action == DropHiliteAction::kUnhilite)
        return;
    // Moves the rectangle back by the same distance before the dragger gets it.
    trigger.SetPosByOffset(viewX, viewY);
    dragger->SetTriggerRect(trigger);
}

void tbPlugIn::DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo&)
{
    if (tbTabulon* view = GetTabulon()) {
        const VPoint offset = ViewOffset();
        view->DoDropEvent(dragger->GetSourceProperties(), dragger->GetDragContent(), fDragDropProperties.get(),
                          {point.GetX() - offset.GetX(), point.GetY() - offset.GetY()});
    }
}

// The view's side of the area's properties.

void tbTabulon::SetAllowedDrops(uint32_t kinds)
{
    // A view whose fArea isn't a tbPlugIn has nowhere to keep the setting, and the call does
    // nothing.
    auto* area = dynamic_cast<tbPlugIn*>(fArea);
    if (!area)
        return;
    std::unique_ptr<VDragDropProperties> properties;
    VDragDropProperties* current = area->GetDragDropProperties();
    if (!current) {
        properties = std::make_unique<VDragDropProperties>();
        current = properties.get();
    }
    current->SetAllowedDrops(kinds);
    // New settings are handed over with the kinds already in them, so the host hears of them once
    // and complete. Existing ones were changed in place and stay with the area, so only the host
    // needs telling.
    if (properties)
        area->SetDragDropProperties(std::move(properties));
    else
        gEngine->SetPlugInDragDropProperties(area->GetAreaRef(), current->GetData());
}

uint32_t tbTabulon::GetAllowedDrops() const
{
    const auto* area = dynamic_cast<const VFrame*>(fArea);
    const VDragDropProperties* properties = area ? area->GetDragDropProperties() : nullptr;
    // Without an area or settings the answer is 0, the same as for settings that allow no kinds.
    return properties ? properties->GetAllowedDrops() : 0;
}
