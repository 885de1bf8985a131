// The linked range of an area: the columns that show host data from its first linked row on, fields of a master
// table's records on page 1 or host arrays on page 2. Each link takes the next free column. The dialog edits
// copies, and replaces the whole range on "bOK".
#pragma once

#include "host/dialogs/VDialQx.h"
#include "model/linked/tbLinkedColumn.h"

#include <memory>
#include <vector>

class tbTabulon;

class tbLinkColsDialog : public VDialQx {
public:
    enum Page : int16_t { kFieldsPage = 1, kArraysPage = 2 };

    /// With `keepRange`, starts from the area's linked range when it has one.
    tbLinkColsDialog(tbTabulon& view, int16_t page, bool keepRange);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    void DoKeyboardAfter(const VString& name, int16_t page, VKeySwitch& key) override;
    void DoDoubleClic(const VString& name, int16_t page, int16_t x, int16_t y) override;
    void DoTakeFocus(const VString& name, int16_t page) override;

private:
    void _FillFields();
    void _CreateArrays(int32_t selected);
    void _SetFromArrays();
    void _CheckAdd();
    void Add(std::unique_ptr<tbLinkedColumn> column);
    void _Add_1(bool moveOn);
    void _Add_2();
    void Delete();
    void Apply();

    tbTabulon& fView;
    int32_t fFirstRow = 1;
    int32_t fNextColumn = 1;
    int16_t fMasterTable = 1; ///< A virtual number on page 1.
    int16_t fPage;
    std::vector<std::unique_ptr<tbLinkedColumn>> fColumns;
    std::vector<int16_t> fTables; ///< Of each item of "popTables".
};
