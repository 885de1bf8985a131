// The tables and fields of an SQLite file as the host sees them. Numbers count from 1, in the order of creation.
#pragma once

#include "wire/SelectionRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace workbench {

class Connection;

using wire::FieldRef;

struct FieldInfo {
    std::string sqlName;
    std::string name; ///< Mac Roman.
    wire::TypeKind type = wire::TypeKind::kText;
    bool isKey = false;
    bool indexed = false;
    FieldRef link{}; ///< The field that a foreign key leads to; zeros for none.
};

struct TableInfo {
    std::string sqlName;
    std::string name;
    std::vector<FieldInfo> fields;
};

class Structure {
public:
    /// Reads every ordinary table that has row ids.
    static Structure Read(Connection&);

    int16_t CountTables() const { return int16_t(fTables.size()); }

    /// Null for no such table or field.
    const TableInfo* Table(int16_t table) const;
    const FieldInfo* Field(FieldRef) const;

    /// "[Table]Field", or "[Table]", which gives field 0.
    std::optional<FieldRef> Find(std::string_view reference) const;

    /// 0 for no such name.
    int16_t FindTable(std::string_view name) const;
    int16_t FindField(int16_t table, std::string_view name) const;

    /// The foreign keys that lead from one table to another by the shortest way; none when there is no way.
    std::vector<FieldRef> LinksBetween(int16_t from, int16_t to) const;

private:
    void ReadLinks(Connection&, int16_t table);

    std::vector<TableInfo> fTables;
};

} // namespace workbench
