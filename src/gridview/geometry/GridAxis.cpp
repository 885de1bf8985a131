/*
 * Keeps the sizes, limits and visibility of the grid's lines along one direction, rows or columns,
 * and converts between lines and positions. Two stores work side by side: fRecords holds the line
 * objects, made on demand, and fRuns holds the state of stretches of lines, so inserting or
 * removing lines has to shift both alike. A size query takes the line's state, falls back to the
 * default and then applies the scale. Lines past fVisibleCount count as not shown, whatever their
 * run says.
 */
#include "gridview/geometry/GridAxis.h"

#include "gridview/cells/VCellColumn.h"
#include "gridview/cells/VCellRow.h"
#include "platform/base/Saturate.h"

#include <algorithm>

namespace {

// Clamps to what the 16-bit field can hold: -5 becomes 0 and 40000 becomes 32767. Callers test for
// kNoSize first, since it is a marker and not a size.
int16_t StorableSize(int32_t size)
{
    return Saturate<int16_t>(std::max(size, 0));
}

} // namespace

GridAxis::GridAxis(Kind kind, int16_t defaultSize)
    : fKind(kind)
    , fDefaultSize(defaultSize)
{
}

GridAxis::~GridAxis()
{
    fRecords.Destroy(ListDestroy::kDestroy);
}

GridLine& GridAxis::NeedRecord(int32_t line)
{
    GridLine* record = FindRecord(line);
    if (!record) {
        // The unique_ptr holds the new record until the list has taken it, so a throwing SetNth
        // doesn't leak it.
        std::unique_ptr<GridLine> made(IsRows() ? static_cast<GridLine*>(new VCellRow) : new VCellColumn);
        fRecords.SetNth(made.get(), line);
        record = made.release();
    }
    return *record;
}

void GridAxis::DeleteRecordIfUnused(int32_t line)
{
    GridLine* record = FindRecord(line);
    if (record && record->CanBeDeleted())
        fRecords.DeleteNth(line, ListDestroy::kDestroy);
}

void GridAxis::InsertRecords(int32_t first, int32_t count)
{
    // The runs move only if the records did; otherwise the two stores would disagree on line
    // numbers.
    if (fRecords.Insert(first, count))
        fRuns.Insert(first, count);
}

void GridAxis::RemoveRecords(int32_t first, int32_t count)
{
    fRecords.Remove(first, count, ListDestroy::kDestroy);
    fRuns.Remove(first, count);
}

void GridAxis::SetScale(double scale)
{
    fRuns.SetScale(scale);
    fScale = scale;
}

int32_t GridAxis::Scaled(int32_t size) const
{
    return Saturate<int32_t>(size * fScale);
}

int32_t GridAxis::GetSize(int32_t line, bool scaled) const
{
    if (line != kDefaultLine && line > fVisibleCount)
        return 0;
    const LineState state = line == kDefaultLine ? LineState{} : fRuns.Get(line);
    // Hidden comes before any size, so a hidden line measures 0 but keeps its own size for when it
    // is shown again.
    const int32_t size = !state.visible ? 0 : state.size != kNoSize ? state.size : fDefaultSize;
    return scaled ? Scaled(size) : size;
}

bool GridAxis::SetSize(int32_t line, int32_t size)
{
    if (line == kDefaultLine) {
        fDefaultSize = StorableSize(size);
        return true;
    }
    // A line with nothing of its own already has the default size. With a default of 20, asking 20
    // for such a line stores nothing and returns false.
    if (line < 0 || (!HasOwn(line) && (size == kNoSize || size == fDefaultSize)))
        return false;
    const int16_t stored = size == kNoSize ? kNoSize : StorableSize(size);
    fRuns.Change(line, line, [&](LineState& state) { state.size = stored; });
    return true;
}

bool GridAxis::SetSizes(int32_t first, int32_t last, int32_t size, bool ownOnly)
{
    first = std::max(first, 1);
    if (first > last)
        return false;
    const int16_t stored = size == kNoSize ? kNoSize : StorableSize(size);
    // A size that differs from the default has to be stored for every line of the range.
    // Otherwise, lines with nothing of their own can go on following the default.
    if (!ownOnly && size != kNoSize && size != fDefaultSize) {
        fRuns.Change(first, last, [&](LineState& state) { state.size = stored; });
        return true;
    }
    // Only the lines that have something of their own take the size: a record alone asks for it too.
    const int32_t own = NextOwn(first - 1);
    if (own == 0 || own > last)
        return false;
    if (stored != kNoSize) {
        for (int32_t line = first - 1; fRecords.Next(line) && line <= last;) {
            if (fRuns.Get(line).IsPlain())
                fRuns.Change(line, line, [&](LineState& state) { state.size = stored; });
        }
    }
    fRuns.Change(first, last, [&](LineState& state) {
        if (!state.IsPlain())
            state.size = stored;
    });
    return true;
}

bool GridAxis::IsVisible(int32_t line) const
{
    return line <= fVisibleCount && fRuns.Get(line).visible;
}

