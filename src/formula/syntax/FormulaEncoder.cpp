/*
 * Reads a formula's text from left to right in one pass and appends a token, with its operand, for
 * each piece that it recognizes. EncodeNext looks for the host's prefixes, then at the character:
 * literals and marks have their own readers, operators go through ReadSymbol, and what is left is
 * a word, which EncodeWord tries against references, names, functions and host calls in a fixed
 * order. The readers share fPosition, and PutToken keeps the last token and the counts, so tokens
 * other than the closing one must go through it. Faults travel as exceptions, which _Encode turns
 * into an error kind.
 */
#include "formula/syntax/FormulaEncoder.h"

#include "core/intl/VIntlMgr.h"
#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "formula/syntax/FormulaShape.h"
#include "formula/syntax/ReferenceReader.h"
#include "formula/syntax/SylkForms.h"
#include "formula/syntax/Vocabulary.h"
#include "host/VEngine.h"
#include "model/HostLanguage.h"
#include "model/tbTabulon.h"

#include <charconv>
#include <string>

namespace {

constexpr size_t kLongestHostSymbol = 4;
constexpr int32_t kLongestVariableName = 40;

// Accepts ASCII digits alone, so callers may subtract u'0' or narrow the character to a char.
bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

std::u16string_view Trimmed(std::u16string_view word)
{
    while (word.starts_with(u' '))
        word.remove_prefix(1);
    while (word.ends_with(u' '))
        word.remove_suffix(1);
    return word;
}

std::u16string WithoutSpaces(std::u16string word)
{
    std::erase(word, u' ');
    return word;
}

bool IsNameCharacter(char16_t c)
{
    // The signs × and ÷ sit among the accented letters that begin at À, and have to be left out by
    // hand.
    return IsDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 127 && c <= 159) || c == u'£'
           || c == u'§' || (c >= u'À' && c != u'×' && c != u'÷');
}

/// How many characters of a name must come before its first digit.
size_t CountLeadingNonDigits(tbTabulon& view)
{
    if (!view.IsTabulon())
        return 3;
    // Grows by one with each power of 26 that the column count reaches: 256 columns reach 26 but
    // not 676, so the count is 2.
    size_t count = 1;
    for (int64_t columns = 26; columns <= view.GetCellColCount(); columns *= 26)
        ++count;
    return count;
}

int32_t RefreshWeightOf(TBToken token)
{
    // The weights add up in fRefreshCount. The default turns the answer of IsCommandToken into 1
    // for a host command and 0 for other tokens, so a formula such as A1+2 stays at zero.
    switch (token) {
    case kTokenSuperGlobal:
    case kTokenGlobal:
    case kTokenMethod:
    case kTokenNumaMethod: return 2;
    case kTokenTableField:
    case kTokenCellName:
    case kTokenCellNameInView:
    case kTokenUnresolvedName:
    case kFunctionDate:
    case kFunctionHour:
    case kFunctionRandom:
    case kFunctionCell:
    case kFunctionRange:
    case kFunctionEval: return 1;
    default: return IsCommandToken(token);
    }
}

} // namespace

FormulaEncoder::FormulaEncoder(tbTabulon& view, std::u16string_view text, const FormulaOrigin& origin)
    : fView(view)
    , fText(text.substr(0, text.find(u'\0')))
    , fOrigin(origin)
{
}

// After a fault the tokens put so far remain in the buffer without kTokenEnd, so GetTokens is of
// use only after kSyntaxNoError.
TBSyntaxErrorKind FormulaEncoder::_Encode()
{
    try {
        // The leading sign is optional: A1 and =A1 both begin with kTokenStart and give the same
        // stream.
        if (!Accept(u'=') && _IsString(gQxAssignStr)) {
            fPosition += gQxAssignStr.GetLength();
            PutToken(kTokenAssignmentStart);
        } else {
            PutToken(kTokenStart);
        }
        // EncodeNext must move fPosition or throw at each call, or this loop would not end.
        while (fPosition < fText.size())
            EncodeNext();
        fTokens.Append(kTokenEnd);
        return kSyntaxNoError;
    } catch (const tbSyntaxError& error) {
        return error.GetError();
    } catch (const tbEncodeError&) {
        return kSyntaxUnreadable;
    }
}

