// The names of cells, in the order of the names, whatever their case and accents. A cell may carry several.
#pragma once

#include "core/strings/VString.h"
#include "model/SheetTypes.h"
#include "model/ranges/tbRange.h"

#include <set>
#include <vector>

class tbTabulon;
class VArrayLong;
class VArrayString;

struct tbCellName {
    // The place follows the cell as lines come and go; the name orders the list.
    mutable int32_t fColumn = 0;
    mutable int32_t fRow = 0;
    VText fName;
};

/// A copy has names of its own. Positions count from 1. Finding, adding and removing a name, and the names of a cell,
/// cost the logarithm of the count; a position costs the count.
class tbCellNameList {
public:
    tbCellNameList() = default;
    tbCellNameList(const tbCellNameList& other);
    tbCellNameList& operator=(const tbCellNameList& other);
    tbCellNameList(tbCellNameList&&) noexcept = default;
    tbCellNameList& operator=(tbCellNameList&&) noexcept = default;
    ~tbCellNameList() = default;

    int32_t GetCount() const { return static_cast<int32_t>(fNames.size()); }
    auto begin() const { return fNames.begin(); }
    auto end() const { return fNames.end(); }

    /// Doesn't look whether the name is taken.
    void Add(tbCellName name);
    /// False when there is no such position.
    bool DeleteNth(int32_t position);
    void DeleteCellNames(int32_t column, int32_t row);
    /// False when no cell has that name.
    bool DeleteNamed(const VString& name);
    /// The cell's names, in name order.
    std::vector<VText> GetNamesOf(int32_t column, int32_t row) const;
    /// The cell takes those names in place of its own, but for any that another cell has. Changes nothing when it
    /// fails.
    void ReplaceNamesOf(int32_t column, int32_t row, const std::vector<VText>& names);
    /// Whether ReplaceNamesOf with those names would leave the cell's names as they are, each text as it is written.
    /// Asks for no memory.
    bool WouldKeepNamesOf(int32_t column, int32_t row, const std::vector<VText>& names) const;
    /// Drops the names of the cells that lie outside the range.
    void KeepWithin(const tbRange& range);
    void Destroy();

    /// The cell's first name. Both empty `name` when they answer false.
    bool GetCellName(int32_t column, int32_t row, VString& name) const;
    bool GetNthCellName(int32_t position, VString& name) const;
    void GetCellNames(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const;
    bool FindNamedCell(const VString& name, int32_t& column, int32_t& row) const;

    // A name goes with its cell.

    void InsertRows(int32_t first, int32_t count) { Insert(&tbCellName::fRow, first, count); }
    void InsertCols(int32_t first, int32_t count) { Insert(&tbCellName::fColumn, first, count); }
    void DelRows(int32_t first, int32_t count) { Delete(&tbCellName::fRow, first, count); }
    void DelCols(int32_t first, int32_t count) { Delete(&tbCellName::fColumn, first, count); }
    void MoveCells(const tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode);

    void ToStream(VStream* stream) const;
    /// Replaces the list. Throws kNewerVersion.
    void FromStream(VStream* stream);

private:
    /// By the toolbox's comparison that ignores case and accents; texts are compared as they are looked for.
    struct ByName {
        using is_transparent = void;
        bool operator()(const tbCellName& left, const tbCellName& right) const { return Less(left.fName, right.fName); }
        bool operator()(const tbCellName& left, const VString& right) const { return Less(left.fName, right); }
        bool operator()(const VString& left, const tbCellName& right) const { return Less(left, right.fName); }
        static bool Less(const VString& left, const VString& right) { return left.CompareTo(right) < 0; }
    };
    using Names = std::multiset<tbCellName, ByName>;
    /// By the place that each name has now. Lines that come and go keep the order of the places.
    struct ByPlace {
        using is_transparent = void;
        static bool Less(const tbCell& left, const tbCell& right)
        {
            return left.fColumn != right.fColumn ? left.fColumn < right.fColumn : left.fRow < right.fRow;
        }
        static tbCell PlaceOf(Names::const_iterator name) { return {name->fColumn, name->fRow}; }
        bool operator()(Names::const_iterator left, Names::const_iterator right) const
        {
            return Less(PlaceOf(left), PlaceOf(right));
        }
        bool operator()(Names::const_iterator left, const tbCell& right) const { return Less(PlaceOf(left), right); }
        bool operator()(const tbCell& left, Names::const_iterator right) const { return Less(left, PlaceOf(right)); }
    };
    using Axis = int32_t tbCellName::*;

    void Insert(Axis axis, int32_t first, int32_t count);
    void Delete(Axis axis, int32_t first, int32_t count);
    /// Removes the names for which `drop` holds.
    template <class Drop>
    void EraseIf(Drop drop);
    void Erase(Names::const_iterator name) noexcept;
    /// Gives the name another place. Takes no memory.
    void Place(Names::const_iterator name, tbCell place) noexcept;

    Names fNames;
    /// The names of each cell.
    std::multiset<Names::const_iterator, ByPlace> fByPlace;
};
