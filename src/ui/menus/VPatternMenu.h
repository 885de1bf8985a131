// A palette of 36 cells: no pattern, then the toolbox's fill patterns. The value is the cell's number.
#pragma once

#include "graphics/pictures/VIcon.h"
#include "ui/menus/VCustomMenu.h"

class VPatternMenu : public VCustomMenu {
public:
    VPatternMenu(Owner owner, VPainter* painter, int32_t command);

    void InitCustom() override;
    void DeInitCustom() override;
    void DoLineCommand(int16_t item) override { SendChoice(item); }
    void MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height) override;
    void GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height) override;
    void DrawItems(VPainter* painter, int16_t width, int16_t height) override;
    int16_t ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                       int16_t* underMouse) override;

private:
    struct Sizes;

    Sizes GetElemSizes() const;
    int32_t FindCell(int32_t width, int32_t height, int32_t x, int32_t y) const;
    void DrawCell(VPainter& painter, int32_t cell, bool hilite);

    // While the system menu exists
    std::vector<platform::Pattern> fPatterns;
    std::unique_ptr<VIcon> fNoPatternIcon;
};
