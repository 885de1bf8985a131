/*
 * Runs a drop-down whose choices and value are kept in its command. A pick goes through DoDropDown
 * and CommitChoice, typed text through TryCommand and CommitTypedText, and both store the value
 * before the parent hears of the command. fCommitted guards against sending the same thing twice;
 * a key, a new focus or an edit command clears it and so opens the next round. Sending can destroy
 * the control, so code that goes on afterwards watches its own life and touches no member once
 * that has expired.
 */
#include "ui/controls/VTextDropDown.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "graphics/painters/VComputingPainter.h"
#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"
#include "ui/controls/VTextDropDownList.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"
#include "ui/windows/VWindow.h"

#include <utility>

namespace {

constexpr size_t kFilterOffset = 56;
constexpr size_t kListKindOffset = 58;
constexpr size_t kLinesOffset = 62;
constexpr size_t kFlagsOffset = 63;
constexpr size_t kCountOffset = 64;
constexpr size_t kFirstItemTextOffset = 68;
constexpr size_t kItemSize = 66;
constexpr size_t kItemTextSize = 64;

enum Flag : uint8_t { kEditable = 0x80, kSorted = 0x10 };

enum ListKind : OSType {
    kTexts = FourCC("TEXT"),
    kLongs = FourCC("LONG"),
    kReals = FourCC("REAL"),
    kStringList = FourCC("STR#"),
    kResourceNames = FourCC("RES#"),
    kFonts = FourCC("FONT"),
    kOtherFonts = FourCC("FNTT"),
};

/// Where the texts of the items start, as far as the record reaches.
std::vector<size_t> FindItems(const ControlRecord& record)
{
    std::vector<size_t> offsets;
    const int16_t count = record.Short(kCountOffset);
    // The count is not enough by itself, as the record may be shorter. A count of 5 in a record of
    // 200 bytes gives 68 and 134, since the next start, 200, is past the end. A negative count
    // gives no items.
    for (size_t at = kFirstItemTextOffset; std::ssize(offsets) < count && at < record.GetSize(); at += kItemSize)
        offsets.push_back(at);
    return offsets;
}

/// Null when the record gives no list. `name` receives the text that names a string list.
std::unique_ptr<VArrayValue> MakeList(const ControlRecord& record, VResourceFile& file, VText& name)
{
    const std::vector<size_t> items = FindItems(record);
    const auto raw = [&](size_t at) {
        VText text;
        text.FromMacBytes(record.Characters(at, kItemTextSize));
        return text;
    };
    std::unique_ptr<VArrayValue> list;
    switch (record.Code(kListKindOffset)) {
    case kTexts:
        list = std::make_unique<VArrayString>();
        for (const size_t at : items)
            list->AppendString(record.Text(at, kItemTextSize));
        return list;
    case kLongs:
        list = std::make_unique<VArrayLong>();
        for (const size_t at : items)
            list->AppendLong(raw(at).GetLong());
        return list;
    case kReals:
        list = std::make_unique<VArrayReal>();
        for (const size_t at : items)
            list->AppendReal(raw(at).GetReal());
        return list;
    case kStringList:
        if (!items.empty())
            name = record.Text(items[0], kItemTextSize);
        // Without items `name` is still what the caller passed in, the control's title. A name
        // that reads as a nonzero number asks for the list by that number, any other by its text.
        return name.GetWord() != 0 ? file.GetStringList(name.GetWord()) : file.GetStringList(name);
    case kResourceNames: return items.empty() ? nullptr : file.GetResourceListNames(record.Code(items[0] + 1));
    default: return nullptr;
    }
}

// The keys that work the list even while it is closed. The range test relies on the order of the
// key codes from kKeyHome to kKeyPageDown.
bool IsListKey(KeyCode key)
{
    return key == kKeyUp || key == kKeyDown || (key >= kKeyHome && key <= kKeyPageDown);
}

} // namespace

VTextDropDown::VTextDropDown(VView* parent)
    : VDropDown(parent)
{
}

