// Measures that decide how far an editor over a cell may grow: the cell font's line and the room that the active
// pane shows beyond a frame. Frames over cells are placed in their strip's content coordinates.
#pragma once

#include <cstdint>

class VFrame;
class VPainter;
class VString;
class tbStyle;
class tbTabulon;

// The editor writes at the view's scale, so its measures are taken at that scale too.

/// Ascent plus descent of the style's font.
int32_t MeasureLineHeight(const tbTabulon& view, const tbStyle& style, int16_t* ascent = nullptr);
/// The size of the text in that font, wrapped at `width` when `wrap`.
void MeasureText(const tbTabulon& view, const tbStyle& style, const VString& text, bool wrap, int32_t& width,
                 int32_t& height);
/// What the active pane shows to the right of and below the frame's top left corner.
int32_t GetRoomRight(const tbTabulon& view, const VFrame& frame);
int32_t GetRoomBelow(const tbTabulon& view, const VFrame& frame);
