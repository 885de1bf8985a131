// A formula cell's way from text and back to it.
#include "core/strings/TextSpan.h"
#include "formula/syntax/FormulaDecoder.h"
#include "formula/syntax/FormulaEncoder.h"
#include "formula/syntax/NumaFormula.h"
#include "formula/syntax/SylkForms.h"
#include "formula/syntax/SyntaxTree.h"
#include "formula/tbCellFormula.h"
#include "model/HostLanguage.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

#include <array>
#include <memory>

namespace {

// Turns text into a formula's token block and a block back into text. The text setters meet in
// _SetFormula, which encodes the text, builds the postfix form and hands both to TakeBlock;
// SetParsedFormula enters at TakeBlock with words that were parsed before. The way back runs
// through _Decode for native text and through DecodeToSylk for SYLK. A rejected formula has no
// block and keeps its typed text as its value, which GetNativeText gives back. Reparse joins both
// ways to resolve names again, and then renews the cell's dependencies.
constexpr int32_t kErrorPrefixItem = 31;
constexpr int16_t kSyntaxErrorTexts = 12274;
constexpr int16_t kRuntimeErrorTexts = 12275;

int16_t NameListOf(const tbTabulon& view)
{
    return view.IsQxNuma() ? kNumaMethodList : kTabulMethodList;
}

void BuildErrorText(VString& text, bool inSheet, int32_t kind)
{
    text.FromStrListResource(*gResFile, kSheetMessages, kErrorPrefixItem);
    text += u": ";
    // Outside a sheet the text ends after the prefix and its colon, and kind plays no part.
    if (!inSheet)
        return;
    // One run of kinds covers both lists: kLastSyntaxError is still looked up among the syntax
    // texts, and kLastSyntaxError + 1 becomes item 1 of the runtime texts.
    if (kind <= kLastSyntaxError)
        text.AppendStrListResource(*gResFile, kSyntaxErrorTexts, kind);
    else
        text.AppendStrListResource(*gResFile, kRuntimeErrorTexts, kind - kLastSyntaxError);
}

/// The texts of the errors of a sheet's formulas, each built once for as long as the resources stay as they were (no
/// resource file made a change or went away): a sheet may show the same error on every row.
class ErrorTexts {
public:
    static constexpr int32_t kKinds = 64;

    // The kind indexes the array unchecked, so the caller must keep it within 0 to 63. The
    // reference holds until a later call finds the resources changed and drops the texts.
    const VString& Get(int32_t kind)
    {
        // The generation is compared as well as the pointer, since a resource file can change
        // while gResFile still points to the same one.
        if (fFile != gResFile || fGeneration != VResourceFile::GetGeneration()) {
            for (std::unique_ptr<VText>& text : fTexts)
                text.reset();
            fFile = gResFile;
            fGeneration = VResourceFile::GetGeneration();
        }
        std::unique_ptr<VText>& text = fTexts[kind];
        if (!text) {
            text = std::make_unique<VText>();
            BuildErrorText(*text, true, kind);
        }
        return *text;
    }

private:
    const VResourceFile* fFile = nullptr;
    uint64_t fGeneration = 0;
    std::array<std::unique_ptr<VText>, kKinds> fTexts;
};

} // namespace

bool tbCellFormula::SetFormula(tbTabulon& view, const VString& text, int32_t column, int32_t row)
{
    return _SetFormula(view, text, {column, row});
}

bool tbCellFormula::SetFormulaFromSylk(tbTabulon& view, const VString& text, int32_t column, int32_t row,
                                       int32_t columnOffset, int32_t rowOffset, bool nativeNames)
{
    return _SetFormula(view, text, {column, row, true, columnOffset, rowOffset, nativeNames});
}

bool tbCellFormula::SetFormulaFromNuma(tbTabulon& view, std::span<const uint8_t> bytes, bool swapped, int32_t column,
                                       int32_t row)
{
    // The bytes become text first, so a Numa formula goes through the same encoding and error
    // handling as a typed one.
    return SetFormula(view, VText(ConvertNumaFormula(bytes, swapped, column, row)), column, row);
}

