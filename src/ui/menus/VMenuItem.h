// The items of a text menu. An item made with `new` joins its menu, belongs to it, and leaves it when it is deleted.
// Without a command an item is disabled.
#pragma once

#include "core/strings/VString.h"
#include "graphics/look/LookTypes.h"
#include "ui/menus/MenuPainting.h"

#include <memory>
#include <optional>

class VCommand;
class VIcon;
class VMenu;
class VResourceFile;
class VTextMenu;

/// The widths of the four columns in which items are laid out.
struct MenuColumns {
    int32_t fMark = 0;
    int32_t fTitle = 0;     ///< With the icon.
    int32_t fModifiers = 0; ///< Or the arrow of a sub-menu.
    int32_t fKey = 0;
};

class VMenuItem : public VObject {
public:
    /// A position below 1 appends.
    VMenuItem(VTextMenu* menu, int32_t command, int16_t position = 0);
    VMenuItem(const VMenuItem&) = delete;
    VMenuItem& operator=(const VMenuItem&) = delete;
    ~VMenuItem() override;

    virtual bool IsASubMenu() const { return false; }
    virtual bool IsALine() const { return false; }
    virtual bool IsTextItem() const { return false; }
    /// Has an icon.
    virtual bool IsCustom() const { return false; }
    /// Choosing it toggles its command's value, for which it shows a mark.
    bool IsSwitch() const { return fSwitch; }

    virtual void GetTitle(VString& title) const { title.Clear(); }
    VCommand* GetVCommand() const { return fCommand; }
    /// 0 without one.
    int32_t GetCommand() const;
    /// The parameter with which the command is sent.
    int32_t GetUserData() const { return fUserData; }
    void SetUserData(int32_t data) { fUserData = data; }

    bool IsEnabled() const { return fEnabled; }
    void SetEnabled(bool enabled) { fEnabled = enabled; }
    void SetMini(bool mini) { fMini = mini; }
    virtual void SetLook(StdLook look) { fLook = look; }

    /// Answers the height, which GetHeight then has too.
    virtual int32_t Measure(VPainter* painter, int32_t standardHeight, MenuColumns& widths);
    int32_t GetHeight() const { return fHeight; }
    /// With the item's top left at the origin.
    virtual void Draw(VPainter*, bool /*hilite*/, int32_t /*width*/, const MenuColumns&) {}

protected:
    friend class VTextMenu;

    VTextMenu* fMenu;
    VCommand* fCommand = nullptr;
    int32_t fHeight = 0;
    bool fEnabled = true;
    bool fSwitch = false;
    bool fMini = false;
    StdLook fLook = StdLook::kDefault;
    int32_t fUserData = 0;
};

/// A separator. In the theme it is only a gap.
class VMenuItemLine : public VMenuItem {
public:
    explicit VMenuItemLine(VTextMenu* menu, int16_t position = 0);

    bool IsALine() const override { return true; }
    int32_t Measure(VPainter* painter, int32_t standardHeight, MenuColumns& widths) override;
    void Draw(VPainter* painter, bool hilite, int32_t width, const MenuColumns& columns) override;
};

/// A mark, an icon, a title, and the shortcut of its command.
class VMenuItemText : public VMenuItem {
public:
    VMenuItemText(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon = nullptr,
                  bool isSwitch = false, int16_t position = 0);
    ~VMenuItemText() override;

    bool IsTextItem() const override { return true; }
    bool IsCustom() const override { return fIcon != nullptr; }
    void GetTitle(VString& title) const override { title = fTitle; }
    /// Either value may be null; that of the group decides when there is one.
    virtual MenuGlyph GetCheckMark(const VValue* value, const VValue* groupValue, int32_t command) const;

    int32_t Measure(VPainter* painter, int32_t standardHeight, MenuColumns& widths) override;
    void Draw(VPainter* painter, bool hilite, int32_t width, const MenuColumns& columns) override;
    /// For an item that has other content in place of an empty title.
    virtual int32_t MeasureText(VPainter*) { return 0; }
    virtual void DrawText(VPainter*, bool /*hilite*/, int32_t /*width*/, const MenuColumns&) {}

private:
    struct ShortcutText {
        VText fModifiers;
        VText fKey;
    };

    MenuGlyph GetMark() const;
    std::optional<ShortcutText> GetShortcutText() const;
    int32_t GetIconRoom() const;
    bool LooksEnabled() const;
    void DrawIcon(VPainter& painter, int32_t x, bool hilite);
    void DrawPlain(VPainter& painter, const VString& title, bool hilite, int32_t width, const MenuColumns& columns);
    void DrawThemed(VPainter& painter, const VString& title, bool hilite, int32_t width);

    VText fTitle;
    std::unique_ptr<VIcon> fIcon;
};

/// Shows its command's name, whatever that is at the time.
class VMenuItemName : public VMenuItemText {
public:
    using VMenuItemText::VMenuItemText;

    void GetTitle(VString& title) const override;
};
