#include "gridview/cells/VCell.h"

#include "gridview/cells/CellFrameIndex.h"
#include "ui/frames/VFrame.h"

VCell::FramesByCell& VCell::TheFrames()
{
    static FramesByCell* const frames = new FramesByCell; // for as long as the process runs, as cells may
    return *frames;
}

VCell::~VCell()
{
    ForgetFrames();
}

void VCell::Attach(VCellView& view, int32_t column, int32_t row)
{
    SetPlace(column, row);
    try {
        DoAttach(view, column, row);
    } catch (...) {
        // What the hook did before it failed is taken back, as far as that can be done.
        try {
            DoDetach(view, column, row);
        } catch (...) {
        }
        SetPlace(0, 0);
        throw;
    }
}

void VCell::Detach(VCellView& view, int32_t column, int32_t row)
{
    // Without a place, the cell isn't freed when a hook takes its last frame away.
    SetPlace(0, 0);
    try {
        DoDetach(view, column, row);
    } catch (...) {
        SetPlace(column, row);
        throw;
    }
}

void VCell::DetachAndDispose(VCellView& view, int32_t column, int32_t row)
{
    Detach(view, column, row);
    Dispose(view, column, row);
}

void VCell::Dispose(VCellView& view, int32_t column, int32_t row)
{
    DoDispose(view, column, row);
    while (Frames* frames = GetFrames()) {
        VFrame* frame = frames->list.front();
        RemoveFrame(frame);
        DisposeFrame(frame);
    }
}

VFrame* VCell::GetFrame(const VView* strip) const
{
    const Frames* frames = GetFrames();
    if (!frames)
        return nullptr;
    for (VFrame* frame : frames->list) {
        if (frame->GetParent() == strip)
            return frame;
    }
    return nullptr;
}

void VCell::ForgetFrames()
{
    while (Frames* frames = GetFrames())
        RemoveFrame(frames->list.back());
}

// The cell and the index take the frame together or not at all: a cell that says it has frames and holds none would
// be disposed of by its first frame.
void VCell::AddFrame(VFrame* frame, CellFrameIndex& index)
{
    FramesByCell& all = TheFrames();
    std::unique_ptr<Frames>& frames = all[this];
    try {
        if (!frames)
            frames = std::make_unique<Frames>(Frames{&index, {}});
        frames->list.reserve(frames->list.size() + 1);
        frames->index->fCells[frame] = this;
    } catch (...) {
        if (!frames || frames->list.empty())
            all.erase(this);
        throw;
    }
    frames->list.push_back(frame);
    fHasFrames = true;
}

void VCell::RemoveFrame(VFrame* frame)
{
    Frames* frames = GetFrames();
    frames->index->fCells.erase(frame);
    std::erase(frames->list, frame);
    if (frames->list.empty()) {
        TheFrames().erase(this);
        fHasFrames = false;
    }
}

void VCell::SetPlace(int32_t column, int32_t row)
{
    if (Frames* frames = GetFrames()) {
        frames->column = column;
        frames->row = row;
    }
}
