#include "text/editor/VNatifEditFrame.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/intl/Composition.h"
#include "platform/textedit/MultilingualText.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "text/editor/EditStatus.h"
#include "text/filters/VInputFilter.h"
#include "ui/controls/VControl.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"

namespace {

using platform::MultilingualText;

constexpr int32_t kSizeWithoutRect = 5;
constexpr int32_t kIndent = 1;

platform::CharStyle MakeFieldStyle()
{
    VText name;
    platform::CharStyle style;
    bool bold = false;
    bool italic = false;
    MakeStdFont(platform::GetGWorld(), StdFont::kText, name, style.size, bold, italic);
    style.font = gSystem->MacGetFontNum(name);
    style.face = (bold ? platform::kFaceBold : 0) | (italic ? platform::kFaceItalic : 0);
    return style;
}

/// The engine knows a key by its character, which the toolbox drops from keys that type nothing.
char16_t CharacterOf(const VKeySwitch& key)
{
    switch (key.GetKeyCode()) {
    case kKeyLeft: return platform::kLeftArrowCharacter;
    case kKeyRight: return platform::kRightArrowCharacter;
    case kKeyHome: return platform::kHomeCharacter;
    case kKeyEnd: return platform::kEndCharacter;
    case kKeyBackspace: return platform::kBackspaceCharacter;
    case kKeyForwardDelete: return platform::kForwardDeleteCharacter;
    default: return key.GetUniChar();
    }
}

} // namespace

VNatifEditFrame::VNatifEditFrame(VView* control, const VRect* rect)
    : VEditField(control, rect)
    , fText(std::make_unique<MultilingualText>(platform::Box{}, MultilingualText::Lines::kSingle, MakeFieldStyle()))
{
    fCursor = kCursorIBeam;
    if (!rect)
        VFrame::SetSize(kSizeWithoutRect, kSizeWithoutRect, RedrawMode::kLater);
    PlaceText();
    fText->SetRedrawHandler([this] { Redraw(fTextRedraw); });
}

VNatifEditFrame::~VNatifEditFrame() = default;

VFrame* VNatifEditFrame::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VNatifEditFrame(parent, nullptr);
    clone->Copy(parent, this, painter);
    clone->PlaceText();
    return clone;
}

void VNatifEditFrame::SetInputFilter(VFieldFilter* filter, bool owned)
{
    if (filter == fOwnedFilter.get())
        static_cast<void>(fOwnedFilter.release());
    fOwnedFilter.reset(owned ? filter : nullptr);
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
    fText->SetText(text.ToUTF16());
}

void VNatifEditFrame::ToUnfilteredString(VString& text) const
{
    text.FromUTF16(fText->GetText());
}

void VNatifEditFrame::Select(int32_t start, int32_t end)
{
    if (IsEditing())
        fText->Select(start, end);
}

void VNatifEditFrame::SelectAll()
{
    fText->SelectAll();
}

void VNatifEditFrame::GetSelectionPos(int32_t& start, int32_t& end) const
{
    start = fText->GetSelection().start;
    end = fText->GetSelection().end;
}

int32_t VNatifEditFrame::GetSelectionStart() const
{
    return fText->GetSelection().start;
}

KeyResult VNatifEditFrame::DoKey(VKeySwitch& key)
{
    return fInputFilter ? fInputFilter->FilterKey(key, *this) : DoUnfilteredKey(key);
}

KeyResult VNatifEditFrame::DoUnfilteredKey(VKeySwitch& key)
{
    constexpr KeyCode kOwnersKeys[] = {kKeyTab, kKeyUp, kKeyDown, kKeyEnter, kKeyReturn};
    if (key.GetCtrlKey() || !IsEditing() || std::ranges::count(kOwnersKeys, key.GetKeyCode()) > 0)
        return KeyResult::kNotHandled;
    fText->KeyDown(CharacterOf(key), (key.GetShiftKey() ? platform::kShiftModifier : 0)
                                         | (key.GetAltKey() ? platform::kOptionModifier : 0));
    fChanged = true;
    return KeyResult::kHandled;
}

bool VNatifEditFrame::DoLeftMouse(VClic& clic)
{
    if (fInputFilter)
        fInputFilter->FilterLeftMouse(clic, *this);
    else
        DoUnfilteredLeftMouse(clic);
    return true;
}

void VNatifEditFrame::DoUnfilteredLeftMouse(VClic& clic)
{
    if (!IsEditing())
        return;
    const StPortSetter port(platform::GetWindowPort(GetParentMacHwnd()));
    fTextRedraw = RedrawMode::kNow;
    fText->TrackClick(platform::MakePoint(int64_t{fWindowX} + clic.GetX(), int64_t{fWindowY} + clic.GetY()),
                      clic.GetShiftKey());
    fTextRedraw = RedrawMode::kInvalidate;
}

void VNatifEditFrame::RestoreControlValue()
{
    if (auto* control = dynamic_cast<VControl*>(fParent)) {
        VText value;
        control->MakeValueString(value);
        FromString(value);
    }
    fChanged = false;
}

bool VNatifEditFrame::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    switch (command) {
    case kUndoCommand: RestoreControlValue(); return true;
    case kRedoCommand: return true;
    case kCopyCommand: fText->Copy(); return true;
    case kSelectAllCommand: SelectAll(); return true;
    case kCutCommand: fText->Cut(); break;
    case kClearCommand: fText->Replace(platform::kWholeText, {}); break;
    case kPasteCommand:
        if (const auto text = platform::GetScrapText())
            fText->ReplaceSelection(platform::Compose(*text));
        break;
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
    return GetTextEditStatus(fText->GetLength(), fText->GetSelection().Length()) | (fChanged ? kCanUndo : 0);
}

/// The engine's boxes are in window coordinates.
void VNatifEditFrame::PlaceText()
{
    // The line stays where the control shows its text at rest: in the middle of the control's height.
    const int32_t spare = fParent ? fParent->GetHeight() - fText->GetTextBounds().Height() : 0;
    const int32_t above = std::max(spare / 2 - fY, 0);
    const LongRect line =
        LongRect::At(int64_t{fWindowX} + kIndent, int64_t{fWindowY} + above, fWidth - kIndent, fHeight - above);
    fText->SetFrame(platform::ToBox(line.Clamped()));
}

void VNatifEditFrame::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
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

    int32_t bufferX, bufferY;
    painter->GetOffscreenOffset(bufferX, bufferY);
    const StPortSetter port(painter->GetPort());
    fText->Draw(-bufferX, -bufferY);
}

void VNatifEditFrame::DoTakeFocus()
{
    if (!VFrame::IsVisible())
        return;
    fFocused = true;
    fText->SetActive(true);
}

void VNatifEditFrame::DoLoseFocus(VFrame*)
{
    if (!IsEditing())
        return;
    fFocused = false;
    fText->SetActive(false);
}

void VNatifEditFrame::DoForeGroundChildren(bool inFront)
{
    if (IsEditing())
        fText->SetActive(inFront);
}

void VNatifEditFrame::DoIdleChildren(bool)
{
    if (!IsEditing())
        return;
    fTextRedraw = RedrawMode::kNow;
    fText->Idle();
    fTextRedraw = RedrawMode::kInvalidate;
}
