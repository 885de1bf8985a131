// The document's cell names: naming the current cell and deleting names, and going to the cell of a name. Both show
// each name beside its cell, in the document's order.
#pragma once

#include "core/strings/VString.h"
#include "host/dialogs/VDialQx.h"
#include "model/SheetTypes.h"

#include <vector>

class tbTabulon;

class tbCellNamesDialog : public VDialQx {
protected:
    tbCellNamesDialog(tbTabulon& view, const char* form);

    /// Fills the two lists; false when the document has no name.
    bool ReadNames();
    /// 0 for none.
    int32_t GetSelectedLine();

    struct Name {
        VText text;
        tbCell cell;
    };
    tbTabulon& fView;
    std::vector<Name> fNames;
};

class tbCellNameDialog : public tbCellNamesDialog {
public:
    explicit tbCellNameDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoKeyboardAfter(const VString& name, int16_t page, VKeySwitch& key) override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    bool HasCurrentCell() const { return fCurrent.fColumn > 0 && fCurrent.fRow > 0; }
    void ShowSelected();
    void Delete();
    void Name();

    tbCell fCurrent;
};

class tbGotoNameDialog : public tbCellNamesDialog {
public:
    explicit tbGotoNameDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    void DoDoubleClic(const VString& name, int16_t page, int16_t x, int16_t y) override;

private:
    void Go(RedrawMode mode);
};
