#include "formula/FormulaCache.h"

#include "core/strings/VString.h"
#include "formula/syntax/FormulaEncoder.h"
#include "formula/tbCellFormula.h"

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

bool ReferencesLieInSheet(tbTabulon& view, const tbCellFormula& formula, int32_t column, int32_t row)
{
    bool inSheet = true;
    const auto checkAll = [&](auto load) {
        ForEachToken(formula.GetBlock().GetTokens(), [&](TBToken token, const uint16_t* data) {
            inSheet = inSheet && (token != kTokenCellRef || FormulaEncoder::IsInSheet(view, load(data), column, row));
        });
    };
    if (const int32_t anchorRow = formula.GetAnchorRow(); anchorRow == 0)
        checkAll([](const uint16_t* data) { return LoadCellRef(data); });
    else
        checkAll([anchorRow](const uint16_t* data) { return LoadCellRef(data, anchorRow); });
    return inSheet;
}

} // namespace

FormulaCache::FormulaCache() = default;
FormulaCache::~FormulaCache() = default;

std::unique_ptr<tbCellFormula> FormulaCache::ReadSylk(tbTabulon& view, const std::string& text, int32_t column,
                                                      int32_t row, int32_t columnOffset, int32_t rowOffset,
                                                      bool nativeNames)
{
    if (const auto known = fFormulas.find(text);
        known != fFormulas.end() && ReferencesLieInSheet(view, *known->second, column, row))
        return std::make_unique<tbCellFormula>(*known->second);

    auto formula = std::make_unique<tbCellFormula>();
    if (formula->SetFormulaFromSylk(view, VText(text.c_str()), column, row, columnOffset, rowOffset, nativeNames)
        && ReadsTheSameAnywhere(*formula)) {
        if (fFormulas.size() >= kMostFormulas)
            fFormulas.clear();
        fFormulas.insert_or_assign(text, std::make_unique<tbCellFormula>(*formula));
    }
    return formula;
}

void FormulaCache::Clear()
{
    fFormulas.clear();
}
