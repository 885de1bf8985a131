// The base of every menu. The platform stores and tracks a menu's system menu; measuring, drawing and hit-testing come
// back to the virtual operations here. A menu has one owner, through which it finds commands and sends them.
//
// Items count from 1. Sizes and points are those of the item area, which lies one pixel inside the menu.
#pragma once

#include "graphics/look/LookTypes.h"
#include "ui/commands/VCommand.h"
#include "ui/menus/IMenuDialog.h"

#include <functional>
#include <unordered_set>
#include <variant>

namespace platform {
struct Menu;
} // namespace platform

class VMenuBar;
class VMenuItem;
class VPainter;

class VMenu : public VObject, public IMenuListener {
public:
    /// Made from any of these pointers, which may be null.
    using Owner = std::variant<VFrame*, VMenu*, VMenuBar*, IMenuDialog*>;

    /// How much wider than the item area the width is that ChooseItem is given.
    static constexpr int32_t kTrackedWidthExcess = 3;

    VMenu(Owner owner, int32_t command);
    VMenu(const VMenu&) = delete;
    VMenu& operator=(const VMenu&) = delete;
    ~VMenu() override;

    /// Shows the menu with its top left, or top right, at a global point, and runs the chosen item's command, which may
    /// delete the menu. Answers the menu id in the high word and the item in the low one; 0 when nothing is chosen.
    /// `closed`, when given, runs once the menu is gone and before the chosen command, which may hold the screen for a
    /// while (a dialog): the caller's pressed look ends with the menu.
    int32_t RunAsPopup(int32_t left, int32_t top, bool alignRight = false, const std::function<void()>& closed = {});
    /// Acts on a chosen item. Here: the item's number becomes the value of the command, which is then sent.
    virtual void DoLineCommand(int16_t item);

    const VString& GetTitle() const { return fTitle; }
    void SetTitle(const VString& title) { fTitle = title; }
    virtual void SetLook(StdLook look);
    StdLook GetLook() const { return fLook; }
    /// Small fonts and palettes.
    virtual void SetMini(bool mini) { fMini = mini; }
    /// Whether the theme draws the menus and items of that look.
    static bool IsThemeLook(StdLook look);

    // The owner

    void SetOwner(Owner owner) { fOwner = owner; }
    /// Null unless the owner is a menu.
    VMenu* GetParentMenu() const;
    virtual VCommand* FindCommand(int32_t command) const;
    VShortcut* FindShortcut(int32_t command) const;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter);
    /// May be null; release only one that was given.
    VPainter* GetPainter();
    void ReleasePainter();

    // Commands

    virtual VCommand* GetVCommand() const { return fCommand; }
    /// Finds a command, and listens to it for the rest of the menu's life, so that no pointer to it can dangle.
    VCommand* WatchCommand(int32_t command);
    void UpdateCommand(VCommand*) override {}
    void ForgetCommand(VCommand* command) override;

    // The system menu. That of a pop-up exists only while it is shown.

    platform::Menu* GetMenuObject() const { return fMenuObject; }
    /// Creates or refreshes it. A `temporary` one is for a pop-up, and doesn't follow its commands.
    virtual void BuildMenuObject(VPainter* painter, bool temporary, bool isSubMenu) = 0;
    /// Disposes of it and of those of the sub-menus. With `remove`, they are first taken out of the menu list.
    virtual void DeleteMenuObject(bool remove) { DisposeMenu(remove); }
    void DisposeMenu(bool remove);
    /// The menu, this one or one below it, whose system menu has that id.
    virtual VMenu* FindMenu(int32_t menuID);

    // Measuring, drawing and tracking

    virtual bool IsTextMenu() const { return false; }
    virtual bool IsCustomMenu() const { return false; }
    virtual int32_t GetItemsCount() const { return 0; }
    virtual VMenuItem* GetNthItem(int32_t /*item*/) const { return nullptr; }
    virtual int32_t GetWidth() const { return 0; }
    /// The sizes come in as the largest allowed.
    virtual void MakeWidthHeight(VPainter*, int16_t& /*width*/, int16_t& /*height*/) {}
    virtual void GetItemCoords(int16_t /*item*/, int16_t& /*x*/, int16_t& /*y*/, int16_t& /*width*/,
                               int16_t& /*height*/)
    {
    }
    /// Of the whole menu, with its edge.
    virtual void DrawBackGround(VPainter* painter, int16_t width, int16_t height);
    virtual void DrawItems(VPainter*, int16_t /*width*/, int16_t /*height*/) {}
    virtual void DrawNthItem(VPainter*, int16_t /*width*/, int16_t /*item*/, bool /*hilite*/) {}
    virtual void DrawItem(VPainter*, VMenuItem*, int32_t /*width*/, bool /*hilite*/) {}
    /// Answers the item that a release at the point would choose, or 0. Called at every step, also while the mouse
    /// rests. Any menu but a text menu moves its own hilite from `current`.
    virtual int16_t ChooseItem(VPainter*, int16_t /*width*/, int16_t /*height*/, int16_t /*x*/, int16_t /*y*/,
                               int16_t /*current*/, int16_t* /*underMouse*/)
    {
        return 0;
    }
    /// Whether the items are to be drawn when the hilite moves.
    virtual bool MAC_NeedItemHiliteOrder() const { return false; }

protected:
    /// Creates the system menu, without items, and puts it in the menu list. False when there is no id left.
    bool CreateMenuObject(bool temporary, bool isSubMenu);
    bool FollowsCommands() const { return fMenuObject && !fTemporary; }
    bool IsThemed() const { return IsThemeLook(fLook); }
    void UseMenuFont(VPainter& painter) const;

    VCommand* fCommand = nullptr;
    VStr<255> fTitle;
    platform::Menu* fMenuObject = nullptr;
    StdLook fLook = StdLook::kDefault;
    bool fMini = false;

private:
    void BuildPopup();

    Owner fOwner;
    bool fTemporary = false;
    std::unordered_set<VCommand*> fWatched;
    std::shared_ptr<void> fLife = std::make_shared<bool>();
};
