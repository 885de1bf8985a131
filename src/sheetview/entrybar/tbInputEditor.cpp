// The entry bar's editor. What it takes of the keys follows the view's Return-key mode; it applies no input filter.
// After each key that changed its text it tells the view, which echoes the text into the current cell.
#include "sheetview/entrybar/tbInputEditor.h"

#include "core/strings/VString.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "model/names/tbCellNameList.h"
#include "model/tbTabulon.h"
#include "sheetview/input/InputKeys.h"
#include "system/resources/VResourceFile.h"
#include "ui/commands/VCommand.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/menus/VMenuItemSub.h"
#include "ui/menus/VTextMenu.h"
#include "wire/VariableBlock.h"

namespace {

constexpr CursorID kLockedCursor = 12000;

} // namespace

// The commands stand in the order of their numbers, because FindCommand uses the number less
// kInsertFunction as the index.
tbInputEditor::tbInputEditor(VViewScroller* scroller, bool plain)
    : VTextEditor(scroller, true, true, plain)
    , fCommands{std::make_unique<VCommand>(kInsertFunction), std::make_unique<VCommand>(kInsertCellName),
                std::make_unique<VCommand>(kInsertField)}
{
}

// Defined here, where VCommand is a complete type; the header only declares it, and the unique
// pointers need the whole type to delete it.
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
    // The view is not called here, since it is on its way out. Without a view the editor no longer
    // takes Return, and its changes go nowhere.
    fView = nullptr;
    SetKeyGrabber(nullptr);
}

void tbInputEditor::DoDispose()
{
    // Another editor may have registered with the view since, and that registration must stay.
    if (fView && fView->GetInputEditor() == this)
        fView->SetInputEditor(nullptr);
    VTextEditor::DoDispose();
}

void tbInputEditor::SetHidden(bool hidden)
{
    VTextEditor::SetHidden(hidden);
    // The editor shown last becomes the view's input editor. Hiding one leaves the registration as
    // it is.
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
    // Starts at the editor itself and climbs to the top, so one hidden parent is enough for a no.
    for (const VFrame* frame = this; frame; frame = frame->GetParent()) {
        if (!frame->IsVisible() || !frame->IsVisibleToUser())
            return false;
    }
    return true;
}

bool tbInputEditor::TakesKey(VKeySwitch& key, bool& lineBreak) const
{
    // Tab and Enter are left to the view. Return is taken only when the view's mode makes it a
    // line break, and then lineBreak is set too. Other keys are taken only if they carry a
    // character.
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
    case kKeyReturn: lineBreak = fView && ReturnBreaksLine(fView->GetInputCR(), key); return lineBreak;
    default: return key.GetUniChar() != 0;
    }
}

KeyResult tbInputEditor::DoKey(VKeySwitch& key)
{
    const bool inSheet = fView && fView->IsTabulon();
    // The event comes before the editor sees the key, so a handler that deals with it keeps it out
    // of the text.
    if (inSheet && RaiseKeyEvent(*fView, key))
        return KeyResult::kHandled;

    bool lineBreak = false;
    KeyResult result = KeyResult::kNotHandled;
    if (TakesKey(key, lineBreak)) {
        // The key that breaks a line may be held with Ctrl; the text editor gets it without.
        VKeySwitch taken = lineBreak ? WithoutCtrl(key) : key;
        result = VTextEditor::DoKey(taken);
        if (result == KeyResult::kHandled) {
            // A line break alone is an edit too, and must reach the cell when the entry ends.
            if (lineBreak)
                SetChanged(true);
            _UpdateTabulon();
        }
    }
    // The key now goes on to the view, which is told that the event for it was already raised.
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
    // Worked out afresh at each change and before the text is passed on, so typing or deleting the
    // equals sign switches the mode at once.
    fView->SetFormulaMode(text[1] == u'=');
    fView->UpdateCurrentCellInput(text);
}

namespace {

/// The pop-up menu, and what fills its sub-menus when there are no names or fields.
constexpr int16_t kPopUpMenu = 12130;
constexpr int16_t kNoNamesMenu = 12127;
constexpr int16_t kNoFieldsMenu = 12140;
constexpr int16_t kFieldMenuTitle = 42;
/// The function templates, and how far the caret goes back from the end of each.
constexpr int16_t kFunctionTemplates = 12258;
constexpr int16_t kFunctionCarets = 12281;

/// Pictures, sub-tables, BLOBs and fields of no kind can't be written into a formula.
constexpr TypeKind kUnusableFields[] = {TypeKind::kPictureField, TypeKind::kUndefined, TypeKind::kSubtable,
                                        TypeKind::kBlob};

bool HasUsableTable()
{
    // A table counts only if it is visible and has at least one field.
    for (int16_t table = gEngine->CountTables(true); table > 0; --table) {
        if (gEngine->IsTableVisible(table, true) && gEngine->CountFields(table, true) > 0)
            return true;
    }
    return false;
}

VMenuItemSub* FindSubItem(const VTextMenu& menu, int32_t command)
{
    for (int32_t position = 1; position <= menu.GetItemsCount(); ++position) {
        VMenuItem* item = menu.GetNthItem(position);
        if (item && item->IsASubMenu() && item->GetCommand() == command)
            return static_cast<VMenuItemSub*>(item);
    }
    return nullptr;
}

} // namespace

