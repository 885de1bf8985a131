// A palette of 256 colours, a strip that shows the present colour beside the one under the mouse, and a line for each
// entry of the command's choice list. The value is an RGBLong, or kNamedColorBits with the entry's position.
#pragma once

#include "ui/menus/VCustomMenu.h"

class VRect;

class VColorMenu : public VCustomMenu {
public:
    VColorMenu(Owner owner, VPainter* painter, int32_t command);

    void InitCustom() override;
    void DeInitCustom() override { fPalette.clear(); }
    void DoLineCommand(int16_t item) override;
    void MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height) override;
    void GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height) override;
    void DrawItems(VPainter* painter, int16_t width, int16_t height) override;
    int16_t ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                       int16_t* underMouse) override;

private:
    struct Sizes;

    Sizes GetElemSizes() const;
    VRect GetCellRect(int32_t cell, int32_t margin) const;
    int32_t GetRowTop(int32_t row) const;
    int32_t FindItem(int32_t width, int32_t height, int32_t x, int32_t y) const;
    void DrawPreview(VPainter& painter, bool rightHalf, RGBLong color) const;
    void DrawRow(VPainter& painter, int32_t row, bool hilite) const;
    void MarkItem(VPainter& painter, int32_t item, bool hilite) const;

    std::vector<RGBLong> fPalette; ///< While the system menu exists.
    int32_t fRowHeight = 0;
    int32_t fRowCount = 0;
};
