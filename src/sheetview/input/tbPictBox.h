// The editor of a picture cell. It takes cut, copy, paste and clear, and blinks its corners while it waits.
#pragma once

#include "sheetview/input/tbInputBox.h"
#include "ui/frames/VFrame.h"

class VImageData;

class tbPictBox final : public VFrame, public tbInputBox {
public:
    tbPictBox(VView* parent, tbTabulon& view);
    ~tbPictBox() override;
    void DoDispose() override;

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    KeyResult DoKey(VKeySwitch& key) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoIdleChildren(bool flag) override;
    bool CanPaste(OSType kind) const override;
    int32_t GetEditCommandsStatus() const override;

    bool CanBeDeleted() const override { return true; }
    std::unique_ptr<VValue> GetInput() override;
    void MarkChanged() override { fChanged = true; }
    VFrame& GetFrame() override { return *this; }
    void SetValue(tbTabulon& view, const tbStyle& style, const VValue& value) override;

    bool IsEmpty() const { return fEmpty; }

private:
    void MakeEmpty();
    void ToggleMarks();

    tbTabulon& fView;
    std::unique_ptr<VImageData> fPicture;
    bool fChanged = false;
    bool fEmpty = true;
    uint32_t fBlinkTime;
    bool fMarksShown = false;
};
