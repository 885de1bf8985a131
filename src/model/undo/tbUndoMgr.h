// A document's undo and redo lists.
#pragma once

#include "model/undo/tbUndo.h"
#include "ui/frames/FrameTypes.h"

class VString;

class tbUndoMgr {
public:
    static constexpr size_t kLimit = 32;

    /// Joins the open group, or becomes the newest action and ends all redoing. Dropped while ignoring.
    void AddUndo(std::unique_ptr<tbUndo> action);
    void DoUndo(tbTabulon& view);
    void DoRedo(tbTabulon& view);
    bool CanUndo() const { return !fUndoList.empty(); }
    bool CanRedo() const { return !fRedoList.empty(); }
    /// Forgets both lists, unless an action is being replayed.
    void Reset();

    /// Both lists, for a document that goes aside while another is read in its place.
    struct History {
        std::vector<std::unique_ptr<tbUndo>> undo;
        std::vector<std::unique_ptr<tbUndo>> redo;
    };
    History TakeHistory();
    /// In place of the lists there are now.
    void PutBack(History history);

    /// Levels nest; the outermost names the group. An empty group is not recorded.
    void StartGrouping(TBUndoName name);
    void StopGrouping();
    /// The actions of the open group, so that a command that fails can forget what it recorded since.
    int32_t CountGrouped() const { return fOpenGroup ? fOpenGroup->GetCount() : 0; }
    void ForgetGroupedAfter(int32_t count)
    {
        if (fOpenGroup)
            fOpenGroup->Truncate(count);
    }

    /// Levels nest, and never go below none.
    void StartIgnoring() { ++fIgnoring; }
    void StopIgnoring() { fIgnoring -= fIgnoring > 0; }
    bool IsIgnoring() const { return fIgnoring > 0 || fReplaying; }

    void GetUndoString(VString& text) const;
    void GetRedoString(VString& text) const;
    /// Names and enables the Undo and Redo commands.
    void UpdateUndoCommands(tbTabulon& view, RedrawMode mode) const;

private:
    /// The newest action comes last.
    using ActionList = std::vector<std::unique_ptr<tbUndo>>;

    void Replay(ActionList& from, ActionList& to, void (tbUndo::*replay)(tbTabulon&), tbTabulon& view);

    ActionList fUndoList;
    ActionList fRedoList;
    std::unique_ptr<tbUndoGroup> fOpenGroup;
    int32_t fGroupingDepth = 0;
    int32_t fIgnoring = 0;
    bool fReplaying = false;
};

/// Whatever is recorded in its scope is one action.
class StUndoGroup {
public:
    explicit StUndoGroup(tbTabulon& view, TBUndoName name = TBUndoName::kNone);
    StUndoGroup(const StUndoGroup&) = delete;
    ~StUndoGroup() { fManager.StopGrouping(); }

private:
    tbUndoMgr& fManager;
};

/// Nothing is recorded in its scope.
class StIgnoreUndo {
public:
    explicit StIgnoreUndo(tbTabulon& view);
    StIgnoreUndo(const StIgnoreUndo&) = delete;
    ~StIgnoreUndo() { fManager.StopIgnoring(); }

private:
    tbUndoMgr& fManager;
};
