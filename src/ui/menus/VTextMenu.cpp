/*
 * Reads a menu resource into a list of item objects, looks items up by number, command or menu id,
 * and mirrors the list into the platform's menu object. The constructor reads the records through
 * BuildFromResource; BuildMenuObject later gives each item a placeholder row and hooks up
 * sub-menus, and UpdateCommand runs it again to refresh the enabled states. Item numbers start at
 * 1, as the platform's rows do. The list holds raw pointers, and each item points back to its
 * menu, so RemoveAllItems cuts those links before it deletes anything.
 */
#include "ui/menus/VTextMenu.h"

#include "core/values/VScalars.h"
#include "graphics/pictures/VIcon.h"
#include "platform/menus/Menus.h"
#include "system/resources/VResourceFile.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/VMenuItemSub.h"

#include <utility>

namespace {

// Has to equal what the ItemRecord constructor consumes, since BuildFromResource compares it with
// the bytes left. The fields after the text take 16 of them: 2 + 2 + 4 + 4 + 1 + 1 + 2.
constexpr size_t kItemRecordSize = 48;
constexpr uint8_t kSwitchFlag = 0x80;
/// The platform only needs the items to be there.
constexpr std::string_view kPlaceholderText = "V";

struct ItemRecord {
    ItemRecord(VResourceFile& file, ByteReader& reader)
    {
        // Each read moves the reader on, so these lines must stay in the order of the record,
        // skips included.
        file.MakeString(fText, reader.PString(kMenuTextSize));
        fIconID = reader.I16();
        reader.Skip(2);
        fCommand = reader.I32();
        fKind = reader.U32();
        fSwitch = reader.U8() & kSwitchFlag;
        reader.Skip(1);
        fUserData = reader.I16();
    }

    VText fText;
    int16_t fIconID;
    int32_t fCommand;
    OSType fKind;
    bool fSwitch;
    int16_t fUserData;
};

/// Null for an unknown kind.
VMenuItem* AddItem(VTextMenu* menu, VPainter* painter, VResourceFile* file, const ItemRecord& record)
{
    // A lambda, so that an icon is created only in the cases that hand it to an item; a line or an
    // unknown kind would leave it without an owner.
    const auto icon = [&] { return record.fIconID != 0 ? new VIcon(painter, file, record.fIconID) : nullptr; };
    const int32_t command = record.fCommand;
    switch (record.fKind) {
    case kTextMenuItem: return new VMenuItemText(menu, command, record.fText, icon(), record.fSwitch);
    case kNameMenuItem: return new VMenuItemName(menu, command, record.fText, icon(), record.fSwitch);
    case kLineMenuItem: return new VMenuItemLine(menu);
    case kSubMenuItem: return new VMenuItemSubText(menu, painter, command, file, record.fText.GetWord(), icon());
    case kColorMenuItem: return new VMenuItemSubColor(menu, command, record.fText, icon());
    case kPatternMenuItem: return new VMenuItemSubPattern(menu, command, record.fText, icon());
    case kFontMenuItem:
    case kOtherFontMenuItem:
        return new VMenuItemSubFont(menu, command, record.fText, icon(), record.fKind == kFontMenuItem);
    default: return nullptr;
    }
}

VMenuItemSub* AsSubItem(VMenuItem* item)
{
    return item->IsASubMenu() ? static_cast<VMenuItemSub*>(item) : nullptr;
}

VMenu* SubMenuOf(VMenuItem* item)
{
    return AsSubItem(item) ? AsSubItem(item)->GetSubMenu() : nullptr;
}

// Only a long value of 1 counts as on. A missing value, another kind or a number such as 5 counts
// as off and becomes 1.
void Toggle(VCommand& command)
{
    const VValue* value = command.GetValue();
    const bool isOn = value && value->GetValueKind() == kValueLong && value->GetLong() == 1;
    command.SetValue(nullptr, std::make_unique<VLong>(isOn ? 0 : 1), RedrawMode::kInvalidate);
}

} // namespace

VTextMenu::VTextMenu(Owner owner, VPainter* painter, int32_t command, VResourceFile* file, int16_t id)
    : VMenu(owner, command)
{
    BuildFromResource(painter, file, id);
}

VTextMenu::~VTextMenu()
{
    RemoveAllItems();
}

void VTextMenu::BuildFromResource(VPainter* painter, VResourceFile* file, int16_t id)
{
    if (!file || id == 0)
        return;
    // The bytes are copied because `data` ends with the if statement below, while the reader needs
    // them to the end of the method.
    std::vector<uint8_t> bytes;
    if (const ResourceData data(*file, kTextMenuResource, id); data)
        bytes.assign(data.Bytes().begin(), data.Bytes().end());
    else
        return;

    // Set before the items are made, so DescendsFromResource already answers true for this id
    // while a sub-menu item is being constructed.
    fResourceID = id;
    ByteReader reader(bytes);
    file->MakeString(fTitle, reader.PString(kMenuTextSize));
    // The command is read even when the menu has one already, because the reader must move past it
    // to reach the item count.
    if (const int32_t command = reader.I32(); !fCommand)
        fCommand = WatchCommand(command);
    // A count of zero or less adds nothing, and a short resource ends at its last whole record: a
    // count of 3 with 100 bytes left gives two items.
    for (int32_t left = reader.I16(); left > 0 && reader.Remaining() >= kItemRecordSize; --left) {
        const ItemRecord record(*file, reader);
        if (VMenuItem* item = AddItem(this, painter, file, record))
            item->SetUserData(record.fUserData);
    }
}

