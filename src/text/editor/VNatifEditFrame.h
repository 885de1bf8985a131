// The single line that an edit box or a combo box puts inside itself while it is edited. It adds a filter, a changed
// flag and an undo back to the control's value to the edit frame that does the editing, which it keeps on its own
// rectangle in the window.
#pragma once

#include "ui/controls/VEditField.h"

class VFrameTextEdit;
class VInputFilter;

class VNatifEditFrame : public VEditField {
public:
    /// Without a rectangle the field is 5 by 5.
    VNatifEditFrame(VView* control, const VRect* rect);
    ~VNatifEditFrame() override;

    void SetInputFilter(VFieldFilter* filter, bool owned) override;
    void FromString(const VString& text) override;
    void ToString(VString& text) override;
    void FromUnfilteredString(const VString& text);
    void ToUnfilteredString(VString& text) const;

    /// Only while the field is visible and has the focus.
    void Select(int32_t start, int32_t end);
    void SelectCharacter(int32_t offset) { Select(offset, offset + 1); }
    void SelectAll() override;
    void GetSelectionPos(int32_t& start, int32_t& end) const;
    int32_t GetSelectionStart() const;

    /// Every key that the field handles counts as a change, an arrow too; so does a finished composition.
    bool HasChanged() override;
    /// Also the edit frame's flag, so that no edit of its own stays counted.
    void SetChanged(bool changed) override;
    VFrameTextEdit& GetTextFrame() const { return *fText; }

    KeyResult DoKey(VKeySwitch& key) override;
    KeyResult DoUnfilteredKey(VKeySwitch& key);
    bool DoLeftMouse(VClic& clic) override;
    void DoUnfilteredLeftMouse(VClic& clic);
    void DoCompositionDone() override { fChanged = true; }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool CanPaste(OSType kind) const override;
    int32_t GetEditCommandsStatus() const override;

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void UpdateCoords(bool parentIsScrolled) override;
    void DoPaint(VPainter* painter) override;
    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    void DoForeGroundChildren(bool inFront) override;
    void DoIdleChildren(bool flag) override;

private:
    bool IsEditing() const { return fFocused && VFrame::IsVisible(); }
    void MakeTextFrame();
    void PlaceText();
    void RestoreControlValue();

    std::unique_ptr<VFrameTextEdit> fText;
    bool fChanged = false;
    VInputFilter* fInputFilter = nullptr;
    std::unique_ptr<VFieldFilter> fOwnedFilter;
};
