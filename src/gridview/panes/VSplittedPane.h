// One pane of a VPaneSplitter. It leaves scrolling and splitting to the splitter, which keeps all its panes in step.
#pragma once

#include "gridview/splitting/VViewSplitter.h"

class VPaneSplitter;

class VSplittedPane : public VViewSplitter {
public:
    /// Without scroll bars and split boxes.
    explicit VSplittedPane(VPaneSplitter* splitter);
    ~VSplittedPane() override;

    int16_t GetPaneColumn() const { return fColumn; }
    int16_t GetPaneRow() const { return fRow; }
    bool IsActivePane() const;

    /// A lock stops the scroll bar and hides its split box; the splitter can still scroll the pane.
    void LockHScroll(bool lock);
    void LockVScroll(bool lock);
    bool IsHScrollLocked() const { return fHLocked; }
    bool IsVScrollLocked() const { return fVLocked; }

    void ShowHScrollBar(bool show, bool redraw) override;
    void ShowVScrollBar(bool show, bool redraw) override;
    void RedrawChild(VFrame* child) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;

private:
    friend class VPaneSplitter;

    VPaneSplitter* GetSplitter() const;
    /// The pane's row or its column.
    int16_t& Index(SplitAxis axis) { return axis.fHorizontal ? fRow : fColumn; }

    int16_t fColumn = 1;
    int16_t fRow = 1;
    bool fHLocked = false;
    bool fVLocked = false;
    bool fHBoxBeforeLock = false;
    bool fVBoxBeforeLock = false;
};
