/*
 * Wraps a VFrameTextEdit, which holds and edits the text, in a filter, a changed flag and focus
 * rules. Strings, keys and clicks go to the filter if there is one; it is handed the field, whose
 * unfiltered methods reach the text directly. The text frame belongs to one window, so taking the
 * focus in another window rebuilds it. It lies in window coordinates, so a change of the field's
 * size or position must end in PlaceText.
 */
#include "text/editor/VNatifEditFrame.h"

#include "core/intl/VIntlManagerRoot.h"
#include "core/strings/VString.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "text/editor/EditStatus.h"
#include "text/filters/VInputFilter.h"
#include "text/native/VFrameTextEdit.h"
#include "ui/controls/VControl.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"

#include <utility>

namespace {

constexpr int32_t kSizeWithoutRect = 5;
constexpr int32_t kIndent = 1;
/// Horizontal auto-scroll, enabled and visible: one line.
constexpr int32_t kFieldProperties = kEnteHAutoScroll | kEnteEnable | kEnteVisible;

} // namespace

VNatifEditFrame::VNatifEditFrame(VView* control, const VRect* rect)
    : VEditField(control, rect)
{
    fCursor = kCursorIBeam;
    // The base version is enough: there is no text frame to place yet.
    if (!rect)
        VFrame::SetSize(kSizeWithoutRect, kSizeWithoutRect, RedrawMode::kLater);
    MakeTextFrame();
}

VNatifEditFrame::~VNatifEditFrame()
{
    if (fText)
        fText->DoDispose();
}

void VNatifEditFrame::MakeTextFrame()
{
    // On a rebuild only the characters are carried over; the style is set afresh and the caret
    // goes to the start.
    VText text;
    if (fText) {
        fText->GetText(text, 0, -1);
        fText->DoDispose();
    }
    int32_t properties = kFieldProperties;
    if (IsRTLScript(kDefaultDialect) && IsBidiScript(kDefaultDialect))
        properties |= kEnteRightToLeft;
    // The frame gets no parent, so this class itself must pass on painting, focus, idle time and
    // position. A former frame is deleted by this assignment, after its DoDispose and after the
    // new one exists.
    fText = std::make_unique<VFrameTextEdit>(nullptr, properties, nullptr, nullptr, GetParentMacHwnd());
    fText->SetFocusable(true);

    VText name;
    int16_t size = 0;
    bool bold = false;
    bool italic = false;
    MakeStdFont(platform::GetGWorld(), StdFont::kText, name, size, bold, italic);
    fText->SetJustification(kEnteJustDefault, kEnteWholeText);
    fText->SetFont(gSystem->MacGetFontNum(name), kEnteWholeText);
    fText->SetFontSize(size, kEnteWholeText);
    fText->SetBold(bold, kEnteWholeText);
    fText->SetItalic(italic, kEnteWholeText);
    fText->SetUnderLine(false, kEnteWholeText);
    fText->SetStrikeOut(false, kEnteWholeText);
    fText->SetBackColor(platform::kWhiteColor);
    fText->SetTextColor(platform::kBlackColor, kEnteWholeText);
    if (!text.IsEmpty())
        fText->SetText(text, false);
    fText->Select(0, 0);
    // It stays inactive until the field takes the focus.
    fText->DoActivate(false);
    PlaceText();
}

VFrame* VNatifEditFrame::Clone(VView* parent, VPainter* painter)
{
    OwnedFrame<VNatifEditFrame> clone(CopiedFrame(new VNatifEditFrame(parent, nullptr), parent, this, painter));
    // The clone was built without a rectangle, so its text frame was placed for 5 by 5 and must be
    // placed again.
    clone->PlaceText();
    return clone.release();
}

void VNatifEditFrame::SetInputFilter(VFieldFilter* filter, bool owned)
{
    // Without this release, passing the owned filter again would make the reset below delete the
    // very object that is being set. With `owned` false, the field gives up its ownership and the
    // filter lives on.
    if (filter == fOwnedFilter.get())
        static_cast<void>(fOwnedFilter.release());
    fOwnedFilter.reset(owned ? filter : nullptr);
    // A filter of another class gives null here: the field then works unfiltered, though it may
    // still own the object.
    fInputFilter = dynamic_cast<VInputFilter*>(filter);
}

void VNatifEditFrame::FromString(const VString& text)
{
    if (fInputFilter)
        fInputFilter->FilterInputString(text, *this);
    else
        FromUnfilteredString(text);
}

void VNatifEditFrame::ToString(VString& text)
{
    if (fInputFilter)
        fInputFilter->FilterOutputString(text, *this);
    else
        ToUnfilteredString(text);
}

void VNatifEditFrame::FromUnfilteredString(const VString& text)
{
    fText->SetText(text, false);
}

void VNatifEditFrame::ToUnfilteredString(VString& text) const
{
    fText->GetText(text, 0, -1);
}

void VNatifEditFrame::Select(int32_t start, int32_t end)
{
    if (IsEditing())
        fText->Select(start, end);
}

void VNatifEditFrame::SelectAll()
{
    // Unlike Select, this works without the focus too.
    fText->SelectAll();
}

void VNatifEditFrame::GetSelectionPos(int32_t& start, int32_t& end) const
{
    fText->GetSelection(start, end);
}

int32_t VNatifEditFrame::GetSelectionStart() const
{
    int32_t start, end;
    fText->GetSelection(start, end);
    return start;
}

bool VNatifEditFrame::HasChanged()
{
    if (fChanged)
        return true;
    // The exchange clears the shared flag and records it in the text frame instead. While fChanged
    // is set, the early return leaves the shared flag alone.
    if (std::exchange(NativeTextEditMac::sTSMNeedCompositing, false))
        fText->SetChanged(true);
    return fText->HasChanged();
}

