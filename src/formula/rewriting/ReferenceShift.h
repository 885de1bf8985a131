// How one change of the sheet's structure alters the references of one formula, so that they name the same cells.
#pragma once

#include "formula/tokens/CellRefBlock.h"
#include "model/ranges/tbRange.h"

class ReferenceShift {
public:
    /// Where the formula was, and where it is.
    tbCell GetOldCell() const { return fOldCell; }
    tbCell GetCell() const { return fCell; }
    /// The cell under which its dependencies are recorded.
    virtual tbCell GetRecordedCell() const { return fOldCell; }

    /// Rewrites a single reference, which comes as both arguments, or a range's two. False when the opposite change
    /// would not bring them back.
    virtual bool Apply(CellRefBlock& start, CellRefBlock& end) const = 0;

protected:
    ReferenceShift(tbCell oldCell, tbCell cell)
        : fOldCell(oldCell)
        , fCell(cell)
    {
    }
    ~ReferenceShift() = default;

    tbCell fOldCell;
    tbCell fCell;
};

/// Columns or rows: which part of a reference and of a cell is meant.
struct SheetAxis {
    int32_t CellRefBlock::*value;
    uint8_t CellRefBlock::*kind;
    int32_t tbCell::*place;
};

constexpr SheetAxis kColumnAxis{&CellRefBlock::column, &CellRefBlock::columnKind, &tbCell::fColumn};
constexpr SheetAxis kRowAxis{&CellRefBlock::row, &CellRefBlock::rowKind, &tbCell::fRow};

class InsertionShift final : public ReferenceShift {
public:
    InsertionShift(SheetAxis axis, tbCell cell, int32_t first, int32_t last);
    bool Apply(CellRefBlock& start, CellRefBlock& end) const override;

private:
    SheetAxis fAxis;
    int32_t fFirst;
    int32_t fCount;
};

class DeletionShift final : public ReferenceShift {
public:
    DeletionShift(SheetAxis axis, tbCell cell, int32_t first, int32_t last, int32_t firstLinkedRow = 0,
                  int32_t lastLinkedRow = 0);
    bool Apply(CellRefBlock& start, CellRefBlock& end) const override;

private:
    int64_t PlaceOf(const CellRefBlock& reference) const;
    bool Shift(CellRefBlock& reference, bool mayCutBack, int32_t cutPlace) const;

    SheetAxis fAxis;
    int32_t fFirst;
    int32_t fLast;
    int32_t fFirstLinkedRow;
    int32_t fLastLinkedRow;
};

class MoveShift final : public ReferenceShift {
public:
    MoveShift(tbCell cell, const tbRange& source, const tbRange& destination, const tbRange& deletedBand,
              const tbRange& sheet);
    tbCell GetRecordedCell() const override { return fCell; }
    bool Apply(CellRefBlock& start, CellRefBlock& end) const override;

private:
    bool Shift(CellRefBlock& reference) const;

    tbRange fSource;
    tbRange fDestination;
    tbRange fDeletedBand;
    tbRange fSheet;
    int32_t fColumnStep;
    int32_t fRowStep;
};