VTextDropDown::VTextDropDown(VView* parent, VPainter*, VResourceFile* file, int16_t id, int32_t command)
    : VDropDown(parent, command)
{
    fID = id;
    const ControlRecord record(file, kDropDownRecord, id);
    if (!TakeRecord(record, command, kDefaultControlWidth, kDefaultControlHeight))
        return;
    SetFocusable(true);
    SetTitle(record.Text());
    UseInputFilter(InputFilterKind(record.Short(kFilterOffset)));
    fEditable = record.Byte(kFlagsOffset) & kEditable;
    // Zero lines in the record keeps the default of 5.
    if (const uint8_t lines = record.Byte(kLinesOffset))
        fVisibleLines = lines;
    if (fCommand)
        ReadChoices(record, *file);
    PlaceAsRecorded(record);
}

void VTextDropDown::ReadChoices(const ControlRecord& record, VResourceFile& file)
{
    const OSType kind = record.Code(kListKindOffset);
    fFontList = kind == kFonts || kind == kOtherFonts;
    VText text = *fTitle;
    // A font list comes from the system, any other is made here and released to the command. The
    // second argument of SetChoiceList tells the two cases apart.
    if (VArrayValue* list = fFontList ? gSystem->GetFontList(kind == kFonts) : MakeList(record, file, text).release()) {
        fCommand->SetChoiceList(list, fFontList);
        // Sorting is switched on before the first item is selected, because a position chosen
        // earlier could come to mean another text.
        if (record.Byte(kFlagsOffset) & kSorted)
            list->SetAutoSort(true);
        list->SetCurrent(1);
        list->ToString(text);
    }
    // This runs without a list too; the value is then the title, or the text that named a string
    // list which was not found.
    fCommand->SetValue(this, &text, RedrawMode::kInvalidate);
}

VFrame* VTextDropDown::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VTextDropDown(parent), painter);
}

void VTextDropDown::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VDropDown::Copy(parent, source, painter);
    // The scroller and the list view are not copied, as they belong to an open drop window and are
    // made anew by DoInitDropDown.
    if (const auto* dropDown = dynamic_cast<const VTextDropDown*>(source)) {
        fVisibleLines = dropDown->fVisibleLines;
        fFontList = dropDown->fFontList;
    }
}

void VTextDropDown::MakeValue()
{
    // A command with choices but no value takes the text of the list's current item, so the box
    // starts with something that can be picked.
    if (GetChoices() && !GetCommandValue()) {
        auto text = std::make_unique<VStr<255>>();
        GetChoices()->ToString(*text);
        fCommand->SetValue(this, std::move(text), RedrawMode::kInvalidate);
    }
    RequireValueKind(kValueString);
}

bool VTextDropDown::CanDropDown() const
{
    return GetChoices() && GetChoices()->GetCount() > 0;
}

int32_t VTextDropDown::GetDropWindowHeight(int32_t available) const
{
    constexpr int32_t kLine = VTextDropDownList::kLineHeight;
    // The least of three line counts wins, and the division drops a line that fits only in part.
    // With 5 visible lines, 3 choices and room for 10, the window is 3 lines high.
    return CanDropDown() ? std::min<int32_t>({fVisibleLines, GetChoices()->GetCount(), available / kLine}) * kLine : 0;
}

void VTextDropDown::PaintEditRect(VPainter* painter, const VRect& rect)
{
    VText text;
    if (fCommand)
        fCommand->GetString(text);
    if (text.IsEmpty())
        return;
    // The value is looked up in the system's font list, and its position then fetches the name to
    // show from the ATS list, so both lists must keep the same order. A font that is not found
    // shows the value itself.
    if (const int32_t font = fFontList ? gSystem->GetFontList(true)->Find(text) : 0; font > 0)
        gSystem->GetATSFontList()->ToString(text, nullptr, font);
    // Passing false draws the name of a font in the text font here, unlike the lines of the open
    // list.
    VTextDropDownList::DrawListLine(painter, false, text, rect, GetStatus());
}

