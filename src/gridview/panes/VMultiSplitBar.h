// All the split bars of a pane splitter, in one frame that lies under its panes. Bars are numbered from 1, and a bar's
// position is its top or left edge. Lock i is that of the pane row or column before bar i; one more is the last's.
#pragma once

#include "gridview/splitting/SplitTypes.h"
#include "ui/frames/VFrame.h"

#include <vector>

class VPaneSplitter;

class VMultiSplitBar : public VFrame {
public:
    /// The bars of one direction, in ascending order. A missing bar is at 0 and unlocked, and can't be changed.
    class Bars {
    public:
        int16_t GetCount() const { return static_cast<int16_t>(fBars.size()); }
        void Add(int32_t position, bool locked);
        void Kill(int16_t index);
        int32_t GetPos(int16_t index) const { return Has(index) ? fBars[index - 1].fPosition : 0; }
        /// The caller keeps the order.
        void SetPos(int16_t index, int32_t position);
        /// 0 when no bar is there.
        int16_t GetIndex(int32_t position) const;
        /// The bar that covers a coordinate, or 0.
        int16_t Hit(int32_t coordinate) const;
        bool IsLocked(int16_t index) const;
        void Lock(int16_t index, bool locked);
        bool CanDrag(int16_t index) const { return !IsLocked(index) && !(index == GetCount() && fLastLocked); }

    private:
        struct Bar {
            int32_t fPosition;
            bool fLocked;
        };

        bool Has(int16_t index) const { return index >= 1 && index <= GetCount(); }

        std::vector<Bar> fBars;
        bool fLastLocked = false;
    };

    explicit VMultiSplitBar(VPaneSplitter* splitter);

    Bars& GetBars(SplitAxis axis) { return axis.fHorizontal ? fHBars : fVBars; }
    const Bars& GetBars(SplitAxis axis) const { return axis.fHorizontal ? fHBars : fVBars; }

    /// Only the bars themselves are hit.
    bool HitTest(const VPoint& point) const override;
    bool HitTestNoOffset(const VPoint& point) const override;
    VFrame* GetTargetFrame(const VPoint& point, bool clickableOnly) const override;
    CursorID FindCursor(const VPoint& point) const override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;

private:
    int16_t FindBar(const VPoint& point, SplitAxis& axis) const;
    int32_t DragBar(SplitAxis axis, int16_t index, const VClic& clic);

    Bars fHBars;
    Bars fVBars;
};