void VNatifEditFrame::SetChanged(bool changed)
{
    fChanged = changed;
    // Only a reset is passed on, as fChanged alone is enough to make HasChanged true.
    if (!changed)
        fText->SetChanged(false);
}

KeyResult VNatifEditFrame::DoKey(VKeySwitch& key)
{
    return fInputFilter ? fInputFilter->FilterKey(key, *this) : DoUnfilteredKey(key);
}

KeyResult VNatifEditFrame::DoUnfilteredKey(VKeySwitch& key)
{
    constexpr KeyCode kOwnersKeys[] = {kKeyTab, kKeyUp, kKeyDown, kKeyEnter, kKeyReturn};
    // These keys, and those with Control, are reported as not handled, so that the caller can use
    // them; the text and the changed flag stay untouched.
    if (key.GetCtrlKey() || !IsEditing() || std::ranges::count(kOwnersKeys, key.GetKeyCode()) > 0)
        return KeyResult::kNotHandled;
    fText->DoKey(key);
    fChanged = true;
    return KeyResult::kHandled;
}

bool VNatifEditFrame::DoLeftMouse(VClic& clic)
{
    if (fInputFilter)
        fInputFilter->FilterLeftMouse(clic, *this);
    else
        DoUnfilteredLeftMouse(clic);
    // The click counts as handled even when the field isn't being edited and ignores it.
    return true;
}

void VNatifEditFrame::DoUnfilteredLeftMouse(VClic& clic)
{
    if (IsEditing())
        fText->DoMouse(clic);
}

void VNatifEditFrame::RestoreControlValue()
{
    // The value goes back in through the filter, like any other string. Under a parent that isn't
    // a control, the text stays and only the changed flags are cleared.
    if (auto* control = dynamic_cast<VControl*>(fParent)) {
        VText value;
        control->MakeValueString(value);
        FromString(value);
    }
    SetChanged(false);
}

bool VNatifEditFrame::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    switch (command) {
    case kUndoCommand: RestoreControlValue(); return true;
    // Redo does nothing, but is claimed so that it doesn't go on to VFrame.
    case kRedoCommand: return true;
    case kCopyCommand: fText->DoCopy(); return true;
    case kSelectAllCommand: SelectAll(); return true;
    // The cases that break go on to mark the field changed, even if nothing was selected; copying
    // and selecting return before that.
    case kCutCommand: fText->DoCut(); break;
    case kClearCommand: fText->Clear(true); break;
    case kPasteCommand: fText->DoPaste(); break;
    default: return VFrame::DoCommand(sender, command, parameter);
    }
    fChanged = true;
    return true;
}

bool VNatifEditFrame::CanPaste(OSType kind) const
{
    return kind == platform::kScrapFlavorText;
}

int32_t VNatifEditFrame::GetEditCommandsStatus() const
{
    int32_t start, end;
    fText->GetSelection(start, end);
    const int32_t length = fText->GetNative().GetTextLen(kNativeTextUnits);
    // With 5 characters, all selected, the status has paste, clear, cut and copy, but not select
    // all. Undo depends on fChanged alone.
    return GetTextEditStatus(length, end - start) | (fChanged ? kCanUndo : 0);
}

/// The text frame lies in window coordinates.
void VNatifEditFrame::PlaceText()
{
    // The constructor may size the field before MakeTextFrame has run.
    if (!fText)
        return;
    // The line stays where the control shows its text at rest: in the middle of the control's height.
    int32_t textWidth, textHeight;
    fText->GetNative().GetTextBoxSize(textWidth, textHeight, nullptr);
    const int32_t spare = fParent ? fParent->GetHeight() - textHeight : 0;
    // In a control 22 high, a text 16 high leaves 6 to spare, so it starts 3 below the control's
    // top; a field at fY 2 then puts it 1 below its own top. A text taller than the control starts
    // at the field's top.
    const int32_t above = std::max(spare / 2 - fY, 0);
    // The sums are made in 64 bits, so that they can't overflow before Clamped brings them into
    // range.
    const platform::Rect line =
        LongRect::At(int64_t{fWindowX} + kIndent, int64_t{fWindowY} + above, fWidth - kIndent, fHeight - above)
            .Clamped();
    fText->PlaceInWindow(VRect(line));
}

void VNatifEditFrame::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The base goes first, because PlaceText reads the new size.
    VFrame::SetSize(width, height, mode);
    PlaceText();
}

void VNatifEditFrame::UpdateCoords(bool parentIsScrolled)
{
    VFrame::UpdateCoords(parentIsScrolled);
    PlaceText();
}

void VNatifEditFrame::DoPaint(VPainter* painter)
{
    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(0, 0, fWidth, fHeight);
    fText->DoPaint(painter);
}

void VNatifEditFrame::DoTakeFocus()
{
    if (!VFrame::IsVisible())
        return;
    // The check comes before the focus is passed on, so that a rebuilt frame gets it and not the
    // one it replaces.
    if (fText->GetNative().GetWindow() != GetParentMacHwnd())
        MakeTextFrame();
    fFocused = true;
    fText->DoTakeFocus();
}

void VNatifEditFrame::DoLoseFocus(VFrame*)
{
    if (!IsEditing())
        return;
    fFocused = false;
    fText->DoLoseFocus(nullptr);
}

void VNatifEditFrame::DoForeGroundChildren(bool inFront)
{
    if (IsEditing())
        fText->DoActivate(inFront);
}

void VNatifEditFrame::DoIdleChildren(bool)
{
    if (IsEditing())
        fText->DoIdle(false);
}
