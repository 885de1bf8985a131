// The grid's hook for one cell, header or footer. It knows the frames that stand in the cell, one for each pane, and is
// told when it joins and leaves the grid. Without frames it costs a pointer and a flag, after which a derived class
// may lay its own fields.
#pragma once

#include "core/VObject.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CellFrameIndex;
class VCellView;
class VFrame;
class VView;

class VCell : public VObject {
public:
    VCell() = default;
    /// A copy has no frames.
    VCell(const VCell&)
        : VObject()
    {
    }
    VCell& operator=(const VCell&) = delete;
    ~VCell() override;

    /// Whether the grid may free the cell, which it then does without calling a hook.
    virtual bool CanBeDeleted() const { return !HasFrames(); }
    /// Whether the cell carries a style of its own. The grid keeps such cells in an index of their own, so a placed
    /// cell that gains or loses one is announced through the view's `NoteCellStyle`.
    virtual bool HasOwnStyle() const { return false; }
    /// Whether the cell must hear of every row and column that comes or goes, wherever it lies. The grid keeps such
    /// cells in an index of their own, so that the others cost nothing then; the answer never changes.
    virtual bool WatchesLines() const { return false; }
    virtual void DoAttach(VCellView&, int32_t /*column*/, int32_t /*row*/) {}
    virtual void DoDetach(VCellView&, int32_t /*column*/, int32_t /*row*/) {}
    virtual void DoDispose(VCellView&, int32_t /*column*/, int32_t /*row*/) {}

    void Attach(VCellView& view, int32_t column, int32_t row);
    void Detach(VCellView& view, int32_t column, int32_t row);
    /// Also disposes of the frames and deletes them. The cell itself stays the caller's.
    void DetachAndDispose(VCellView& view, int32_t column, int32_t row);
    /// The same for a cell that is detached already.
    void Dispose(VCellView& view, int32_t column, int32_t row);

    /// Frames belong to the strips that they stand in, and join a cell through the view. One that leaves its strip
    /// leaves its cell too, even while the cell is detached.
    bool HasFrames() const { return fHasFrames; }
    /// The frame whose parent is that strip, or null.
    VFrame* GetFrame(const VView* strip) const;
    /// Disposes of none.
    void ForgetFrames();

private:
    friend class CellFrameIndex;

    /// Exists while there is a frame. Few cells have frames, so they are kept apart, by cell.
    struct Frames {
        CellFrameIndex* index;
        std::vector<VFrame*> list;
        int32_t column = 0; ///< Both 0 while the cell is detached.
        int32_t row = 0;
    };
    using FramesByCell = std::unordered_map<const VCell*, std::unique_ptr<Frames>>;

    static FramesByCell& TheFrames();
    /// Null without a frame.
    Frames* GetFrames() const { return fHasFrames ? TheFrames().find(this)->second.get() : nullptr; }
    void AddFrame(VFrame* frame, CellFrameIndex& index);
    void RemoveFrame(VFrame* frame);
    void SetPlace(int32_t column, int32_t row);

    bool fHasFrames = false;
};

/// A cell with its place in the grid.
struct PlacedCell {
    int32_t column = 0;
    int32_t row = 0;
    VCell* cell = nullptr;
};
