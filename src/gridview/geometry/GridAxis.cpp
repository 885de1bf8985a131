#include "gridview/geometry/GridAxis.h"

#include "gridview/cells/VCellColumn.h"
#include "gridview/cells/VCellRow.h"
#include "platform/base/Saturate.h"

#include <algorithm>

namespace {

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
        std::unique_ptr<GridLine> made(IsRows() ? static_cast<GridLine*>(new VCellRow) : new VCellColumn);
        made->fAxis = this;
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
    if (fRecords.Insert(first, count))
        fSizes.Insert(first, count);
}

void GridAxis::RemoveRecords(int32_t first, int32_t count)
{
    fRecords.Remove(first, count, ListDestroy::kDestroy);
    fSizes.Remove(first, count);
}

void GridAxis::SetScale(double scale)
{
    if (scale != fScale)
        ForgetPositions();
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
    const GridLine* record = FindRecord(line);
    const int32_t size = record && record->GetSize() != kNoSize ? record->GetSize() : fDefaultSize;
    return scaled ? Scaled(size) : size;
}

int16_t GridAxis::GetOwnSize(int32_t line) const
{
    const GridLine* record = FindRecord(line);
    return record ? record->fSize : kNoSize;
}

bool GridAxis::SetSize(int32_t line, int32_t size)
{
    if (line == kDefaultLine) {
        fDefaultSize = StorableSize(size);
        return true;
    }
    if (line < 0 || (!FindRecord(line) && (size == kNoSize || size == fDefaultSize)))
        return false;
    ChangeRecord(line,
                 [stored = size == kNoSize ? kNoSize : StorableSize(size)](LineState& state) { state.size = stored; });
    return true;
}

bool GridAxis::IsVisible(int32_t line) const
{
    const GridLine* record = FindRecord(line);
    return line <= fVisibleCount && (!record || record->fVisible);
}

bool GridAxis::SetVisible(int32_t line, bool visible)
{
    if (line < 1 || (visible && !FindRecord(line)))
        return false;
    ChangeRecord(line, [visible](LineState& state) { state.visible = visible; });
    return true;
}

std::vector<int32_t> GridAxis::GetHiddenRecords(int32_t first, int32_t last) const
{
    std::vector<int32_t> hidden;
    for (int32_t line = std::max(first, 1) - 1; fRecords.Next(line) && line <= last;) {
        if (!FindRecord(line)->fVisible)
            hidden.push_back(line);
    }
    return hidden;
}

GridAxis::KeptLines GridAxis::Keep(int32_t first, int32_t last) const
{
    KeptLines kept{first, last, fDefaultSize, {}};
    for (int32_t line = std::max(first, 1) - 1; fRecords.Next(line) && line <= last;)
        kept.lines.push_back(StateOf(line, *FindRecord(line)));
    return kept;
}

void GridAxis::PutBack(const KeptLines& kept)
{
    fDefaultSize = kept.defaultSize;
    // The lines that kept a record take back what it held, and those that had none lose what the record they have now
    // holds of a size: neither allocates, unless the change took a line's own size away.
    for (int32_t line = std::max(kept.first, 1) - 1; fRecords.Next(line) && line <= kept.last;) {
        const auto found = std::ranges::lower_bound(kept.lines, line, {}, &LineState::line);
        ChangeRecord(line, [&](LineState& state) {
            state = found != kept.lines.end() && found->line == line ? *found : LineState{line};
        });
    }
    // A record that has gone since is made again.
    for (const LineState& line : kept.lines) {
        if (!FindRecord(line.line))
            ChangeRecord(line.line, [&](LineState& state) { state = line; });
    }
}

void GridAxis::GetLimits(int32_t& minimum, int32_t& maximum, int32_t line, bool scaled) const
{
    const GridLine* record = FindRecord(line);
    minimum = record ? record->fMinimum : fDefaultMinimum;
    maximum = record ? record->fMaximum : fDefaultMaximum;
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
        GridLine& record = NeedRecord(line);
        record.fMinimum = minimum;
        record.fMaximum = maximum;
        DeleteRecordIfUnused(line);
    }
}

int64_t GridAxis::GetExtent(int32_t count, bool scaled) const
{
    return GetSizes().GetExtent(std::min(count, fVisibleCount), GetSize(kDefaultLine, scaled), scaled);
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
    const int64_t line = GetSizes().Find(position, GetSize(kDefaultLine, scaled), scaled);
    return line > fVisibleCount ? 0 : static_cast<int32_t>(line);
}

const SizeTree& GridAxis::GetSizes() const
{
    if (fSizesAreStale) {
        fSizesAreStale = false;
        fSizes.Clear();
        for (const auto [line, record] : fRecords)
            NoteSize(line, *static_cast<const GridLine*>(record));
    }
    return fSizes;
}

void GridAxis::NoteSize(int32_t line, const GridLine& record) const
{
    NoteSize(StateOf(line, record));
}

void GridAxis::NoteSize(const LineState& state) const
{
    const int16_t size = state.visible ? state.size : int16_t{0};
    if (size == kNoSize)
        fSizes.Unset(state.line);
    else
        fSizes.Set(state.line, size, Scaled(size));
}

GridAxis::LineState GridAxis::StateOf(int32_t line, const GridLine& record)
{
    return {line, record.fSize, record.fMinimum, record.fMaximum, record.fVisible};
}

template <class Change>
void GridAxis::ChangeRecord(int32_t line, Change change)
{
    const bool made = !FindRecord(line);
    GridLine& record = NeedRecord(line);
    // The sizes take the change first, so that a failure there leaves the record as it was.
    LineState state = StateOf(line, record);
    change(state);
    try {
        NoteSize(state);
    } catch (...) {
        if (made)
            DeleteRecordIfUnused(line);
        throw;
    }
    record.fSize = state.size;
    record.fMinimum = state.minimum;
    record.fMaximum = state.maximum;
    record.fVisible = state.visible;
    DeleteRecordIfUnused(line);
}
