// What edit boxes and drop-downs share: an input filter, and an edit field that exists only while they have the focus.
#pragma once

#include "ui/controls/VControl.h"
#include "ui/controls/VEditField.h"

class VTypingControl : public VControl {
public:
    using VControl::VControl;
    ~VTypingControl() override;

    /// Null while nothing is being edited.
    VEditField* GetEditFrame() const { return fEditFrame; }
    /// Replaces the filter, also in the field; null is none.
    virtual void SetInputFilter(std::unique_ptr<VFieldFilter> filter);
    const VFieldFilter* GetInputFilter() const { return fInputFilter.get(); }

    /// Commits the text, and answers false if it was refused.
    virtual bool TryCommand() = 0;

    void DoDispose() override;
    /// The copy has a filter of its own, and no field.
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void RemoveChild(VFrame* child) override;
    void DoCompositionDone() override;
    bool CanLoseFocus() const override { return const_cast<VTypingControl*>(this)->TryCommand(); }
    /// The edit commands go to the field.
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool CanPaste(OSType kind) const override { return fEditFrame && fEditFrame->CanPaste(kind); }
    int32_t GetEditCommandsStatus() const override { return fEditFrame ? fEditFrame->GetEditCommandsStatus() : 0; }
    bool CanHandleUndoRedo() const override { return fEditFrame && fEditFrame->HasChanged(); }

protected:
    void UseInputFilter(InputFilterKind kind);
    /// An unchanged field with the filter and the value's text; null without a factory.
    VEditField* NewEditFrame(const VRect& rect);
    void DeleteEditFrame(VFrame* nextFocus);
    /// Shows the value's text in the field, if there is one.
    void LoadEditFrame();
    bool ClickEditFrame(VClic& clic);

    VEditField* fEditFrame = nullptr;

private:
    std::unique_ptr<VFieldFilter> fInputFilter;
};
