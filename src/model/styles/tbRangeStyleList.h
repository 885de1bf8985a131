// Styles laid over rectangles of cells. No two rectangles overlap: a new one splits those that it crosses, and the
// styles are merged where they meet. Finding a cell's record, and each split, cost about O(log n).
#pragma once

#include "core/VObject.h"
#include "model/ranges/tbRange.h"
#include "model/ranges/tbRangeIndex.h"
#include "model/styles/tbStyle.h"

#include <optional>
#include <span>
#include <vector>

class tbRangeStyle {
public:
    tbRangeStyle() = default;
    tbRangeStyle(const tbRange& range, const tbStyle& style)
        : fRange(range)
        , fStyle(style)
    {
    }

    const tbRange& GetRange() const { return fRange; }
    const tbStyle& GetStyle() const { return fStyle; }

    void InsertRows(int32_t first, int32_t count) { fRange.InsertRows(first, count); }
    /// The same, but a range that starts at `first` moves down whole instead of growing over the new rows.
    void InsertRowsAbove(int32_t first, int32_t count)
    {
        fRange.InsertRows(fRange.GetTop() == first ? first - 1 : first, count);
    }
    void InsertCols(int32_t first, int32_t count) { fRange.InsertCols(first, count); }
    /// Both answer true when the range has become empty.
    bool DelRows(int32_t first, int32_t count);
    bool DelCols(int32_t first, int32_t count);

private:
    tbRange fRange;
    tbStyle fStyle;
};

/// Pointers and spans that it answers are valid until its next change.
class tbRangeStyleList : public VObject {
public:
    tbRangeStyleList() = default;
    /// Both copy the records only: the view stays, and a new list has none.
    tbRangeStyleList(const tbRangeStyleList& other);
    tbRangeStyleList& operator=(const tbRangeStyleList& other);

    /// The document whose style sheets count when styles meet.
    void SetTabulon(const tbTabulon* view) { fView = view; }

    /// Lays the fields that are set in `style` over the range. What adds nothing to the default style is not stored.
    void AddRangeStyle(const tbStyle& defaultStyle, const tbRange& range, const tbStyle& style);
    /// The same for each record, from the last to the first.
    void AddRangeStyles(const tbStyle& defaultStyle, std::vector<tbRangeStyle> work);
    /// Unsets the fields of a tbStyle::Mask inside the range.
    void ClearRangeStyle(const tbStyle& defaultStyle, const tbRange& range, uint16_t mask);
    /// Folds the styles of all cells of the range into `common`. True when nothing is left in common.
    bool GetRangeStyle(const tbTabulon* view, const tbRange& range, tbStyle& common, bool& first,
                       bool withDefault) const;

    /// Null when no record holds the cell.
    const tbRangeStyle* FindCellStyle(int32_t column, int32_t row) const;
    /// Copies of the records that overlap the range, uncut and in list order.
    std::vector<tbRangeStyle> FindOverlapping(const tbRange& range) const;
    /// Every look-up does this by itself.
    void BuildIndex() const;

    int32_t GetCount() const { return fCount; }
    /// All records, in the order of their addition. Costs O(n) after a change, and moves the records.
    std::span<const tbRangeStyle> Items() const;

    void InsertRows(int32_t first, int32_t count);
    /// New rows that no record takes in: the records that start at `first` move down whole.
    void InsertRowsAbove(int32_t first, int32_t count);
    void InsertCols(int32_t first, int32_t count);
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);
    void Destroy();

    void ToStream(VStream* stream) const;
    /// Appends the records as they are, up to the stream's first error. Throws for a newer version, and
    /// kDamagedDocument for a range that reaches before the first column or row.
    void FromStream(VStream* stream);

private:
    int32_t FindFirst(const tbRange& range) const;
    void Append(const tbRange& range, const tbStyle& style);
    std::optional<tbRangeStyle> _PartitionRangeStyle(const tbRange& range);
    void CloseGaps() const;
    template <class Adjust>
    void AdjustRanges(Adjust adjust);

    /// A record that is taken out leaves a gap with an empty range, so that the index keeps its positions.
    mutable std::vector<tbRangeStyle> fRecords;
    mutable std::optional<tbRangeIndex> fIndex;
    int32_t fCount = 0;
    const tbTabulon* fView = nullptr;
};
