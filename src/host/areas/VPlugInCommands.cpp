// What an area does as the root of its frames: focus, mouse routing, commands and shortcuts.
#include "host/areas/VPlugIn.h"

#include "host/VEngine.h"
#include "host/dialogs/VDialQx.h"
#include "system/clipboard/VClipScrap.h"
#include "system/resources/VResourceFile.h"
#include "ui/controls/VDragArea.h"
#include "ui/docking/VToolBar.h"
#include "ui/events/VClic.h"
#include "ui/events/VFocusMgr.h"
#include "ui/windows/VWindow.h"

namespace {

/// Asks an area to do the work that its frames have put off.
constexpr int32_t kMsgFinishPendingWork = -991;

// The string list from which HandleEditCommands takes the Undo and Redo texts; the EditText values
// are the positions in it.
constexpr int16_t kEditTextList = 9002;
enum EditText : int16_t { kUndoText = 1, kRedoText = 2, kCannotUndoText = 3, kCannotRedoText = 4 };

// The two status bits that may come from another frame than the one that answers for cut, copy and
// paste.
constexpr int32_t kUndoRedoStatus = kCanUndo | kCanRedo;

// Kinds count from 1, so an empty clipboard skips the loop and gives false. One kind that the
// frame takes is enough.
bool CanPasteClipboard(const VFrame& frame)
{
    for (int32_t position = gScrap->CountAvailableKinds(); position > 0; --position) {
        if (frame.CanPaste(gScrap->GetAvailableKind(position)))
            return true;
    }
    return false;
}

// The cast is unchecked, so the list may hold nothing but VShortcut objects. If several entries
// match, the earliest in the list wins.
template <class Matches>
VShortcut* FindIn(const VChainListOf<VObject*>& shortcuts, Matches matches)
{
    for (VObject* entry : shortcuts) {
        if (auto* shortcut = static_cast<VShortcut*>(entry); matches(*shortcut))
            return shortcut;
    }
    return nullptr;
}

} // namespace

VShortcut* VPlugIn::FindShortcut(const VKeySwitch& key) const
{
    return FindIn(fShortcuts, [&](const VKeySwitch& shortcut) { return shortcut == key; });
}

VShortcut* VPlugIn::FindShortcut(int32_t command) const
{
    return FindIn(fShortcuts, [&](const VShortcut& shortcut) { return shortcut.GetCommand() == command; });
}

bool VPlugIn::CanLoseFocus() const
{
    return fFocusManager->CanLoseFocus();
}

// The flag is set first because HandleEditCommands reads it: with focus it asks for the frame that
// holds the focus, and may update the host's Edit menu.
void VPlugIn::DoTakeFocus()
{
    fFocused = true;
    fFocusManager->DoTakeFocus();
    HandleEditCommands(RedrawMode::kNow);
    ShowFloatingBars(true);
}

// The flag stays true while the manager takes the focus away, so code called from there still
// finds the area focused.
void VPlugIn::DoLoseFocus(VFrame*)
{
    fFocusManager->DoLoseFocus();
    fFocused = false;
    ShowFloatingBars(false);
}

void VPlugIn::ShowFloatingBars(bool show)
{
    // A bar that isn't visible to the user stays hidden when the focus comes back.
    for (VToolBar* bar : GetZone(Docking::kFloating))
        bar->SetVisible(show && bar->IsVisibleToUser());
}

bool VPlugIn::AskHostForFocus()
{
    if (!fFocused && !fOffscreen && fLayoutTable > 0)
        gEngine->AskFocus(fVariableName, fInterprocess ? EngineVarRange::kInterprocess : EngineVarRange::kProcess);
    // The flag is read again after the call, so the answer is true if the host gave the focus
    // before AskFocus returned.
    return fFocused;
}

VFrame* VPlugIn::GetTargetFrame(const VPoint& point, bool clickableOnly) const
{
    // The base class wants the point relative to the area: for an area at (100, 50), the point
    // (130, 60) becomes (30, 10).
    return VDockView::GetTargetFrame({point.GetX() - fX, point.GetY() - fY}, clickableOnly);
}

bool VPlugIn::DoMouseChildren(VClic& clic)
{
    if (const VFrame* focus = clic.IsUp() ? nullptr : fFocusManager->GetFocus()) {
        // The click is relative to the area and the frame's rectangle to the window, hence the
        // added origin. A focus in another window counts as outside.
        const bool isInside = focus->GetParentWindow() == fWindow
                              && focus->GetRectInWindow().HitTest({clic.GetX() + fX, clic.GetY() + fY});
        // Reporting the click as handled keeps it from the other children while the focus can't
        // move. Releases skip this test, since focus is null for them.
        if (!isInside && !focus->CanLoseFocus())
            return true;
    }
    return VDockView::DoMouseChildren(clic);
}

bool VPlugIn::DoMouseWheelChildren(VClic& clic)
{
    return FindChildAt(clic) && VDockView::DoMouseWheelChildren(clic);
}

