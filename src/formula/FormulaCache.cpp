#include "formula/FormulaCache.h"

#include "core/strings/VString.h"
#include "formula/syntax/Vocabulary.h"

#include <algorithm>
#include <cstring>

namespace {

/// A cache of formulas that all differ stays this small.
constexpr size_t kMostFormulas = 1024;
/// Stands for an offset in a text's form; a text that holds it has no form.
constexpr char kOffsetMark = '\x01';
/// An offset of more digits is read as it is written; it lies beyond any sheet.
constexpr size_t kMostOffsetDigits = 9;

/// True when no token depends on the formula's cell, except for whether its single references lie in the sheet.
bool ReadsTheSameAnywhere(const uint16_t* tokens)
{
    bool same = true;
    ForEachToken(tokens, [&](TBToken token, const uint16_t*) {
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

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

/// The text with each offset that a reference may write in brackets, the -12 of R[-12]C, replaced by a mark, and
/// those offsets in `offsets`. Texts between quotes are passed over. False for a text that is not all ASCII or that
/// holds the mark.
bool FindForm(std::string_view text, std::string& form, std::vector<FormulaCache::Offset>& offsets)
{
    form.clear();
    offsets.clear();
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (static_cast<unsigned char>(character) >= 0x80 || character == '\0' || character == kOffsetMark)
            return false;
        if (character == '"' || character == '\'') {
            const size_t close = text.find(character, at + 1);
            const size_t end = close == text.npos ? text.size() : close + 1;
            form.append(text, at, end - at);
            at = end;
            continue;
        }
        form += character;
        ++at;
        if (character != '[' || at < 2 || (text[at - 2] != 'R' && text[at - 2] != 'C'))
            continue;
        const size_t digits = at + (at < text.size() && text[at] == '-');
        size_t end = digits;
        while (end < text.size() && IsDigit(text[end]) && end - digits <= kMostOffsetDigits)
            ++end;
        if (end == digits || end - digits > kMostOffsetDigits || end == text.size() || text[end] != ']')
            continue;
        int32_t value = 0;
        for (size_t digit = digits; digit < end; ++digit)
            value = value * 10 + (text[digit] - '0');
        offsets.push_back({at, end, digits > at ? -value : value});
        form += kOffsetMark;
        at = end;
    }
    return true;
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

    const bool hasForm = FindForm(text, fForm, fOffsets) && !fOffsets.empty() && HasPlainDigits();
    if (hasForm) {
        if (std::unique_ptr<tbCellFormula> formula = ReadByForm(view, column, row)) {
            // A text that comes again at once, as in a column of copied formulas, is copied from then on.
            if (text == fLastByForm)
                KeepFormula(text, *formula);
            else
                fLastByForm = text;
            return formula;
        }
    }

    auto formula = std::make_unique<tbCellFormula>();
    if (formula->SetFormulaFromSylk(view, VText(text.c_str()), column, row, columnOffset, rowOffset, nativeNames,
                                    fParse, fParsedOffsets)
        && ReadsTheSameAnywhere(formula->GetBlock().GetTokens())) {
        KeepFormula(text, *formula);
        if (hasForm && !fParse.tokens.empty())
            KeepForm(fParse, fParsedOffsets);
    }
    return formula;
}

void FormulaCache::KeepFormula(const std::string& text, const tbCellFormula& formula)
{
    if (fFormulas.size() >= kMostFormulas) {
        fFormulas.clear();
        fLast = nullptr;
    }
    // A kept formula that is replaced keeps its place, so that the last one stays where it was.
    fFormulas.insert_or_assign(text, Kept{std::make_unique<tbCellFormula>(formula), SingleReferencesOf(formula)});
}

/// The formula of the text at hand from the parse of another text of its form, unless a single reference then leaves
/// the sheet, where a parse would read the word otherwise.
std::unique_ptr<tbCellFormula> FormulaCache::ReadByForm(tbTabulon& view, int32_t column, int32_t row)
{
    const FormEntry* known = fLastForm && fLastForm->first == fForm ? fLastForm : nullptr;
    if (!known) {
        const auto found = fForms.find(fForm);
        known = found == fForms.end() ? nullptr : &*found;
    }
    if (!known)
        return nullptr;
    const Form& form = known->second;
    if (form.offsetWords.size() != fOffsets.size())
        return nullptr;
    fLastForm = known;
    fTokens.assign(form.parse.tokens.begin(), form.parse.tokens.end());
    for (size_t offset = 0; offset < fOffsets.size(); ++offset)
        std::memcpy(&fTokens[form.offsetWords[offset]], &fOffsets[offset].value, sizeof(int32_t));
    for (const size_t single : form.singleReferences) {
        if (!FormulaEncoder::IsInSheet(view, LoadCellRef(&fTokens[single]), column, row))
            return nullptr;
    }
    auto formula = std::make_unique<tbCellFormula>();
    formula->SetParsedFormula(fTokens, form.parse.postfix, form.parse.unresolvedCount, form.parse.refreshCount, row);
    return formula;
}

/// Keeps the parse for the texts of the form at hand, when the offsets that the parse read in brackets are those
/// found in the text, each kept in a reference of the sheet's own, and no word can be read otherwise.
void FormulaCache::KeepForm(FormulaParse& parse, const std::vector<BracketedOffset>& offsets)
{
    const bool sameOffsets =
        std::ranges::equal(fOffsets, offsets, [](const Offset& found, const BracketedOffset& read) {
            return found.begin == read.begin && found.end == read.end;
        });
    // A date's arguments may make it a form of SYLK's that is read again.
    bool hasDate = false;
    Form form;
    ForEachToken(parse.tokens.data(), [&](TBToken token, const uint16_t* data) {
        hasDate |= token == kFunctionDate;
        if (token == kTokenCellRef)
            form.singleReferences.push_back(size_t(data - parse.tokens.data()));
    });
    if (!sameOffsets || hasDate || !ReadsTheSameAnywhere(parse.tokens.data()))
        return;
    for (const BracketedOffset& offset : offsets)
        form.offsetWords.push_back(offset.word);
    form.parse = std::move(parse);
    if (fForms.size() >= kMostFormulas) {
        fForms.clear();
        fLastForm = nullptr;
    }
    fForms.insert_or_assign(fForm, std::move(form));
}

bool FormulaCache::HasPlainDigits()
{
    if (!fHasPlainDigits) {
        const std::u16string_view characters = u"0123456789-[]RC";
        fHasPlainDigits = std::ranges::all_of(characters, [](char16_t each) { return _DelocalizeChar(each) == each; });
    }
    return *fHasPlainDigits;
}

void FormulaCache::Clear()
{
    fFormulas.clear();
    fLast = nullptr;
    fForms.clear();
    fLastForm = nullptr;
    fLastByForm.clear();
}
