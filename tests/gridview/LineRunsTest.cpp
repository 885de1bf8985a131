// The sizes, limits and visibility of an axis, held as runs of alike lines, answer as a plain list of lines would.
#include "gridview/geometry/GridAxis.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

/// One state for each line, changed as the axis is told to.
struct PlainLines {
    int16_t defaultSize = 20;
    double scale = 1.0;
    std::vector<LineState> lines = std::vector<LineState>(1); ///< From line 1.

    // Grows the list on demand, so a line far past the end can be changed. The reference it
    // returns holds only until the next call that grows the list.
    LineState& At(int32_t line)
    {
        if (line >= static_cast<int32_t>(lines.size()))
            lines.resize(line + 1);
        return lines[line];
    }
    // A line past the end reads as a plain one, and reading it does not grow the list.
    LineState Get(int32_t line) const { return line < static_cast<int32_t>(lines.size()) ? lines[line] : LineState{}; }
    void SetSize(int32_t line, int32_t size, bool ownOnly)
    {
        LineState& state = At(line);
        // A plain line stays plain when only lines with something of their own are meant, or when
        // the size asked is none or the default. A line that already has its own state, such as a
        // hidden one, does store the default size as its own.
        if ((ownOnly || size == kNoSize || size == defaultSize) && state.IsPlain())
            return;
        // kNoSize passes through unclamped, since it marks a missing size and is no measure.
        state.size = size == kNoSize ? kNoSize : static_cast<int16_t>(std::clamp(size, 0, 32767));
    }
    int32_t Size(int32_t line, bool scaled) const
    {
        const LineState state = Get(line);
        // Being hidden wins over an own size, which is kept for when the line is shown again.
        const int32_t size = !state.visible ? 0 : state.size != kNoSize ? state.size : defaultSize;
        // The fraction is cut off for each line and not for the sum: at scale 0.8, three lines of
        // 33 take 26 pixels each, 78 in all, where scaling their sum of 99 would give 79.
        return scaled ? static_cast<int32_t>(size * scale) : size;
    }
    /// The runs of alike lines up to the last that has something of its own.
    int64_t CountRuns() const
    {
        int64_t last = static_cast<int64_t>(lines.size()) - 1;
        while (last > 0 && lines[last].IsPlain())
            --last;
        int64_t runs = 0;
        for (int64_t line = 1; line <= last; ++line)
            runs += line == 1 || !(lines[line] == lines[line - 1]);
        return runs;
    }
};

