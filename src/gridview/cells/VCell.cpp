#include "gridview/cells/VCell.h"

#include "gridview/cells/CellFrameIndex.h"
#include "ui/frames/VFrame.h"

VCell::~VCell()
{
    ForgetFrames();
}

void VCell::Attach(VCellView& view, int32_t column, int32_t row)
{
    SetPlace(column, row);
    DoAttach(view, column, row);
}

void VCell::Detach(VCellView& view, int32_t column, int32_t row)
{
    // Without a place, the cell isn't freed when a hook takes its last frame away.
    SetPlace(0, 0);
    DoDetach(view, column, row);
}

void VCell::DetachAndDispose(VCellView& view, int32_t column, int32_t row)
{
    Detach(view, column, row);
    DoDispose(view, column, row);
    while (fFrames) {
        VFrame* frame = fFrames->list.front();
        RemoveFrame(frame);
        DisposeFrame(frame);
    }
}

VFrame* VCell::GetFrame(const VView* strip) const
{
    if (!fFrames)
        return nullptr;
    for (VFrame* frame : fFrames->list) {
        if (frame->GetParent() == strip)
            return frame;
    }
    return nullptr;
}

void VCell::ForgetFrames()
{
    while (fFrames)
        RemoveFrame(fFrames->list.back());
}

void VCell::AddFrame(VFrame* frame, CellFrameIndex& index)
{
    if (!fFrames)
        fFrames = std::make_unique<Frames>(Frames{&index, {}});
    fFrames->list.push_back(frame);
    fFrames->index->fCells[frame] = this;
}

void VCell::RemoveFrame(VFrame* frame)
{
    fFrames->index->fCells.erase(frame);
    std::erase(fFrames->list, frame);
    if (fFrames->list.empty())
        fFrames.reset();
}

void VCell::SetPlace(int32_t column, int32_t row)
{
    if (fFrames) {
        fFrames->column = column;
        fFrames->row = row;
    }
}
