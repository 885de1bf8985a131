// A set of menus that can take the place of the application's menu bar, and give it back. Its system menus are made
// when it is first installed, and kept.
#pragma once

#include "core/strings/VString.h"

#include <memory>
#include <vector>

namespace platform {
struct Menu;
struct MenuBar;
} // namespace platform

class VCommand;
class VFrame;
class VMenu;
class VPainter;
class VResourceFile;
class VShortcut;

class VMenuBar : public VObject {
public:
    /// From an 'XMBR' resource; empty without one.
    explicit VMenuBar(VFrame* owner, VResourceFile* file = nullptr, int16_t id = 0);
    ~VMenuBar() override;

    /// A menu that is not `owned` must live for as long as the bar is used. It shows at once in a current bar.
    void AppendMenu(VMenu* menu, bool owned = false);
    /// The menu or sub-menu whose system menu has that id.
    VMenu* FindMenu(int16_t id);
    void SetAboutItem(const VString& text) { fAboutText = text; }
    void SetHelpItem(const VString& text) { fHelpText = text; }

    void SetCurrent();
    void SaveAndSetCurrent();
    /// Gives back the bar that was saved last, if there is one.
    void Restore();

    // For the menus that the bar built

    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter);
    VCommand* FindCommand(int32_t command) const;
    VShortcut* FindShortcut(int32_t command) const;
    /// One that only measures.
    VPainter* GetPainter();
    void ReleasePainter();

private:
    void _BuildFromResource(VResourceFile* file, int16_t id);
    void InstallApplicationMenu();
    void InstallMenus();

    bool fCurrent = false;
    VFrame* fOwner;
    std::unique_ptr<VPainter> fPainter;
    platform::MenuBar* fSystemBar = nullptr;
    platform::Menu* fApplicationMenu = nullptr;
    VStr<255> fAboutText;
    VStr<255> fHelpText;
    std::vector<VMenu*> fMenus;
    size_t fInstalledCount = 0; ///< Of the menus, those that the system bar has.
    std::vector<std::unique_ptr<VMenu>> fOwnedMenus;
    std::vector<platform::MenuBar*> fSavedBars;
};