TEST(LineRunsTest, AnAxisAnswersAsAPlainListOfLinesAfterAnyChange)
{
    // The fixed seed gives the same rounds on each run, so the round number that a failed check
    // prints can be reached again.
    std::mt19937 random(7);
    const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
    GridAxis axis(GridAxis::Kind::kRows, 20);
    PlainLines plain;
    // The test keeps both counts itself: they start at 120, and the insert and remove cases adjust
    // them. Hiding lines leaves them as they are.
    axis.fCount = axis.fVisibleCount = 120;
    for (int round = 0; round < 3000; ++round) {
        // Changes may begin up to three lines past the count, so lines beyond the end are covered
        // as well.
        const int32_t first = below(axis.fCount + 3) + 1;
        const int32_t last = first + below(below(2) ? 4 : 60);
        const int32_t size = below(5) == 0 ? kNoSize : below(4) == 0 ? plain.defaultSize : below(40);
        switch (below(12)) {
        case 0:
            axis.SetSize(first, size);
            plain.SetSize(first, size, false);
            break;
        case 1:
        case 2: {
            const bool ownOnly = below(3) == 0;
            axis.SetSizes(first, last, size, ownOnly);
            for (int32_t line = first; line <= last; ++line)
                plain.SetSize(line, size, ownOnly);
            break;
        }
        case 3:
        case 4:
        case 5: {
            const bool visible = below(2);
            axis.SetVisible(first, last, visible);
            for (int32_t line = first; line <= last; ++line)
                plain.At(line).visible = visible;
            break;
        }
        case 6: {
            // A minimum is below 20 and a maximum at least 20, so the two never cross.
            const int16_t minimum = below(3) ? kNoSize : below(20);
            const int16_t maximum = below(3) ? kNoSize : 20 + below(20);
            axis.SetLimits(minimum, maximum, first);
            plain.At(first).minimum = minimum;
            plain.At(first).maximum = maximum;
            break;
        }
        case 7: {
            const int32_t count = below(5);
            axis.InsertRecords(first, count);
            // Past the end of the list there are only plain lines, and plain lines inserted there
            // change nothing.
            if (first < static_cast<int32_t>(plain.lines.size()))
                plain.lines.insert(plain.lines.begin() + first, count, LineState{});
            axis.fCount = axis.fVisibleCount += count;
            break;
        }
        case 8: {
            // No more lines go than there are from the first one on. With 120 lines and first at
            // 122, the difference is -1, which is raised to 0.
            const int32_t count = std::min(below(5), std::max(axis.fCount - first + 1, 0));
            axis.RemoveRecords(first, count);
            if (first < static_cast<int32_t>(plain.lines.size()))
                plain.lines.erase(plain.lines.begin() + first,
                                  plain.lines.begin() + std::min<size_t>(first + count, plain.lines.size()));
            axis.fCount = axis.fVisibleCount -= count;
            break;
        }
        case 9:
            // The default becomes 0, 9 or 18. Own sizes stay as they are, so a line sized 9 keeps
            // its own state even when the default turns 9.
            plain.defaultSize = static_cast<int16_t>(below(3) * 9);
            axis.SetSize(kDefaultLine, plain.defaultSize);
            break;
        case 10:
            plain.scale = 0.5 + below(6) * 0.3;
            axis.SetScale(plain.scale);
            break;
        default: {
            // What is kept and put back comes back whole, whatever happened in between.
            const GridAxis::KeptLines kept = axis.Keep(first, last);
            const PlainLines before = plain;
            axis.SetVisible(first, last, false);
            // The sizing reaches one line further on each side than what was kept, so putting back
            // must restore the kept lines and leave these two neighbours at 33.
            axis.SetSizes(first - 1, last + 1, 33);
            axis.PutBack(kept);
            plain.lines = before.lines;
            for (int32_t line = first - 1; line <= last + 1; ++line) {
                if (line > 0 && (line < first || line > last))
                    plain.SetSize(line, 33, false);
            }
            break;
        }
        }

        // This holds only if the axis joins neighbouring runs that become alike and drops plain
        // ones at the end.
        ASSERT_EQ(axis.GetRunCount(), plain.CountRuns()) << round;
        const bool scaled = round % 2;
        int64_t start = 0;
        int32_t nextOwn = 0;
        // Walking downwards leaves in nextOwn the nearest own line beyond the range checked below,
        // or 0 if there is none.
        for (auto line = static_cast<int32_t>(plain.lines.size()) - 1; line > axis.fCount + 4; --line) {
            if (!plain.Get(line).IsPlain())
                nextOwn = line;
        }
        for (int32_t line = axis.fCount + 4; line >= 1; --line) {
            // The line itself is looked at only after the check, so NextOwn must answer with a
            // line strictly after the one given.
            ASSERT_EQ(axis.NextOwn(line), nextOwn) << round << " " << line;
            if (!plain.Get(line).IsPlain())
                nextOwn = line;
        }
        for (int32_t line = 1; line <= axis.fCount; ++line) {
            const LineState state = plain.Get(line);
            ASSERT_EQ(axis.GetSize(line, scaled), plain.Size(line, scaled)) << round << " " << line;
            ASSERT_EQ(axis.IsVisible(line), state.visible) << round << " " << line;
            ASSERT_EQ(axis.GetOwnSize(line), state.size) << round << " " << line;
            int32_t minimum, maximum;
            axis.GetLimits(minimum, maximum, line, false);
            // A plain line answers with the widest limits, while one with any state of its own
            // answers with just what it stores.
            ASSERT_EQ(minimum, state.IsPlain() ? 0 : state.minimum) << round << " " << line;
            ASSERT_EQ(maximum, state.IsPlain() ? kLargestCellSize : state.maximum) << round << " " << line;
            ASSERT_EQ(axis.GetStart(line, scaled), start) << round << " " << line;
            // A line without size covers no pixel, so no position can lead to it. One that starts
            // at 40 with size 20 must be found at both 40 and 59, and the next begins at 60.
            if (const int32_t size = plain.Size(line, scaled)) {
                ASSERT_EQ(axis.Find(start, scaled), line) << round;
                ASSERT_EQ(axis.Find(start + size - 1, scaled), line) << round;
                start += size;
            }
        }
        // By now start is the extent of all the lines, and a position beyond it belongs to none.
        if (plain.defaultSize > 0) {
            ASSERT_EQ(axis.Find(start + 1, scaled), 0) << round;
        }
        const int32_t from = below(axis.fCount + 1) + 1;
        const int32_t to = from + below(30);
        std::vector<LineInterval> hidden;
        for (int32_t line = from; line <= to; ++line) {
            if (plain.Get(line).visible)
                continue;
            // Neighbouring hidden lines make one interval even where their sizes differ and the
            // axis holds them as separate runs.
            if (!hidden.empty() && hidden.back().last + 1 == line)
                hidden.back().last = line;
            else
                hidden.push_back({line, line});
        }
        ASSERT_EQ(axis.FindVisibility(from, to, true), hidden) << round;
    }
}

TEST(LineRunsTest, LinesHiddenOrSizedTogetherAreOneRunHoweverMany)
{
    // The counts of runs expected are the same for a thousand lines as for a hundred million.
    for (const int32_t last : {1'000, 100'000'000}) {
        GridAxis axis(GridAxis::Kind::kColumns, 80);
        axis.fCount = axis.fVisibleCount = 0x7FFFFFFF;
        axis.SetVisible(2, last, false);
        axis.SetSizes(last / 2, last + 10, 30);
        EXPECT_EQ(axis.GetRunCount(), 4) << "plain, hidden, hidden and sized, sized";
        EXPECT_EQ(axis.GetStart(last + 11, false), 80 + 10 * 30) << last;
        EXPECT_EQ(axis.Find(80 + 10 * 30, false), last + 11);
        EXPECT_EQ(axis.Find(79, false), 1);
        // Inserting into the hidden run parts it with shown lines; removing them joins it again.
        axis.InsertRecords(3, 5);
        EXPECT_TRUE(axis.IsVisible(4) && !axis.IsVisible(2) && !axis.IsVisible(8));
        EXPECT_EQ(axis.GetRunCount(), 6);
        axis.RemoveRecords(3, 5);
        EXPECT_EQ(axis.GetRunCount(), 4);
        axis.SetVisible(1, last + 10, true);
        axis.SetSizes(1, last + 10, kNoSize);
        // Shown again and without sizes, the lines have nothing of their own left, and the axis
        // holds no run at all.
        EXPECT_EQ(axis.GetRunCount(), 0);
    }
}

} // namespace
