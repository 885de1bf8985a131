// The host's own look, menus and words, as far as the plug-in reads or sets them.
#pragma once

#include "workbench/host/Host.h"

namespace workbench {

/// The workbench has no tool bar of its own, so it always reports a hidden one.
class InterfaceState {
public:
    /// What the area with the focus last said about the edit commands. Texts are UTF-8.
    struct EditMenu {
        uint32_t enabled = 0; ///< Bit n - 1 stands for command n.
        std::string undoText;
        std::string redoText;
    };

    explicit InterfaceState(Host& host);

    const EditMenu& GetEditMenu() const { return fEditMenu; }

    /// As a plug-in numbers its looks.
    void SetLook(int16_t look) { fLook = look; }
    /// Whether the application shows its developer's menus rather than the host's.
    void SetCustomMenus(bool customMenus) { fCustomMenus = customMenus; }

private:
    static constexpr int16_t kThemeLook = 5;

    void UpdateEditMenu(wire::EngineBlock& block);

    EditMenu fEditMenu;
    int16_t fLook = kThemeLook;
    bool fCustomMenus = false;
};

} // namespace workbench