bool FormulaEncoder::CheckCellNameSyntax(VString& name, tbTabulon& view)
{
    // The caller's string loses its spaces even when the answer is false. An empty name passes
    // both tests. Where two characters must come before the first digit, AB1 can be a name and A1
    // cannot.
    const std::u16string bare = WithoutSpaces(name.ToUTF16());
    name.FromUTF16(bare);
    const std::u16string_view head = std::u16string_view(bare).substr(0, CountLeadingNonDigits(view));
    return std::all_of(bare.begin(), bare.end(), IsNameCharacter) && std::none_of(head.begin(), head.end(), IsDigit);
}

bool FormulaEncoder::ReadsAsCell(std::u16string_view word, const tbTabulon& view)
{
    const auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const size_t letters = std::find_if_not(word.begin(), word.end(), isLetter) - word.begin();
    // At least one letter, then at least one digit and nothing after: $A$1 and A1:B2 are refused
    // here.
    if (letters == 0 || letters == word.size() || !std::all_of(word.begin() + letters, word.end(), IsDigit))
        return false;
    // Past the largest sheet the count stops, before it can overflow.
    int64_t column = 0;
    // The low five bits of a letter are its place in the alphabet, in either case: A and a give 1,
    // Z gives 26, so AB is 1 * 26 + 2 = 28.
    for (size_t at = 0; at < letters && column <= kMostSheetLines; ++at)
        column = column * 26 + (word[at] & 0x1F);
    int64_t row = 0;
    for (size_t at = letters; at < word.size() && row <= kMostSheetLines; ++at)
        row = row * 10 + (word[at] - u'0');
    return column >= 1 && column <= view.GetCellColCount() && row >= 1 && row <= view.GetCellRowCount();
}

// The text

char16_t FormulaEncoder::CharAt(size_t position) const
{
    // Callers may look past the end without a check of their own: they get 0, which the text
    // itself can't hold, since the constructor cuts it at its first null character.
    return position < fText.size() ? _DelocalizeChar(fText[position]) : 0;
}

bool FormulaEncoder::Accept(char16_t character)
{
    // Adding the bool moves the position by one on a match and leaves it alone otherwise.
    const bool found = CharAt(fPosition) == character;
    fPosition += found;
    return found;
}

bool FormulaEncoder::_IsString(const VUniString& string) const
{
    const std::u16string_view symbol = string.View();
    // An empty host symbol would match at every position, so it counts as absent, as does one
    // longer than kLongestHostSymbol. The position stays put; the caller moves it after a match.
    return !symbol.empty() && symbol.size() <= kLongestHostSymbol && fText.substr(fPosition).starts_with(symbol);
}

void FormulaEncoder::SkipWordCharacters()
{
    // May move nothing at all. The readers that need a word check for that themselves.
    const VIntlMgr& intl = VIntlMgr::GetDefault();
    for (; fPosition < fText.size(); ++fPosition) {
        const char16_t c = fText[fPosition];
        if (!intl.IsAlpha(c) && !intl.IsDigit(c) && !intl.IsSpace(c) && c != u'_')
            break;
    }
}

/// A word, with the spaces inside it and after it.
std::u16string_view FormulaEncoder::_EncodeStringValue()
{
    const size_t start = fPosition;
    SkipWordCharacters();
    // A character that no reader claims arrives here through EncodeWord with nothing to skip; the
    // throw is what ends the formula there.
    if (fPosition == start)
        throw tbEncodeError();
    return fText.substr(start, fPosition - start);
}

/// A word without the spaces around it, which must hold something else.
std::u16string_view FormulaEncoder::ReadName()
{
    const std::u16string_view name = Trimmed(_EncodeStringValue());
    if (name.empty())
        throw tbEncodeError();
    return name;
}

