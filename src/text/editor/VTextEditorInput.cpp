// The editor's keys, mouse and edit commands.
#include "core/services/HeldFailure.h"
#include "core/strings/VString.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/textedit/ClassicText.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "text/editor/EditStatus.h"
#include "text/editor/VTextEditor.h"
#include "text/filters/VInputFilter.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"

// With a filter set, a key reaches DoUnfilteredKey only if the filter passes it on, perhaps as a
// different key, and the result is the filter's.
KeyResult VTextEditor::DoKey(VKeySwitch& key)
{
    return fInputFilter ? fInputFilter->FilterKey(key, *this) : DoUnfilteredKey(key);
}

// The order of the steps after an edit matters: the height is measured from the edited text, and
// only then does the view scroll to the selection within the new size. A key that Edit refuses
// skips them all, since nothing has changed.
KeyResult VTextEditor::DoUnfilteredKey(VKeySwitch& key)
{
    if (key.GetCtrlKey() || !IsEditing())
        return KeyResult::kNotHandled;
    // Showing the selection would take back the page that was turned.
    if (key.GetKeyCode() == kKeyPageUp || key.GetKeyCode() == kKeyPageDown)
        return DoScrollKey(key) ? KeyResult::kHandled : KeyResult::kNotHandled;
    if (!Edit(key))
        return KeyResult::kNotHandled;
    _CheckForWordBreaking();
    UpdateVSize(true);
    ShowSelection();
    return KeyResult::kHandled;
}

// Home and End act as Up and Down, one line at a time. A movement key counts as used even where
// the caret cannot move, as with Left at offset 0.
bool VTextEditor::Edit(const VKeySwitch& key)
{
    switch (key.GetKeyCode()) {
    case kKeyRight: MoveRight(key.GetShiftKey()); break;
    case kKeyLeft: MoveLeft(key.GetShiftKey()); break;
    case kKeyUp:
    case kKeyHome: MoveUp(key.GetShiftKey()); break;
    case kKeyDown:
    case kKeyEnd: MoveDown(key.GetShiftKey()); break;
    case kKeyReturn: fText->Key(platform::kReturnCharacter); break;
    case kKeyBackspace:
        fText->DeleteBackward();
        NoteEdit();
        break;
    case kKeyForwardDelete:
        fText->DeleteForward();
        NoteEdit();
        break;
    default: return Type(key.GetUniChar());
    }
    return true;
}

// The direction flags say which end of a selection Shift moves, and an edit has just replaced that
// selection. Were fExtendsUp left set, Shift+Right at a caret at 5 would call Select(6, 6) and
// select nothing, instead of 5 to 6.
void VTextEditor::NoteEdit()
{
    fChanged = true;
    fExtendsLeft = fExtendsUp = false;
}

// One character may become several bytes or none in the conversion, so each byte is checked on its
// own. The result is false if none was printable, and the key is then reported as not handled.
bool VTextEditor::Type(char16_t character)
{
    if (character == 0 || fText->GetLength() >= kMostTypedCharacters)
        return false;
    VText text;
    text.FromUniChar(character);
    bool typed = false;
    for (const char byte : text.ToBytes()) {
        // A plain char may be signed, and the cast keeps a byte above 127 from arriving as a
        // negative number.
        if (VSystem::IsAMacCharacter(uint8_t(byte), kPrintableCharacters)) {
            fText->Key(uint8_t(byte));
            NoteEdit();
            typed = true;
        }
    }
    return typed;
}

// When extending, the first offset given to Select is the end that stays and the second the end
// that moves. A selection of 3 to 6 that was extended leftwards shrinks to 4 to 6; one extended
// rightwards grows to 3 to 7.
void VTextEditor::MoveRight(bool extend)
{
    const auto [start, end] = fText->GetSelection();
    if (!extend || start == end)
        fExtendsLeft = false;
    if (!extend)
        fText->Select(end + 1, end + 1);
    else if (fExtendsLeft || fExtendsUp)
        fText->Select(std::max(end, start + 1), start + 1);
    else
        fText->Select(start, end + 1);
}

// Without Shift the caret goes to one before the selection's start, so 3 to 6 becomes a caret at
// 2.
void VTextEditor::MoveLeft(bool extend)
{
    const auto [start, end] = fText->GetSelection();
    if (!extend) {
        fExtendsLeft = false;
        if (start > 0)
            fText->Select(start - 1, start - 1);
        return;
    }
    // A caret has no direction yet, so the first Shift+Left sets it: from 5 it selects 4 to 5, and
    // the next one goes on to 3 to 5.
    if (start == end)
        fExtendsLeft = true;
    if (fExtendsLeft || fExtendsUp)
        fText->Select(end, start - 1);
    else
        fText->Select(start, end - 1);
}

// Without Shift the engine moves the caret itself; extending is worked out here, because the end
// that stays must be known.
void VTextEditor::MoveUp(bool extend)
{
    const auto [start, end] = fText->GetSelection();
    if (!extend) {
        fText->Key(platform::kUpArrowCharacter);
        fExtendsUp = false;
    } else if (fExtendsUp) {
        fText->Select(end, fText->OffsetInOtherLine(start, -1));
    } else {
        const int32_t above = fText->OffsetInOtherLine(end, -1);
        // The moving end may pass the fixed one, which turns the selection round. With 20 to 25
        // selected and 10 as the offset one line above 25, the new selection is 10 to 20, and
        // later moves start from 10.
        fExtendsUp = above <= start;
        fText->Select(start, above);
    }
}

