// What the items of the style dialogs' pop-up menus stand for. Item 0 is a field that is not set; the last item of a
// size or colour menu is any other value, and choosing it asks the user.
#pragma once

#include "core/utilities/StdColor.h"

int32_t tbGetSizeMenuItem(int32_t size);
int32_t tbGetColorMenuItem(RGBLong color);
int32_t tbGetBackColorMenuItem(RGBLong color);

// False when the user cancels. Item 0 leaves the value as it is.

bool tbGetMenuItemSize(int16_t item, int32_t& size);
bool tbGetMenuItemColor(int16_t item, RGBLong& color);
bool tbGetMenuItemBackColor(int16_t item, RGBLong& color);

/// A line as the border dialog and the border menu order them, from 0 (no line) to 14.
using TBDlgEdgeStyle = int32_t;

/// The number of the edge style that a line of the border dialog's menu shows; 255, the unset style, for no such line.
uint8_t GetTrueStyleFromDialogStyle(TBDlgEdgeStyle choice);
