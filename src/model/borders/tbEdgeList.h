// The borders of a document, kept as line segments. The column edge at (c, r) is the left side of that cell, and the
// row edge its top side; the lines after the last column and the last row have positions too.
#pragma once

#include "core/VObject.h"
#include "model/borders/tbBorder.h"
#include "model/borders/tbEdgeArray.h"

class tbTabulon;
class VRegion;

class tbEdgeList : public VObject {
public:
    // Storing and finding: tbEdgeList.cpp

    const tbEdgeArray& GetRowEdges() const { return fRowEdges; }
    const tbEdgeArray& GetColumnEdges() const { return fColumnEdges; }
    bool IsEmpty() const { return fRowEdges.IsEmpty() && fColumnEdges.IsEmpty(); }
    /// Needs no memory, where a copy may fail half-way.
    void Swap(tbEdgeList& other) noexcept
    {
        fRowEdges.Swap(other.fRowEdges);
        fColumnEdges.Swap(other.fColumnEdges);
    }
    void Destroy();

    /// Applies a border to a range of cells. Its unset edges change nothing, and those of style kNone erase.
    void AddRangeBorder(const tbRange& range, const tbBorder& border);
    /// These take a rectangle of segment positions.
    void AddRangeColumnEdge(const tbRange& range, const tbEdge& edge) { fColumnEdges.Store(range, edge); }
    void AddRangeRowEdge(const tbRange& range, const tbEdge& edge) { fRowEdges.Store(range, edge); }

    /// Each is unset where there is no line.
    void GetBorder(int32_t column, int32_t row, tbEdge& top, tbEdge& left) const;
    /// Folds the left and top sides of the range's cells into `common`; `first` is true until a range has been
    /// folded. A direction in which the whole document has no line is left as it is. True when nothing is in common.
    bool GetRangeBorder(const tbRange& range, tbBorder& common, bool& first) const;
    /// Raises the column and the row to the borders that reach into the limit, which is the sheet when null. Without
    /// `wholeLines`, those that reach the sheet's last column or row don't count.
    void GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row, const VCellRange* limit,
                              bool wholeLines = true) const;

    void ToStream(VStream* stream) const;
    /// Merges the records into the list, up to the stream's first error. Throws kNewerVersion.
    void FromStream(VStream* stream);

    // Following the cells: tbEdgeListChanges.cpp

    /// Borders that hold line `at` grow, and those after it move.
    void InsertRows(int32_t at, int32_t count);
    void InsertCols(int32_t at, int32_t count);
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);
    /// Lines that move replace those that they land on.
    void MoveCells(const tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode);
    /// Removes the lines inside the range, and those on its outline that don't reach further out.
    void ClearRange(const tbRange& range);

    // Painting: tbEdgeListPainting.cpp

    /// Draws the segments of an area of the grid that meet the region, or without one the clip.
    void DoPaint(const tbTabulon& view, VPainter* painter, const VRegion* region, const VRect& area, bool scaled) const;

private:
    tbEdgeArray fRowEdges;
    tbEdgeArray fColumnEdges;
};
