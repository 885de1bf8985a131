// The names of cells, in the order of the names, whatever their case and accents. A cell may carry several.
#pragma once

#include "core/strings/VString.h"
#include "model/ranges/tbRange.h"

#include <vector>

class tbTabulon;
class VArrayLong;
class VArrayString;

struct tbCellName {
    int32_t fColumn = 0;
    int32_t fRow = 0;
    VText fName;
};

/// A copy has names of its own. Positions count from 1.
class tbCellNameList {
public:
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
    /// Drops the names of the cells that lie outside the range.
    void KeepWithin(const tbRange& range);
    void Destroy() { fNames.clear(); }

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
    using Axis = int32_t tbCellName::*;
    struct Place {
        size_t fIndex;
        bool fFound;
    };

    Place Locate(const VString& name) const;
    void Insert(Axis axis, int32_t first, int32_t count);
    void Delete(Axis axis, int32_t first, int32_t count);

    std::vector<tbCellName> fNames;
};
