// The entry bar's editor. What it takes of the keys follows the view's Return-key mode; it applies no input filter.
// After each key that changed its text it tells the view, which echoes the text into the current cell.
#include "sheetview/entrybar/tbInputEditor.h"

#include "core/strings/VString.h"
#include "model/tbTabulon.h"
#include "sheetview/input/InputKeys.h"
#include "ui/events/VKeySwitch.h"

namespace {

constexpr CursorID kLockedCursor = 12000;

} // namespace

tbInputEditor::tbInputEditor(VViewScroller* scroller, bool plain)
    : VTextEditor(scroller, true, true, plain)
{
}

tbInputEditor::~tbInputEditor() = default;

void tbInputEditor::SetTabulon(tbTabulon* view)
{
    fView = view;
    SetKeyGrabber(view);
    if (view)
        view->SetInputEditor(this);
}

void tbInputEditor::ForgetTabulon()
{
    fView = nullptr;
    SetKeyGrabber(nullptr);
}

void tbInputEditor::DoDispose()
{
    if (fView && fView->GetInputEditor() == this)
        fView->SetInputEditor(nullptr);
    VTextEditor::DoDispose();
}

void tbInputEditor::SetHidden(bool hidden)
{
    VTextEditor::SetHidden(hidden);
    if (!hidden && fView)
        fView->SetInputEditor(this);
}

void tbInputEditor::SetLocked(bool locked)
{
    if (locked == fLocked)
        return;
    fLocked = locked;
    SetCursor(locked ? kLockedCursor : kCursorIBeam);
}

bool tbInputEditor::AskFocus()
{
    return !fLocked && VTextEditor::AskFocus();
}

bool tbInputEditor::IsShownToUser() const
{
    for (const VFrame* frame = this; frame; frame = frame->GetParent()) {
        if (!frame->IsVisible() || !frame->IsVisibleToUser())
            return false;
    }
    return true;
}

bool tbInputEditor::TakesKey(VKeySwitch& key, bool& lineBreak) const
{
    switch (key.GetKeyCode()) {
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
    case kKeyHome:
    case kKeyEnd:
    case kKeyBackspace:
    case kKeyForwardDelete: return true;
    case kKeyTab:
    case kKeyEnter: return false;
    case kKeyReturn:
        lineBreak = fView && ReturnBreaksLine(fView->GetInputCR(), key);
        return lineBreak;
    default: return key.GetUniChar() != 0;
    }
}

KeyResult tbInputEditor::DoKey(VKeySwitch& key)
{
    const bool inSheet = fView && fView->IsTabulon();
    if (inSheet && RaiseKeyEvent(*fView, key))
        return KeyResult::kHandled;

    bool lineBreak = false;
    KeyResult result = KeyResult::kNotHandled;
    if (TakesKey(key, lineBreak)) {
        VKeySwitch taken = lineBreak ? WithoutCtrl(key) : key;
        result = VTextEditor::DoKey(taken);
        if (result == KeyResult::kHandled) {
            // A line break alone is an edit too, and must reach the cell when the entry ends.
            if (lineBreak)
                SetChanged(true);
            _UpdateTabulon();
        }
    }
    if (result == KeyResult::kNotHandled && inSheet)
        NoteKeyEventRaised(*fView);
    return result;
}

void tbInputEditor::_UpdateTabulon()
{
    if (!fView)
        return;
    VText text;
    GetText(text);
    fView->SetFormulaMode(text[1] == u'=');
    fView->UpdateCurrentCellInput(text);
}

bool tbInputEditor::DoRightMouse(VClic& clic)
{
    return VTextEditor::DoRightMouse(clic);
}

bool tbInputEditor::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    return VTextEditor::DoCommand(sender, command, parameter);
}
