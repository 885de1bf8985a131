// The keyboard focus of one window or area: who has it, who gets it by default, the Tab order, and who listens.
// Frames reach it through the focus messages of CommandIDs.h. It owns no frame, and several windows may share it.
#pragma once

#include "ui/frames/FrameList.h"
#include "ui/frames/VFrame.h"

class VFocusMgr : public VObject {
public:
    /// The owner holds the first reference, and is asked before the focus moves.
    explicit VFocusMgr(VFrame* owner)
        : fOwner(owner)
    {
    }
    ~VFocusMgr() override;

    /// Drops a user's reference, and deletes the manager with the last. A user that owned it no longer does.
    void Release(const VFrame* user);

    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter);
    VFrame* GetFocus() const { return fFocus; }

    /// With `cycle`, a Tab that the focus frame leaves alone moves on inside the manager; without, it leaves it.
    KeyResult DoKey(VKeySwitch& key, bool cycle);
    void DoKeyUp();
    void DoCompositionDone();
    /// Gives the focus to someone when nobody has it.
    void DoIdle();

    void DoTakeFocus();
    void DoLoseFocus();
    /// For an owner whose frames are about to go: nothing holds the focus any more, and nobody is told.
    void Forget() noexcept;
    bool CanLoseFocus() const { return !fFocus || fFocus->CanLoseFocus(); }
    /// Always forward, wrapping.
    void MakeNextFocus(bool shift);
    void Notify(VFrame* old, VFrame* next);

private:
    bool TellOwner(int32_t message) { return fOwner && fOwner->DoCommand(this, message, 0); }
    void TakeOver(VFocusMgr& other);
    bool GrantFocus(VFrame* frame);
    void MoveFocus(VFrame* next);
    void FocusTaken(VFrame* frame);
    void FocusLost(VFrame* frame);
    void FrameGone(VFrame* frame);
    void FocusDefault();
    VFrame* FindNextFocus() const;

    VFrame* fOwner;
    int32_t fReferences = 1;
    VFrame* fFocus = nullptr;
    VFrame* fDefaultFocus = nullptr;
    /// The frame whose request for the focus is being decided, until it goes.
    VFrame* fAsking = nullptr;
    FrameList<VFrame> fOrder;
    FrameList<VFrame> fListeners;
};

/// The manager that holds the application's keyboard focus, or null.
extern VFocusMgr* gCurFocus;
