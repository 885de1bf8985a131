// The objects of a list as a grid of equal cells, of which one may be current; a subclass paints them. Both commands
// are optional, and carry the current index, which counts from 1 and is 0 for none.
#pragma once

#include "ui/scrolling/VScrolledView.h"

#include <optional>

template <class T>
class VListOf;

class VChooser : public VScrolledView {
public:
    /// The list, which may be null, stays the caller's.
    VChooser(VViewScroller* scroller, int16_t cellWidth, int16_t cellHeight, VListOf<VObject*>* list,
             int32_t selectionCommand, int32_t activateCommand);

    /// Scrolls to the top and selects the first element.
    void SetList(VListOf<VObject*>* list);
    void SetCellSize(int16_t width, int16_t height);
    void GetRowCols(int32_t& rows, int32_t& columns) const;

    int32_t GetCurrent() const { return fCurrent; }
    VObject* GetCurrentObject() const { return GetElement(fCurrent); }
    /// Sends no command.
    void SetCurrent(int32_t index, bool scroll);

    /// Paints a cell whose top left is at the origin. With `selectionOnly` its content is there already.
    virtual void DoPaintOne(VPainter* painter, VObject* element, bool selected, bool selectionOnly) = 0;

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    int32_t GetScrollHeight(bool) override { return fCellHeight; }
    int32_t GetPageHeight(bool backwards) override;

protected:
    void _SetList(VListOf<VObject*>* list);

    int32_t fCellWidth;
    int32_t fCellHeight;
    int32_t fCurrent = 0;
    /// A click beside the elements clears the selection, and SetList makes one.
    bool fEmptyClick = true;
    VListOf<VObject*>* fList = nullptr;

private:
    int32_t CountElements() const;
    int32_t CountColumns() const;
    VObject* GetElement(int32_t index) const;
    int32_t FindElement(int32_t x, int32_t y) const;
    std::optional<int32_t> FindKeyTarget(const VKeySwitch& key) const;
    void UpdateVirtualHeight();
    void ScrollTo(int32_t index);
    void PaintCell(VPainter& painter, int32_t index, bool selected, bool selectionOnly);
    void Select(int32_t index);

    int32_t fSelectionCommand;
    int32_t fActivateCommand;
};
