/*
 * Reads a cell reference or a range from formula text at a given position and returns how many
 * characters it took, or 0 if none stands there. fSylk picks the notation, and otherwise the
 * letter form is tried before the bracket form from the same start. The forms share fPosition,
 * which Accept moves only on a match. A form returns false for text that may be something else,
 * and throws tbEncodeError for a bracketed offset or linked row that breaks off.
 */
#include "formula/syntax/ReferenceReader.h"

#include "formula/FormulaErrors.h"
#include "formula/syntax/Vocabulary.h"

#include <algorithm>

namespace {

/// Where numbers stop growing: beyond every sheet, whatever offset is added.
constexpr int64_t kHuge = int64_t{1} << 40;

bool IsLetter(char16_t character)
{
    return character >= u'A' && character <= u'Z';
}
bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}
bool IsSign(char16_t character)
{
    return character == u'+' || character == u'-';
}

int32_t Narrow(int64_t value)
{
    // The range is symmetric, so INT32_MIN never results and a result can be negated without
    // overflow.
    return static_cast<int32_t>(std::clamp<int64_t>(value, -INT32_MAX, INT32_MAX));
}

/// The stored value of a column or row that is written by its name.
int32_t StoredValue(int64_t place, uint8_t kind, int32_t formulaPlace, int32_t offset)
{
    // A relative place is kept as its distance from the formula: column C, which is 3, in a
    // formula at column 5 gives -2. The offset applies to absolute places only.
    return kind == kRefAbsolute ? Narrow(place + offset) : Narrow(int64_t{Narrow(place)} - formulaPlace);
}

} // namespace

size_t ReferenceReader::_EncodeCellRef(size_t position, CellRefBlock& reference)
{
    const auto read = [&](bool (ReferenceReader::*form)(CellRefBlock&)) {
        // Each form starts over from the same place, so a failed one needn't restore the position.
        // It may leave values in the reference, which mean nothing when the result is 0.
        fPosition = position;
        return (this->*form)(reference);
    };
    const bool found = fSylk ? read(&ReferenceReader::ReadSylkForm)
                             : read(&ReferenceReader::ReadLetterForm) || read(&ReferenceReader::ReadBracketForm);
    return found ? fPosition - position : 0;
}

size_t ReferenceReader::_EncodeCellRefOrRange(size_t position, CellRefBlock& start, std::optional<CellRefBlock>& end)
{
    // Parts are collected over both ends of a range, so they are reset here and not in
    // _EncodeCellRef.
    end.reset();
    fPartCount = 0;
    fReadingRangeEnd = false;
    if (_EncodeCellRef(position, start) == 0)
        return 0;
    fReadingRangeEnd = true;
    // Once a colon follows the first reference a second one is required. A single reference leaves
    // end empty.
    if (Accept(u':') && _EncodeCellRef(fPosition, end.emplace()) == 0)
        throw tbEncodeError();
    return fPosition - position;
}

char16_t ReferenceReader::Peek() const
{
    // Past the end it gives 0, which is no letter, digit or sign, so the reading loops stop there.
    return fPosition < fText.size() ? _DelocalizeChar(fText[fPosition]) : 0;
}

bool ReferenceReader::Accept(char16_t character)
{
    const bool found = Peek() == character;
    fPosition += found;
    return found;
}

void ReferenceReader::Expect(char16_t character)
{
    if (!Accept(character))
        throw tbEncodeError();
}

// No digits give an empty result, which callers tell apart from a written 0. The limit keeps the
// next multiplication by 10 within 64 bits.
std::optional<int64_t> ReferenceReader::ReadDigits()
{
    std::optional<int64_t> number;
    for (char16_t character; IsDigit(character = Peek()); ++fPosition)
        number = std::min(number.value_or(0) * 10 + (character - u'0'), kHuge);
    return number;
}

// A sign without digits is consumed all the same, so a caller that wants to leave it has to move
// back.
std::optional<int64_t> ReferenceReader::ReadSignedDigits()
{
    const bool isNegative = !Accept(u'+') && Accept(u'-');
    const std::optional<int64_t> number = ReadDigits();
    return number && isNegative ? -*number : number;
}