VEditField* VTextDropDown::MakeEditFrame()
{
    VComputingPainter measurer;
    measurer.SetStdFont(StdFont::kText);
    VRect rect = GetEditRect();
    // Centres one line of text by lowering the top alone. In a box 20 high with a font 12 high,
    // the field starts 4 lower and is 16 high.
    const int32_t above = (rect.GetHeight() - measurer.GetFontHeight()) / 2;
    rect.SetCoords(rect.GetX(), rect.GetY() + above, rect.GetWidth(), rect.GetHeight() - above);
    return NewEditFrame(rect);
}

CursorID VTextDropDown::FindCursor(const VPoint& point) const
{
    return CanEdit() && GetEditRect().HitTest(point) ? kCursorIBeam : kCursorArrow;
}

void VTextDropDown::DoTakeFocus()
{
    VDropDown::DoTakeFocus();
    // A new focus starts a new round, so an earlier cancel or commit must not keep TryCommand from
    // sending.
    fCancelled = fCommitted = false;
    if (CanEdit() && !fEditFrame)
        fEditFrame = MakeEditFrame();
    if (fEditFrame) {
        fEditFrame->DoTakeFocus();
        fEditFrame->SelectAll();
    }
}

void VTextDropDown::DoInitDropDown(VWindow* window)
{
    if (!GetChoices())
        return;
    fScroller = new VViewScroller(window, true, false);
    fList = new VTextDropDownList(fScroller, *this, fFontList);
    fScroller->SetUserFrame(fList, true);
    fList->MakeCurrentElement(GetChoices()->GetCurrent());
}

void VTextDropDown::DoDeInitDropDown()
{
    // The pointer is cleared before the view is disposed of, so nothing called meanwhile finds a
    // dying list through fList.
    DisposeFrame(std::exchange(fList, nullptr));
    fScroller = nullptr;
}

void VTextDropDown::DoDropDown(VClic& clic)
{
    if (!fParent)
        return;
    if (fEditFrame)
        fEditFrame->SelectAll();
    // The list's selection may have drifted from the value, so it is set from the value before
    // opening. The position is also kept for a cancel to go back to.
    const int32_t previous = GetCommandValue() ? fCommand->FindValueInChoiceList() : 1;
    if (GetChoices())
        GetChoices()->SetCurrent(previous);

    // Handling the open window can end with this control destroyed, so its life is checked before
    // any member is used again.
    const std::weak_ptr<void> life = WatchLife();
    HandleDropDown(clic);
    if (life.expired())
        return;
    Redraw(RedrawMode::kInvalidate);
    if (!GetChoices())
        return;
    // A choice that was already sent while the list was open is not sent again, and position 0
    // means that nothing is selected.
    if (fCancelled)
        GetChoices()->SetCurrent(previous);
    else if (!fCommitted && GetChoices()->GetCurrent() > 0)
        CommitChoice();
}

void VTextDropDown::CommitChoice()
{
    // Set before the parent is called, so that a TryCommand during that call, as when focus moves,
    // answers without sending a second time.
    fCommitted = true;
    fRefused = false;
    DoUpdate();
    // DoUpdate has just marked the field as changed. The choice is being sent here, so the mark
    // must go or the text would count as typed and be sent later.
    if (fEditFrame)
        fEditFrame->SetChanged(false);
    // DoUpdate stored the text without a redraw; setting the value to itself asks for one.
    fCommand->SetValue(this, fCommand->GetValue(), RedrawMode::kInvalidate);
    const std::weak_ptr<void> life = WatchLife();
    fParent->DoCommand(this, GetCommand(), 0);
    if (!life.expired())
        Done();
}

void VTextDropDown::Done()
{
    if (!fParent || !IsFocused())
        return;
    const std::weak_ptr<void> life = WatchLife();
    fParent->DoCommand(this, kMsgBoxDone, 0);
    // An open list goes with the focus.
    if (!life.expired() && !IsFocused())
        fOpen = false;
}

void VTextDropDown::DoUpdate()
{
    if (!GetChoices())
        return;
    MakeValue();
    VStr<255> line;
    GetChoices()->ToString(line);
    fCommand->SetString(this, line, RedrawMode::kNone);
    if (fEditFrame) {
        LoadEditFrame();
        fEditFrame->SelectAll();
        // Text taken from the list counts as an edit, so TryCommand will send it if CommitChoice
        // does not.
        fEditFrame->SetChanged(true);
    }
}

