/*
 * Looks after the edit field that a control shows while it is being edited. NewEditFrame builds
 * the field with the control's filter and text, but leaves it to the caller to store it in
 * fEditFrame. That pointer decides where edit commands go and whether a new filter or a
 * composition has a field to reach. RemoveChild and DeleteEditFrame both clear it, so it doesn't
 * outlive the field.
 */
#include "ui/controls/VTypingControl.h"

#include "ui/events/VClic.h"

#include <utility>

VTypingControl::~VTypingControl()
{
    DeleteEditFrame(nullptr);
}

void VTypingControl::DoDispose()
{
    DeleteEditFrame(nullptr);
    VControl::DoDispose();
}

void VTypingControl::RemoveChild(VFrame* child)
{
    VControl::RemoveChild(child);
    if (child == fEditFrame)
        fEditFrame = nullptr;
}

void VTypingControl::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    for (VFrame* child : fChildren) {
        if (child != fEditFrame)
            DisposeFrame(child);
    }
    // A source of another class leaves the present filter in place.
    if (const auto* control = dynamic_cast<const VTypingControl*>(source))
        SetInputFilter(control->fInputFilter ? control->fInputFilter->CloneFilter() : nullptr);
}

void VTypingControl::SetInputFilter(std::unique_ptr<VFieldFilter> filter)
{
    // The field gets the new filter before the assignment below destroys the old one.
    if (fEditFrame)
        fEditFrame->SetInputFilter(filter.get(), false);
    fInputFilter = std::move(filter);
}

void VTypingControl::UseInputFilter(InputFilterKind kind)
{
    if (gEditFieldFactory)
        SetInputFilter(gEditFieldFactory->NewInputFilter(kind));
}

VEditField* VTypingControl::NewEditFrame(const VRect& rect)
{
    if (!gEditFieldFactory)
        return nullptr;
    VEditField* field = gEditFieldFactory->NewEditField(this, rect);
    field->SetInputFilter(fInputFilter.get(), false);
    if (GetCommandValue()) {
        VText text;
        fCommand->GetString(text);
        field->FromString(text);
    }
    // Must follow FromString: CanHandleUndoRedo asks for this flag, and loading the value is no
    // edit.
    field->SetChanged(false);
    return field;
}

void VTypingControl::DeleteEditFrame(VFrame* nextFocus)
{
    // The pointer is cleared first, so a call that comes back here while the field loses its focus
    // finds null and the field is disposed once.
    if (VEditField* field = std::exchange(fEditFrame, nullptr)) {
        field->DoLoseFocus(nextFocus);
        DisposeFrame(field);
    }
}

void VTypingControl::LoadEditFrame()
{
    if (!fEditFrame || !fCommand)
        return;
    VText text;
    MakeValueString(text);
    fEditFrame->FromString(text);
}

bool VTypingControl::ClickEditFrame(VClic& clic)
{
    // The caller must have a field. With the field at (3, 2), a click at (10, 8) becomes (7, 6).
    clic.SetPosByOffset(-fEditFrame->GetX(), -fEditFrame->GetY());
    return fEditFrame->DoLeftMouse(clic);
}

void VTypingControl::DoCompositionDone()
{
    if (fEditFrame)
        fEditFrame->DoCompositionDone();
}

bool VTypingControl::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (fEditFrame && command >= kUndoCommand && command <= kSelectAllCommand)
        return fEditFrame->DoCommand(sender, command, parameter);
    return VControl::DoCommand(sender, command, parameter);
}
