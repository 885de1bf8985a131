// A menu of text items, from an 'XMNU' resource or made in code. It owns its items, and scrolls when it is too tall for
// the screen. An item is enabled only while both its own command and the menu's are.
#pragma once

#include "ui/menus/MenuScroll.h"
#include "ui/menus/VMenu.h"
#include "ui/menus/VMenuItem.h"

class VTextMenu : public VMenu {
public:
    /// Without a file or an id the menu starts empty. If `command` finds nothing, the resource's is taken.
    VTextMenu(Owner owner, VPainter* painter, int32_t command, VResourceFile* file = nullptr, int16_t id = 0);
    ~VTextMenu() override;

    /// Takes the resource's title and appends its items.
    void BuildFromResource(VPainter* painter, VResourceFile* file, int16_t id);
    /// Whether this menu or one above it is built from that resource.
    bool DescendsFromResource(int16_t id) const;
    /// Without `destroy` the items become the caller's.
    void RemoveAllItems(bool destroy = true);

    /// The sub-menu of the first sub-menu item of that command.
    VMenu* FindSubMenu(int32_t command) const;
    /// The first item of that command, in sub-menus too.
    VMenuItem* FindItem(int32_t command) const;
    VMenu* FindMenu(int32_t menuID) override;

    /// Sends the item's command, or its group's, with the item's user data.
    void DoLineCommand(int16_t item) override;
    void SetLook(StdLook look) override;
    void SetMini(bool mini) override;
    void UpdateCommand(VCommand* command) override;
    void ForgetCommand(VCommand* command) override;
    void BuildMenuObject(VPainter* painter, bool temporary, bool isSubMenu) override;
    void DeleteMenuObject(bool remove) override;

    bool IsTextMenu() const override { return true; }
    int32_t GetItemsCount() const override { return static_cast<int32_t>(fItems.size()); }
    VMenuItem* GetNthItem(int32_t item) const override;
    bool MAC_NeedItemHiliteOrder() const override { return true; }

    // Layout and tracking: VTextMenuLayout.cpp

    int32_t GetWidth() const override;
    void MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height) override;
    void GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height) override;
    void DrawItems(VPainter* painter, int16_t width, int16_t height) override;
    void DrawNthItem(VPainter* painter, int16_t width, int16_t item, bool hilite) override;
    void DrawItem(VPainter* painter, VMenuItem* item, int32_t width, bool hilite) override;
    void DrawScrollItem(VPainter* painter, int32_t width, int32_t height, bool down, bool hilite);
    int16_t ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                       int16_t* underMouse) override;
    const MenuScroll& GetScroll() const { return fScroll; }

private:
    friend class VMenuItem;

    void AttachSubMenu(VPainter* painter, int16_t item, bool temporary);
    int32_t MeasureStandardHeight(VPainter& painter) const;

    std::vector<VMenuItem*> fItems;
    int16_t fResourceID = 0;
    int32_t fItemHeight = 0; ///< Of an item without an icon, and of a scroll arrow.
    MenuColumns fColumns;
    MenuScroll fScroll;
};
