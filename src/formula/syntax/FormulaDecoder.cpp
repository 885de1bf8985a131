/*
 * Walks a token stream up to its end token and appends the spelling of each token to one output
 * string. DecodeToken settles fixed spellings and literals itself and hands the rest on by token
 * range: operators through a table, operands, functions and host commands through their own
 * methods. The options steer them: the SYLK flag changes separators, references and some names,
 * and the formula's cell turns relative offsets into A1 letters and numbers. Nothing is remembered
 * between tokens, which is why one token can be decoded alone.
 */
#include "formula/syntax/FormulaDecoder.h"

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "formula/tokens/TokenData.h"
#include "gridview/VCellView.h"
#include "host/VEngine.h"
#include "model/HostLanguage.h"
#include "platform/base/Saturate.h"

#include <charconv>

namespace {

constexpr DateFormat kDateWithCentury{7};
constexpr HourFormat kHourWithSeconds{1};

/// By token, from kTokenEqual.
constexpr std::u16string_view kOperatorSymbols = u"=≠><≥≤+-|^*/÷\\&%~+-";

/// Room for any double without an exponent.
constexpr size_t kLongestPlainNumber = 400;

} // namespace

void FormulaDecoder::Decode(const uint16_t* tokens)
{
    // Nothing but kTokenEnd stops the walk, so the stream must carry one, and NextToken must step
    // over operands, whose words would otherwise be taken for tokens.
    for (; *tokens != kTokenEnd; tokens = NextToken(tokens))
        DecodeToken(TBToken{*tokens}, tokens + 1);
}

void FormulaDecoder::DecodeToken(TBToken token, const uint16_t* data)
{
    switch (token) {
    case kTokenStart: return _DecodeAppendSymbol(u'=');
    case kTokenAssignmentStart:
        if (!fOptions.sylk)
            fOut += gQxAssignStr;
        return;
    case kTokenSeparator: return _DecodeAppendSymbol(fOptions.sylk ? u',' : u';');
    case kTokenOpen: return _DecodeAppendSymbol(u'(');
    case kTokenClose: return _DecodeAppendSymbol(u')');
    case kTokenDifferent:
        // Other programs read SYLK as plain text, which has no such character.
        if (fOptions.sylk)
            return fOut.AppendUTF16(u"<>");
        break;
    // Both modes write two characters here, so the ≥ and ≤ in the operator table merely keep the
    // later symbols at their index.
    case kTokenBiggerOrEqual: return fOut.AppendUTF16(u">=");
    case kTokenSmallerOrEqual: return fOut.AppendUTF16(u"<=");
    // The constants are tokens of their own but borrow the names of functions; the encoder turns
    // those names back into the constants.
    case kTokenTrue: return fOut.AppendUTF16(GetFunctionName(kFunctionTrue, fOptions.nameList));
    case kTokenFalse: return fOut.AppendUTF16(GetFunctionName(kFunctionFalse, fOptions.nameList));
    case kTokenPi:
        // Other programs know pi only as a function.
        if (fOptions.sylk)
            return fOut.AppendUTF16(u"PI()");
        return fOut.AppendUTF16(GetFunctionName(kFunctionPi, fOptions.nameList));
    case kTokenString: return DecodeText(LoadString(data));
    case kTokenNumber: return DecodeNumber(LoadOperand<double>(data));
    case kTokenDate: return DecodeDate(LoadOperand<int64_t>(data));
    case kTokenHour: return DecodeHour(LoadOperand<int32_t>(data));
    default: break;
    }
    // A token that none of these ranges claims writes nothing.
    if (IsOperatorToken(token))
        _DecodeAppendSymbol(kOperatorSymbols[token - kTokenEqual]);
    else if (IsOperandToken(token))
        DecodeOperand(token, data);
    else if (IsFunctionToken(token))
        DecodeFunction(token);
    else if (IsCommandToken(token))
        DecodeCommand(token);
}

