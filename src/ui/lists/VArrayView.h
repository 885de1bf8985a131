// Arrays side by side as columns, one line for each element: booleans as check boxes, all else as text. The current row
// is the arrays' own current element. Both commands are optional, and carry the address of the current column.
#pragma once

#include "ui/scrolling/VScrolledView.h"

#include <vector>

class VArrayValue;

class VArrayView : public VScrolledView {
public:
    VArrayView(VViewScroller* scroller, int32_t selectionCommand, int32_t activateCommand);

    virtual void SetLineHeight(int16_t height);
    /// Works out the column widths and the virtual size again.
    void ResetSize(RedrawMode mode);
    /// Makes the row, from 1, current and scrolls it into view.
    void ShowElement(int32_t row);
    /// A click on a column; answers whether it changed something.
    virtual bool DoClicInArray(VArrayValue* /*column*/, int32_t /*row*/, VArrayValue* /*previousColumn*/,
                               int32_t /*previousRow*/)
    {
        return false;
    }

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;

protected:
    struct Column {
        VArrayValue* fValues; ///< The caller's; may be null.
        int32_t fWidth;
        bool fStretches;
    };

    /// Nothing for command 0.
    void Send(int32_t command, VArrayValue* column);
    /// Null without columns.
    VArrayValue* GetFirstValues() const { return fColumns.empty() ? nullptr : fColumns.front().fValues; }

    std::vector<Column> fColumns;
    VArrayValue* fCurrentColumn = nullptr;
    int32_t fSelectionCommand;
    int32_t fActivateCommand;

private:
    void StretchColumns(int32_t totalWidth);
    void PaintColumn(VPainter& painter, const Column& column, int32_t firstRow, int32_t lastRow);
    const Column* FindColumn(int32_t x) const;
    void MoveCurrentRow(int32_t by);

    bool fResizing = false;
    int32_t fLineHeight = 14;
};
