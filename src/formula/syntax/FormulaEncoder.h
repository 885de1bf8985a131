// Turns a formula's text into its token stream, resolving each word against the sheet, the functions and the host.
#pragma once

#include "formula/FormulaErrors.h"
#include "formula/tokens/TokenData.h"
#include "formula/tokens/WordBuffer.h"

#include <optional>
#include <vector>

class tbTabulon;
class VString;
class VUniString;

/// An offset that a SYLK reference writes in brackets, such as the -2 of R[-2]C: where its sign and digits lie in the
/// text, and the word of the token stream that keeps it.
struct BracketedOffset {
    size_t begin;
    size_t end;
    size_t word;
};

/// Where a formula is entered, and how its text is to be read.
struct FormulaOrigin {
    int32_t column = 0;
    int32_t row = 0;
    bool sylk = false;
    int32_t columnOffset = 0; ///< Both are added to references that begin with "$".
    int32_t rowOffset = 0;
    /// SYLK that this product wrote, which names the functions that SYLK has no name for by their names here.
    bool nativeNames = false;
    /// Gets the bracketed offsets of the references in the cell's own area, in the order of the text, when given.
    std::vector<BracketedOffset>* bracketedOffsets = nullptr;
};

/// Serves for one text, which must outlive it.
class FormulaEncoder {
public:
    FormulaEncoder(tbTabulon& view, std::u16string_view text, const FormulaOrigin& origin);

    /// Answers the kind of the first fault, or kSyntaxNoError.
    TBSyntaxErrorKind _Encode();

    std::span<const uint16_t> GetTokens() const { return fTokens.GetWords(); }
    int32_t GetUnresolvedCount() const { return fUnresolvedCount; }
    /// Above 0 when the value can change without any referenced cell changing.
    int32_t GetRefreshCount() const { return fRefreshCount; }

    /// Removes every space from the name, and tells whether the rest can name a cell.
    static bool CheckCellNameSyntax(VString& name, tbTabulon& view);
    /// Whether the word, as a whole, is the A1 reference of a cell of the sheet, which a formula reads before a name.
    static bool ReadsAsCell(std::u16string_view word, const tbTabulon& view);
    /// Whether the reference, seen from the formula's cell, names a cell of the sheet.
    static bool IsInSheet(const tbTabulon& view, const CellRefBlock& reference, int32_t column, int32_t row);

private:
    // The text

    char16_t CharAt(size_t position) const;
    bool Accept(char16_t character);
    bool _IsString(const VUniString& string) const;
    std::u16string_view _EncodeStringValue();
    std::u16string_view ReadName();
    std::u16string_view _EncodeEnclosed();
    void SkipWordCharacters();

    // The stream

    uint16_t* ReserveOperand(size_t words);
    void PutToken(TBToken token);
    void PutString(std::u16string_view text);
    void PutName(TBToken token, std::u16string_view name);
    template <class T>
    void PutNumber(T value);
    void PutReference(const CellRefBlock& start, const std::optional<CellRefBlock>& end,
                      std::u16string_view areaName = {});

    // Tokens

    void EncodeNext();
    bool FollowsOperand() const;
    bool TakesUnarySign() const;
    TBToken ReadSymbol(char16_t character);
    void _EncodeRealValue();
    void _EncodeDate();
    void _EncodeHour();
    void _EncodeTableField();
    void EncodeAbsoluteReference();
    void EncodeRefusedName();

    // Bare words

    void EncodeWord();
    void EncodeInOtherArea(std::u16string_view areaName);
    bool EncodeReferenceWord(size_t wordStart, size_t wordLength);
    bool _IsValidCellRef(const CellRefBlock& reference) const;
    bool _EncodeCellName(std::u16string_view word, bool mustExist);
    bool EncodeFunction(std::u16string_view name);
    void SkipEmptyParentheses();
    bool EncodeHostCall(std::u16string_view word);
    bool EncodeProcessVariable(std::u16string_view name);

    tbTabulon& fView;
    std::u16string_view fText;
    FormulaOrigin fOrigin;
    size_t fPosition = 0;
    TBToken fLastToken = kTokenEnd;
    int32_t fUnresolvedCount = 0;
    int32_t fRefreshCount = 0;
    TokenBuffer fTokens;
};
