// The base of every control: a view that is bound to one command. The value, the enabled state and the choices are the
// command's, so all controls of a command agree. A control adds a tip, and a click that sends the command.
//
// Each kind has a resource constructor (parent, painter, file, id, command). The painter only measures. A null file or
// an id of 0 reads no record; a command of 0 takes the record's.
#pragma once

#include "ui/commands/VCommand.h"
#include "ui/frames/VView.h"

class ControlRecord;

class VControl : public VView, public IControlListener {
public:
    explicit VControl(VView* parent, int32_t command = 0);
    ~VControl() override;

    /// 0, or an id that no table up the chain knows, leaves the control unbound.
    void SetCommand(int32_t command);
    /// 0 while unbound.
    int32_t GetCommand() const { return fCommand ? fCommand->GetCommand() : 0; }
    VCommand* GetVCommand() const { return fCommand; }
    bool IsEnabled() const { return fEnabled; }
    /// Expires with the control: whoever goes on after a handler has run looks at it first.

    /// Gives the command a value of the kind that the control needs.
    virtual void MakeValue();
    virtual void MakeValueString(VString& text);

    void RedrawValue(RedrawMode mode) override;
    void SetEnabled(bool enabled, RedrawMode mode) override;
    VFrame* GetListeningFrame() override { return this; }
    void ForgetCommand(VCommand* command) override;

    bool IsAControl() const override { return true; }
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void SetVisible(bool visible) override;
    bool CanTakeFocus() const override { return fEnabled && VView::CanTakeFocus(); }
    bool DoLeftMouse(VClic& clic) override;
    void DoIdle(bool background) override;
    void DoCursorIn(VPoint& point) override;
    void DoCursorMove(VPoint& point) override;
    void DoCursorOut() override;

protected:
    /// Binds to the record's command unless one was given, and answers whether there is a record.
    bool TakeRecord(const ControlRecord& record, int32_t command);
    /// The same, but a record that was asked for and is missing gives the control this size.
    bool TakeRecord(const ControlRecord& record, int32_t command, int32_t width, int32_t height);
    /// Moves to the record's position and takes that size, or the record's.
    void PlaceAsRecorded(const ControlRecord& record, int32_t width, int32_t height);
    void PlaceAsRecorded(const ControlRecord& record);

    /// Copies this control into a new one, and answers that.
    VFrame* CopyInto(VControl* clone, VPainter* painter);

    bool IsUsable() const { return fCommand && fEnabled; }
    bool HasTitle() const { return fTitle && !fTitle->IsEmpty(); }
    /// Null while unbound, too.
    VValue* GetCommandValue() const { return fCommand ? fCommand->GetValue() : nullptr; }
    /// The command's long as a status; disabled unless the control is usable.
    PaintStatus GetValueStatus() const;
    /// Converts the command's value unless it is of that kind: a long, or a string of 255 characters.
    void RequireValueKind(ValueKind kind);

    /// Sends the control's command through its own DoCommand. The handler may delete the control.
    bool SendCommand() { return DoCommand(this, GetCommand(), 0); }

    bool IsMouseInside();
    /// No tip until the pointer has left and come back.
    void SuppressTip() { fTipState = TipState::kDone; }

    VCommand* fCommand = nullptr;
    bool fValueChanged = false;
    bool fEnabled = true;

private:
    enum class TipState : uint8_t { kIdle, kWaiting, kShown, kDone };

    void Bind(VCommand* command);
    void OpenTip();
    void WatchTip();

    uint32_t fTipTicks = 0;
    int32_t fRestX = 0;
    int32_t fRestY = 0;
    TipState fTipState = TipState::kIdle;
};
