// A text with an arrow that opens a list in a window of its own. An editable one, a combo box, has an edit field while
// it has the focus. The list runs its own event loop, inside the click or the key that opened it.
#pragma once

#include "ui/controls/VTypingControl.h"

class VDropWindow;

/// From an open list to its control: the keyboard has made another line the current one.
constexpr int32_t kMsgListLineChanged = -1000;

/// The base of the controls that offer their command's choice list.
class VListControl : public VTypingControl {
public:
    using VTypingControl::VTypingControl;
};

class VDropDown : public VListControl {
public:
    ~VDropDown() override;

    void SetEditable(bool editable) { fEditable = editable; }
    /// One that isn't sunken shows no frame.
    void SetSunken(bool sunken) { fSunken = sunken; }
    /// Null while the list is closed.
    VDropWindow* GetDropWindow() const { return fDropWindow; }

    virtual bool CanDropDown() const = 0;
    virtual bool CanEdit() const { return fEditable; }
    virtual int32_t GetDropWindowHeight(int32_t available) const = 0;
    virtual int32_t GetDropWindowWidth(int32_t screenWidth) const;
    virtual void PaintEditRect(VPainter* painter, const VRect& rect) = 0;
    virtual void MakeArrowRect(VRect& rect) const;
    virtual void MakeEditRect(VRect& rect) const;
    /// Opens the list, and returns when it has closed.
    virtual void HandleDropDown(VClic& clic);
    /// Fill and empty the list's window.
    virtual void DoInitDropDown(VWindow* window) = 0;
    virtual void DoDeInitDropDown() = 0;
    /// HandleDropDown, and then commits the choice or takes it back.
    virtual void DoDropDown(VClic& clic) = 0;
    virtual VEditField* MakeEditFrame() = 0;
    /// Copies the list's current line into the value and the field.
    virtual void DoUpdate() = 0;

    void DoDispose() override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    void DoLoseFocus(VFrame* next) override;
    void DoForeGround(bool) override { fOpen = false; }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;

protected:
    using VListControl::VListControl;

    PaintStatus GetStatus() const { return fEnabled ? PaintStatus::kNormal : PaintStatus::kDisabled; }
    VRect GetEditRect() const;
    VRect GetArrowRect() const;
    void Cancel();

    VDropWindow* fDropWindow = nullptr;
    bool fEditable = false;
    bool fOpen = false;
    /// The list was closed without a choice.
    bool fCancelled = false;
    /// The text has been sent since the last key or click.
    bool fCommitted = false;
    bool fSunken = true;

private:
    class EventLoop;

    void ShowArrowPressed(bool pressed);
    VRect PlaceDropWindow() const;
    void OpenDropWindow(StdLook look);
    void CloseDropWindow();

    bool fArrowPressed = false;
};
