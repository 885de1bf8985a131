// A button with a title, an icon or both. It may repeat, toggle, light up under the pointer, or be one of a group whose
// command's value is the command id of the selected button. Its value is a long: 0 off, 1 on, 2 mixed.
#pragma once

#include "ui/controls/VControl.h"

class VIcon;

class VPushButton : public VControl {
public:
    explicit VPushButton(VView* parent);
    VPushButton(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);
    /// Icon and title may be null.
    VPushButton(VView* parent, VPainter* painter, std::unique_ptr<VIcon> icon, const VString* title, int32_t command);
    ~VPushButton() override;

    /// A flat tool button, which shows its frame under the pointer.
    void SetRollover(bool rollover) { fOptions.fRollover = rollover; }

    /// The first button to join a group that has no value becomes its selection.
    void SetGroupCommand(int32_t command);
    void SetGroupNext(VPushButton* next) { fGroupNext = next; }
    void SetGroupPrevious(VPushButton* previous) { fGroupPrevious = previous; }
    bool IsInAGroup() const { return fGroupCommand != nullptr; }

    /// Each follows the mouse until it is released, and answers whether the command is to be sent.
    virtual bool DoTrackSingle(VClic& clic);
    virtual bool DoTrackGroup(VClic& clic);
    virtual bool DoTrackRadio(VClic& clic);

    void MakeValue() override { RequireValueKind(kValueLong); }
    void ForgetCommand(VCommand* command) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    /// Copying a group's buttons in their order links the copies.
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    void DoCursorIn(VPoint& point) override;
    void DoCursorOut() override;
    CursorID FindCursor(const VPoint&) const override { return kCursorArrow; }

private:
    struct Options {
        bool fAlternateFont = false;
        bool fAutoRepeat = false;
        bool fToggle = false;
        bool fBareIcon = false;
        bool fRollover = false;
    };

    /// Copies share them.
    struct Icons {
        std::shared_ptr<VIcon> fNormal;
        std::shared_ptr<VIcon> fPressed;
        std::shared_ptr<VIcon> fMixed;
        std::shared_ptr<VIcon> fDisabled;
    };

    void LoadIconSet(VPainter* painter, VResourceFile* file, int16_t id);
    PaintStatus GetStatus() const;
    void PaintIcon(VPainter& painter, PaintStatus status);
    void SetHot(bool hot);

    /// Writes the value without telling any listener, and repaints.
    void ShowValue(int32_t value);
    bool CanPaintNow();
    VPushButton* FindInGroup(const auto& matches);
    void LeaveGroupCommand();

    VCommand* fGroupCommand = nullptr;
    VPushButton* fGroupPrevious = nullptr;
    VPushButton* fGroupNext = nullptr;
    Icons fIcons;
    Options fOptions;
    bool fHot = false;
    bool fPressedOn = false;
};
