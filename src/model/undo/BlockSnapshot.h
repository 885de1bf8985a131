// What some ranges hold, kept aside while a command changes them, so that the command can put it back when it fails
// part-way: for want of memory, or because a callback failed. It costs what the ranges hold, not how large they are,
// and works where the command records no undo.
#pragma once

#include "gridview/VCellRange.h"
#include "model/ranges/tbRange.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

#include <memory>
#include <vector>

class tbEdgeList;

/// Whether the document's formatting is what was copied, for each part that the copy holds. Needs no memory for parts
/// that write less than 1 KB, and throws std::bad_alloc for larger ones when there is none.
bool HoldsFormatting(const tbTabulon& view, const tbTabulon::Formatting& kept);

class BlockSnapshot {
public:
    BlockSnapshot(tbTabulon& view, const VCellRangeList& ranges);
    BlockSnapshot(const BlockSnapshot&) = delete;
    BlockSnapshot& operator=(const BlockSnapshot&) = delete;
    ~BlockSnapshot();

    /// Lays back, once, what the ranges held, with the range styles, the borders and the style sheets, fonts and
    /// formats, and frees what the ranges hold now; the undo that was recorded in the open group since is forgotten.
    /// All the memory that this needs is taken before the first cell moves, and a failure there is tried once more;
    /// the rest needs none, but for the hooks of the cells that come back, which are tried again after the cells that
    /// go are freed. When even that fails, it empties the undo lists and throws kNotPutBackWhole: after a failure
    /// before the first cell moves, the ranges are as the command left them; after one in a hook, the cells are back
    /// and that cell is not told of its place. A first step that fails twice while the document still holds what was
    /// kept, as when the command failed before its change began, leaves nothing to put back and says nothing. Within
    /// the change of a snapshot that keeps all of its ranges, it leaves them to that one, which then lays them back
    /// with its own, or fails with kNotPutBackWhole, and throws std::bad_alloc when it could.
    void PutBack();

private:
    struct State;
    class Exchange;

    /// Whether the ranges, the formatting and the borders are as they were kept. False when that can't be told.
    bool StillHolds() const noexcept;
    /// A snapshot that was made before this one, has not been put back, and keeps every range of this one; or null.
    BlockSnapshot* FindEnclosing() const noexcept;

    tbTabulon& fView;
    VCellRangeList fRanges;
    int32_t fGrouped;
    std::unique_ptr<State> fState;
    /// The snapshot that was the newest when this one was made, and so on: they live in scopes, one within the other.
    BlockSnapshot* fEnclosing;
    /// Whether a snapshot within could not lay its ranges back, and left them to this one.
    bool fLaysBackWithin = false;
};

/// Runs the change; when it throws, puts the ranges back as they were and throws on, or throws kNotPutBackWhole when
/// they can't all be put back.
template <class Change>
void ChangeOrPutBack(tbTabulon& view, const VCellRangeList& ranges, Change&& change)
{
    BlockSnapshot before(view, ranges);
    try {
        change();
    } catch (...) {
        before.PutBack();
        throw;
    }
}

/// The range styles and the own styles of a range's cells, kept aside while a style is laid over the range by a road
/// that records no undo. It costs the range styles and the cells of the range that have a style of their own.
class RangeStyleSnapshot {
public:
    RangeStyleSnapshot(tbTabulon& view, const tbRange& range);
    RangeStyleSnapshot(const RangeStyleSnapshot&) = delete;
    RangeStyleSnapshot& operator=(const RangeStyleSnapshot&) = delete;

    /// Without the memory for it, twice, leaves the styles as the command left them, empties the undo lists and throws
    /// kNotPutBackWhole, unless they are as they were kept.
    void PutBack();

private:
    /// All or nothing.
    void LayBack();
    /// Whether the range styles and the own styles of the range's cells are as they were kept, which needs no memory
    /// for a list that writes less than 1 KB. False when that can't be told.
    bool StillHolds() const noexcept;

    tbTabulon& fView;
    tbRange fRange;
    tbRangeStyleList fRangeStyles;
    std::vector<tbStyleCell> fCellStyles;
};

/// Runs a change of the styles over the range; when it throws, puts them back as they were and throws on, or throws
/// kNotPutBackWhole when they can't be put back.
template <class Change>
void ChangeStylesOrPutBack(tbTabulon& view, const tbRange& range, Change&& change)
{
    RangeStyleSnapshot before(view, range);
    try {
        change();
    } catch (...) {
        before.PutBack();
        throw;
    }
}

/// The borders, kept aside in the same way. It costs the borders.
class BorderSnapshot {
public:
    explicit BorderSnapshot(tbTabulon& view);
    BorderSnapshot(const BorderSnapshot&) = delete;
    BorderSnapshot& operator=(const BorderSnapshot&) = delete;
    ~BorderSnapshot();

    /// Once; needs no memory.
    void PutBack() noexcept;

private:
    tbTabulon& fView;
    std::unique_ptr<tbEdgeList> fEdges;
};

/// Runs a change of the borders; when it throws, puts them back as they were and throws on.
template <class Change>
void ChangeBordersOrPutBack(tbTabulon& view, Change&& change)
{
    BorderSnapshot before(view);
    try {
        change();
    } catch (...) {
        before.PutBack();
        throw;
    }
}