// Also hands out the parse, in the shape that SetParsedFormula takes. Test parse.tokens before
// using the rest: they are left empty when the text is rejected or was read back from a SYLK form,
// while the postfix and the counts then keep whatever an earlier call put there.
bool tbCellFormula::SetFormulaFromSylk(tbTabulon& view, const VString& text, int32_t column, int32_t row,
                                       int32_t columnOffset, int32_t rowOffset, bool nativeNames, FormulaParse& parse,
                                       std::vector<BracketedOffset>& offsets)
{
    offsets.clear();
    return _SetFormula(view, text, {column, row, true, columnOffset, rowOffset, nativeNames, &offsets}, &parse);
}

// Takes words that were already accepted, so nothing is encoded or checked here and the parse
// error is set to none. The row still matters, because TakeBlock shares the block by it.
void tbCellFormula::SetParsedFormula(std::span<const uint16_t> tokens, std::span<const int16_t> postfix,
                                     int32_t unresolvedCount, int32_t refreshCount, int32_t row)
{
    TakeBlock(tokens, postfix, unresolvedCount, refreshCount, kSyntaxNoError, row);
    SetValue(nullptr);
    fValueIsSpare = false;
}

bool tbCellFormula::_SetFormula(tbTabulon& view, const VString& text, const FormulaOrigin& origin, FormulaParse* parse)
{
    const ConvertedText units(text, CharSet::kUTF16);
    FormulaEncoder encoder(view, units->Units(), origin);
    PostfixBuffer postfix;
    int32_t parseError = encoder._Encode();
    // Cleared before the branch below, which returns without filling the parse.
    if (parse)
        parse->tokens.clear();
    // The forms in which SYLK writes what other programs lack come back as what they were written for.
    if (VText native; parseError == kSyntaxNoError && origin.sylk
                      && ReadSylkForms(encoder.GetTokens(), origin.nativeNames, origin.column, origin.row, native)) {
        // The offsets belong to the SYLK text, and the formula is about to be set from a
        // different, native text.
        if (origin.bracketedOffsets)
            origin.bracketedOffsets->clear();
        // The new origin is not marked as SYLK, so this goes one level deep and the native text
        // can't be taken for a SYLK form again.
        return _SetFormula(view, native, {origin.column, origin.row});
    }
    if (parseError == kSyntaxNoError)
        parseError = _BuildPolish(encoder.GetTokens(), postfix);
    const bool accepted = parseError == kSyntaxNoError;
    if (parse && accepted) {
        parse->tokens.assign(encoder.GetTokens().begin(), encoder.GetTokens().end());
        parse->postfix.assign(postfix.GetWords().begin(), postfix.GetWords().end());
        parse->unresolvedCount = encoder.GetUnresolvedCount();
        parse->refreshCount = encoder.GetRefreshCount();
    }
    TakeBlock(encoder.GetTokens(), postfix.GetWords(), encoder.GetUnresolvedCount(), encoder.GetRefreshCount(),
              parseError, origin.row);
    // An accepted formula starts without a value. A rejected one keeps the text as typed, the only
    // record of it, since TakeBlock gave it an empty block.
    SetValue(accepted ? nullptr : std::make_unique<VText>(text));
    fValueIsSpare = false;
    return accepted;
}

// The one place where a parse result replaces what the cell held: counts, error state and block
// change together. With a parse error the words are ignored and the block becomes empty.
void tbCellFormula::TakeBlock(std::span<const uint16_t> tokens, std::span<const int16_t> postfix,
                              int32_t unresolvedCount, int32_t refreshCount, int32_t parseError, int32_t row)
{
    SetCounts(unresolvedCount, refreshCount, parseError);
    // An old failure must not carry over to the new formula: FollowsOwnArea reads fLastError to
    // decide whether the cell follows its own area.
    fLastError = 0;
    fKeepsFailure = false;
    int32_t anchorRow = 0;
    // ShareForRow sets anchorRow, so it must run before SetBlock. Zero means that the references
    // are read as they lie; any other row is needed to load them, as AddDependencies does.
    FormulaBlock block =
        parseError == kSyntaxNoError ? FormulaBlock::ShareForRow(tokens, postfix, row, anchorRow) : FormulaBlock();
    SetBlock(std::move(block), anchorRow);
}