/// What stands between the character at the position and its next occurrence.
std::u16string_view FormulaEncoder::_EncodeEnclosed()
{
    // The opening character itself decides what closes the piece, so an hour opened with ? must
    // end with ?, and one opened with † with †. Two delimiters in a row give an empty view.
    const size_t start = fPosition + 1;
    const size_t end = fText.find(fText[fPosition], start);
    if (end == fText.npos)
        throw tbEncodeError();
    fPosition = end + 1;
    return fText.substr(start, end - start);
}

// The stream

uint16_t* FormulaEncoder::ReserveOperand(size_t words)
{
    // The >= leaves at least one word free after an operand, room for kTokenEnd.
    if (fTokens.GetCount() + words >= kMaxTokenWords)
        throw tbEncodeError();
    return fTokens.Extend(words);
}

void FormulaEncoder::PutToken(TBToken token)
{
    if (fTokens.GetCount() >= kMaxTokenWords)
        throw tbEncodeError();
    fTokens.Append(token);
    // FollowsOperand and TakesUnarySign judge the next character by this token. Operand words
    // don't touch it.
    fLastToken = token;
    fUnresolvedCount += token == kTokenUnresolvedName;
    fRefreshCount += RefreshWeightOf(token);
}

void FormulaEncoder::PutString(std::u16string_view text)
{
    // The two extra words are the length in front and the zero behind: ABC takes five words,
    // namely 3, A, B, C and 0.
    uint16_t* words = ReserveOperand(text.size() + 2);
    words[0] = static_cast<uint16_t>(text.size());
    *std::copy(text.begin(), text.end(), words + 1) = 0;
}

void FormulaEncoder::PutName(TBToken token, std::u16string_view name)
{
    PutToken(token);
    PutString(name);
}

template <class T>
void FormulaEncoder::PutNumber(T value)
{
    // Copied byte by byte, since a 16-bit word of the stream need not be aligned for T. The type
    // given here must be the one that the decoder loads: a double takes four words, an int16_t
    // one.
    std::memcpy(ReserveOperand(sizeof value / 2), &value, sizeof value);
}

/// An empty area name stands for the formula's own area.
void FormulaEncoder::PutReference(const CellRefBlock& start, const std::optional<CellRefBlock>& end,
                                  std::u16string_view areaName)
{
    // The order is fixed by the decoder: token, area name if there is one, start, then end.
    if (areaName.empty())
        PutToken(end ? kTokenCellRange : kTokenCellRef);
    else
        PutName(end ? kTokenCellRangeInView : kTokenCellRefInView, areaName);
    StoreCellRef(ReserveOperand(kCellRefWords), start);
    if (end)
        StoreCellRef(ReserveOperand(kCellRefWords), *end);
}

// Tokens

void FormulaEncoder::EncodeNext()
{
    // The host may spell the prefix "<>", which after an operand is the comparison.
    if (_IsString(gQxSuperGlobalStr) && !(FollowsOperand() && gQxSuperGlobalStr.View() == u"<>")) {
        fPosition += gQxSuperGlobalStr.GetLength();
        return PutName(kTokenSuperGlobal, ReadName());
    }
    // The host's strings are tested before the switch, which might otherwise claim their first
    // character for something else.
    if (_IsString(gQxTableLeftStr))
        return _EncodeTableField();

    const char16_t character = CharAt(fPosition);
    switch (character) {
    case u'\t':
    case u'\n':
    case u'\r':
    case u' ': ++fPosition; return;
    case u'"':
    case u'\'': return PutName(kTokenString, _EncodeEnclosed());
    case u'!': return _EncodeDate();
    case u'?':
    case u'†': return _EncodeHour();
    case u'$': return EncodeAbsoluteReference();
    case u'_': return EncodeRefusedName();
    case u'©': ++fPosition; return PutName(kTokenNumaMethod, ReadName());
    // The guillemets are not part of what the host is asked for: the first is skipped before the
    // field is read and the second must follow it.
    case u'«':
        ++fPosition;
        _EncodeTableField();
        if (!Accept(u'»'))
            throw tbEncodeError();
        return;
    }
    // Digits inside a word don't come here, because the word's reader takes them along. A number
    // must begin with a digit; a leading decimal separator is not looked for.
    if (IsDigit(character))
        return _EncodeRealValue();

    // ReadSymbol may accept a second character, so the position has to stand after the first. The
    // test relies on kTokenEnd being zero; the step back then lets the word be read from its first
    // character.
    ++fPosition;
    if (const TBToken symbol = ReadSymbol(character))
        return PutToken(symbol);
    --fPosition;
    EncodeWord();
}