bool GridAxis::SetVisible(int32_t first, int32_t last, bool visible)
{
    first = std::max(first, 1);
    // Showing lines of which none is hidden reports no change, whereas hiding a range that isn't
    // empty always reports one.
    if (first > last || (visible && FindVisibility(first, last, true).empty()))
        return false;
    fRuns.Change(first, last, [&](LineState& state) { state.visible = visible; });
    return true;
}

std::vector<LineInterval> GridAxis::FindVisibility(int32_t first, int32_t last, bool hidden) const
{
    // Lines past the visible count can't be shown, so they are cut off here; a search for hidden
    // lines isn't limited this way.
    if (!hidden)
        last = std::min(last, fVisibleCount);
    std::vector<LineInterval> spans;
    fRuns.Visit(first, last, [&](const LineRun& run) {
        if (run.state.visible == hidden)
            return;
        // Neighbouring runs may differ only in size or limits. Visible runs 1 to 3 and 4 to 6 come
        // out as one interval, 1 to 6.
        if (!spans.empty() && spans.back().last + 1 == run.first)
            spans.back().last = run.last;
        else
            spans.push_back({run.first, run.last});
    });
    return spans;
}

int32_t GridAxis::FindShown(int64_t line, int32_t step, int32_t first, int32_t last) const
{
    first = std::max(first, 1);
    last = std::min(last, fVisibleCount);
    // A start outside the range is moved to the end where the search begins. Only the sign of step
    // matters.
    line = step > 0 ? std::max<int64_t>(line, first) : std::min<int64_t>(line, last);
    while (first <= line && line <= last) {
        const LineRun run = fRuns.RunAt(static_cast<int32_t>(line));
        if (run.state.visible)
            return static_cast<int32_t>(line);
        line = step > 0 ? int64_t{run.last} + 1 : int64_t{run.first} - 1;
    }
    return 0;
}

bool GridAxis::AreAll(int32_t first, int32_t last, bool visible) const
{
    // Past the visible count no line shows.
    bool all = true;
    fRuns.Visit(first, last, [&](const LineRun& run) {
        // A run may straddle the visible count. With a count of 10, a visible run 8 to 12 is
        // neither all shown nor all hidden, so both questions answer false.
        if (visible)
            all = all && run.state.visible && run.last <= fVisibleCount;
        else
            all = all && (!run.state.visible || run.first > fVisibleCount);
    });
    return all;
}

int32_t GridAxis::NextOwn(int32_t line) const
{
    int32_t record = line;
    const bool hasRecord = fRecords.Next(record) != nullptr;
    const int32_t run = fRuns.NextOwn(line);
    if (!hasRecord)
        return run;
    // 0 means that the runs have nothing further, so it must not win the comparison. A record at 8
    // and a run at 5 give 5.
    return run == 0 ? record : std::min(record, run);
}

GridAxis::KeptLines GridAxis::Keep(int32_t first, int32_t last) const
{
    return {first, last, fDefaultSize, fRuns.GetOwnRuns(first, last)};
}

void GridAxis::PutBack(const KeptLines& kept, bool withDefault)
{
    fRuns.Assign(kept.first, kept.last, kept.runs);
    if (withDefault)
        fDefaultSize = kept.defaultSize;
}

void GridAxis::GetLimits(int32_t& minimum, int32_t& maximum, int32_t line, bool scaled) const
{
    // A line with anything of its own takes both limits from its state, even if only its size was
    // set; the default limits then don't apply to it.
    const bool own = line != kDefaultLine && HasOwn(line);
    const LineState state = own ? fRuns.Get(line) : LineState{};
    minimum = own ? state.minimum : fDefaultMinimum;
    maximum = own ? state.maximum : fDefaultMaximum;
    // kNoSize means no limit, and scaling would turn it into a number.
    if (scaled && minimum != kNoSize)
        minimum = Scaled(minimum);
    if (scaled && maximum != kNoSize)
        maximum = std::min<int32_t>(Scaled(maximum), kLargestCellSize);
}

void GridAxis::SetLimits(int16_t minimum, int16_t maximum, int32_t line)
{
    if (line == kDefaultLine) {
        fDefaultMinimum = minimum;
        fDefaultMaximum = maximum;
    } else if (line > 0) {
        fRuns.Change(line, line, [&](LineState& state) {
            state.minimum = minimum;
            state.maximum = maximum;
        });
    }
}

int64_t GridAxis::GetExtent(int32_t count, bool scaled) const
{
    return fRuns.GetExtent(std::min(count, fVisibleCount), GetSize(kDefaultLine, scaled), scaled);
}

int64_t GridAxis::GetStart(int32_t line, bool scaled) const
{
    return line < 0 || line > fVisibleCount ? 0 : GetExtent(line - 1, scaled);
}

int64_t GridAxis::GetEnd(int32_t line, bool scaled) const
{
    return GetStart(line, scaled) + GetSize(line, scaled);
}

int32_t GridAxis::Find(int64_t position, bool scaled) const
{
    if (position < 0 || fCount == 0)
        return 0;
    const int64_t line = fRuns.Find(position, GetSize(kDefaultLine, scaled), scaled);
    // A position beyond the last visible line belongs to no line, which is reported as 0.
    return line > fVisibleCount ? 0 : static_cast<int32_t>(line);
}
