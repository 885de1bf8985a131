// The items of a text menu that own a sub-menu. Without a command they make none.
#pragma once

#include "ui/menus/VMenu.h"
#include "ui/menus/VMenuItem.h"

class VMenuItemSub : public VMenuItemText {
public:
    VMenuItemSub(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon = nullptr);

    bool IsASubMenu() const override { return true; }
    void SetLook(StdLook look) override;

    /// May be null.
    virtual VMenu* GetSubMenu() const { return fSubMenu.get(); }
    void SetSubMenu(std::unique_ptr<VMenu> subMenu) { fSubMenu = std::move(subMenu); }
    /// GetSubMenu, after making a palette or a font menu that is still missing.
    virtual VMenu* BuildSubMenu(VPainter* painter);
    virtual void DeleteMenuObject(bool remove);

protected:
    virtual std::unique_ptr<VMenu> MakeSubMenu(VPainter*) { return nullptr; }

    std::unique_ptr<VMenu> fSubMenu;
};

/// Shows its sub-menu's title.
class VMenuItemSubText : public VMenuItemSub {
public:
    /// From an 'XMNU' resource. One that the menu, or a menu above it, is built from gives no sub-menu.
    VMenuItemSubText(VTextMenu* menu, VPainter* painter, int32_t command, VResourceFile* file, int16_t subMenuID,
                     VIcon* adoptedIcon = nullptr);
    VMenuItemSubText(VTextMenu* menu, int32_t command, std::unique_ptr<VMenu> subMenu);

    void GetTitle(VString& title) const override;
};

class VMenuItemSubFont : public VMenuItemSub {
public:
    VMenuItemSubFont(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon, bool fontFlag);

private:
    std::unique_ptr<VMenu> MakeSubMenu(VPainter* painter) override;

    bool fFontFlag;
};

class VMenuItemSubColor : public VMenuItemSub {
public:
    using VMenuItemSub::VMenuItemSub;

private:
    std::unique_ptr<VMenu> MakeSubMenu(VPainter* painter) override;
};

class VMenuItemSubPattern : public VMenuItemSub {
public:
    using VMenuItemSub::VMenuItemSub;

private:
    std::unique_ptr<VMenu> MakeSubMenu(VPainter* painter) override;
};
