/*
 * Gives text menu items a sub-menu that they own. Text sub-menus are made in the constructor or
 * handed over ready, while font, colour and pattern menus wait for the first BuildSubMenu, which
 * calls MakeSubMenu and keeps the result. Until then GetSubMenu answers null.
 */
#include "ui/menus/VMenuItemSub.h"

#include "ui/menus/VColorMenu.h"
#include "ui/menus/VFontMenu.h"
#include "ui/menus/VPatternMenu.h"
#include "ui/menus/VTextMenu.h"

VMenuItemSub::VMenuItemSub(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon)
    : VMenuItemText(menu, command, title, adoptedIcon)
{
}

void VMenuItemSub::SetLook(StdLook look)
{
    VMenuItemText::SetLook(look);
    // Reaches only a sub-menu that exists by now, not one that BuildSubMenu makes later.
    if (fSubMenu)
        fSubMenu->SetLook(look);
}

VMenu* VMenuItemSub::BuildSubMenu(VPainter* painter)
{
    // Made at most once while it is kept; a null result is tried again on the next call.
    if (!fSubMenu && fCommand)
        fSubMenu = MakeSubMenu(painter);
    return fSubMenu.get();
}

void VMenuItemSub::DeleteMenuObject(bool remove)
{
    if (fSubMenu)
        fSubMenu->DeleteMenuObject(remove);
}

VMenuItemSubText::VMenuItemSubText(VTextMenu* menu, VPainter* painter, int32_t command, VResourceFile* file,
                                   int16_t subMenuID, VIcon* adoptedIcon)
    : VMenuItemSub(menu, command, VText(), adoptedIcon)
{
    // Stops endless recursion: a menu resource with an item that names the same resource would
    // otherwise build itself again and again. Testing fCommand first also keeps a null menu from
    // being used.
    if (fCommand && !menu->DescendsFromResource(subMenuID))
        fSubMenu = std::make_unique<VTextMenu>(menu, painter, GetCommand(), file, subMenuID);
}

VMenuItemSubText::VMenuItemSubText(VTextMenu* menu, int32_t command, std::unique_ptr<VMenu> subMenu)
    : VMenuItemSub(menu, command, VText())
{
    fSubMenu = std::move(subMenu);
}

void VMenuItemSubText::GetTitle(VString& title) const
{
    if (fSubMenu)
        title = fSubMenu->GetTitle();
    else
        title.Clear();
}

VMenuItemSubFont::VMenuItemSubFont(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon,
                                   bool fontFlag)
    : VMenuItemSub(menu, command, title, adoptedIcon)
    , fFontFlag(fontFlag)
{
}

std::unique_ptr<VMenu> VMenuItemSubFont::MakeSubMenu(VPainter* painter)
{
    return std::make_unique<VFontMenu>(fMenu, painter, GetCommand(), fFontFlag);
}

std::unique_ptr<VMenu> VMenuItemSubColor::MakeSubMenu(VPainter* painter)
{
    return std::make_unique<VColorMenu>(fMenu, painter, GetCommand());
}

std::unique_ptr<VMenu> VMenuItemSubPattern::MakeSubMenu(VPainter* painter)
{
    return std::make_unique<VPatternMenu>(fMenu, painter, GetCommand());
}