bool VTextDropDown::TryCommand()
{
    if (!fParent)
        return false;
    SuppressTip();
    if (!fCommand)
        return false;
    // The first call in a round goes on to send; later ones repeat its answer from fRefused.
    if (std::exchange(fCommitted, true))
        return !fRefused;
    fRefused = false;
    MakeValue();
    if (!fEditFrame)
        return fParent->DoCommand(this, GetCommand(), 0);
    // An unchanged field is accepted without sending anything.
    return !fEditFrame->HasChanged() || CommitTypedText();
}

bool VTextDropDown::CommitTypedText()
{
    VText old, typed;
    fCommand->GetString(old);
    fEditFrame->ToString(typed);
    // The typed text is stored first so that whoever handles the command can read it as the value.
    // A refusal puts the old text back in the command, while the field keeps what was typed and
    // takes the focus again.
    fCommand->SetValue(this, &typed, RedrawMode::kInvalidate);

    const std::weak_ptr<void> life = WatchLife();
    const bool accepted = SendCommand();
    if (life.expired())
        return accepted;
    fRefused = !accepted;
    // The command and the field are tested again because the call may have taken either away.
    if (fRefused && fCommand)
        fCommand->SetString(this, old, RedrawMode::kInvalidate);
    if (fEditFrame && accepted) {
        LoadEditFrame();
        fEditFrame->SetChanged(false);
    } else if (fEditFrame) {
        fEditFrame->DoTakeFocus();
    }
    return accepted;
}

bool VTextDropDown::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // These change the text as a key does.
    if (fEditFrame && (command == kCutCommand || command == kPasteCommand || command == kClearCommand))
        fCancelled = fCommitted = false;
    return VDropDown::DoCommand(sender, command, parameter);
}

bool VTextDropDown::DoMouseWheel(VClic& clic)
{
    return fScroller && fScroller->DoCommand(this, kMsgScrollV, -clic.GetWheelDelta());
}

KeyResult VTextDropDown::DoKey(VKeySwitch& key)
{
    if (!VFrame::IsVisible())
        return KeyResult::kNotHandled;
    SuppressTip();
    fCommitted = false;
    switch (key.GetKeyCode()) {
    case kKeyReturn:
    case kKeyEnter: {
        // A refused text stays in the box to be mended.
        const std::weak_ptr<void> life = WatchLife();
        if (TryCommand() && !life.expired())
            Done();
        return KeyResult::kHandled;
    }
    case kKeyTab: {
        const std::weak_ptr<void> life = WatchLife();
        fOpen = false;
        TryCommand();
        // Left unhandled so that Tab can still move the focus, unless the control is gone. The
        // answer of TryCommand does not matter here.
        return life.expired() ? KeyResult::kHandled : KeyResult::kNotHandled;
    }
    case kKeyEscape:
        // Cancelling comes first, since CanLoseFocus lets a cancelled box go and Done may move the
        // focus.
        Cancel();
        Done();
        return KeyResult::kHandled;
    default: return DoOtherKey(key);
    }
}

KeyResult VTextDropDown::DoOtherKey(VKeySwitch& key)
{
    if (IsListKey(key.GetKeyCode())) {
        if (fList) {
            fList->DoKey(key);
        } else if (CanDropDown()) {
            // A key has no place of its own, so the click that opens the list gets one far from
            // any line.
            constexpr int32_t kNowhere = -32000;
            VClic clic;
            clic.SetPos(kNowhere, kNowhere);
            DoDropDown(clic);
        }
        return KeyResult::kHandled;
    }
    // While the list is open it gets the characters for its type-ahead, ahead of the edit field.
    if (fList)
        return fList->DoKey(key);
    const KeyResult result = fEditFrame ? fEditFrame->DoKey(key) : KeyResult::kNotHandled;
    // Typing after a cancel makes the text count again.
    if (result == KeyResult::kHandled)
        fCancelled = false;
    return result;
}