bool FormulaEncoder::FollowsOperand() const
{
    // Relies on the order of the tokens: whatever is numbered from kTokenTrue up is taken for an
    // operand.
    return fLastToken == kTokenClose || fLastToken == kTokenPercent || fLastToken >= kTokenTrue;
}

/// Elsewhere a sign is kept as the binary operator without its left operand, and binds as loosely.
bool FormulaEncoder::TakesUnarySign() const
{
    return MakesSignUnary(fLastToken);
}

/// The operator or punctuation that starts with the character just read; kTokenEnd for none.
TBToken FormulaEncoder::ReadSymbol(char16_t character)
{
    switch (character) {
    case u'=': return kTokenEqual;
    // Accept moves only on a match, so the longer spellings must be tried before the bare sign.
    case u'<': return Accept(u'=') ? kTokenSmallerOrEqual : Accept(u'>') ? kTokenDifferent : kTokenSmaller;
    case u'>': return Accept(u'=') ? kTokenBiggerOrEqual : kTokenBigger;
    case u'≠': return kTokenDifferent;
    case u'≤': return kTokenSmallerOrEqual;
    case u'≥': return kTokenBiggerOrEqual;
    case u'+': return TakesUnarySign() ? kTokenPositiveSign : kTokenPlus;
    case u'-': return TakesUnarySign() ? kTokenNegativeSign : kTokenMinus;
    case u'*': return kTokenMultiply;
    case u'/': return kTokenDivide;
    case u'÷': return kTokenIntegerDivide;
    case u'\\': return kTokenRemainder;
    case u'^': return kTokenPower;
    case u'&': return kTokenAnd;
    case u'|': return kTokenOr;
    case u'%': return kTokenPercent;
    case u'~': return kTokenNot;
    case u'(': return kTokenOpen;
    case u')': return kTokenClose;
    // A comma separates arguments in SYLK and a semicolon elsewhere; the other one of the two is
    // no symbol.
    default: return character == (fOrigin.sylk ? u',' : u';') ? kTokenSeparator : kTokenEnd;
    }
}

void FormulaEncoder::_EncodeRealValue()
{
    const char16_t decimalSeparator = fOrigin.sylk ? u'.' : gDecimalSeparator;
    // Zero matches nothing in the text, which turns the thousands separator off for SYLK.
    const char16_t thousandsSeparator = fOrigin.sylk ? 0 : gThousandsSeparator;
    std::string number;
    // Thousands separators are dropped. Where that is a space, it counts only before a digit: "1
    // 234" reads as 1234, while in "12 +" the number ends after 12.
    for (; fPosition < fText.size(); ++fPosition) {
        const char16_t character = fText[fPosition];
        if (IsDigit(character))
            number += static_cast<char>(character);
        else if (character == decimalSeparator)
            number += '.';
        else if (character != thousandsSeparator || (character == u' ' && !IsDigit(CharAt(fPosition + 1))))
            break;
    }
    // An exponent counts only where it is whole, so that 2E stays a number followed by a word.
    if (IsDigit(fText[fPosition - 1]) && CharAt(fPosition) == u'E') {
        const size_t sign = fPosition + 1;
        // In 1E+5 sign is 2 and digits is 3; in 1E5 both are 2. That is how digits > sign tells
        // below that a sign was written.
        const size_t digits = sign + (CharAt(sign) == u'+' || CharAt(sign) == u'-');
        if (IsDigit(CharAt(digits))) {
            number += 'e';
            if (digits > sign)
                number += static_cast<char>(CharAt(sign));
            for (fPosition = digits; IsDigit(CharAt(fPosition)); ++fPosition)
                number += static_cast<char>(CharAt(fPosition));
        }
    }
    // A second decimal separator is no number either.
    double value = 0;
    // Three kinds of text are refused: "5." ends on something other than a digit, 1E999 is out of
    // range for a double, and in 1.2.3 from_chars stops before the second point, short of the end.
    const char* end = number.data() + number.size();
    if (const auto [stop, error] = std::from_chars(number.data(), end, value);
        !IsDigit(fText[fPosition - 1]) || error != std::errc() || stop != end)
        throw tbEncodeError();
    PutToken(kTokenNumber);
    PutNumber(value);
}

