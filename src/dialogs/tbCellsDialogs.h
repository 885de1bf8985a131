// Three questions that an interface command asks before it changes the sheet itself: how the neighbours of inserted
// or deleted cells move, and what width or height the selected lines take.
#pragma once

#include "host/dialogs/VDialQx.h"
#include "model/SheetTypes.h"

class tbTabulon;

/// "r1" and "r2" choose between two ways of moving; the first is chosen at the start.
class tbMoveChoiceDialog : public VDialQx {
public:
    TBCellMoveMode GetChoice() const { return fChoice; }

    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

protected:
    tbMoveChoiceDialog(tbTabulon& view, const char* form, TBCellMoveMode first, TBCellMoveMode second);

private:
    tbTabulon& fView;
    TBCellMoveMode fFirst;
    TBCellMoveMode fSecond;
    TBCellMoveMode fChoice;
};

/// The cells below move down, or those to the right move right.
class tbInsertCellsDialog : public tbMoveChoiceDialog {
public:
    explicit tbInsertCellsDialog(tbTabulon& view);
};

/// The cells below move up, or those to the right move left.
class tbDeleteCellsDialog : public tbMoveChoiceDialog {
public:
    explicit tbDeleteCellsDialog(tbTabulon& view);
};

class tbColRowSizeDialog : public VDialQx {
public:
    /// The largest width or height that can be entered, in pixels.
    static constexpr int16_t kLargestSize = 32000;

    /// `size` is -1 when the selected lines differ.
    tbColRowSizeDialog(int16_t size, int16_t standardSize, bool column);

    /// After an accepted run: the entered size, or -1 for an empty entry.
    int16_t GetNewSize() const { return fSize; }

    bool DoCreateVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    void ShowSize(int16_t size);

    int16_t fSize;
    int16_t fStandardSize;
    bool fColumn;
};

/// An entered size converted by the view's scale for `SetColWidth` or `SetRowHeight`, kept within what the grid keeps.
int32_t UnscaledLineSize(int32_t size, double scale);