/// After the opening bracket.
int32_t ReferenceReader::ReadBracketedOffset()
{
    const std::optional<int64_t> offset = ReadSignedDigits();
    if (!offset)
        throw tbEncodeError();
    Expect(u']');
    return Narrow(*offset);
}

// Accepts {1} and {N}. Without an opening brace nothing is consumed, and after one anything else
// throws.
bool ReferenceReader::ReadLinkedRow(CellRefBlock& reference)
{
    if (!Accept(u'{'))
        return false;
    reference.rowKind = kRefLinkedRow;
    reference.row = Accept(u'1') ? kFirstLinkedRowMark : kLastLinkedRowMark;
    if (reference.row == kLastLinkedRowMark)
        Expect(u'N');
    Expect(u'}');
    return true;
}

bool ReferenceReader::ReadLetterForm(CellRefBlock& reference)
{
    reference.columnKind = Accept(u'$') ? kRefAbsolute : kRefRelative;
    int64_t column = 0;
    // Letters count in base 26 with A as 1, so AB is 1 * 26 + 2 = 28.
    for (char16_t character; IsLetter(character = Peek()); ++fPosition)
        column = std::min(column * 26 + (character - u'A' + 1), kHuge);
    if (column == 0)
        return false;
    reference.column = StoredValue(column, reference.columnKind, fColumn, fColumnOffset);
    if (ReadLinkedRow(reference))
        return true;

    reference.rowKind = Accept(u'$') ? kRefAbsolute : kRefRelative;
    const int64_t row = ReadDigits().value_or(0);
    reference.row = StoredValue(row, reference.rowKind, fRow, fRowOffset);
    // Row 0 or a missing row makes this no reference, and so does a letter right after the digits,
    // as in A1B.
    return row > 0 && !IsLetter(Peek());
}

// Takes C[2]R[3] and R[3]C[2] alike. Only the order with the column first allows a linked row in
// place of the second part.
bool ReferenceReader::ReadBracketForm(CellRefBlock& reference)
{
    const bool columnFirst = Accept(u'C');
    if ((!columnFirst && !Accept(u'R')) || !Accept(u'['))
        return false;
    reference.columnKind = reference.rowKind = kRefBracketed;
    (columnFirst ? reference.column : reference.row) = ReadBracketedOffset();
    if (columnFirst && ReadLinkedRow(reference))
        return true;
    if (!Accept(columnFirst ? u'R' : u'C'))
        return false;
    Expect(u'[');
    (columnFirst ? reference.row : reference.column) = ReadBracketedOffset();
    return true;
}

/// After the part's letter.
bool ReferenceReader::ReadSylkPart(bool allowsSign, bool isColumn, int32_t& value, uint8_t& kind)
{
    kind = kRefRelative;
    if (Accept(u'[')) {
        const size_t begin = fPosition;
        const std::optional<int64_t> offset = ReadSignedDigits();
        value = Narrow(offset.value_or(0));
        // Notes where the offset's text stands, its sign included and the brackets not. Offsets
        // beyond the room in fParts are still read but not noted.
        if (offset && fPartCount < fParts.size())
            fParts[fPartCount++] = {begin, fPosition, fReadingRangeEnd, isColumn};
        return Accept(u']');
    }
    const size_t start = fPosition;
    const std::optional<int64_t> number = allowsSign ? ReadSignedDigits() : ReadDigits();
    value = Narrow(number.value_or(0));
    // Without a number the part means the formula's own row or column, relative with 0. Moving
    // back leaves a lone sign to be read as an operator.
    if (number)
        kind = kRefAbsolute;
    else
        fPosition = start;
    return true;
}

bool ReferenceReader::ReadSylkForm(CellRefBlock& reference)
{
    if (!Accept(u'R'))
        return false;
    // Older files write R+1C+1 for $A$1. After any other row, a sign that follows C is an operator.
    const bool rowHasSign = IsSign(Peek());
    // The parts are read strictly from left to right. In R1C-1 the row has no sign, so the column
    // ends right after C and "-1" is left over.
    return ReadSylkPart(true, false, reference.row, reference.rowKind) && Accept(u'C')
           && ReadSylkPart(rowHasSign, true, reference.column, reference.columnKind);
}
