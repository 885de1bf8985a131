/*
 * Keeps the names of cells in two sets that must agree: fNames owns the names in name order, and
 * fByPlace holds iterators into it, ordered by the cell that each name is on. Questions about a
 * name go to the first set, questions about a cell to the second. The index reads places through
 * its iterators, so Erase and Place take an entry out before its name goes or moves. Inserted and
 * deleted lines shift the places under the index instead.
 */
#include "model/names/tbCellNameList.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/structure/BlockMove.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int16_t kVersion = 2;

} // namespace

tbCellNameList::tbCellNameList(const tbCellNameList& other)
    : fNames(other.fNames)
{
    // The other list's index points at the other list's names, so this one is built from the names
    // just copied.
    for (auto name = fNames.cbegin(); name != fNames.cend(); ++name)
        fByPlace.insert(name);
}

tbCellNameList& tbCellNameList::operator=(const tbCellNameList& other)
{
    // The copy is made aside, so running out of memory leaves this list as it was. The move then
    // takes over the set nodes, and the iterators in the index stay valid with them.
    if (this != &other) {
        tbCellNameList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void tbCellNameList::Add(tbCellName name)
{
    // Among equal names the new one goes last, as it did.
    const auto added = fNames.insert(fNames.upper_bound(name), std::move(name));
    // The index entry needs memory of its own. When that fails the name comes out again, or it
    // would be found by name but not by cell.
    try {
        fByPlace.insert(added);
    } catch (...) {
        fNames.erase(added);
        throw;
    }
}

void tbCellNameList::Erase(Names::const_iterator name) noexcept
{
    // Names on the same cell are equal to the index, so the entry is picked by its iterator.
    // Erasing by key would take the cell's other names along.
    const auto [first, last] = fByPlace.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
        if (*entry == name) {
            fByPlace.erase(entry);
            break;
        }
    }
    fNames.erase(name);
}

void tbCellNameList::Place(Names::const_iterator name, tbCell place) noexcept
{
    const auto [first, last] = fByPlace.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
        if (*entry == name) {
            // The entry leaves the index before its key changes, as a set can't be searched once a
            // key has changed out of order. The same node goes back in, which allocates nothing.
            auto node = fByPlace.extract(entry);
            name->fColumn = place.fColumn;
            name->fRow = place.fRow;
            fByPlace.insert(std::move(node));
            return;
        }
    }
}

template <class Drop>
void tbCellNameList::EraseIf(Drop drop)
{
    for (auto name = fNames.begin(); name != fNames.end();) {
        // Taken before Erase, which makes this iterator invalid but leaves the others usable.
        const auto next = std::next(name);
        if (drop(*name))
            Erase(name);
        name = next;
    }
}

void tbCellNameList::Destroy()
{
    fByPlace.clear();
    fNames.clear();
}

bool tbCellNameList::DeleteNth(int32_t position)
{
    // Positions run from 1 to the count, so position 1 is the first name and 0 is refused.
    if (position < 1 || position > GetCount())
        return false;
    Erase(std::next(fNames.begin(), position - 1));
    return true;
}

void tbCellNameList::DeleteCellNames(int32_t column, int32_t row)
{
    const auto [first, last] = fByPlace.equal_range(tbCell{column, row});
    for (auto entry = first; entry != last; ++entry)
        fNames.erase(*entry);
    // These entries now point at erased names. Removing them by the ends of the span compares no
    // keys; a search of the index before this line would read the erased names.
    fByPlace.erase(first, last);
}

bool tbCellNameList::DeleteNamed(const VString& name)
{
    const auto found = fNames.find(name);
    if (found == fNames.end())
        return false;
    Erase(found);
    return true;
}

std::vector<VText> tbCellNameList::GetNamesOf(int32_t column, int32_t row) const
{
    std::vector<Names::const_iterator> found;
    const auto [first, last] = fByPlace.equal_range(tbCell{column, row});
    for (auto entry = first; entry != last; ++entry)
        found.push_back(*entry);
    // The index orders by place alone, so the name order has to be made here.
    std::sort(found.begin(), found.end(),
              [&](Names::const_iterator left, Names::const_iterator right) { return ByName()(*left, *right); });
    std::vector<VText> names;
    names.reserve(found.size());
    for (const Names::const_iterator name : found)
        names.push_back(name->fName);
    return names;
}

bool tbCellNameList::WouldKeepNamesOf(int32_t column, int32_t row, const std::vector<VText>& names) const
{
    const tbCell cell{column, row};
    // What ReplaceNamesOf gives the cell: each name that is not empty, that no other cell has, the first time it comes.
    const auto isGiven = [&](const VText& name) {
        const auto owner = fNames.find(name);
        return !name.IsEmpty() && (owner == fNames.end() || (owner->fColumn == column && owner->fRow == row));
    };
    size_t given = 0;
    for (size_t index = 0; index < names.size(); ++index) {
        const VText& name = names[index];
        if (!isGiven(name))
            continue;
        const auto earlier = std::find_if(names.begin(), names.begin() + ptrdiff_t(index),
                                          [&](const VText& other) { return isGiven(other) && other == name; });
        if (earlier != names.begin() + ptrdiff_t(index))
            continue;
        const auto owner = fNames.find(name);
        // The lookup ignores case, so the texts are compared too: a cell that has "Rate" would
        // change if given "rate".
        if (owner == fNames.end() || owner->fName.View() != name.View())
            return false;
        ++given;
    }
    // Each name counted is one that the cell has already, so equal counts mean that none of its
    // names would be lost. With "Rate" and "Tax" on the cell and only "Rate" given, 1 against 2
    // answers false.
    return fByPlace.count(cell) == given;
}