void FormulaEncoder::_EncodeDate()
{
    DateBlock date{};
    VText(_EncodeEnclosed()).ToDate(date);
    if (date.day < 0 || date.month < 0 || date.year < 0)
        throw tbEncodeError();
    // The empty date is stored as zero without going through VDate, and DecodeDate tests for that
    // zero.
    const bool isEmpty = date.day == 0 && date.month == 0 && date.year == 0;
    PutToken(kTokenDate);
    PutNumber<int64_t>(isEmpty ? 0 : VDate(date).GetSecondsSinceYear0());
}

void FormulaEncoder::_EncodeHour()
{
    const int32_t seconds = VText(_EncodeEnclosed()).GetHour();
    if (seconds == kNotAnHour)
        throw tbEncodeError();
    PutToken(kTokenHour);
    PutNumber(seconds);
}

void FormulaEncoder::_EncodeTableField()
{
    // Stays in front of the host's left string, because the host is given the whole spelling, the
    // table's part with its delimiters included.
    const size_t start = fPosition;
    if (_IsString(gQxTableLeftStr)) {
        const size_t end = fText.find(gQxTableRightStr.View(), start + gQxTableLeftStr.GetLength());
        if (end == fText.npos)
            throw tbEncodeError();
        fPosition = end + gQxTableRightStr.GetLength();
    }
    SkipWordCharacters();

    int16_t table = 0;
    int16_t field = 0;
    gEngine->GetTableField(VText(Trimmed(fText.substr(start, fPosition - start))), table, field, true);
    // Numbers that the host did not find are not converted. The check after this covers both a
    // failed search and a failed conversion.
    if (table > 0 && field > 0)
        gEngine->GetTrueTableField(table, field);
    if (table < 1 || field < 1)
        throw tbEncodeError();
    PutToken(kTokenTableField);
    PutNumber(table);
    PutNumber(field);
}

void FormulaEncoder::EncodeAbsoluteReference()
{
    // Reads A1 style even within SYLK, hence the false. This is the one reader that gets the
    // offsets, so references that begin with a plain letter are not shifted.
    ReferenceReader reader(fText, false, fOrigin.column, fOrigin.row, fOrigin.columnOffset, fOrigin.rowOffset);
    CellRefBlock start;
    std::optional<CellRefBlock> end;
    const size_t length = reader._EncodeCellRefOrRange(fPosition, start, end);
    // Nothing else can begin with "$", so this fault gets its own kind. For the same reason the
    // reference is not checked against the sheet's size, as a bare word is.
    if (length == 0)
        throw tbSyntaxError(kSyntaxReferenceExpected);
    fPosition += length;
    PutReference(start, end);
}

void FormulaEncoder::EncodeRefusedName()
{
    // The slice below starts at the underscore, hence its + 1: _Tax gives 3 + 1 = 4 characters. An
    // underscore with no word after it throws.
    const size_t underscore = fPosition++;
    const std::u16string_view name = _EncodeStringValue();
    // The name keeps its mark in any area, or a name that starts with "_" would lose one at each reading.
    PutName(kTokenRefusedName, fText.substr(underscore, name.size() + 1));
}

// Bare words

