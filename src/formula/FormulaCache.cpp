#include "formula/FormulaCache.h"

#include "core/strings/VString.h"
#include "formula/syntax/FormulaEncoder.h"
#include "formula/tbCellFormula.h"

#include <algorithm>

namespace {

/// A cache of formulas that all differ stays this small.
constexpr size_t kMostFormulas = 1024;

/// True when no token depends on the formula's cell, except for whether its single references lie in the sheet.
bool ReadsTheSameAnywhere(const tbCellFormula& formula)
{
    bool same = true;
    ForEachToken(formula.GetBlock().GetTokens(), [&](TBToken token, const uint16_t*) {
        same &= token == kTokenStart || token == kTokenAssignmentStart || token == kTokenSeparator
                || token == kTokenOpen || token == kTokenClose || IsOperatorToken(token) || IsConstantToken(token)
                || IsFunctionToken(token) || token == kTokenCellRef || token == kTokenCellRange;
    });
    return same;
}

bool ReferencesLieInSheet(tbTabulon& view, const std::vector<CellRefBlock>& references, int32_t column, int32_t row)
{
    return std::ranges::all_of(references, [&](const CellRefBlock& reference) {
        return FormulaEncoder::IsInSheet(view, reference, column, row);
    });
}

std::vector<CellRefBlock> SingleReferencesOf(const tbCellFormula& formula)
{
    std::vector<CellRefBlock> references;
    const int32_t anchorRow = formula.GetAnchorRow();
    ForEachToken(formula.GetBlock().GetTokens(), [&](TBToken token, const uint16_t* data) {
        if (token == kTokenCellRef)
            references.push_back(LoadCellRef(data, anchorRow));
    });
    return references;
}

} // namespace

FormulaCache::FormulaCache() = default;
FormulaCache::~FormulaCache() = default;

std::unique_ptr<tbCellFormula> FormulaCache::ReadSylk(tbTabulon& view, const std::string& text, int32_t column,
                                                      int32_t row, int32_t columnOffset, int32_t rowOffset,
                                                      bool nativeNames)
{
    const Entry* known = fLast && fLast->first == text ? fLast : nullptr;
    if (!known) {
        const auto found = fFormulas.find(text);
        known = found == fFormulas.end() ? nullptr : &*found;
    }
    if (known && ReferencesLieInSheet(view, known->second.references, column, row)) {
        fLast = known;
        return std::make_unique<tbCellFormula>(*known->second.formula);
    }

    auto formula = std::make_unique<tbCellFormula>();
    if (formula->SetFormulaFromSylk(view, VText(text.c_str()), column, row, columnOffset, rowOffset, nativeNames)
        && ReadsTheSameAnywhere(*formula)) {
        if (fFormulas.size() >= kMostFormulas)
            Clear();
        // A kept formula that is replaced keeps its place, so that the last one stays where it was.
        fFormulas.insert_or_assign(text, Kept{std::make_unique<tbCellFormula>(*formula), SingleReferencesOf(*formula)});
    }
    return formula;
}

void FormulaCache::Clear()
{
    fFormulas.clear();
    fLast = nullptr;
}
