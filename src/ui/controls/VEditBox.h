// A line of text that can be edited while it has the focus. The text reaches the command on Return or Enter, and when
// the focus is about to leave; a handler that refuses it keeps both the text and the focus in the box.
#pragma once

#include "ui/controls/VTypingControl.h"

class VEditBox : public VTypingControl {
public:
    VEditBox(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    virtual VEditField* MakeEditFrame();
    /// True when there is nothing to commit.
    bool TryCommand() override;

    void MakeValue() override { RequireValueKind(kValueString); }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void SetVisible(bool visible) override;
    void SetFocusable(bool focusable) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    void DoForeGround(bool inFront) override;

private:
    VRect GetFieldRect() const;
};
