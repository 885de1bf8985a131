// A title that pops up a menu. While the menu is open, the command's value is PaintStatus::kPressed.
#pragma once

#include "ui/controls/VControl.h"
#include "ui/docking/DockTypes.h"

class VMenu;

class VMenuButton : public VControl {
public:
    static constexpr OSType kKind = FourCC("XMBU");
    /// The kind of a parent that is a menu tool bar.
    static constexpr OSType kMenuToolBarKind = FourCC("XMBA");

    VMenuButton(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    /// Null when the record names no known kind of menu. A copy uses its source's for as long as that lives.
    VMenu* GetMenu() const { return fMenu.lock().get(); }
    int32_t GetNaturalWidth() const { return fNaturalWidth; }
    /// In a bar that floats or stands upright, the button is as wide as the bar and its menu opens beside it.
    void SetDocking(Docking docking);

    OSType GetKind() const override { return kKind; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void SetLook(StdLook look) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;

private:
    bool IsInColumn() const;
    void ShowPressed(bool pressed);

    // Defined with the menus: VMenuButtonMenu.cpp

    void SetMenuLook();
    void MakeMenu(VPainter* painter, VResourceFile* file, const ControlRecord& record);
    void RunMenu(int32_t x, int32_t y);

    std::shared_ptr<VMenu> fOwnMenu;
    std::weak_ptr<VMenu> fMenu;
    int32_t fNaturalWidth = 0;
    Docking fDocking = Docking::kUnknown;
};