// Gives unresolved names another chance by writing the formula out and setting it from that text.
// Without unresolved names there is nothing to gain, and the block stays untouched.
void tbCellFormula::Reparse(tbTabulon& view, int32_t column, int32_t row)
{
    // "#REF!" can't be read back, and an undo may yet restore what it stands for.
    if (UnresolvedCount() == 0 || fHasInvalidReferences)
        return;
    VText text;
    // Written with the view's own method names, the ones that a user of this view would edit.
    _Decode(text, column, row, NameListOf(view));
    SetFormula(view, text, column, row);
    // Only the formula that the cell really holds may change the dependencies recorded for that
    // position.
    if (view.GetCellData(column, row) == this) {
        // The old sources go first; in the other order, this would kill the ones just added.
        DoDetach(view, column, row);
        AddDependencies(view, column, row);
    }
}

// Without a block the result is empty text, so a rejected formula has to be read through
// GetNativeText instead.
void tbCellFormula::_Decode(VString& text, int32_t column, int32_t row, int16_t nameList) const
{
    text.Clear();
    FormulaBlock plain;
    if (fBlock)
        FormulaDecoder(text, {.column = column, .row = row, .nameList = nameList}).Decode(PlainTokens(plain));
}

void tbCellFormula::GetNativeText(VString& text, int32_t column, int32_t row, int16_t nameList) const
{
    // An evaluation may find a syntax error too. The block then stays, and follows the sheet's changes.
    if (!fBlock && ParseError() != 0 && Value())
        text.FromValue(*Value());
    else
        _Decode(text, column, row, nameList);
}

bool tbCellFormula::GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row)
{
    GetNativeText(text, column, row, NameListOf(view));
    return true;
}

void tbCellFormula::DecodeToSylk(VString& text, tbTabulon& view, int32_t column, int32_t row) const
{
    // A formula with a parse error goes out as native text, even if it still has a block because
    // the error came from an evaluation.
    if (!fBlock || ParseError() != 0)
        return GetNativeText(text, column, row, NameListOf(view));
    text.Clear();
    FormulaDecoder decoder(text,
                           {column, row, view.GetFirstLinkedRow(), view.GetLastLinkedRow(), true, NameListOf(view)});
    FormulaBlock plain;
    DecodeSylkFormula(decoder, text, PlainTokens(plain));
}

void tbCellFormula::ToMacPString(uint8_t* buffer, int16_t capacity, int32_t column, int32_t row, int16_t nameList) const
{
    VText text;
    GetNativeText(text, column, row, nameList);
    text.ToMacPString(buffer, capacity);
}

bool tbCellFormula::CheckCellNameSyntax(VString& name, tbTabulon& view)
{
    return FormulaEncoder::CheckCellNameSyntax(name, view);
}

bool tbCellFormula::CheckNewCellName(VString& name, tbTabulon& view)
{
    // A new name must also not read as a cell, or a formula could not tell the two apart.
    // ReadsAsCell sees the name as the syntax check left it.
    return FormulaEncoder::CheckCellNameSyntax(name, view) && !FormulaEncoder::ReadsAsCell(name.ToUTF16(), view);
}

const VString& tbCellFormula::GetQxAssignString()
{
    return gQxAssignStr;
}

void tbCellFormula::_BuildErrorString(const tbTabulon& view, VString& text, int32_t kind)
{
    // Only sheet texts with kinds from 0 to 63 are cached; this test is what keeps the index in
    // ErrorTexts::Get within its array. Other requests are built afresh each time.
    if (!view.IsTabulon() || kind < 0 || kind >= ErrorTexts::kKinds) {
        BuildErrorText(text, view.IsTabulon(), kind);
        return;
    }
    // Kept to the end of the process, like the resources that it comes from.
    static auto& texts = *new ErrorTexts;
    text = texts.Get(kind);
}
