// Commands that change several cells are taken back by their undo group when they fail part-way. With undo switched
// off nothing is recorded, so such a command keeps aside what it changes and puts that back itself: the document is
// left as it was, or changed whole, or else the failure says that what it held could not all be put back.
#pragma once

#include "model/LanguageError.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/tbUndo.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

/// The smallest range that holds them all; they are not empty.
inline tbRange Reach(const VCellRangeList& ranges)
{
    tbRange reach = ranges.front();
    for (const tbRange range : ranges)
        reach.SetFrom(std::min(reach.GetLeft(), range.GetLeft()), std::min(reach.GetTop(), range.GetTop()),
                      std::max(reach.GetRight(), range.GetRight()), std::max(reach.GetBottom(), range.GetBottom()));
    return reach;
}

/// Without undo, the ranges' cells, styles and borders and the sizes of their rows, and the range styles with the own
/// styles of the cells within reach when asked, are kept aside, at the cost of what they hold, for the command to put
/// back when it fails; the sizes of the rows go back when an exception leaves the scope.
class StKeptWithoutUndo {
public:
    StKeptWithoutUndo(tbTabulon& view, const VCellRangeList& ranges, bool withStyles = false)
    {
        if (!view.IsIgnoring() || ranges.empty())
            return;
        const tbRange reach = Reach(ranges);
        // An entry may fit its row to what it holds.
        fRows.emplace(view, false, reach.GetTop(), reach.GetBottom());
        if (withStyles)
            fStyles.emplace(view, reach);
        fCells.emplace(view, ranges);
    }
    StKeptWithoutUndo(const StKeptWithoutUndo&) = delete;
    StKeptWithoutUndo& operator=(const StKeptWithoutUndo&) = delete;

    /// For a handler of the command's failure: the cells go back first, and the styles over them; the rows when the
    /// scope ends. What memory is left may not carry them back: then the undo lists are empty, and kNotPutBackWhole
    /// says that the ranges are not as they were.
    void PutBack()
    {
        if (fCells)
            fCells->PutBack();
        if (fStyles)
            fStyles->PutBack();
    }

private:
    std::optional<StKeptLineSizes> fRows;
    std::optional<RangeStyleSnapshot> fStyles;
    std::optional<BlockSnapshot> fCells;
};

/// Runs the change, keeping the ranges aside as above, and puts them back when it throws; the failure goes on.
template <class Change>
void ChangeRangesWhole(tbTabulon& view, const VCellRangeList& ranges, Change&& change)
{
    StKeptWithoutUndo kept(view, ranges);
    try {
        change();
    } catch (...) {
        kept.PutBack();
        throw;
    }
}

/// The same for a change of styles alone, at the cost of the range styles and of the own styles of the range's cells.
template <class Change>
void ChangeStylesWhole(tbTabulon& view, const tbRange& range, Change&& change)
{
    if (view.IsIgnoring())
        ChangeStylesOrPutBack(view, range, change);
    else
        change();
}

/// A command that changes cells one by one, wherever they lie, records what each held before it changes, as its undo
/// would: in the command's group while undo is recorded, and here without it. The command's handler of a failure takes
/// back what was recorded here, the newest first, so that it costs the cells that changed; a scope that an exception
/// leaves without it does the same.
class OwnUndo {
public:
    explicit OwnUndo(tbTabulon& view)
        : fView(view)
        , fExceptions(std::uncaught_exceptions())
    {
    }
    OwnUndo(const OwnUndo&) = delete;
    OwnUndo& operator=(const OwnUndo&) = delete;
    ~OwnUndo()
    {
        if (std::uncaught_exceptions() > fExceptions)
            TakeBackWhatCan();
    }

    /// For a handler of the command's failure. What memory is left may not carry a part back: it keeps what the
    /// command left, the undo lists are emptied, and kNotPutBackWhole says so.
    void TakeBack()
    {
        if (!TakeBackWhatCan())
            throw TBLanguageErrorKind::kNotPutBackWhole;
    }

    template <class Action, class... Arguments>
    void Record(Arguments&&... arguments)
    {
        if (!fView.IsIgnoring())
            fView.RecordUndo<Action>(std::forward<Arguments>(arguments)...);
        else
            Keep<Action>(std::forward<Arguments>(arguments)...);
    }
    /// Only without undo, for a change that records its own undo.
    template <class Action, class... Arguments>
    void Keep(Arguments&&... arguments)
    {
        if (fView.IsIgnoring())
            fActions.push_back(std::make_unique<Action>(fView, std::forward<Arguments>(arguments)...));
    }

private:
    /// Answers whether every part came back. When one didn't, no older action is left to be replayed over it, and the
    /// failure's report says so also when an exception left the scope.
    bool TakeBackWhatCan() noexcept
    {
        bool whole = true;
        while (!fActions.empty()) {
            // An action that runs out of memory has changed nothing, and is tried once more. The newest may have been
            // made for a change that the failure stopped short of, which leaves it nothing to take back.
            tbUndo& action = *fActions.back();
            whole = UndoneOrUnchanged(action, fView) && whole;
            fActions.pop_back();
        }
        if (!whole)
            fView.GetUndoManager().ResetAfterPartialTakeBack();
        return whole;
    }

    tbTabulon& fView;
    int fExceptions;
    std::vector<std::unique_ptr<tbUndo>> fActions;
};
