// Writes a token stream as text, native or SYLK. Each token has one spelling: spaces and quotes are not kept.
#pragma once

#include "formula/syntax/Vocabulary.h"
#include "formula/tokens/CellRefBlock.h"

class VString;

/// Appends to the string that it is given.
class FormulaDecoder {
public:
    struct Options {
        int32_t column = 0; ///< The formula's cell.
        int32_t row = 0;
        int32_t firstLinkedRow = 0; ///< Only SYLK needs the linked rows.
        int32_t lastLinkedRow = 0;
        bool sylk = false;
        int16_t nameList = kTabulMethodList;
    };

    FormulaDecoder(VString& out, const Options& options)
        : fOut(out)
        , fOptions(options)
    {
    }

    void Decode(const uint16_t* tokens);
    /// The token at that address alone.
    void DecodeOne(const uint16_t* token) { DecodeToken(TBToken{*token}, token + 1); }

    // Single operands, in a form that the parser reads back.

    void _DecodeCellRef(const CellRefBlock& reference);
    void DecodeText(std::u16string_view text);
    void DecodeNumber(double number);
    void DecodeDate(int64_t secondsSinceYear0);
    void DecodeHour(int32_t seconds);
    void DecodeField(int16_t table, int16_t field);

private:
    void DecodeToken(TBToken token, const uint16_t* data);
    void DecodeOperand(TBToken token, const uint16_t* data);
    void DecodeFunction(TBToken function);
    void DecodeCommand(TBToken command);
    void AppendHostCallMark();
    void _DecodeAppendSymbol(char16_t symbol);
    void _DecodeColRef(const CellRefBlock& reference);
    void _DecodeRowRef(const CellRefBlock& reference);
    void DecodeBracketed(char16_t letter, int32_t offset);
    void DecodeSylkPart(char16_t letter, int32_t value, uint8_t kind);

    VString& fOut;
    Options fOptions;
};
