// Controls that show a colour, a pattern or a line width, and pop up a menu of them.
// TODO: only what the tool bars call is declared; the rest comes with the menus.
#pragma once

#include "ui/controls/VControl.h"

class VColorChooser : public VControl {
public:
    VColorChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);
};

class VPatternChooser : public VControl {
public:
    VPatternChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);
};

class VLineWidthChooser : public VControl {
public:
    VLineWidthChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);
};