void FormulaEncoder::EncodeWord()
{
    const size_t start = fPosition;
    const std::u16string_view word = _EncodeStringValue();
    // The dot decides before anything is looked up, so a word in front of it is an area name even
    // when it could also be a function or a cell.
    if (Accept(u'.'))
        return EncodeInOtherArea(word);

    // VA1 is a cell too, and a cell may be named like a function: the parenthesis decides.
    const std::u16string_view name = Trimmed(word);
    if (CharAt(fPosition) == u'(' && EncodeFunction(name))
        return;
    // The order settles words that fit several kinds. Each attempt either puts its token and
    // answers true, or answers false with stream and position untouched, so the next can start
    // afresh. The last one accepts a name that no cell bears yet.
    if (EncodeReferenceWord(start, name.size()) || _EncodeCellName(name, true) || EncodeFunction(name)
        || EncodeHostCall(name) || EncodeProcessVariable(word) || (name != word && EncodeProcessVariable(name))
        || _EncodeCellName(name, false))
        return;
    // Reached by words that can't name a cell either: an unknown TaxRate has become a cell name
    // above, but an unknown Tax_Rate has not, as the underscore is no name character.
    PutName(kTokenUnresolvedName, WithoutSpaces(std::u16string(name)));
}

void FormulaEncoder::EncodeInOtherArea(std::u16string_view areaName)
{
    ReferenceReader reader(fText, fOrigin.sylk, fOrigin.column, fOrigin.row);
    CellRefBlock start;
    std::optional<CellRefBlock> end;
    const size_t wordStart = fPosition;
    SkipWordCharacters();
    const std::u16string_view name = Trimmed(fText.substr(wordStart, fPosition - wordStart));

    const size_t length = reader._EncodeCellRefOrRange(wordStart, start, end);
    // The reference must cover the whole word: in Sales.A1B a match of A1 is 2 characters against
    // 3, so A1B is kept as a cell name. A range may reach beyond the word.
    if (length > 0 && length >= name.size()) {
        fPosition = wordStart + length;
        return PutReference(start, end, areaName);
    }
    // Tested only after the reference, since a word is also empty in front of a "$".
    if (name.empty())
        throw tbEncodeError();
    PutName(kTokenCellNameInView, areaName);
    PutString(name);
}

bool FormulaEncoder::EncodeReferenceWord(size_t wordStart, size_t wordLength)
{
    ReferenceReader reader(fText, fOrigin.sylk, fOrigin.column, fOrigin.row);
    CellRefBlock start;
    std::optional<CellRefBlock> end;
    const size_t length = reader._EncodeCellRefOrRange(wordStart, start, end);
    // A single cell beyond the sheet is refused, so that the word can still turn out to be a name.
    // A range is taken wherever its ends lie.
    if (length == 0 || length < wordLength || (!end && !_IsValidCellRef(start)))
        return false;
    fPosition = wordStart + length;
    if (fOrigin.bracketedOffsets) {
        // Computed before PutReference, which adds the token word and then the blocks. With 10
        // words in the stream the token becomes word 10 and the start block begins at 11, the end
        // block kCellRefWords later.
        const size_t record = fTokens.GetCount() + 1;
        for (const ReferenceReader::BracketedPart& part : reader.GetBracketedParts()) {
            const size_t field = part.isColumn ? 0 : kCellRefRowWord;
            fOrigin.bracketedOffsets->push_back(
                {part.begin, part.end, record + (part.ofRangeEnd ? kCellRefWords : 0) + field});
        }
    }
    PutReference(start, end);
    return true;
}

bool FormulaEncoder::_IsValidCellRef(const CellRefBlock& reference) const
{
    return IsInSheet(fView, reference, fOrigin.column, fOrigin.row);
}

