// What all menus draw alike: the background of a row, and the signs that are not text.
#pragma once

#include "graphics/look/LookTypes.h"

class VPainter;
class VRect;
class VString;

enum class MenuRowState { kNormal, kHilited, kDisabled };

/// The theme's, or the look's menu colours. Only the theme draws the arrow of a sub-menu.
void PaintMenuRow(VPainter& painter, bool themed, const VRect& row, MenuRowState state, bool hasSubMenu = false);

enum class MenuGlyph { kNone, kCheck, kMixed, kSubMenu, kScrollUp, kScrollDown };
constexpr int32_t kMenuGlyphWidth = 10;

/// From `x`, midway in a row that starts at y = 0.
void DrawMenuGlyph(VPainter& painter, MenuGlyph glyph, int32_t x, int32_t rowHeight, StdColor color);
void DrawThemeMenuGlyph(VPainter& painter, MenuGlyph glyph, int32_t x, int32_t rowHeight, MenuRowState state);

enum class MenuTextRole { kTitle, kShortcut };

/// One line, midway in the box: a title at its left, a shortcut at its right and in a quieter colour.
void DrawThemeMenuText(VPainter& painter, const VString& text, MenuTextRole role, const VRect& box, bool mini,
                       MenuRowState state);
