// A document's undo and redo lists.
#pragma once

#include "model/undo/tbUndo.h"
#include "ui/frames/FrameTypes.h"

#include <utility>

class VString;

class tbUndoMgr {
public:
    static constexpr size_t kLimit = 32;

    /// Joins the open group, or becomes the newest action and ends all redoing. Dropped while ignoring. Without the
    /// memory to keep the action it throws std::bad_alloc and leaves the lists as they were.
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

    /// Levels nest; the first level with a name names the group, unless an action came before it. An empty group is
    /// not recorded. A group that can't be kept for want of memory empties both lists, so that no older action is
    /// replayed over the change that it leaves without a record.
    void StartGrouping(TBUndoName name)
    {
        if (fGroupingDepth == 0) {
            fOpenGroup.Restart(name);
            fChangedUnrecorded = false;
        } else if (name != TBUndoName::kNone) {
            fOpenGroup.Name(name);
        }
        ++fGroupingDepth;
    }
    /// True when the lists have changed.
    bool StopGrouping();
    bool IsGrouping() const { return fGroupingDepth > 0; }
    /// Room in the open group for as many more actions, for an action that takes something out of the document as it
    /// is made and must not be lost for want of room.
    void ReserveGrouped(size_t more)
    {
        if (fGroupingDepth > 0 && !IsIgnoring())
            fOpenGroup.Reserve(more);
    }
    /// The actions of the open group, so that a command that fails can forget what it recorded since.
    int32_t CountGrouped() const { return fOpenGroup.GetCount(); }
    /// What the command had changed is put back then, and counts as no change.
    void ForgetGroupedAfter(int32_t count)
    {
        fOpenGroup.Truncate(count);
        if (count == 0)
            fChangedUnrecorded = false;
    }
    /// Undoes the actions that the open group recorded after the first count, the newest first, and forgets them: the
    /// document is then as it was before them, and what they recorded counts as no change. An action whose undo fails
    /// twice is passed over when its change had not begun. When one had, it stays, both lists are emptied, and the
    /// failure's report says that the area is not as it was.
    void TakeBackGroupedAfter(tbTabulon& view, int32_t count) noexcept;
    /// A failed change that can't be taken back whole, in a scope that can't throw: both lists are emptied, so that no
    /// older action is replayed over what it left, and the failure's report is to say that the area is not as it was.
    void ResetAfterPartialTakeBack()
    {
        Reset();
        fTakenBackInPart = true;
    }
    /// Whether that happened since the last call, which forgets it.
    bool TakeNoteOfPartialTakeBack() { return std::exchange(fTakenBackInPart, false); }

    /// Levels nest. While one is open, a put-back lays the document back whole from what it kept aside, as a snapshot
    /// of ranges does: an action of the open group whose take-back fails within it is kept, and asked once the last
    /// level ends, when that put-back is done, whether the document holds what the action would lay. Only when one
    /// doesn't, or can't tell, are both lists emptied, and the failure's report says that the area is not as it was.
    void StartSettling() { ++fSettling; }
    void StopSettling(tbTabulon& view) noexcept;

    /// The lines, the range styles or the borders change, which older actions would be replayed over. An outermost
    /// group that ends without an action after such a change, made while recording, leaves it without a record: both
    /// lists are emptied then, as they are for a change whose group can't be kept.
    void NoteChange()
    {
        if (!IsIgnoring() && fGroupingDepth > 0)
            fChangedUnrecorded = true;
    }

    /// Whether such a change has been noted, so that a change that is taken back whole can leave the note as it was.
    bool HasUnrecordedChange() const { return fChangedUnrecorded; }
    void PutBackUnrecordedChange(bool changed) { fChangedUnrecorded = changed; }

    /// Levels nest, and never go below none.
    void StartIgnoring() { ++fIgnoring; }
    void StopIgnoring() { fIgnoring -= fIgnoring > 0; }
    bool IsIgnoring() const { return fIgnoring > 0 || fReplaying; }
    /// Whether an action is being replayed or taken back, which a host method that it calls may ask.
    bool IsReplaying() const { return fReplaying; }
    /// Whether an action is undone to put back what a failed change left (UndoneOrUnchanged). What it lays back then
    /// brings no change of its own, such as a row grown to fit a cell.
    bool IsTakingBack() const { return fTakingBack > 0; }
    /// Levels nest.
    void StartTakingBack() { ++fTakingBack; }
    void StopTakingBack() { fTakingBack -= fTakingBack > 0; }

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
    /// Empty but while grouping. It keeps its room from one group to the next, and a group of one action is kept as
    /// that action, so that a command that records one action or none asks for no memory to group it.
    tbUndoGroup fOpenGroup{TBUndoName::kNone};
    int32_t fGroupingDepth = 0;
    int32_t fIgnoring = 0;
    /// The actions whose take-back failed while settling, the oldest first.
    ActionList fUnsettled;
    int32_t fSettling = 0;
    int32_t fTakingBack = 0;
    bool fReplaying = false;
    bool fChangedUnrecorded = false;
    bool fTakenBackInPart = false;
};

/// Whatever is recorded in its scope is one action. A scope that an exception leaves takes back what was recorded in
/// it, so that a change that fails part-way leaves the document as it was.
class StUndoGroup {
public:
    explicit StUndoGroup(tbTabulon& view, TBUndoName name = TBUndoName::kNone);
    StUndoGroup(const StUndoGroup&) = delete;
    ~StUndoGroup();

private:
    tbTabulon& fView;
    int32_t fStart;
    int fExceptions;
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
