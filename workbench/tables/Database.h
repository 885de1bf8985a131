// The host's tables. Each has a selection, which starts as all its records, and perhaps a current record, whose
// edits wait in a buffer until it is saved. All numbers here are true ones; a failure of SQLite throws SqlError.
#pragma once

#include "workbench/tables/Sqlite.h"
#include "workbench/tables/Structure.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace workbench {

class Notifiers;

using RowId = int64_t;

class Database {
public:
    struct SortKey {
        FieldRef field;
        bool descending = false;
    };

    /// An empty path gives a database in memory.
    Database(const std::string& path, Notifiers&);

    const Structure& GetStructure() const { return fStructure; }

    /// Runs the statements of a method's own SQL, each through `run`, and takes up what they have changed.
    void Execute(std::string_view sql, const std::function<void(Statement&)>& run = {});

    // Selections. Positions count from 1.

    const std::vector<RowId>& Selection(int16_t table);

    /// The first record becomes the current one. With no list, the selection is, and stays, all records.
    void Select(int16_t table, std::optional<std::vector<RowId>> records = {});

    /// Keys may lie in tables that the table's foreign keys lead to.
    void Sort(int16_t table, std::span<const SortKey>);

    /// One column of values for each field, in one query. What lies beyond the selection is left out.
    std::vector<std::vector<Value>> ReadColumns(int16_t table, std::span<const FieldRef>, int32_t first = 1,
                                                int32_t count = INT32_MAX);

    // The current record

    /// Drops unsaved edits, and makes the related records current too. False, with no current record, outside the
    /// selection.
    bool GoTo(int16_t table, int32_t position);

    /// 0 when the current record is none, or was reached through a link.
    int32_t Position(int16_t table) { return State(table).position; }
    std::optional<RowId> CurrentRecord(int16_t table) { return State(table).current; }

    /// Nothing without a current record.
    std::optional<Value> GetField(FieldRef);
    bool SetField(FieldRef, const Value&);

    /// Writes the edited fields. False, writing nothing, without a current record or when it is locked.
    bool Save(int16_t table);

    /// A locked record, and every record of a read-only table, can be read and not saved.
    void SetLocked(int16_t table, RowId, bool locked);
    void SetReadOnly(int16_t table, bool readOnly) { State(table).readOnly = readOnly; }
    bool IsLocked(int16_t table);
    bool IsReadOnly(int16_t table) { return State(table).readOnly; }

private:
    struct TableState {
        bool selectsAll = true;
        std::optional<std::vector<RowId>> selection; ///< Read when it is first needed.
        int32_t position = 0;
        std::optional<RowId> current;
        std::map<int16_t, Value> edits;
        std::set<RowId> locked;
        bool readOnly = false;
    };

    const TableInfo& Info(int16_t table) const;
    TableState& State(int16_t table) { return fStates[Info(table).sqlName]; }
    void TakeUpChanges();
    void MakeCurrent(int16_t table, std::optional<RowId>, int32_t position, std::set<int16_t>& visited);
    void NotifyFields(int16_t table);
    std::vector<std::vector<Value>> Query(int16_t table, std::span<const FieldRef>, std::span<const RowId>);
    Connection& Open();

    std::optional<Connection> fConnection; ///< Made at the first use of a database in memory.
    Notifiers& fNotifiers;
    Structure fStructure;
    std::map<std::string, TableState> fStates;
};

} // namespace workbench
