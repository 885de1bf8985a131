// The frames that stand in cells: controls and editors, one for each pane.
#include "graphics/painters/VComputingPainter.h"
#include "gridview/VCellView.h"
#include "gridview/cells/CellFrameIndex.h"
#include "gridview/panes/VCellScrolledView.h"

#include <optional>
#include <vector>

namespace {

// A row header needs a real row, so the corner where the header strips meet is no place for a
// frame. Other columns must be above 0 and accept a header or footer row too.
bool IsPlace(int32_t column, int32_t row)
{
    if (column == kRowHeaderColumn)
        return row > 0;
    return column > 0 && (row > 0 || row == kColHeaderRow || row == kColFooterRow);
}

/// A header or footer fills its strip across. The frame counts from its strip's origin.
void PlaceFrame(const VCellView& view, VFrame& frame, int32_t column, int32_t row)
{
    // Has to be in place before GetCellRect is called, so that the rectangle comes out in the
    // strip's coordinates.
    const StGridOrigin origin(view, dynamic_cast<const VCellScrolledView*>(frame.GetParent()));
    VRect rect;
    view.GetCellRect(column, row, rect, true);
    frame.SetPos(rect.GetX(), rect.GetY(), RedrawMode::kInvalidate);
    // A frame in the header of column 3 gets that column's width and the full height of its strip;
    // one in a row header gets the row's height and the strip's full width.
    frame.SetSize(column > 0 ? rect.GetWidth() : frame.GetParent()->GetWidth(),
                  row > 0 ? rect.GetHeight() : frame.GetParent()->GetHeight(), RedrawMode::kInvalidate);
}

/// Leaving its strip also takes the frame out of its cell.
void Dismiss(VFrame& frame, bool dispose)
{
    if (dispose) {
        DisposeFrame(&frame);
    } else {
        frame.SetVisible(false);
        frame.SetParent(nullptr);
    }
}

} // namespace

void VCellView::SetCellFrame(int32_t column, int32_t row, VFrame* frame, bool activePaneOnly, bool dispose)
{
    if (activePaneOnly) {
        // Without an active pane, the first pane takes the frame.
        SetPaneCellFrame(GetCellArea(GetActivePane() ? GetActivePane() : FindPane(1, 1)), column, row, frame, dispose);
        return;
    }
    if (!frame) {
        for (VSplittedPane* pane : GetPanes())
            SetPaneCellFrame(GetCellArea(pane), column, row, nullptr, dispose);
        return;
    }

    // Every pane's copy is made before any pane changes. The frames that were there are disposed of only once every
    // pane holds its new one; until then a failure puts them back, and leaves the given frame to its caller.
    struct Place {
        VCellScrolledView* strip;
        VFrame* added;
        VFrame* previous;
        bool shown;
    };
    std::vector<Place> places;
    places.reserve(GetPanes().GetCount());
    try {
        std::optional<VComputingPainter> painter;
        // Only cloning needs the painter, and the first pane takes the given frame itself, so with
        // a single pane none is made.
        if (GetPanes().GetCount() > 1)
            painter.emplace();
        for (VSplittedPane* pane : GetPanes()) {
            VCellScrolledView* strip = GetCellArea(pane);
            VFrame* added = places.empty() ? frame : frame->Clone(strip, &*painter);
            const VFrame* previous = GetPaneCellFrame(column, row, strip);
            // Visibility is noted now, because dismissing the frame hides it and a failure must
            // restore what was shown.
            places.push_back({strip, added, const_cast<VFrame*>(previous), previous && previous->IsVisible()});
        }
    } catch (...) {
        // Starts at 1 because the first entry is the caller's own frame, which must survive the
        // failure.
        for (size_t i = 1; i < places.size(); ++i)
            DisposeFrame(places[i].added);
        throw;
    }

    size_t done = 0;
    try {
        // Passes false for dispose, so the previous frames are only hidden and taken out of their
        // strips, and can still be put back.
        for (; done < places.size(); ++done)
            SetPaneCellFrame(places[done].strip, column, row, places[done].added, false);
    } catch (...) {
        for (size_t i = 0; i < places.size(); ++i) {
            Place& place = places[i];
            ForgetCellFrame(place.added);
            if (i > 0)
                DisposeFrame(place.added);
            // The pane that failed, at index done, is included, since its previous frame may have
            // left already. A frame that still has a parent never went and needs no return.
            if (i <= done && place.previous && place.previous != place.added && !place.previous->GetParent()) {
                SetPaneCellFrame(place.strip, column, row, place.previous, false);
                place.previous->SetVisible(place.shown);
            }
        }
        throw;
    }
    for (const Place& place : places) {
        // A frame set again into the cell where it already stands is its own predecessor and must
        // not be disposed of.
        if (dispose && place.previous != place.added)
            DisposeFrame(place.previous);
    }
}

void VCellView::SetPaneCellFrame(VCellScrolledView* strip, int32_t column, int32_t row, VFrame* frame, bool dispose)
{
    if (!strip || !IsPlace(column, row))
        return;
    // The frame may stand in another cell, whose entry has to go first. Doing this before the
    // lookup below also keeps a frame that is already in this cell from being dismissed as the
    // previous one.
    if (frame)
        ForgetCellFrame(frame);
    VFrame* previous = GetPaneCellFrame(column, row, strip);
    if (frame) {
        // The cell is made before the strip takes the frame, and goes again when the frame can't be indexed.
        VCell& cell = NeedAnyVCell(column, row);
        try {
            frame->SetParent(strip);
            fCellFrames->Add(frame, {column, row, &cell});
        } catch (...) {
            DeleteAnyVCellIfUnused(column, row);
            throw;
        }
        PlaceFrame(*this, *frame, column, row);
    }
    // The previous frame goes last, so that a failure above leaves it where it was.
    if (previous)
        Dismiss(*previous, dispose);
}

// Places each frame of the strip anew from its indexed cell, without changing which cell it
// belongs to.
void VCellView::PlaceStripFrames(const VCellScrolledView* strip)
{
    for (VFrame* frame : fCellFrames->GetFrames()) {
        if (frame->GetParent() != strip)
            continue;
        const PlacedCell place = fCellFrames->Find(frame);
        PlaceFrame(*this, *frame, place.column, place.row);
    }
}

// A null strip stands for the cell area of the active pane.
VFrame* VCellView::GetPaneCellFrame(int32_t column, int32_t row, const VView* strip) const
{
    const VCell* cell = FindAnyVCell(column, row);
    if (!cell || !cell->HasFrames())
        return nullptr;
    return cell->GetFrame(strip ? strip : GetCellArea(GetActivePane()));
}

void VCellView::ForgetCellFrame(VFrame* frame)
{
    const PlacedCell place = fCellFrames->Remove(frame);
    // The cell noted in the index may have been replaced at its place since then. Only if the same
    // object still stands there is it a candidate for deletion; a frame that wasn't indexed has no
    // cell and ends here.
    if (place.cell && place.cell == FindAnyVCell(place.column, place.row))
        DeleteAnyVCellIfUnused(place.column, place.row);
}

bool VCellView::HasCellFrames() const
{
    return !fCellFrames->IsEmpty();
}

// Frames in headers and footers give 0 and 0, just like a frame that stands in no cell.
void VCellView::GetFrameCell(const VFrame* frame, int32_t& column, int32_t& row) const
{
    const PlacedCell place = fCellFrames->Find(frame);
    const bool isInCell = place.column > 0 && place.row > 0;
    column = isInCell ? place.column : 0;
    row = isInCell ? place.row : 0;
}