void FormulaDecoder::DecodeOperand(TBToken token, const uint16_t* data)
{
    // A field holds two numbers of one word each and no name, so it must leave before the code
    // that loads strings.
    if (token == kTokenTableField)
        return DecodeField(LoadOperand<int16_t>(data), LoadOperand<int16_t>(data + 1));

    // The area name comes first in the operand. Once it is written with its dot, data moves past
    // it and the rest decodes as it would without an area: Sales, then C5, gives Sales.C5.
    if (IsInViewToken(token)) {
        fOut += LoadString(data);
        fOut += u'.';
        data = SkipString(data);
    } else if (token == kTokenSuperGlobal) {
        fOut += gQxSuperGlobalStr;
    } else if (token == kTokenNumaMethod) {
        // Read back without its mark it would be another word.
        fOut += u'©';
    } else if (token == kTokenMethod) {
        AppendHostCallMark();
    } else if (token == kTokenRefusedName && !LoadString(data).starts_with(u'_')) {
        // As older documents store it.
        fOut += u'_';
    }

    // With no reference in the layout, a string is what remains. With two, the block of the
    // range's end lies kCellRefWords after that of its start.
    const int32_t references = LayoutOf(token).references;
    if (references == 0)
        return fOut.AppendUTF16(LoadString(data));
    _DecodeCellRef(LoadCellRef(data));
    if (references == 2) {
        fOut += u':';
        _DecodeCellRef(LoadCellRef(data + kCellRefWords));
    }
}

void FormulaDecoder::DecodeFunction(TBToken function)
{
    const std::u16string_view sylkName = fOptions.sylk ? _DecodeSylkMethod(function) : u"";
    // An empty sylkName covers both native text and a function for which SYLK has no name of its
    // own; such names get no empty parentheses below.
    fOut += sylkName.empty() ? GetFunctionName(function, fOptions.nameList) : sylkName;
    // As other programs write a function without arguments: "NOW()".
    if (!sylkName.empty() && _CountArguments(function) == 0)
        fOut.AppendUTF16(u"()");
}

void FormulaDecoder::DecodeCommand(TBToken command)
{
    VText name;
    // The token is the command's number plus kCommandTokenBase, as EncodeHostCall builds it.
    gEngine->GetQxCommandName(name, static_cast<int16_t>(command - kCommandTokenBase));
    AppendHostCallMark();
    fOut += name;
}

void FormulaDecoder::AppendHostCallMark()
{
    if (fOptions.nameList == kNumaMethodList)
        fOut += u'©';
}

void FormulaDecoder::_DecodeAppendSymbol(char16_t symbol)
{
    fOut += _LocalizeChar(symbol);
}

void FormulaDecoder::DecodeText(std::u16string_view text)
{
    // The reader closes a text at the next quote like the one that opened it, with no escape. A
    // text that it has read can therefore hold one kind of quote but not both, and the other kind
    // is free to enclose it.
    const char16_t quote = text.find(u'"') == text.npos ? u'"' : u'\'';
    fOut += quote;
    fOut += text;
    fOut += quote;
}

void FormulaDecoder::DecodeNumber(double number)
{
    const char16_t separator = fOptions.sylk ? u'.' : gDecimalSeparator;
    VText text;
    text.AppendRealUsingSeparator(number, NumericFormat::kHost3, separator);
    if (text.View().find_first_of(u"eE") != std::u16string_view::npos) {
        // Written out in full, as texts of formulas always were, so that any reader takes it.
        char digits[kLongestPlainNumber];
        // Without a precision, to_chars gives the shortest digits that read back as the same
        // double. The longest results come from the tiniest values, with over 300 zeros after the
        // point, and still fit the buffer.
        const char* end = std::to_chars(digits, std::end(digits), number, std::chars_format::fixed).ptr;
        text.FromMacBytes(std::string_view(digits, end));
        text.SetChar(text.FindUniChar(u'.'), separator);
    }
    fOut += text;
}

