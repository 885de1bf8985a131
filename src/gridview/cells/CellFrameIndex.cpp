/*
 * Looks up the cell of a frame and moves the places of cells when lines come or go. The map is
 * changed only by VCell::AddFrame and RemoveFrame, which Add, Remove and Clear reach through the
 * cell. A place is stored once per cell, beside its frame list, where Find reads it and Shift
 * changes it.
 */
#include "gridview/cells/CellFrameIndex.h"

#include "platform/base/Saturate.h"

void CellFrameIndex::Add(VFrame* frame, const PlacedCell& place)
{
    // The frame goes in first, because SetPlace does nothing for a cell without frames.
    place.cell->AddFrame(frame, *this);
    place.cell->SetPlace(place.column, place.row);
}

PlacedCell CellFrameIndex::Find(const VFrame* frame) const
{
    const auto found = fCells.find(const_cast<VFrame*>(frame));
    if (found == fCells.end())
        return {};
    VCell* cell = found->second;
    const VCell::Frames* frames = cell->GetFrames();
    return {frames->column, frames->row, cell};
}

PlacedCell CellFrameIndex::Remove(VFrame* frame)
{
    const PlacedCell place = Find(frame);
    if (place.cell)
        place.cell->RemoveFrame(frame);
    return place;
}

void CellFrameIndex::Clear()
{
    // Forgetting a cell's frames erases their entries here, so begin() is taken afresh each time.
    while (!fCells.empty())
        fCells.begin()->second->ForgetFrames();
}

std::vector<VFrame*> CellFrameIndex::GetFrames() const
{
    std::vector<VFrame*> frames;
    frames.reserve(fCells.size());
    for (const auto& [frame, cell] : fCells)
        frames.push_back(frame);
    return frames;
}

void CellFrameIndex::Shift(int32_t VCell::Frames::*coordinate, int32_t first, int32_t distance)
{
    for (const auto& [frame, cell] : fCells) {
        VCell::Frames& frames = *cell->GetFrames();
        int32_t& line = frames.*coordinate;
        // A cell is here once for each of its frames, and must move only once.
        if (frame == frames.list.front() && line >= first)
            line = Saturate<int32_t>(int64_t{line} + distance);
    }
}
