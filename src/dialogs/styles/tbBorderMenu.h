// The border line menu of the tool bars: a button that shows the present line and drops a menu of the lines.
#pragma once

#include "ui/menus/VCustomMenu.h"
#include "ui/menus/VMenuChoosers.h"

class tbTabulon;

class tbBorderMenuChooser : public VMenuChooser {
public:
    /// From its tool bar's resource.
    tbBorderMenuChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command);
    tbBorderMenuChooser(VView* parent, int32_t command);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    void PaintChooserRect(VPainter* painter, const VRect& rect) override;
};

/// Fourteen lines, one above the other; choosing one sends its edge style.
class tbBorderMenu : public VCustomMenu {
public:
    static constexpr int16_t kItemCount = 14;
    static constexpr int16_t kItemWidth = 60;
    static constexpr int16_t kItemHeight = 12;

    tbBorderMenu(Owner owner, VPainter* painter, int32_t command);

    void MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height) override;
    void GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t& width, int16_t& height) override;
    void DrawItems(VPainter* painter, int16_t width, int16_t height) override;
    int16_t ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                       int16_t* underMouse) override;
    void DoLineCommand(int16_t item) override;

private:
    void DrawItem(VPainter& painter, int16_t item, bool selected);
};
