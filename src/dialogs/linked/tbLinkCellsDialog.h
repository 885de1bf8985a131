// The cells that show a host field of the current record or a host variable. Links are added, replaced and removed
// in working lists; "bOK" writes them into the cells.
#pragma once

#include "core/strings/VString.h"
#include "host/dialogs/VDialQx.h"
#include "model/SheetTypes.h"

#include <vector>

class tbTabulon;

class tbLinkCellsDialog : public VDialQx {
public:
    explicit tbLinkCellsDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    void DoKeyboardAfter(const VString& name, int16_t page, VKeySwitch& key) override;
    void DoDoubleClic(const VString& name, int16_t page, int16_t x, int16_t y) override;
    void DoTakeFocus(const VString& name, int16_t page) override;

private:
    struct Line {
        VText text;    ///< What the link shows of itself.
        VText payload; ///< Empty for a link of the document; the variable's name, or "Empty" for a field.
        int16_t field = 0;
        int16_t table = 0; ///< -1 for a variable.
        tbCell cell;
    };

    bool HasCurrentCell() const { return fCurrent.fColumn > 0 && fCurrent.fRow > 0; }
    int32_t GetSelectedLine();
    void _CreateArrays();
    void _SetFromArrays();
    void _CheckAdd();
    void _Add();
    void Delete();
    void Apply();

    tbTabulon& fView;
    std::vector<Line> fLines;
    std::vector<tbCell> fRemoved;
    tbCell fCurrent;
};
