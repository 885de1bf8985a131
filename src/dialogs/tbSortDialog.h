// Sorts the first selected range by up to four keys: columns, whose rows are reordered, or rows, whose columns are.
#pragma once

#include "gridview/VCellRange.h"
#include "host/dialogs/VDialQx.h"

class tbTabulon;

class tbSortDialog : public VDialQx {
public:
    static constexpr int32_t kKeyCount = 4;

    explicit tbSortDialog(tbTabulon& view);

    /// Refuses an empty range, and one that lies across the rows of the linked range: those show the host's data.
    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    void _DoSetVariables(bool redrawTitles);
    void Sort();

    tbTabulon& fView;
    VCellRange fRange;
    int32_t fColumn = 0;
    int32_t fRow = 0;
    bool fKeysAreColumns = true;
};