// Needs a view; DoRightMouse checks for one before it calls this. Each item keeps its position in
// the name list, counted from 1, and DoCommand looks the name up by such a position.
void tbInputEditor::FillNameMenu(VTextMenu& menu, VPainter* painter) const
{
    menu.RemoveAllItems();
    const tbCellNameList& names = fView->GetCellNamesList();
    if (names.GetCount() == 0) {
        menu.BuildFromResource(painter, gResFile, kNoNamesMenu);
        return;
    }
    for (int32_t position = 1; position <= names.GetCount(); ++position) {
        VText name;
        names.GetNthCellName(position, name);
        (new VMenuItemText(&menu, kInsertCellName, name))->SetUserData(position);
    }
}

bool tbInputEditor::DoRightMouse(VClic& clic)
{
    if (!fView)
        return VTextEditor::DoRightMouse(clic);
    const StPainter painter(*this);
    VTextMenu menu(this, painter, 0, gResFile, kPopUpMenu);
    if (auto* names = dynamic_cast<VTextMenu*>(menu.FindSubMenu(kInsertCellName)))
        FillNameMenu(*names, painter);
    if (VMenuItemSub* fieldsItem = FindSubItem(menu, kInsertField)) {
        // The field menu is built by the host. With no usable table, a sheet gets the placeholder
        // items instead, and other views keep the sub-menu from the resource.
        if (HasUsableTable()) {
            VText title;
            title.FromStrListResource(*gResFile, kSheetMessages, kFieldMenuTitle);
            fieldsItem->SetSubMenu(gEngine->NewTableFieldMenu(this, title, kInsertField, kUnusableFields, true));
        } else if (fView->IsTabulon()) {
            if (auto* fields = dynamic_cast<VTextMenu*>(fieldsItem->GetSubMenu())) {
                fields->RemoveAllItems();
                fields->BuildFromResource(painter, gResFile, kNoFieldsMenu);
            }
        }
    }
    if (painter)
        menu.SetLook(painter->GetLook());
    VPoint where;
    // The pop-up is placed on the desktop, while the click is relative to the editor, so the two
    // are added.
    GetPosInDesktop(where);
    where.SetPosByOffset(clic.GetX(), clic.GetY());
    menu.RunAsPopup(where.GetX(), where.GetY());
    return true;
}

VCommand* tbInputEditor::FindCommand(int32_t command) const
{
    if (command >= kInsertFunction && command <= kInsertField)
        return fCommands[command - kInsertFunction].get();
    return VTextEditor::FindCommand(command);
}

bool tbInputEditor::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // Without a view there is nothing to insert for, so even the menu's own commands go to the
    // base class.
    if (command < kInsertFunction || command > kInsertField || !fView)
        return VTextEditor::DoCommand(sender, command, parameter);
    const auto data = static_cast<int32_t>(parameter);
    // The placeholder of an empty sub-menu carries no data.
    if (data <= 0)
        return true;
    VText text;
    int32_t caretBack = 0;
    switch (command) {
    case kInsertFunction: {
        // The two string lists run in parallel: entry n of the second says how far back the caret
        // goes in template n.
        text.FromStrListResource(*gResFile, kFunctionTemplates, data);
        VText back;
        back.FromStrListResource(*gResFile, kFunctionCarets, data);
        caretBack = back.GetLong();
        break;
    }
    case kInsertCellName: fView->GetCellNamesList().GetNthCellName(data, text); break;
    default:
        // The table number is in the upper 16 bits and the field number in the lower. Table 2,
        // field 5 arrives as 2 * 65536 + 5 = 131077.
        gEngine->GetTableFieldName(text, static_cast<int16_t>(data >> 16), static_cast<int16_t>(data & 0xFFFF), true);
        break;
    }
    Insert(text, caretBack);
    return true;
}

/// Replaces the selection, and tells the view as typing does.
void tbInputEditor::Insert(const VString& text, int32_t caretBack)
{
    SetText(text, false);
    if (caretBack > 0) {
        // After the insertion the selection starts at the end of the new text. If that is 12 and
        // caretBack is 1, the caret lands at 11, inside the template.
        const int32_t caret = std::max(GetSelectionStart() - caretBack, 0);
        Select(caret, caret);
    }
    // Marked as changed by hand, since this text did not come through DoKey.
    SetChanged(true);
    Redraw(RedrawMode::kNow);
    _UpdateTabulon();
}
