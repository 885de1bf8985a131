// Cuts the columns or the rows of a sheet into pages. A page costs a few look-ups, however many lines it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class GridAxis;

/// Columns or rows, both ends included.
struct LineSpan {
    int32_t fFirst = 1;
    int32_t fLast = 0;

    bool IsEmpty() const { return fLast < fFirst; }
    bool Holds(int64_t line) const { return fFirst <= line && line <= fLast; }
    bool operator==(const LineSpan&) const = default;
};

/// What one page shows of an axis, in order: the repeated lines and its own, as one span where they touch.
using PageLines = std::vector<LineSpan>;

class PageAxis {
public:
    /// `room` is the most pixels that a page's lines may take, the repeated ones included. Those are none when their
    /// first is 0, and are cut to the sheet.
    PageAxis(const GridAxis& axis, LineSpan repeated, int32_t room);

    /// The first line from `line` on that isn't repeated.
    int64_t SkipRepeated(int64_t line) const;
    /// Where the page after the one that starts with `first` starts; beyond the sheet when there is none. A line that
    /// is too large for any page gets one of its own.
    int64_t FindNextPage(int32_t first) const;
    std::vector<PageLines> Paginate(LineSpan lines) const;
    /// A page's own lines with the repeated ones.
    PageLines WithRepeated(LineSpan own) const;

    /// The lines that show in `room` pixels: those that fit, and the one that the edge cuts.
    PageLines CutToRoom(const PageLines& lines, int32_t room) const;

    /// In pixels, without zoom.
    int32_t Measure(LineSpan lines) const;
    int32_t Measure(const PageLines& lines) const;

private:
    friend class PageRuns;

    int64_t FindFirstTooMany(int32_t first) const;
    /// The first line from `line` on where pages may stop following each other at equal steps: a line with a record,
    /// the repeated lines, the line after the run of alike lines that holds it, or the end of the lines that have a
    /// size.
    int64_t FindIrregular(int32_t line) const;

    const GridAxis& fAxis;
    LineSpan fRepeated;
    int32_t fOwnRoom;
};

/// The pages of some lines, kept as stretches of pages that each hold as many lines: a sheet of millions of plain
/// rows takes a few entries, and finding a page or the page of a line costs O(log n) in the stretches. The axis must
/// outlive it.
class PageRuns {
public:
    PageRuns(const PageAxis& axis, LineSpan lines);

    int64_t GetCount() const { return fCount; }
    /// From 0. The page's own lines, which may include repeated ones in the midst of the span.
    LineSpan GetOwnLines(int64_t page) const;
    PageLines GetLines(int64_t page) const;
    /// The page whose own lines hold the line; -1 for none, as for a repeated line that starts the span.
    int64_t FindPage(int64_t line) const;
    /// The first and the last page that show a line of the span, if any does.
    std::optional<std::pair<int64_t, int64_t>> FindPages(LineSpan lines) const;

private:
    struct Run {
        int64_t fFirstLine;
        int64_t fFirstPage;
        int64_t fLinesPerPage;
    };

    const PageAxis& fAxis;
    LineSpan fLines;
    std::vector<Run> fRuns; ///< None when the span holds only repeated lines, which then make the only page.
    int64_t fCount = 0;
};