void tbCellNameList::ReplaceNamesOf(int32_t column, int32_t row, const std::vector<VText>& names)
{
    // The new names first; what follows takes no memory that it can't give back.
    tbCellNameList added;
    for (const VText& name : names) {
        const auto owner = fNames.find(name);
        // A name that this very cell has counts as free, because the cell's names are deleted
        // before the new ones go in.
        const bool elsewhere = owner != fNames.end() && (owner->fColumn != column || owner->fRow != row);
        if (!name.IsEmpty() && !elsewhere && added.fNames.find(name) == added.fNames.end())
            added.Add({column, row, name});
    }
    const auto held = fByPlace.equal_range(tbCell{column, row});
    std::vector<tbCellName> kept;
    // Copies, since DeleteCellNames destroys the names and the outer catch needs them to fill the
    // cell again.
    for (auto entry = held.first; entry != held.second; ++entry)
        kept.push_back(**entry);
    DeleteCellNames(column, row);
    try {
        while (!added.fNames.empty()) {
            auto node = added.fNames.extract(added.fNames.begin());
            const auto placed = fNames.insert(std::move(node));
            try {
                fByPlace.insert(placed);
            } catch (...) {
                // The outer catch clears the cell through the index, which has no entry for this
                // name, so it must be taken out here.
                fNames.erase(placed);
                throw;
            }
        }
    } catch (...) {
        // Removes the new names that were already placed, so that the old ones don't come on top
        // of them.
        DeleteCellNames(column, row);
        for (tbCellName& name : kept)
            Add(std::move(name));
        throw;
    }
}

bool tbCellNameList::GetCellName(int32_t column, int32_t row, VString& name) const
{
    name.Clear();
    const auto [first, last] = fByPlace.equal_range(tbCell{column, row});
    if (first == last)
        return false;
    // Equal places aren't sorted by name in the index: a cell given "b" and then "a" answers "a"
    // only through this search.
    const auto firstName = std::min_element(first, last, [](auto left, auto right) { return ByName()(*left, *right); });
    name = (*firstName)->fName;
    return true;
}

bool tbCellNameList::GetNthCellName(int32_t position, VString& name) const
{
    name.Clear();
    if (position < 1 || position > GetCount())
        return false;
    name = std::next(fNames.begin(), position - 1)->fName;
    return true;
}

void tbCellNameList::GetCellNames(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const
{
    names.Clear();
    columns.Clear();
    rows.Clear();
    // The three arrays run in parallel, and a cell with two names appears twice.
    for (const tbCellName& name : fNames) {
        names.AppendString(name.fName);
        columns.AppendLong(name.fColumn);
        rows.AppendLong(name.fRow);
    }
}

void tbCellNameList::KeepWithin(const tbRange& range)
{
    EraseIf([&](const tbCellName& name) { return !range.Contains(name.fColumn, name.fRow); });
}

bool tbCellNameList::FindNamedCell(const VString& name, int32_t& column, int32_t& row) const
{
    // When the name isn't found, column and row keep what the caller had in them.
    const auto found = fNames.find(name);
    if (found == fNames.end())
        return false;
    column = found->fColumn;
    row = found->fRow;
    return true;
}

// The lines from `first` on move by one count, so the places keep their order and the index stays as it is: a change of
// lines may not fail for want of memory.
void tbCellNameList::Insert(Axis axis, int32_t first, int32_t count)
{
    for (const tbCellName& name : fNames) {
        // Access through a pointer to member ignores that the field is mutable, hence the cast.
        // The name order doesn't depend on the place, so fNames stays sorted.
        int32_t& line = const_cast<tbCellName&>(name).*axis;
        if (line >= first)
            line += std::min(count, kOpenBound - line);
    }
}

void tbCellNameList::Delete(Axis axis, int32_t first, int32_t count)
{
    EraseIf([&](const tbCellName& name) { return name.*axis >= first && name.*axis - first < count; });
    for (const tbCellName& name : fNames) {
        int32_t& line = const_cast<tbCellName&>(name).*axis;
        if (line >= first)
            line -= count;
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
    // Names in the deleted band, and names that would land off the sheet, go before anything
    // moves, while the places are still the old ones.
    EraseIf([&](const tbCellName& name) {
        return band.Contains(name.fColumn, name.fRow)
               || (source.Contains(name.fColumn, name.fRow) && !view.GetSheetRange().Overlaps(moved(name)));
    });
    // The walk follows the name order, which Place doesn't touch, so each name is moved once even
    // when it lands inside the source again.
    for (auto name = fNames.cbegin(); name != fNames.cend(); ++name) {
        if (source.Contains(name->fColumn, name->fRow)) {
            const tbRange cell = moved(*name);
            Place(name, {cell.GetLeft(), cell.GetTop()});
        }
    }
}

void tbCellNameList::ToStream(VStream* stream) const
{
    // FromStream reads the fields in this same order, so the two must change together.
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
    // The old names go before the version is checked, so a version that is refused leaves the list
    // empty.
    Destroy();
    CheckStoredVersion(stream->GetWord(), kVersion);
    for (int32_t count = stream->GetLong(); count > 0; --count) {
        tbCellName name;
        name.fColumn = stream->GetLong();
        name.fRow = stream->GetLong();
        stream->GetValue(name.fName);
        // A read error ends the loading without an exception: the names read before it stay, and
        // the one being read is dropped.
        if (stream->GetLastError() != kNoError)
            return;
        // A name finds one cell: a damaged document's empty or repeated name would find whichever the order put
        // first, so the first one stays.
        if (!name.fName.IsEmpty() && fNames.find(name.fName) == fNames.end())
            Add(std::move(name));
    }
}