void FormulaDecoder::DecodeDate(int64_t secondsSinceYear0)
{
    VDate date;
    // Zero is the empty date, which the encoder stores when day, month and year are all zero; the
    // date then stays as constructed.
    if (secondsSinceYear0 != 0)
        date.FromSecondsSinceYear0(secondsSinceYear0);
    fOut += u'!';
    fOut.AppendDate(date, kDateWithCentury);
    fOut += u'!';
}

void FormulaDecoder::DecodeHour(int32_t seconds)
{
    fOut += u'†';
    fOut.AppendHour(seconds, kHourWithSeconds);
    fOut += u'†';
}

void FormulaDecoder::DecodeField(int16_t table, int16_t field)
{
    VText name;
    // Counterpart of the encoder's GetTrueTableField, and due before the name is asked for.
    gEngine->GetVirtualTableField(table, field);
    gEngine->GetTableFieldName(name, table, field, true);
    fOut += name.IsEmpty() ? u"[??]??" : name.View();
}

void FormulaDecoder::_DecodeCellRef(const CellRefBlock& reference)
{
    if (reference.IsInvalidated())
        return fOut.AppendUTF16(u"#REF!");
    // Native text gives the column first, SYLK the row: an absolute reference to column 3, row 5
    // is $C$5 in one and R5C3 in the other.
    if (!fOptions.sylk) {
        _DecodeColRef(reference);
        return _DecodeRowRef(reference);
    }
    // SYLK knows no linked range: such a row is written as the row that it is now.
    if (reference.rowKind == kRefLinkedRow)
        DecodeSylkPart(u'R', reference.row == kFirstLinkedRowMark ? fOptions.firstLinkedRow : fOptions.lastLinkedRow,
                       kRefAbsolute);
    else
        DecodeSylkPart(u'R', reference.row, reference.rowKind);
    DecodeSylkPart(u'C', reference.column, reference.columnKind);
}

void FormulaDecoder::_DecodeColRef(const CellRefBlock& reference)
{
    if (reference.columnKind == kRefBracketed)
        return DecodeBracketed(u'C', reference.column);
    if (reference.columnKind == kRefAbsolute)
        _DecodeAppendSymbol(u'$');
    VStr<15> letters;
    // A relative column is counted from the formula's own: an offset of 2 in column 3 gives 5,
    // written E.
    VCellView::ColumnNumberToString(letters, Saturate<int32_t>(reference.ColumnFrom(fOptions.column)));
    fOut += letters;
}

void FormulaDecoder::_DecodeRowRef(const CellRefBlock& reference)
{
    if (reference.rowKind == kRefBracketed)
        return DecodeBracketed(u'R', reference.row);
    // The row field holds a mark here, not a number, so it must not reach RowFrom below.
    if (reference.rowKind == kRefLinkedRow) {
        _DecodeAppendSymbol(u'{');
        _DecodeAppendSymbol(reference.row == kFirstLinkedRowMark ? u'1' : u'N');
        return _DecodeAppendSymbol(u'}');
    }
    if (reference.rowKind == kRefAbsolute)
        _DecodeAppendSymbol(u'$');
    fOut.AppendLong(Saturate<int32_t>(reference.RowFrom(fOptions.row)));
}

void FormulaDecoder::DecodeBracketed(char16_t letter, int32_t offset)
{
    _DecodeAppendSymbol(letter);
    _DecodeAppendSymbol(u'[');
    if (fOptions.sylk && offset > 0)
        _DecodeAppendSymbol(u'+');
    fOut.AppendLong(offset);
    _DecodeAppendSymbol(u']');
}

void FormulaDecoder::DecodeSylkPart(char16_t letter, int32_t value, uint8_t kind)
{
    // A relative part of zero is the formula's own row or column and is written as the bare
    // letter. For a row, -2 gives R[-2], 0 gives R, and an absolute 5 gives R5.
    if (kind != kRefAbsolute && value != 0)
        return DecodeBracketed(letter, value);
    _DecodeAppendSymbol(letter);
    if (kind == kRefAbsolute)
        fOut.AppendLong(value);
}