// Climbs through the parents until one matches or is not a text menu. An id of 0 matches nothing,
// as menus made without a resource keep 0.
bool VTextMenu::DescendsFromResource(int16_t id) const
{
    const auto* parent = dynamic_cast<const VTextMenu*>(GetParentMenu());
    return (id != 0 && id == fResourceID) || (parent && parent->DescendsFromResource(id));
}

void VTextMenu::RemoveAllItems(bool destroy)
{
    // The list is emptied first and the loop runs over its old contents, so nothing an item does
    // while it is deleted can disturb the iteration.
    for (VMenuItem* item : std::exchange(fItems, {})) {
        item->fMenu = nullptr;
        item->fCommand = nullptr;
        if (destroy)
            delete item;
    }
}

VMenuItem* VTextMenu::GetNthItem(int32_t item) const
{
    return item >= 1 && item <= GetItemsCount() ? fItems[item - 1] : nullptr;
}

// Looks at this level only, unlike FindItem, which goes through an item's sub-menu before it moves
// on to the next item.
VMenu* VTextMenu::FindSubMenu(int32_t command) const
{
    for (VMenuItem* item : fItems) {
        if (item->IsASubMenu() && item->fCommand && item->GetCommand() == command)
            return SubMenuOf(item);
    }
    return nullptr;
}

VMenuItem* VTextMenu::FindItem(int32_t command) const
{
    for (VMenuItem* item : fItems) {
        if (item->fCommand && item->GetCommand() == command)
            return item;
        const auto* subMenu = dynamic_cast<const VTextMenu*>(SubMenuOf(item));
        if (VMenuItem* found = subMenu ? subMenu->FindItem(command) : nullptr)
            return found;
    }
    return nullptr;
}

VMenu* VTextMenu::FindMenu(int32_t menuID)
{
    if (VMenu::FindMenu(menuID))
        return this;
    for (VMenuItem* item : fItems) {
        if (VMenu* found = SubMenuOf(item) ? SubMenuOf(item)->FindMenu(menuID) : nullptr)
            return found;
    }
    return nullptr;
}

void VTextMenu::SetLook(StdLook look)
{
    fLook = look;
    for (VMenuItem* item : fItems)
        item->SetLook(look);
}

void VTextMenu::SetMini(bool mini)
{
    fMini = mini;
    for (VMenuItem* item : fItems)
        item->SetMini(mini);
}

void VTextMenu::DoLineCommand(int16_t number)
{
    const VMenuItem* item = GetNthItem(number);
    VCommand* command = item ? item->fCommand : nullptr;
    if (!command)
        return;
    // A grouped command is set to 1 and not flipped, so choosing it twice leaves it on; the
    // group's command is then sent in its place. Values are set before the command goes out.
    const VCommand* group = command->GetGroupVCommand();
    if (group)
        command->SetValue(nullptr, std::make_unique<VLong>(1), RedrawMode::kInvalidate);
    else if (item->IsSwitch())
        Toggle(*command);
    DoCommand(this, (group ? group : command)->GetCommand(), item->GetUserData());
}

void VTextMenu::UpdateCommand(VCommand*)
{
    if (!FollowsCommands())
        return;
    VPainter* painter = GetPainter();
    BuildMenuObject(painter, false, false);
    if (painter)
        ReleasePainter();
}

void VTextMenu::ForgetCommand(VCommand* command)
{
    VMenu::ForgetCommand(command);
    for (VMenuItem* item : fItems) {
        // With the pointer gone, later runs of BuildMenuObject keep the item disabled.
        if (item->fCommand == command) {
            item->fCommand = nullptr;
            item->SetEnabled(false);
        }
    }
}

void VTextMenu::BuildMenuObject(VPainter* painter, bool temporary, bool isSubMenu)
{
    if (!fMenuObject && !CreateMenuObject(temporary, isSubMenu))
        return;
    // Counted before the loop appends anything. With 5 items and 3 rows, items 1 to 3 only have
    // their sub-menus refreshed, while 4 and 5 get a new row.
    const int32_t builtCount = platform::CountMenuItems(fMenuObject);
    // The cap keeps the cast to int16_t below in range.
    for (int32_t number = 1; number <= std::min<int32_t>(GetItemsCount(), INT16_MAX); ++number) {
        VMenuItem* item = GetNthItem(number);
        const auto enabled = [](const VCommand* command) { return command && command->IsEnabled(); };
        item->SetEnabled(!item->IsALine() && enabled(fCommand) && enabled(item->fCommand));
        if (number > builtCount) {
            platform::AppendMenu(fMenuObject, kPlaceholderText);
            AttachSubMenu(painter, static_cast<int16_t>(number), temporary);
        } else if (VMenu* subMenu = SubMenuOf(item)) {
            subMenu->BuildMenuObject(painter, temporary, true);
        }
    }
}

void VTextMenu::AttachSubMenu(VPainter* painter, int16_t number, bool temporary)
{
    // The row must have been appended already, because the sub-menu is attached to it by number.
    VMenuItemSub* item = AsSubItem(GetNthItem(number));
    VMenu* subMenu = item ? item->BuildSubMenu(painter) : nullptr;
    if (!subMenu)
        return;
    subMenu->SetLook(fLook);
    subMenu->SetMini(fMini);
    subMenu->BuildMenuObject(painter, temporary, true);
    if (subMenu->GetMenuObject())
        platform::SetMenuItemSubMenu(fMenuObject, number, platform::GetMenuID(subMenu->GetMenuObject()));
}

void VTextMenu::DeleteMenuObject(bool remove)
{
    for (VMenuItem* item : fItems) {
        if (VMenuItemSub* subItem = AsSubItem(item))
            subItem->DeleteMenuObject(remove);
    }
    DisposeMenu(remove);
}
