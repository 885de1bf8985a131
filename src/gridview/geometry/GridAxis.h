// The columns or the rows of a grid, both called lines here: their count, defaults, records and pixel geometry.
// Sizes, positions and hits cost O(log n) in the number of records. Nothing here paints or lays out.
#pragma once

#include "core/containers/VIndexedList.h"
#include "gridview/cells/GridLine.h"
#include "gridview/geometry/SizeTree.h"

#include <vector>

class GridAxis {
public:
    enum class Kind { kColumns, kRows };

    GridAxis(Kind kind, int16_t defaultSize);
    GridAxis(const GridAxis&) = delete;
    GridAxis& operator=(const GridAxis&) = delete;
    ~GridAxis();

    bool IsRows() const { return fKind == Kind::kRows; }

    // Records

    VIndexedList& GetRecords() const { return fRecords; }
    GridLine* FindRecord(int32_t line) const { return static_cast<GridLine*>(fRecords.GetNth(line)); }
    /// Makes the record when it is missing. The line is at least 1.
    GridLine& NeedRecord(int32_t line);
    void DeleteRecordIfUnused(int32_t line);
    /// These two move the records and leave the counts alone.
    void InsertRecords(int32_t first, int32_t count);
    void RemoveRecords(int32_t first, int32_t count);

    // Sizes. The two setters that answer give false when there was nothing to store.

    double GetScale() const { return fScale; }
    void SetScale(double scale);
    /// Times the scale, truncated.
    int32_t Scaled(int32_t size) const;

    int32_t GetSize(int32_t line, bool scaled) const;
    /// The line's own size, whether or not it is hidden; `kNoSize` when it has the default.
    int16_t GetOwnSize(int32_t line) const;
    bool SetSize(int32_t line, int32_t size);
    bool IsVisible(int32_t line) const;
    bool SetVisible(int32_t line, bool visible);
    /// The lines from `first` to `last` that a record hides, in order; a line without one is never hidden by it.
    /// Costs what the records cost, however far the lines reach.
    std::vector<int32_t> GetHiddenRecords(int32_t first, int32_t last) const;
    /// What the lines from `first` to `last` have of their own, with the default size, for a change that must put
    /// them back when it fails part-way. It costs what their records cost.
    struct LineState {
        int32_t line;
        int16_t size = kNoSize;
        int16_t minimum = kNoSize;
        int16_t maximum = kNoSize;
        bool visible = true;
    };
    struct KeptLines {
        int32_t first;
        int32_t last;
        int16_t defaultSize;
        std::vector<LineState> lines;
    };
    KeptLines Keep(int32_t first, int32_t last) const;
    /// Gives the lines what they had when they were kept. It allocates only to make again a record that has gone since.
    void PutBack(const KeptLines& kept);
    void GetLimits(int32_t& minimum, int32_t& maximum, int32_t line, bool scaled) const;
    void SetLimits(int16_t minimum, int16_t maximum, int32_t line);
    /// For a record that has changed without saying which line it is.
    void ForgetPositions() { fSizesAreStale = true; }

    // Positions

    /// The sum of the sizes of lines 1 to `count`.
    int64_t GetExtent(int32_t count, bool scaled) const;
    /// Positions in the whole grid, which reach beyond 32 bits on a large sheet. Line 0 lies just before position 0.
    int64_t GetStart(int32_t line, bool scaled) const;
    int64_t GetEnd(int32_t line, bool scaled) const;
    /// 0 when no visible line covers the position.
    int32_t Find(int64_t position, bool scaled) const;

    int32_t fCount = 0;
    int32_t fVisibleCount = 0; ///< Lines beyond it have no size and can't be hit.
    bool fSizeable = true;
    bool fAutoSize = true;
    bool fAdjust = false; ///< The last scroll position starts at a line's border.
    bool fBind = false;   ///< The lines after one that changes size absorb the change.

private:
    const SizeTree& GetSizes() const;
    void NoteSize(int32_t line, const GridLine& record) const;
    void NoteSize(const LineState& state) const;
    static LineState StateOf(int32_t line, const GridLine& record);
    /// Changes what a record holds of its size as one step: a failure to allocate changes nothing.
    template <class Change>
    void ChangeRecord(int32_t line, Change change);

    Kind fKind;
    double fScale = 1.0;
    int16_t fDefaultSize;
    int16_t fDefaultMinimum = 0;
    int16_t fDefaultMaximum = kLargestCellSize;
    mutable VIndexedList fRecords;
    mutable SizeTree fSizes;
    mutable bool fSizesAreStale = false;
};