bool FormulaEncoder::IsInSheet(const tbTabulon& view, const CellRefBlock& reference, int32_t column, int32_t row)
{
    const int64_t named = reference.ColumnFrom(column);
    int64_t namedRow = reference.RowFrom(row);
    // A linked row is stored as a mark, so the answer of RowFrom is replaced by the row that the
    // mark stands for in this sheet.
    if (reference.rowKind == kRefLinkedRow)
        namedRow = reference.row == kFirstLinkedRowMark ? view.GetFirstLinkedRow() : view.GetLastLinkedRow();
    return named >= 1 && named <= view.GetCellColCount() && namedRow >= 1 && namedRow <= view.GetCellRowCount();
}

bool FormulaEncoder::_EncodeCellName(std::u16string_view word, bool mustExist)
{
    VText name(word);
    int32_t column = 0;
    int32_t row = 0;
    // The syntax check must come first, because it also strips the spaces: Net Total is looked up
    // and stored as NetTotal.
    if (!CheckCellNameSyntax(name, fView) || (mustExist && !fView.FindNamedCell(name, column, row)))
        return false;
    PutName(kTokenCellName, name.View());
    return true;
}

bool FormulaEncoder::EncodeFunction(std::u16string_view name)
{
    if (!fOrigin.sylk && !fView.IsTabulon())
        return false;
    // In this product's own files these stand for the logical operators, and are read back as such.
    if (fOrigin.sylk && fOrigin.nativeNames && IsOwnSylkFormWord(name))
        return false;
    // SYLK names a few functions its own way. This product writes the others under their names here, which other
    // programs may give to functions that compute something else.
    TBToken found = fOrigin.sylk ? _EncodeSylkMethod(name) : kTokenEnd;
    if (found == kTokenEnd && fView.IsTabulon() && (!fOrigin.sylk || fOrigin.nativeNames))
        found = _EncodeTabulMethod(name);
    // True, false and pi leave as constants, which is where the decoder expects them.
    switch (const TBToken function = found) {
    case kTokenEnd: return false;
    case kFunctionTrue: PutToken(kTokenTrue); break;
    case kFunctionFalse: PutToken(kTokenFalse); break;
    case kFunctionPi: PutToken(kTokenPi); break;
    default: PutToken(function);
    }
    // Other programs write "PI()" and "NOW()", as this product does in SYLK: the parentheses of a function without
    // arguments add nothing.
    if (fOrigin.sylk && _CountArguments(found) == 0)
        SkipEmptyParentheses();
    return true;
}

void FormulaEncoder::SkipEmptyParentheses()
{
    // Works on a copy of the position, which is given back only once the closing parenthesis is
    // found. Otherwise the opening one stays to be read as a token.
    size_t position = fPosition;
    const auto skipSpaces = [&] {
        while (CharAt(position) == u' ')
            ++position;
    };
    skipSpaces();
    if (CharAt(position) != u'(')
        return;
    ++position;
    skipSpaces();
    if (CharAt(position) == u')')
        fPosition = position + 1;
}

bool FormulaEncoder::EncodeHostCall(std::u16string_view word)
{
    if (!fView.IsTabulon())
        return false;
    VText name(word);
    // Zero means that the host has no such method. The name is then asked for again by its number,
    // so that the stream keeps the host's spelling and not the one typed.
    if (const int16_t method = gEngine->GetUserMethodID(name)) {
        gEngine->GetUserMethodName(name, method);
        PutName(kTokenMethod, name.View());
        return true;
    }
    const int32_t command = gEngine->GetQxCommandID(name);
    // Beyond these bounds the sum would fall among tokens of another kind.
    if (command < 1 || kCommandTokenBase + command > kTokenLastCommand)
        return false;
    PutToken(static_cast<TBToken>(kCommandTokenBase + command));
    return true;
}

bool FormulaEncoder::EncodeProcessVariable(std::u16string_view name)
{
    wire::VariableBlock variable{};
    // A variable that the host answers for but leaves undefined counts as absent, and EncodeWord
    // goes on to its next attempt.
    if (!gEngine->GetVariable(variable, VMacStr<kLongestVariableName>(name), wire::EngineVarRange::kProcess)
        || variable.type == wire::TypeKind::kUndefined)
        return false;
    PutName(kTokenGlobal, name);
    return true;
}
