// Reads the references of a formula's text: A1, $A$1, A{N}, C[1]R[-1], and SYLK's R1C[2].
#pragma once

#include "formula/tokens/CellRefBlock.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

/// Makes references relative to the formula's cell. A huge column or row stays outside every sheet.
class ReferenceReader {
public:
    /// The offsets are added to the absolute parts of the A1 form.
    ReferenceReader(std::u16string_view text, bool sylk, int32_t column, int32_t row, int32_t columnOffset = 0,
                    int32_t rowOffset = 0)
        : fText(text)
        , fSylk(sylk)
        , fColumn(column)
        , fRow(row)
        , fColumnOffset(columnOffset)
        , fRowOffset(rowOffset)
    {
    }

    /// Answers the number of units read, 0 when no reference starts there. Throws tbEncodeError for a malformed one.
    size_t _EncodeCellRef(size_t position, CellRefBlock& reference);
    /// The same for a reference that may be followed by ":" and the end of a range.
    size_t _EncodeCellRefOrRange(size_t position, CellRefBlock& start, std::optional<CellRefBlock>& end);

    /// An offset that SYLK writes in brackets, such as the -2 of R[-2]C: where its sign and digits lie in the text.
    struct BracketedPart {
        size_t begin = 0;
        size_t end = 0;
        bool ofRangeEnd = false;
        bool isColumn = false;
    };
    /// Those of the last reference or range read.
    std::span<const BracketedPart> GetBracketedParts() const { return {fParts.data(), fPartCount}; }

private:
    char16_t Peek() const;
    bool Accept(char16_t character);
    void Expect(char16_t character);
    std::optional<int64_t> ReadDigits();
    std::optional<int64_t> ReadSignedDigits();
    int32_t ReadBracketedOffset();
    bool ReadLinkedRow(CellRefBlock& reference);
    bool ReadLetterForm(CellRefBlock& reference);
    bool ReadBracketForm(CellRefBlock& reference);
    bool ReadSylkPart(bool allowsSign, bool isColumn, int32_t& value, uint8_t& kind);
    bool ReadSylkForm(CellRefBlock& reference);

    std::u16string_view fText;
    size_t fPosition = 0;
    bool fSylk;
    int32_t fColumn;
    int32_t fRow;
    int32_t fColumnOffset;
    int32_t fRowOffset;
    std::array<BracketedPart, 4> fParts;
    size_t fPartCount = 0;
    bool fReadingRangeEnd = false;
};
