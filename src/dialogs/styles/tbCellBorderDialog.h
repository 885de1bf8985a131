// The border of the selection: a chooser of lines and a preview of the selection's border, both areas of the form,
// and buttons that lay the chosen line along some edges.
#pragma once

#include "core/containers/VArrayListOf.h"
#include "core/values/VScalars.h"
#include "host/dialogs/VDialQx.h"
#include "model/borders/tbBorder.h"
#include "ui/lists/VChooser.h"

class tbTabulon;

/// Shows a border as it would lie around one cell, two cells or a block of four, after the selection's shape.
class tbBorderViewer : public VFrame {
public:
    explicit tbBorderViewer(VView* parent);

    bool IsMultiCol() const { return fMultiCol; }
    bool IsMultiRow() const { return fMultiRow; }
    void SetMultiple(bool columns, bool rows);
    const tbBorder& GetBorder() const { return fBorder; }
    void SetBorder(const tbBorder& border);

    void DoPaint(VPainter* painter) override;

private:
    tbBorder fBorder;
    bool fMultiCol = true;
    bool fMultiRow = true;
};

/// The fifteen lines and the unset one, two to a row, in the colour that the dialog chose.
class tbBorderChooser : public VChooser {
public:
    explicit tbBorderChooser(VViewScroller* scroller);
    ~tbBorderChooser() override;

    /// Unset for the first cell.
    TBEdgeStyle GetEdgeStyle() const;
    RGBLong GetColor() const { return fColor; }
    void SetColor(RGBLong color);

    void DoPaintOne(VPainter* painter, VObject* element, bool selected, bool selectionOnly) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;

private:
    std::vector<std::unique_ptr<VLong>> fChoices;
    VArrayListOf<VObject*> fLines; ///< Those, for the chooser.
    RGBLong fColor;
};

class tbCellBorderDialog : public VDialQx {
public:
    explicit tbCellBorderDialog(tbTabulon& view);

    /// Null until the form has made them.
    tbBorderViewer* GetViewer() const { return fViewer; }
    tbBorderChooser* GetChooser() const { return fChooser; }

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    VPlugIn* DoCreatePlugIn(const VString& name, AreaParams* params) override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    void Restore();
    void SetCheckBoxes(bool top, bool hInner, bool bottom, bool left, bool vInner, bool right);

    tbTabulon& fView;
    tbBorder fBorder;
    tbBorderChooser* fChooser = nullptr;
    tbBorderViewer* fViewer = nullptr;
};
