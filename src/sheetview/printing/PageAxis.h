// Cuts the columns or the rows of a sheet into pages. A page costs a few look-ups, however many lines it holds.
#pragma once

#include <cstdint>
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

    /// The lines that show in `room` pixels: those that fit, and the one that the edge cuts.
    PageLines CutToRoom(const PageLines& lines, int32_t room) const;

    /// In pixels, without zoom.
    int32_t Measure(LineSpan lines) const;
    int32_t Measure(const PageLines& lines) const;

private:
    int64_t FindFirstTooMany(int32_t first) const;
    PageLines WithRepeated(LineSpan own) const;

    const GridAxis& fAxis;
    LineSpan fRepeated;
    int32_t fOwnRoom;
};
