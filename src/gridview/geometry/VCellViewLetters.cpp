// Columns as letters, and references such as B12.
#include "core/strings/VString.h"
#include "gridview/VCellView.h"

#include <limits>

namespace {

constexpr int32_t kLetterCount = 26;

/// 1 for A or a; 0 for what is no letter.
int32_t LetterValue(char16_t character)
{
    // Counts from 1, not 0, since A stands for one in the column numbers: b gives 2, Z gives 26.
    if (character >= u'a' && character <= u'z')
        return character - u'a' + 1;
    return character >= u'A' && character <= u'Z' ? character - u'A' + 1 : 0;
}

/// False, and no change, if the number would overflow.
bool AppendDigit(int32_t& number, int32_t base, int32_t digit)
{
    // The product of two 32-bit numbers fits in 64 bits, so the comparison sees the true value
    // before anything is narrowed.
    const int64_t longer = int64_t{number} * base + digit;
    if (longer > std::numeric_limits<int32_t>::max())
        return false;
    number = static_cast<int32_t>(longer);
    return true;
}

} // namespace

void VCellView::ColumnNumberToString(VString& text, int32_t column)
{
    std::string letters;
    // There is no letter for zero, so 1 is taken off before each remainder and division. Column 28
    // gives B (27 % 26 = 1), then 27 / 26 = 1 gives A in front: AB. A column below 1 gives empty
    // text.
    for (; column > 0; column = (column - 1) / kLetterCount)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % kLetterCount));
    text.FromCString(letters.c_str());
}

int32_t VCellView::ColumnNumberFromString(const VString& text)
{
    int32_t column = 0;
    for (const char16_t character : text.ToUTF16()) {
        const int32_t letter = LetterValue(character);
        // AB is read as 1, then 1 * 26 + 2 = 28. Empty text, a character that is no letter and an
        // overflow all come back as 0.
        if (letter == 0 || !AppendDigit(column, kLetterCount, letter))
            return 0;
    }
    return column;
}

bool VCellView::ColumnAndRowFromString(const VString& text, int32_t& column, int32_t& row)
{
    column = row = 0;
    for (const char16_t character : text.ToUTF16()) {
        // Letters count until the row is above 0; B12 gives column 2, then rows 1 and 12. Letters
        // alone succeed with row 0, and so does empty text with both at 0.
        const int32_t letter = row == 0 ? LetterValue(character) : 0;
        if (letter == 0 && (character < u'0' || character > u'9' || column == 0))
            return false;
        if (!(letter ? AppendDigit(column, kLetterCount, letter) : AppendDigit(row, 10, character - u'0'))) {
            column = row = 0;
            return false;
        }
    }
    return true;
}
