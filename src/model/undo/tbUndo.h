// An action that can be undone, and a group of them. An action is made before its change, from the state that the
// change will destroy.
#pragma once

#include "core/VObject.h"
#include "core/containers/ReserveMore.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class tbTabulon;

/// The item of the string list that names the action in the Edit menu.
enum class TBUndoName : int32_t {
    kNone = 0, ///< A group so named takes the name of its first member.
    kDelete = 1,
    kInsert = 2,
    kMoveCells = 3,
    kCellValue = 4,
    kStyle = 5,
    kStyleSheet = 6,
    kBorder = 7,
    kColumnWidth = 8,
    kRowHeight = 9,
    kSelection = 10,
    kCellName = 11,
    kHide = 12,
    kShow = 13,
    kColumnPageBreak = 14,
    kRowPageBreak = 15,
    kFill = 16,
    kMoveCellsData = 17,
    kInvalidateRefs = 18,
    kPrintArea = 19,
};

/// Runs a step of a put-back, one that changes nothing when it runs out of memory, and once more when it does: what a
/// failure puts back may meet a second. False when it failed.
template <class Step>
bool TryTwiceForMemory(Step&& step) noexcept
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return true;
        } catch (const std::bad_alloc&) {
        } catch (...) {
            return false;
        }
    }
    return false;
}

/// Runs a hook that takes back what it did when it fails, whatever the failure, and once more when it does. False when
/// it failed twice.
template <class Step>
bool TryTwice(Step&& step) noexcept
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return true;
        } catch (...) {
        }
    }
    return false;
}

/// Nothing is recorded while an action is replayed.
class tbUndo : public VObject {
public:
    explicit tbUndo(TBUndoName name)
        : fName(name)
    {
    }
    tbUndo(const tbUndo&) = delete;
    tbUndo& operator=(const tbUndo&) = delete;

    virtual TBUndoName GetNameID() const { return fName; }
    virtual void DoUndo(tbTabulon& view) = 0;
    virtual void DoRedo(tbTabulon& view) = 0;

    /// Whether replaying the action now would leave the document as it is, as far as the action reaches: a replay of
    /// it that failed has then left nothing to be put back, as when a command failed before its change began. False
    /// when that can't be told, also for want of memory.
    bool WouldChangeNothing(tbTabulon& view) const noexcept
    {
        try {
            return HoldsWhatReplayLays(view);
        } catch (...) {
            return false;
        }
    }

protected:
    void SetNameID(TBUndoName name) { fName = name; }
    /// For WouldChangeNothing; an action that can't tell answers false.
    virtual bool HoldsWhatReplayLays(tbTabulon&) const { return false; }

private:
    TBUndoName fName;
};

/// Undoes an action as a step of a put-back, once more when memory runs out. True also when it failed twice but the
/// document holds what the undo would lay, as when the failure came before the change that the action remembers. The
/// undo runs as a take-back (tbUndoMgr::IsTakingBack).
bool UndoneOrUnchanged(tbUndo& action, tbTabulon& view) noexcept;

/// An action that exchanges what it remembers with the document's state, in both directions.
class tbUndoSwap : public tbUndo {
public:
    using tbUndo::tbUndo;

    void DoUndo(tbTabulon& view) final { Swap(view); }
    void DoRedo(tbTabulon& view) final { Swap(view); }

private:
    virtual void Swap(tbTabulon& view) = 0;
    /// Whether the document holds what the action remembers, which is what the next replay lays.
    bool HoldsWhatReplayLays(tbTabulon& view) const final { return Holds(view); }
    virtual bool Holds(tbTabulon&) const { return false; }
};

/// Undone from the last member to the first. When a member fails, those replayed before it are put back, so that the
/// group is replayed whole or not at all as far as each member is.
class tbUndoGroup final : public tbUndo {
public:
    using tbUndo::tbUndo;

    void AddUndo(std::unique_ptr<tbUndo> action) { fMembers.push_back(std::move(action)); }
    /// Room for as many more members, whose addition then can't fail.
    void Reserve(size_t more) { ReserveMore(fMembers, more); }
    int32_t GetCount() const { return static_cast<int32_t>(fMembers.size()); }
    /// Drops the members after the first count.
    void Truncate(int32_t count) { fMembers.resize(std::min<size_t>(fMembers.size(), std::max(count, 0))); }
    /// Undoes the members after the first count, the last first, and leaves them in the group. A member whose undo
    /// fails twice is passed over when undoing it would have changed nothing; otherwise the undo stops there, with the
    /// document as the member left it. Answers the end of the members that it leaves as they were, that one the last
    /// of them: the count when all are undone.
    int32_t UndoAfter(tbTabulon& view, int32_t count) noexcept;
    /// Moves the members from `first` up to `end` to the end of the list, and drops the rest after `first`. False, with
    /// the group as it was, when the list has no room for them.
    bool TakeOut(int32_t first, int32_t end, std::vector<std::unique_ptr<tbUndo>>& into) noexcept;
    /// An unnamed group that holds nothing yet takes the name.
    void Name(TBUndoName name)
    {
        if (fMembers.empty() && tbUndo::GetNameID() == TBUndoName::kNone)
            SetNameID(name);
    }
    /// Empties the group for the next one with the name given, keeping its room.
    void Restart(TBUndoName name)
    {
        fMembers.clear();
        SetNameID(name);
    }
    /// What the members come to as one action, which leaves the group empty, also when it fails for want of memory:
    /// the only member when it bears the group's name, or else a new group of them all.
    std::unique_ptr<tbUndo> TakeAsAction();

    TBUndoName GetNameID() const override;
    void DoUndo(tbTabulon& view) override;
    void DoRedo(tbTabulon& view) override;

private:
    std::vector<std::unique_ptr<tbUndo>> fMembers;
};
