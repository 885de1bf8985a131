// A reference to a cell as a formula keeps it: a column and a row, each absolute or relative to the formula's cell.
#pragma once

#include <cstdint>

/// The kind of a reference's column or row. These numbers are stored.
enum CellRefKind : uint8_t {
    kRefAbsolute = 1,
    kRefRelative = 2,      ///< Written in the A1 form.
    kRefBracketed = 3,     ///< Relative too, written as C[n] or R[n].
    kRefLinkedRow = 4,     ///< Rows only: the value is kFirstLinkedRowMark or kLastLinkedRowMark.
    kRefInvalidBit = 0x80, ///< Added to a kind when what it named was deleted.
};

/// Added, in memory only, to the relative kind of a row whose number is not an offset from the formula's cell but the
/// row that it names as seen from the formula's anchor row. Formulas that name the same row from different cells share
/// their tokens so; a block holds it only when it says so.
constexpr uint8_t kRefAnchoredBit = 0x40;

constexpr int32_t kFirstLinkedRowMark = 1;
constexpr int32_t kLastLinkedRowMark = 'N';

constexpr bool IsRelativeKind(uint8_t kind)
{
    return kind == kRefRelative || kind == kRefBracketed;
}
/// True for the kinds that name a column or a row by number.
constexpr bool IsPlacedKind(uint8_t kind)
{
    return kind == kRefAbsolute || IsRelativeKind(kind);
}

/// Lies on a two-byte boundary in a token stream: copy it with LoadCellRef and StoreCellRef.
struct CellRefBlock {
    int32_t column = 0;
    int32_t row = 0;
    uint8_t columnKind = 0;
    uint8_t rowKind = 0;

    bool operator==(const CellRefBlock&) const = default;

    bool IsInvalidated() const { return (columnKind | rowKind) & kRefInvalidBit; }

    /// For a placed kind: what is named, seen from the formula's cell. Wide, as it may lie far outside any sheet.
    int64_t ColumnFrom(int32_t formulaColumn) const
    {
        return int64_t{column} + (IsRelativeKind(columnKind) ? formulaColumn : 0);
    }
    int64_t RowFrom(int32_t formulaRow) const { return int64_t{row} + (IsRelativeKind(rowKind) ? formulaRow : 0); }
};
