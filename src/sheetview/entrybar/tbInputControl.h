// The entry bar as a control of its tool bar: a frame around the editor, whose bottom edge the user can drag to give
// it from 1 to 8 lines.
#pragma once

#include "ui/controls/VControl.h"
#include "ui/drag/VDragger.h"

class VViewScroller;
class tbInputEditor;
class tbTabulon;

class tbInputControl final : public VControl {
public:
    static constexpr int16_t kMostLines = 8;

    tbInputControl(VView* parent, VPainter* painter, int32_t command);

    tbTabulon* GetTabulon() const;
    void SetTabulon(tbTabulon* view);
    tbInputEditor& GetEditor() const { return *fEditor; }
    int16_t GetLineCount() const { return fLineCount; }
    int16_t GetLineHeight() const { return fLineHeight; }
    void SetLineCount(int16_t count);

    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    CursorID FindCursor(const VPoint& point) const override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void MakeValue() override;

private:
    bool IsOnSizer(int32_t y) const { return y >= fHeight - 2; }
    void PlaceEditor();

    VViewScroller* fScroller;
    tbInputEditor* fEditor;
    int16_t fLineCount = 1;
    int16_t fLineHeight;
};

/// Follows the drag of the entry bar's bottom edge, and shows where the edge would go.
class tbInputSizer final : public VDragger {
public:
    tbInputSizer(tbInputControl& control, const VClic& clic);

    int16_t GetLineCount() const { return fLineCount; }

    void DoBeginDrag(DragDropInfo&) override {}
    void DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&) override;
    void DoFinishDrag(VFrame*, DragDropInfo&) override {}
    void DoPaint(bool hide) override;

private:
    int16_t fLineHeight;
    int16_t fLineCount;
    int32_t fGuideLeft = 0;
    int32_t fGuideTop = 0;
    int32_t fGuideWidth;
    int32_t fCurrentY;
};
