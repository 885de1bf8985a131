// Formulas of one reading that have the same text share one parse, so that a column of copied formulas is read once.
// Only a formula that reads the same from any cell is kept: one made of operators, constants, functions and
// references to the sheet's own cells. A single reference must also lie inside the sheet, which is checked again at
// each cell. Whatever may change how a word reads, such as a new cell name, must Clear the cache.
//
// Texts that differ only in the offsets that SYLK writes in brackets, such as R[-1]C[-1] and R[-2]C[-1] in a column
// whose formulas all read the first row, share their parse too: its tokens take each text's offsets.
#pragma once

#include "formula/syntax/FormulaEncoder.h"
#include "formula/tbCellFormula.h"
#include "formula/tokens/CellRefBlock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    /// How many parses are kept for texts of their form.
    size_t GetFormCount() const { return fForms.size(); }

    /// An offset in brackets of a text: where its sign and digits lie, and its value.
    struct Offset {
        size_t begin;
        size_t end;
        int32_t value;
    };

private:
    struct Kept {
        std::unique_ptr<const tbCellFormula> formula;
        /// Its single references, as they are seen from any cell.
        std::vector<CellRefBlock> references;
    };
    using Entry = std::pair<const std::string, Kept>;

    /// A parse whose bracketed offsets any text of its form fills in.
    struct Form {
        FormulaParse parse;
        /// The word of the tokens that keeps each offset, in the order of the text.
        std::vector<size_t> offsetWords;
        /// Where the single references' words start.
        std::vector<size_t> singleReferences;
    };
    using FormEntry = std::pair<const std::string, Form>;

    void KeepFormula(const std::string& text, const tbCellFormula& formula);
    std::unique_ptr<tbCellFormula> ReadByForm(tbTabulon& view, int32_t column, int32_t row);
    void KeepForm(FormulaParse& parse, const std::vector<BracketedOffset>& offsets);
    bool HasPlainDigits();

    std::unordered_map<std::string, Kept> fFormulas;
    /// The one that the last formula was copied from, which the next one mostly is too.
    const Entry* fLast = nullptr;

    /// By the text with its bracketed offsets left out.
    std::unordered_map<std::string, Form> fForms;
    const FormEntry* fLastForm = nullptr;
    /// The text that the last formula read by its form had.
    std::string fLastByForm;
    /// Whether the characters of offsets in brackets read as themselves.
    std::optional<bool> fHasPlainDigits;
    // For the formula at hand: its form, its offsets, and what a parse of it gave.
    std::string fForm;
    std::vector<Offset> fOffsets;
    std::vector<uint16_t> fTokens;
    FormulaParse fParse;
    std::vector<BracketedOffset> fParsedOffsets;
};
