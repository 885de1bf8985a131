/*
 * Measures text in a cell style's font and finds how much room a frame has before the edge of the
 * active pane's cell area. The measuring uses a computing painter made for each call, so nothing
 * is drawn and no state is kept.
 */
#include "sheetview/input/InputGeometry.h"

#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

namespace {

const VCellScrolledView* ActiveStrip(const tbTabulon& view)
{
    return VCellView::GetCellArea(view.GetActivePane());
}

} // namespace

int32_t MeasureLineHeight(const tbTabulon& view, const tbStyle& style, int16_t* ascent)
{
    VComputingPainter painter;
    style.GetFont().DoSetFont(&view, &painter, true);
    if (ascent)
        *ascent = painter.GetFontAscent();
    return painter.GetFontAscent() + painter.GetFontDescent();
}

void MeasureText(const tbTabulon& view, const tbStyle& style, const VString& text, bool wrap, int32_t& width,
                 int32_t& height)
{
    VComputingPainter painter;
    style.GetFont().DoSetFont(&view, &painter, true);
    painter.GetTextBoxSize(text, &width, &height, wrap);
}

int32_t GetRoomRight(const tbTabulon& view, const VFrame& frame)
{
    const VCellScrolledView* strip = ActiveStrip(view);
    // With the strip at 10, 300 wide, and the frame at 50, the room is 10 + 300 - 50 + 2 = 262.
    // Without a strip the frame's own width is the answer.
    return strip ? strip->GetContentX() + strip->GetWidth() - frame.GetX() + 2 : frame.GetWidth();
}

int32_t GetRoomBelow(const tbTabulon& view, const VFrame& frame)
{
    const VCellScrolledView* strip = ActiveStrip(view);
    return strip ? strip->GetContentY() + strip->GetHeight() - frame.GetY() : frame.GetHeight();
}
