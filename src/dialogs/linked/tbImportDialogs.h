// Fields of the host imported into the sheet for the records of the current selection, and the choice of a table.
// Lists show fields by their full names and tables by their names, in the host's order.
#pragma once

#include "host/dialogs/VDialQx.h"

class tbTabulon;

class tbImportDialog : public VDialQx {
public:
    explicit tbImportDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    void DoSimpleClic(const VString& name, int16_t page, int16_t x, int16_t y, bool control, bool command,
                      bool option) override;

private:
    void _HandleButtons();
    /// In place of the selected line, or as a new last line.
    void _SetOne(int16_t table, int16_t field, bool append);
    int16_t ChosenTable();
    bool ReadLine(int32_t line, int16_t& table, int16_t& field);
    void Import();

    tbTabulon& fView;
    int16_t fCopiedTable = 0;
    int16_t fCopiedField = 0;
};

class tbChooseTableDialog : public VDialQx {
public:
    /// `table` holds the true number of the table to propose, and the chosen one after an accepted run.
    tbChooseTableDialog(tbTabulon& view, int16_t& table);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    tbTabulon& fView;
    int16_t& fTable;
};