void VTextEditor::MoveDown(bool extend)
{
    const auto [start, end] = fText->GetSelection();
    if (!extend) {
        fText->Key(platform::kDownArrowCharacter);
        fExtendsUp = false;
    } else if (fExtendsUp) {
        const int32_t below = fText->OffsetInOtherLine(start, 1);
        // The mirror case: with 10 to 20 extended upwards and 25 below 10, the fixed end 20
        // becomes the start and the flag is cleared.
        fExtendsUp = below <= end;
        fText->Select(end, below);
    } else {
        fText->Select(start, fText->OffsetInOtherLine(end, 1));
    }
}

// The result is true even when the click was ignored because the frame is hidden or did not get
// the focus.
bool VTextEditor::DoLeftMouse(VClic& clic)
{
    if (fInputFilter)
        fInputFilter->FilterLeftMouse(clic, *this);
    else
        DoUnfilteredLeftMouse(clic);
    return true;
}

void VTextEditor::DoUnfilteredLeftMouse(VClic& clic)
{
    if (!VFrame::IsVisible())
        return;
    // The press is where the click says: the mouse may have moved on since.
    const int64_t x = int64_t{clic.GetX()} - GetContentX();
    // The click counts from the content's origin, so the scroll position is taken off: a click at
    // 500 with the content scrolled to 480 is 20 below the frame's top.
    const int64_t y = int64_t{clic.GetY()} - GetContentY();
    if (!fFocused && !(fFocused = AskFocus()))
        return;
    const StPortSetter port(platform::GetWindowPort(GetParentMacHwnd()));
    // Tracking lasts as long as the button is down, so the highlight has to be drawn at once
    // rather than by a later repaint.
    fTextRedraw = RedrawMode::kNow;
    // The engine calls the loop from its own frames while the button is down.
    HeldFailure held;
    fText->TrackClick(platform::MakePoint(fWindowX + x, fWindowY + y), clic.GetShiftKey(),
                      [&] { held.Run([this] { ClickLoop(); }); });
    fTextRedraw = RedrawMode::kInvalidate;
    // A failure in ClickLoop is thrown only here, when the engine has returned and fTextRedraw is
    // back to kInvalidate.
    held.Throw();
}

// Makes one scroll step per call while the mouse is outside the view, and relies on the engine to
// call again.
void VTextEditor::ClickLoop()
{
    VViewScroller* scroller = GetScroller();
    if (!scroller)
        return;
    const platform::Point mouse = platform::GetMouse();
    const platform::Box view = fText->GetView();
    int32_t dx = 0;
    int32_t dy = 0;
    if (scroller->IsVScrollBarShown()) {
        // Downward steps end when the last part is in view: with a virtual height of 1000 and a
        // frame of 200, at 800.
        if (mouse.v >= view.bottom && GetContentY() < fVirtualHeight - fHeight)
            dy = GetScrollHeight(false);
        else if (mouse.v < view.top && GetContentY() > 0)
            dy = -GetScrollHeight(false);
    }
    if (scroller->IsHScrollBarShown())
        dx = mouse.h >= view.right ? GetScrollWidth(false) : mouse.h < view.left ? -GetScrollWidth(true) : 0;
    if (dx == 0 && dy == 0)
        return;
    SetVirtualPos(GetContentX() + dx, GetContentY() + dy, true, RedrawMode::kLater);
    scroller->Redraw(RedrawMode::kNow);
}

// Commands that alter the text break out of the switch to the shared steps at the end; those that
// leave it as it was return at once.
bool VTextEditor::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    switch (command) {
    case kUndoCommand:
    case kRedoCommand: return true;
    case kCopyCommand: fText->Copy(); return true;
    case kSelectAllCommand: fText->SelectAll(); return true;
    case kCutCommand: fText->Cut(); break;
    case kPasteCommand: {
        // A paste fills what typing could, and says when it leaves some out.
        const platform::TextRange selection = fText->GetSelection();
        // A paste replaces the selection, so only the rest uses up room: of 100 characters with 30
        // selected, 70 count. The minimum below keeps the room at 0, not negative, for a text
        // already over the limit.
        const int32_t kept = fText->GetLength() - selection.Length();
        switch (fText->PasteAtMost(kMostTypedCharacters - std::min(kept, kMostTypedCharacters))) {
        case platform::ClassicText::Pasted::kNoText: return true;
        case platform::ClassicText::Pasted::kNoRoom: VSystem::Beep(); return true;
        // Part of the text went in, so this case beeps but still runs the steps after the switch.
        case platform::ClassicText::Pasted::kCut: VSystem::Beep(); break;
        case platform::ClassicText::Pasted::kWhole: break;
        }
        break;
    }
    case kClearCommand:
        fText->DeleteForward();
        NoteEdit();
        break;
    default: return !fParent || fParent->DoCommand(sender, command, parameter);
    }
    _CheckForWordBreaking();
    UpdateVSize(false);
    fChanged = true;
    return true;
}

bool VTextEditor::CanPaste(OSType kind) const
{
    return kind == platform::kScrapFlavorText;
}

int32_t VTextEditor::GetEditCommandsStatus() const
{
    return GetTextEditStatus(GetTextLength(false), GetTextLength(true));
}