bool VPlugIn::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // The pointer to the frame under the cursor must be dropped before the frame is gone; the
    // focus manager then hears the same message and drops its own.
    if (command == kMsgFrameGone && sender == fCursorFrame)
        fCursorFrame = nullptr;
    if (command == kMsgFrameGone || IsFocusMessage(command))
        return fFocusManager->DoCommand(sender, command, parameter);
    // Positive numbers are user commands; zero and negative ones are messages between frames.
    return command > 0 ? HandleUserCommand(sender, command, parameter) : HandleFrameMessage(sender, command, parameter);
}

bool VPlugIn::HandleFrameMessage(VObject* sender, int32_t message, intptr_t parameter)
{
    switch (message) {
    // The order mirrors activation: the focus goes before the children leave the foreground, and
    // comes back after they have returned to it.
    case kMsgDeactivate:
        DoLoseFocus(nullptr);
        DoForeGroundChildren(false);
        Redraw(RedrawMode::kNow);
        return true;
    case kMsgActivate:
        DoForeGroundChildren(true);
        DoTakeFocus();
        Redraw(RedrawMode::kNow);
        return true;
    case kMsgMayTakeFocus: return AskHostForFocus();
    case kMsgIsFocused: return LooksActive();
    case kMsgClose:
    case kMsgFocusWillMove:
    case kMsgDragToolBar: return DoPlugInCommand(sender, message, parameter);
    case kMsgFinishPendingWork: DoIdleChildren(true); return true;
    // The parameter carries the address of the caller's pointer, which receives the frame or null.
    case kMsgGetCursorFrame: *wire::ToPointer<VFrame*>(parameter) = fCursorFrame; return true;
    case kMsgDrawGrowIcon: return fLayoutTable > 0 || !fWindow || fWindow->DoCommand(sender, message, parameter);
    default: return false;
    }
}

bool VPlugIn::HandleUserCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // Commands up to Select All belong to the frame with the focus, not to the area's own code.
    if (command <= kSelectAllCommand) {
        // A frame that doesn't handle the command hands it back up to here.
        VFrame* focus = fFocusManager->GetFocus();
        // This ends the round trip: if Copy is sent to the focus and comes back unhandled,
        // fCommandAtFocus is already Copy, so the answer is false instead of an endless recursion.
        if (!focus || focus == this || fCommandAtFocus == command)
            return false;
        const int32_t outer = std::exchange(fCommandAtFocus, command);
        // The command may delete the area, so it is looked up by reference before the member is
        // restored. The outer value matters when one edit command sets off another.
        const AreaRef reference = GetAreaRef();
        const bool handled = focus->DoCommand(sender, command, parameter);
        if (FindArea(reference))
            fCommandAtFocus = outer;
        return handled;
    }
    // The command toggles. A minimized area or a pending request is left as it is, but the command
    // still counts as handled.
    if (command == kFullScreenCommand) {
        if (IsFullScreen())
            GotoLayout();
        else if (fFullScreenState == FullScreenState::kNormal)
            GotoFullScreen();
        return true;
    }
    if (command == kCustomizeToolBarsCommand)
        return VDockView::DoCommand(sender, command, parameter);

    VDialQx* dialog = fDialog;
    if (!dialog)
        return DoPlugInCommand(sender, command, parameter);
    // An area with a dialog leaves the command to it, and the variables are refreshed whatever the
    // answer.
    const bool handled = dialog->DoPlugInCommand(sender, command, parameter);
    dialog->RefreshVariables();
    return handled;
}

// The focus comes first, then the area itself; null means that nothing can undo.
VFrame* VPlugIn::GetUndoTarget(VFrame* focus)
{
    if (focus && focus->CanHandleUndoRedo())
        return focus;
    return CanHandleUndoRedo() ? this : nullptr;
}

void VPlugIn::HandleEditCommands(RedrawMode mode)
{
    VFrame* frame = nullptr;
    // An area without focus reports for the frame that would get it by default. If no frame is
    // filled in, the status starts at 0.
    fFocusManager->DoCommand(this, fFocused ? kMsgGetFocusFrame : kMsgGetDefaultFocus, wire::ToParam(&frame));
    int32_t status = frame ? frame->GetEditCommandsStatus() : 0;
    if ((status & kCanPaste) && !CanPasteClipboard(*frame))
        status &= ~kCanPaste;
    // When the area undoes for the frame, both bits are replaced by the area's, even if the frame
    // had set them; with no target they are cleared.
    if (const VFrame* target = GetUndoTarget(frame); target != frame)
        status = (status & ~kUndoRedoStatus) | (target ? target->GetEditCommandsStatus() & kUndoRedoStatus : 0);
    // Masking comes last so that it also limits the bits borrowed from the undo target, and before
    // the texts are chosen so that they agree with it.
    status &= GetAllowedEditCommands();

    VText undoText, redoText;
    gResFile->GetString(undoText, kEditTextList, status & kCanUndo ? kUndoText : kCannotUndoText);
    gResFile->GetString(redoText, kEditTextList, status & kCanRedo ? kRedoText : kCannotRedoText);
    const bool changed = fCommands.UpdateEditCommands(status, undoText, redoText, mode);
    // kNow reaches the host even without a change, as after taking the focus. In full screen the
    // area runs its own menu bar, so the host's menu is left alone.
    if (fFocused && (mode == RedrawMode::kNow || changed) && !IsFullScreen())
        gEngine->UpdateEditMenu(static_cast<uint32_t>(status), undoText, redoText);
}
