// The tool bar that holds an area's menus, built from an 'XMBA' resource. For full screen, its menus move into the
// application's menu bar.
#pragma once

#include "core/strings/VString.h"
#include "ui/docking/VToolBar.h"

class VMenuBar;
class VMenuButton;

class VMenuToolBar : public VToolBar {
public:
    VMenuToolBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id);
    VMenuToolBar(VView* parent, VPainter* painter, VMenuToolBar* source, int32_t ownerProcess);
    ~VMenuToolBar() override;

    /// Makes the menus the application's, until KillMainMenuBar. The menu bar stays this object's.
    VMenuBar* RunMainMenuBar();
    void KillMainMenuBar();
    /// Adds or removes the full-screen button; the other items stay as they are.
    void EnableFullScreen(bool enabled);
    /// Runs the menu under a press, or hands the press to another item.
    bool DoMouseMenus(VClic& clic);

    OSType GetKind() const override { return kMenuToolBarResource; }
    bool IsMenuBar() const override { return true; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void DoDispose() override;
    void RemoveChild(VFrame* child) override;
    void SetDocking(Docking docking) override;
    void SaveSettings(VResourceFile* file) override { SaveSettingsAs(kMenuToolBarResource, file); }
    void PlaceChildren() override;
    void DoPaint(VPainter* painter) override;
    bool DoMouseChildren(VClic& clic) override;

protected:
    const VFrame* GetFullScreenButton() const override { return fFullScreenButton; }

private:
    void MakeFullScreenButton(VPainter* painter);
    void ShowFullScreenButton(bool shown);
    void PlaceFullScreenButton();
    std::vector<VMenuButton*> GetMenuButtons() const;
    bool HasOtherItems() const;
    void RunMenu(VMenuButton& button);

    VFrame* fFullScreenButton = nullptr;
    VStr<80> fAboutName;
    VStr<80> fHelpName;
    std::unique_ptr<VMenuBar> fMainMenuBar;
    /// While the menus are the application's: the whole bar is hidden, or else these buttons are.
    bool fHiddenForMainMenuBar = false;
    FrameList<VFrame> fHiddenItems;
};
