// A tool bar in a window of its own, and the way of its commands from that window's process to the bar's.
#include "ui/docking/VToolBar.h"

#include "core/tasks/VTask_Root.h"
#include "graphics/painters/VComputingPainter.h"
#include "ui/IUiHost.h"
#include "ui/docking/VDockView.h"
#include "ui/docking/VToolBarWindow.h"

#include <exception>

/// Shared by the two processes, so that either may find the window gone when it gets its turn again.
struct VToolBar::Mailbox {
    std::shared_ptr<VMessage> fPending;
    /// 1 while the window's side waits for the answer; 2 while the owner's side waits for it to be taken.
    int32_t fHandshake = 0;
    int32_t fWaitingSenders = 0;
    bool fClosed = false;
};

namespace {

template <class Condition>
void YieldWhile(Condition condition)
{
    while (condition())
        gUiHost->GiveHand();
}

} // namespace

void VToolBar::MakeFloater(int32_t x, int32_t y)
{
    VDockView* dock = GetDock();
    VTask_Root* task = dock && !fFloater ? dock->StartFloatersTask() : nullptr;
    if (!task)
        return;
    // A bar that can't have its window and its copy whole stays where it was, without either.
    const BarPlace previous = fPrevious;
    const BarPlace here{fDocking, fX, fY};
    const int32_t width = fWidth;
    const bool visible = fVisible;
    try {
        fPrevious = {std::exchange(fDocking, Docking::kFloating), fX, fY};
        VView::SetPos(x, y, RedrawMode::kInvalidate);
        fMailbox = std::make_shared<Mailbox>();
        fFloater = new VToolBarWindow(this);
        if (VFocusMgr* focusManager = GetFocusManager())
            fFloater->SetFocusManager(focusManager);
        fFloater->SetTask(task);
        FillFloater();
        fWidth = 0;
        VView::SetVisible(false);
        SetHidden(true);
    } catch (...) {
        DisposeFrame(std::exchange(fFloater, nullptr));
        fMailbox.reset();
        fDocking = here.fDocking;
        fPrevious = previous;
        fX = here.fX;
        fY = here.fY;
        fWidth = width;
        fVisible = visible;
        SetHidden(!visible);
        UpdateCoords(false);
        throw;
    }
    task->WakeUp();
}

void VToolBar::FillFloater()
{
    VToolBar* copy;
    {
        VComputingPainter painter;
        copy = static_cast<VToolBar*>(Clone(fFloater, &painter));
    }
    copy->SetDocking(Docking::kFloating);
    copy->SetSize(0, 0, RedrawMode::kInvalidate);
    if (fTitle)
        fFloater->SetTitle(*fTitle);
    // The window makes its one child fill it.
    fFloater->SetCoords(fX, fY, copy->GetWidth(), copy->GetHeight(), RedrawMode::kInvalidate);
    copy->UpdateCoords(false);
    copy->PlaceChildren();
    copy->SetVisible(true);
    fFloater->SetVisible(true);
}

void VToolBar::KillFloater()
{
    VToolBarWindow* window = std::exchange(fFloater, nullptr);
    if (!window)
        return;
    // A control that waits for an answer must get out of its click before it is deleted.
    const std::shared_ptr<Mailbox> mailbox = std::move(fMailbox);
    mailbox->fClosed = true;
    YieldWhile([&] { return mailbox->fWaitingSenders > 0; });
    DisposeFrame(window);
}

bool VToolBar::CarryCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    const std::shared_ptr<Mailbox> mailbox = fMailbox;
    if (!mailbox)
        return false;
    const auto message = std::make_shared<VMessage>(sender, command, parameter);
    ++mailbox->fWaitingSenders;
    YieldWhile([&] { return mailbox->fHandshake != 0 && !mailbox->fClosed; });
    ++mailbox->fHandshake;
    mailbox->fPending = message;
    YieldWhile([&] { return !message->Answered() && !mailbox->fClosed; });
    --mailbox->fHandshake;
    --mailbox->fWaitingSenders;
    return message->GetAnswer();
}

bool VToolBar::IsCarrying() const
{
    return fMailbox && !fMailbox->fClosed && (fMailbox->fPending || fMailbox->fWaitingSenders > 0);
}

void VToolBar::DoIdle(bool)
{
    if (!fMailbox || !fMailbox->fPending || !fParent)
        return;
    const std::shared_ptr<Mailbox> mailbox = fMailbox;
    const std::shared_ptr<VMessage> message = std::move(mailbox->fPending);
    const int32_t command = message->GetCommand();
    const bool isOwn = command == kHideToolBarCommand || command == kDockToolBarCommand;
    // The bar's process waits for the answer: a command that fails is answered too, and fails here once the bar has
    // its answer.
    bool answer = isOwn;
    std::exception_ptr failure;
    try {
        answer = isOwn || fParent->DoCommand(message->GetSender(), command, message->GetData());
    } catch (...) {
        failure = std::current_exception();
    }
    message->AnswerIt(answer);

    ++mailbox->fHandshake;
    YieldWhile([&] { return mailbox->fHandshake > 1; });
    --mailbox->fHandshake;
    if (failure)
        std::rethrow_exception(failure);
    if (!mailbox->fClosed && (isOwn || command == kMsgClose))
        DockAgain(command == kDockToolBarCommand);
}

void VToolBar::DockAgain(bool visible)
{
    VDockView* dock = GetDock();
    const BarPlace place = fPrevious;
    dock->RemoveFloater(this, false);
    SetVisible(visible);
    SetVisibleToUser(visible);
    // A bar that has floated from the start has no zone to go back to.
    const Docking docking = place.fDocking == Docking::kFloating ? Docking::kTop : place.fDocking;
    dock->AddFloater(this, docking, place.fX, place.fY, false);
    DoCommand(this, kMsgToolBarsChanged, 0);
}
