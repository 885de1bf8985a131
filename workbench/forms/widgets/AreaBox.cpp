/*
 * Hosts a plug-in area inside a form and passes painting, mouse, key, idle and focus events on to
 * it. The area is made in `Opened`, and only if the variable has a handler by then. Without one
 * the box paints an empty white field, ignores the mouse and takes no focus.
 */
#include "workbench/forms/widgets/AreaBox.h"

#include "platform/graphics/Drawing.h"
#include "workbench/Workbench.h"

namespace workbench {

using namespace platform;

void AreaBox::Opened()
{
    if (!fVariable.areaHandler)
        return;
    fArea.emplace(fForm.GetWorkbench().areas, fForm.GetWindow(),
                  AreaSpec{.name = fNode.name, .bounds = GetInside(), .page = 0, .handler = fVariable.areaHandler});
    // Set before `Open`, so that a focus request made while the area opens is heard.
    fArea->onFocusRequest = [this] { Approach(); };
    // An area that fails to open takes no focus.
    fAcceptsFocus = fArea->Open() && fArea->AcceptsFocus();
}

void AreaBox::Place(const Rect& bounds)
{
    if (std::exchange(fBounds, bounds) != bounds && fArea)
        fArea->SetBounds(GetInside());
}

void AreaBox::Paint()
{
    DrawThemeEditTextFrame(GetInside(), GetDrawState(), HasFocus());
    FillRect(GetInside(), kWhiteColor);
    if (fArea)
        fArea->Paint();
}

void AreaBox::Press(const EventRecord& event, bool)
{
    if (PtInRect(event.where, GetInside()))
        SendMouse(event);
}

void AreaBox::SendMouse(const EventRecord& event)
{
    if (fArea)
        fArea->Mouse(event);
}

/// The keys that work the form are never an area's.
bool AreaBox::Key(const EventRecord& event)
{
    const VirtualKey key = GetEventKey(event);
    if (!fArea || key == kTabKey || key == kReturnKey || key == kEnterKey || key == kEscapeKey)
        return false;
    const KeyReply reply = fArea->Key(event);
    // A key that leaves the area moves the form's focus and still counts as handled.
    if (reply == KeyReply::kLeavesForward || reply == KeyReply::kLeavesBackward)
        fForm.MoveFocus(reply == KeyReply::kLeavesForward);
    return reply != KeyReply::kNotHandled;
}

bool AreaBox::Idle(const EventRecord& event, bool pointedAt)
{
    // The area idles wherever the mouse is; only the answer depends on `pointedAt`.
    if (fArea)
        fArea->Idle(event, pointedAt);
    return fArea && pointedAt;
}

void AreaBox::FocusChanged(bool focused)
{
    if (fArea && focused)
        fArea->Activate();
    else if (fArea)
        fArea->Deactivate();
}

} // namespace workbench
