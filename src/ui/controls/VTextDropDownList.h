// The lines of an open drop-down. The selected line is the choice list's current element.
#pragma once

#include "core/strings/VString.h"
#include "ui/scrolling/VScrolledView.h"

class VArrayValue;
class VControl;

class VTextDropDownList : public VScrolledView {
public:
    static constexpr int32_t kLineHeight = 14;

    /// The lines are those of the command's choice list at any moment. A font list shows each name in its own font.
    VTextDropDownList(VViewScroller* scroller, const VControl& control, bool fontList);

    static void DrawListLine(VPainter* painter, bool fontList, const VString& text, const VRect& rect,
                             PaintStatus status);

    /// Fits the content and the scroll bar to the number of lines.
    virtual void ResetVSize(bool showCurrent);
    /// Selects the line and scrolls it into view.
    void MakeCurrentElement(int32_t line);

    int32_t GetScrollHeight(bool) override { return kLineHeight; }
    int64_t AdjustVAmount(int64_t dy) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    bool DoLeftMouseUp(VClic& clic) override;
    void DoCursorIn(VPoint& point) override;
    void DoCursorMove(VPoint& point) override;
    KeyResult DoKey(VKeySwitch& key) override;

private:
    VArrayValue* GetList() const;
    int32_t GetCount() const;
    int32_t GetCurrent() const;
    void SetCurrent(int32_t line);
    void ScrollBy(int64_t pixels);
    void MoveTo(int32_t line);
    KeyResult TypeAhead(const VKeySwitch& key);
    int32_t FindTypedLine() const;

    const VControl& fControl;
    VStr<255> fTyped;
    uint32_t fLastKeyTicks = 0;
    bool fFontList;
};
