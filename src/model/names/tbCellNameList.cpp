#include "model/names/tbCellNameList.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/structure/BlockMove.h"
#include "model/tbTabulon.h"

namespace {

constexpr int16_t kVersion = 2;

} // namespace

tbCellNameList::Place tbCellNameList::Locate(const VString& name) const
{
    size_t low = 0;
    size_t high = fNames.size();
    while (low < high) {
        const size_t middle = low + (high - low - 1) / 2;
        const int32_t order = fNames[middle].fName.CompareTo(name);
        if (order == 0)
            return {middle, true};
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {low, false};
}

void tbCellNameList::Add(tbCellName name)
{
    const auto place = fNames.begin() + Locate(name.fName).fIndex;
    fNames.insert(place, std::move(name));
}

bool tbCellNameList::DeleteNth(int32_t position)
{
    if (position < 1 || position > GetCount())
        return false;
    fNames.erase(fNames.begin() + (position - 1));
    return true;
}

void tbCellNameList::DeleteCellNames(int32_t column, int32_t row)
{
    std::erase_if(fNames, [&](const tbCellName& name) { return name.fColumn == column && name.fRow == row; });
}

bool tbCellNameList::DeleteNamed(const VString& name)
{
    const Place place = Locate(name);
    if (place.fFound)
        fNames.erase(fNames.begin() + static_cast<std::ptrdiff_t>(place.fIndex));
    return place.fFound;
}

std::vector<VText> tbCellNameList::GetNamesOf(int32_t column, int32_t row) const
{
    std::vector<VText> names;
    for (const tbCellName& name : fNames) {
        if (name.fColumn == column && name.fRow == row)
            names.push_back(name.fName);
    }
    return names;
}

void tbCellNameList::ReplaceNamesOf(int32_t column, int32_t row, const std::vector<VText>& names)
{
    // The new names and the room for them first; what follows moves names only.
    std::vector<tbCellName> added;
    added.reserve(names.size());
    for (const VText& name : names)
        added.push_back({column, row, name});
    fNames.reserve(fNames.size() + added.size());
    DeleteCellNames(column, row);
    for (tbCellName& name : added) {
        if (!name.fName.IsEmpty() && !Locate(name.fName).fFound)
            Add(std::move(name));
    }
}

bool tbCellNameList::GetCellName(int32_t column, int32_t row, VString& name) const
{
    const auto found = std::ranges::find_if(
        fNames, [&](const tbCellName& entry) { return entry.fColumn == column && entry.fRow == row; });
    return GetNthCellName(static_cast<int32_t>(found - fNames.begin()) + 1, name);
}

bool tbCellNameList::GetNthCellName(int32_t position, VString& name) const
{
    name.Clear();
    if (position < 1 || position > GetCount())
        return false;
    name = fNames[position - 1].fName;
    return true;
}

void tbCellNameList::GetCellNames(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const
{
    names.Clear();
    columns.Clear();
    rows.Clear();
    for (const tbCellName& name : fNames) {
        names.AppendString(name.fName);
        columns.AppendLong(name.fColumn);
        rows.AppendLong(name.fRow);
    }
}

void tbCellNameList::KeepWithin(const tbRange& range)
{
    std::erase_if(fNames, [&](const tbCellName& name) { return !range.Contains(name.fColumn, name.fRow); });
}

bool tbCellNameList::FindNamedCell(const VString& name, int32_t& column, int32_t& row) const
{
    const Place place = Locate(name);
    if (place.fFound) {
        column = fNames[place.fIndex].fColumn;
        row = fNames[place.fIndex].fRow;
    }
    return place.fFound;
}

void tbCellNameList::Insert(Axis axis, int32_t first, int32_t count)
{
    for (tbCellName& name : fNames) {
        if (name.*axis >= first)
            name.*axis += std::min(count, kOpenBound - name.*axis);
    }
}

void tbCellNameList::Delete(Axis axis, int32_t first, int32_t count)
{
    std::erase_if(fNames, [&](const tbCellName& name) { return name.*axis >= first && name.*axis - first < count; });
    for (tbCellName& name : fNames) {
        if (name.*axis >= first)
            name.*axis -= count;
    }
}

void tbCellNameList::MoveCells(const tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow,
                               TBCellMoveMode mode)
{
    const tbRange band = GetDeletedBand(source, toColumn, toRow, mode);
    const auto moved = [&](const tbCellName& name) {
        tbRange cell(name.fColumn, name.fRow, name.fColumn, name.fRow);
        cell.SetPosByOffset(toColumn - source.GetLeft(), toRow - source.GetTop());
        return cell;
    };
    std::erase_if(fNames, [&](const tbCellName& name) {
        return band.Contains(name.fColumn, name.fRow)
               || (source.Contains(name.fColumn, name.fRow) && !view.GetSheetRange().Overlaps(moved(name)));
    });
    for (tbCellName& name : fNames) {
        if (source.Contains(name.fColumn, name.fRow)) {
            const tbRange cell = moved(name);
            name.fColumn = cell.GetLeft();
            name.fRow = cell.GetTop();
        }
    }
}

void tbCellNameList::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutLong(GetCount());
    for (const tbCellName& name : fNames) {
        stream->PutLong(name.fColumn);
        stream->PutLong(name.fRow);
        stream->PutValue(name.fName);
    }
}

void tbCellNameList::FromStream(VStream* stream)
{
    Destroy();
    CheckStoredVersion(stream->GetWord(), kVersion);
    for (int32_t count = stream->GetLong(); count > 0; --count) {
        tbCellName name;
        name.fColumn = stream->GetLong();
        name.fRow = stream->GetLong();
        stream->GetValue(name.fName);
        if (stream->GetLastError() != kNoError)
            return;
        // A name finds one cell: a damaged document's empty or repeated name would find whichever the order put
        // first, so the first one stays.
        if (!name.fName.IsEmpty() && !Locate(name.fName).fFound)
            Add(std::move(name));
    }
}
