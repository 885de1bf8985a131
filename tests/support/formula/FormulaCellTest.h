// A sheet, with short ways to make formulas and to read their text.
#pragma once

#include "core/strings/VString.h"
#include "formula/tbCellFormula.h"
#include "model/tbTabulon.h"
#include "tests/support/model/SheetTest.h"

class FormulaCellTest : public SheetTest {
protected:
    static constexpr tbCell kC3{3, 3};

    /// The formula is not put into the grid.
    std::unique_ptr<tbCellFormula> Parse(std::string_view utf8, tbCell cell = kC3)
    {
        VText text;
        text.FromUTF8(utf8);
        auto formula = std::make_unique<tbCellFormula>();
        formula->SetFormula(sheet, text, cell.fColumn, cell.fRow);
        return formula;
    }

    /// Only stores it: nothing is marked.
    tbCellFormula& Place(std::string_view utf8, tbCell cell)
    {
        std::unique_ptr<tbCellFormula> formula = Parse(utf8, cell);
        tbCellFormula& placed = *formula;
        sheet.SetCellData(cell.fColumn, cell.fRow, std::move(formula));
        return placed;
    }

    std::string TextOf(tbCellFormula& formula, tbCell cell = kC3)
    {
        VText text;
        formula.GetEditString(text, sheet, cell.fColumn, cell.fRow);
        return text.ToUTF8();
    }
};
