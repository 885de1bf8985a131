// The system's fonts, with a mark at the one that the command names. Choosing one makes its name the command's value.
#pragma once

#include "ui/menus/MenuScroll.h"
#include "ui/menus/VMenu.h"

class VFontMenu : public VMenu {
public:
    /// The flag is handed to the system's font list.
    VFontMenu(Owner owner, VPainter* painter, int32_t command, bool fontFlag);

    void BuildMenuObject(VPainter* painter, bool temporary, bool isSubMenu) override;
    void UpdateCommand(VCommand* command) override;
    void DoLineCommand(int16_t item) override;
    int32_t GetItemsCount() const override;
    void MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height) override;
    void GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height) override;
    void DrawItems(VPainter* painter, int16_t width, int16_t height) override;
    int16_t ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                       int16_t* underMouse) override;

    /// Both draw a line at the origin.
    void DrawOneItem(VPainter* painter, const VString& name, int32_t width, bool hilite, bool checked);
    void DrawScrollItem(VPainter* painter, int32_t width, bool down, bool hilite);

private:
    VText GetFontName(int32_t line) const;
    void FindCurrentFont();
    void DrawLine(VPainter& painter, int32_t line, int32_t width, bool hilite);

    MenuScroll fScroll;
    int32_t fLineHeight = 0;
    int32_t fCurrentFont = 0;
    bool fFontFlag;
};
