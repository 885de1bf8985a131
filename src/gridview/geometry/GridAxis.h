// The columns or the rows of a grid, both called lines here: their count, defaults, records and pixel geometry.
// Sizes, positions and hits cost O(log n) in the number of records and runs. Nothing here paints or lays out.
#pragma once

#include "core/containers/VIndexedList.h"
#include "gridview/cells/GridLine.h"
#include "gridview/geometry/LineRuns.h"

#include <vector>

/// Lines `first` to `last`.
struct LineInterval {
    int32_t first;
    int32_t last;

    bool operator==(const LineInterval&) const = default;
};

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

    // Sizes, limits and visibility, held as runs of alike lines. The setters that answer give false when there was
    // nothing to store.

    double GetScale() const { return fScale; }
    void SetScale(double scale);
    /// Times the scale, truncated.
    int32_t Scaled(int32_t size) const;

    int32_t GetSize(int32_t line, bool scaled) const;
    /// The line's own size, whether or not it is hidden; `kNoSize` when it has the default.
    int16_t GetOwnSize(int32_t line) const { return fRuns.Get(line).size; }
    /// A line without a record or anything of its own ignores a size of `kNoSize` or the default. Otherwise the size
    /// is its own, and stays when the default changes.
    bool SetSize(int32_t line, int32_t size);
    /// SetSize for each line from `first` to `last`, or only for those that have a record or something of their own.
    /// It costs the runs that it meets.
    bool SetSizes(int32_t first, int32_t last, int32_t size, bool ownOnly = false);
    bool IsVisible(int32_t line) const;
    bool SetVisible(int32_t line, bool visible) { return SetVisible(line, line, visible); }
    /// For each line from `first` to `last`, at the cost of the runs that it meets.
    bool SetVisible(int32_t first, int32_t last, bool visible);
    /// The spans of the lines from `first` to `last` that are hidden by a visibility of their own, or, with `hidden`
    /// false, those that are shown; upwards, never two that touch.
    std::vector<LineInterval> FindVisibility(int32_t first, int32_t last, bool hidden) const;
    /// The nearest line from `line` on, towards `step` (1 or -1) and within `first` to `last`, that shows; 0 when
    /// none does. A run of hidden lines is passed over at once, and a line short of the span starts at its edge.
    int32_t FindShown(int64_t line, int32_t step, int32_t first, int32_t last) const;
    /// Whether every line from `first` to `last` is shown, or is hidden.
    bool AreAll(int32_t first, int32_t last, bool visible) const;

    /// Whether the line has a record or a size, limits or visibility of its own. The other lines have the defaults.
    bool HasOwn(int32_t line) const { return FindRecord(line) || !fRuns.Get(line).IsPlain(); }
    /// The first line after `line` that has a record or something of its own; 0 when none has.
    int32_t NextOwn(int32_t line) const;
    /// Gives `visit(const LineRun&)` the runs from `first` to `last` that have something of their own, cut to them.
    template <class Visit>
    void VisitOwnRuns(int32_t first, int32_t last, Visit&& visit) const
    {
        fRuns.Visit(first, last, [&](const LineRun& run) {
            if (!run.state.IsPlain())
                visit(run);
        });
    }
    /// How many runs of alike lines are held.
    int64_t GetRunCount() const { return fRuns.GetRunCount(); }
    /// The last line of the run of alike lines that holds the line, records aside; past the last run, the last line
    /// there can be.
    int32_t GetRunEnd(int32_t line) const { return fRuns.RunAt(line).last; }
    /// The first line of that run.
    int32_t GetRunStart(int32_t line) const { return fRuns.RunAt(line).first; }

    /// What the lines from `first` to `last` have of their own, with the default size, for a change that must put
    /// them back when it fails part-way. It costs what their runs cost.
    struct KeptLines {
        int32_t first;
        int32_t last;
        int16_t defaultSize;
        std::vector<LineRun> runs;

        bool operator==(const KeptLines&) const = default;
    };
    KeptLines Keep(int32_t first, int32_t last) const;
    /// Gives the lines what they had when they were kept, and the default size too unless `withDefault` is false. A
    /// failure to allocate changes nothing.
    void PutBack(const KeptLines& kept, bool withDefault = true);
    void GetLimits(int32_t& minimum, int32_t& maximum, int32_t line, bool scaled) const;
    void SetLimits(int16_t minimum, int16_t maximum, int32_t line);
    /// Every line loses what it has of its own.
    void ForgetLines() { fRuns.Clear(); }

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
    Kind fKind;
    double fScale = 1.0;
    int16_t fDefaultSize;
    int16_t fDefaultMinimum = 0;
    int16_t fDefaultMaximum = kLargestCellSize;
    mutable VIndexedList fRecords;
    LineRuns fRuns;
};
