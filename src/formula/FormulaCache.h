// Formulas of one reading that have the same text share one parse, so that a column of copied formulas is read once.
// Only a formula that reads the same from any cell is kept: one made of operators, constants, functions and
// references to the sheet's own cells. A single reference must also lie inside the sheet, which is checked again at
// each cell. Whatever may change how a word reads, such as a new cell name, must Clear the cache.
#pragma once

#include "formula/tokens/CellRefBlock.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class tbCellFormula;
class tbTabulon;

class FormulaCache {
public:
    FormulaCache();
    FormulaCache(const FormulaCache&) = delete;
    FormulaCache& operator=(const FormulaCache&) = delete;
    ~FormulaCache();

    /// The formula as tbCellFormula::SetFormulaFromSylk makes it from that text, for the cell. The offsets must be the
    /// same for all the formulas of one cache.
    std::unique_ptr<tbCellFormula> ReadSylk(tbTabulon& view, const std::string& text, int32_t column, int32_t row,
                                            int32_t columnOffset, int32_t rowOffset, bool nativeNames = false);
    void Clear();

private:
    struct Kept {
        std::unique_ptr<const tbCellFormula> formula;
        /// Its single references, as they are seen from any cell.
        std::vector<CellRefBlock> references;
    };
    using Entry = std::pair<const std::string, Kept>;

    std::unordered_map<std::string, Kept> fFormulas;
    /// The one that the last formula was copied from, which the next one mostly is too.
    const Entry* fLast = nullptr;
};
