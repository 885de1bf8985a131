#include "model/undo/tbUndoMgr.h"

#include "core/strings/VString.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace {

constexpr int16_t kCommandTexts = 12277;
constexpr int16_t kActionNames = 12278;
enum CommandText { kCannotUndo = 1, kCannotRedo = 2, kUndo = 3, kRedo = 4 };

void MakeCommandText(VString& text, const std::vector<std::unique_ptr<tbUndo>>& actions, CommandText able,
                     CommandText unable)
{
    text.FromStrListResource(*gResFile, kCommandTexts, actions.empty() ? unable : able);
    if (!actions.empty())
        text.AppendStrListResource(*gResFile, kActionNames, static_cast<int32_t>(actions.back()->GetNameID()));
}

} // namespace

void tbUndoMgr::AddUndo(std::unique_ptr<tbUndo> action)
{
    if (IsIgnoring())
        return;
    if (fGroupingDepth > 0) {
        fOpenGroup.AddUndo(std::move(action));
        return;
    }
    // Room first: once the redo list is gone, keeping the action can't fail.
    fUndoList.reserve(kLimit);
    fRedoList.clear();
    if (fUndoList.size() >= kLimit)
        fUndoList.erase(fUndoList.begin(), fUndoList.end() - (kLimit - 1));
    fUndoList.push_back(std::move(action));
}

void tbUndoMgr::DoUndo(tbTabulon& view)
{
    Replay(fUndoList, fRedoList, &tbUndo::DoUndo, view);
}

void tbUndoMgr::DoRedo(tbTabulon& view)
{
    Replay(fRedoList, fUndoList, &tbUndo::DoRedo, view);
}

void tbUndoMgr::Replay(ActionList& from, ActionList& to, void (tbUndo::*replay)(tbTabulon&), tbTabulon& view)
{
    // A host method that an action calls back must not replay the action under its feet.
    if (from.empty() || fReplaying)
        return;
    tbUndo& action = *to.emplace_back(std::move(from.back()));
    from.pop_back();

    fReplaying = true;
    try {
        (action.*replay)(view);
    } catch (...) {
        // Part of the action may have been replayed: neither it nor any other knows the state that it leaves.
        fReplaying = false;
        Reset();
        throw;
    }
    fReplaying = false;
}

void tbUndoMgr::Reset()
{
    if (fReplaying)
        return;
    fUndoList.clear();
    fRedoList.clear();
}

tbUndoMgr::History tbUndoMgr::TakeHistory()
{
    History history{std::move(fUndoList), std::move(fRedoList)};
    fUndoList.clear();
    fRedoList.clear();
    return history;
}

void tbUndoMgr::PutBack(History history)
{
    fUndoList = std::move(history.undo);
    fRedoList = std::move(history.redo);
}

bool tbUndoMgr::StopGrouping()
{
    if (fGroupingDepth == 0 || --fGroupingDepth > 0)
        return false;
    if (fOpenGroup.GetCount() == 0) {
        if (!std::exchange(fChangedUnrecorded, false) || (!CanUndo() && !CanRedo()))
            return false;
        Reset();
        return true;
    }
    fChangedUnrecorded = false;
    // This runs when a scope ends, also while a failure unwinds it, and must not fail itself: without the memory to
    // keep the group, the change is kept and its undo is lost, with all that came before it.
    try {
        AddUndo(fOpenGroup.TakeAsAction());
    } catch (const std::bad_alloc&) {
        Reset();
    }
    return true;
}

void tbUndoMgr::TakeBackGroupedAfter(tbTabulon& view, int32_t count) noexcept
{
    if (fOpenGroup.GetCount() <= count)
        return;
    const bool replaying = std::exchange(fReplaying, true);
    const bool noted = fTakenBackInPart;
    const int32_t left = fOpenGroup.UndoAfter(view, count);
    fReplaying = replaying;
    // The actions left as they were wait for the put-back around them, when there is one that can keep them.
    const bool whole = left == count || (fSettling > 0 && fOpenGroup.TakeOut(count, left, fUnsettled));
    fOpenGroup.Truncate(count);
    // An action that put back only part of what it held, such as a line's size, has said so, and the lists could not
    // be emptied while it ran.
    if (!whole || (fTakenBackInPart && !noted))
        ResetAfterPartialTakeBack();
    else if (count == 0)
        fChangedUnrecorded = false;
}

void tbUndoMgr::StopSettling(tbTabulon& view) noexcept
{
    if (fSettling == 0 || --fSettling > 0)
        return;
    const bool unchanged = std::ranges::all_of(
        fUnsettled, [&](const std::unique_ptr<tbUndo>& action) { return action->WouldChangeNothing(view); });
    fUnsettled.clear();
    if (!unchanged)
        ResetAfterPartialTakeBack();
}

void tbUndoMgr::GetUndoString(VString& text) const
{
    MakeCommandText(text, fUndoList, kUndo, kCannotUndo);
}

void tbUndoMgr::GetRedoString(VString& text) const
{
    MakeCommandText(text, fRedoList, kRedo, kCannotRedo);
}

void tbUndoMgr::UpdateUndoCommands(tbTabulon& view, RedrawMode mode) const
{
    if (!view.GetPlugIn()->IsStandardToolBarVisible())
        mode = RedrawMode::kNone;
    VText text;
    GetUndoString(text);
    view.SetCommandName(kUndoCommand, text, mode);
    // What the host's language has switched off stays off.
    view.SetCommandEnabled(kUndoCommand, CanUndo() && view.GetCommandStatus(kUndoCommand), mode);
    GetRedoString(text);
    view.SetCommandName(kRedoCommand, text, mode);
    view.SetCommandEnabled(kRedoCommand, CanRedo() && view.GetCommandStatus(kRedoCommand), mode);
}

StUndoGroup::StUndoGroup(tbTabulon& view, TBUndoName name)
    : fView(view)
    , fExceptions(std::uncaught_exceptions())
{
    tbUndoMgr& manager = view.GetUndoManager();
    manager.StartGrouping(name);
    fStart = manager.CountGrouped();
}

StUndoGroup::~StUndoGroup()
{
    tbUndoMgr& manager = fView.GetUndoManager();
    // Only what was recorded is taken back.
    if (manager.CountGrouped() > fStart && std::uncaught_exceptions() > fExceptions)
        manager.TakeBackGroupedAfter(fView, fStart);
    manager.StopGrouping();
    if (!manager.IsGrouping())
        fView.EndTypedEntry(fExceptions);
}

StIgnoreUndo::StIgnoreUndo(tbTabulon& view)
    : fManager(view.GetUndoManager())
{
    fManager.StartIgnoring();
}
