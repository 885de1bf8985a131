/*
 * Runs SQL on the host's tables and keeps, for each, a selection, a current record and a buffer of
 * unsaved edits. That state is filed under the table's SQL name, so it follows a table whose
 * number changes when the structure is read again. Reads go through one query builder that joins
 * linked tables; GetField looks in the edit buffer before it asks the database. Moving to a record
 * passes along foreign keys to the related tables, and changes are told to the notifiers by table
 * and field number.
 */
#include "workbench/tables/Database.h"

#include "workbench/data/Notifiers.h"
#include "workbench/data/Sorting.h"

#include <algorithm>

namespace workbench {

namespace {

std::string Alias(int16_t table)
{
    // Table 3 becomes t3, so the alias needs no quoting, whatever the table is called.
    return std::string("t").append(std::to_string(table));
}

std::string AsJson(std::span<const RowId> records)
{
    // Records 4 and 9 give [4,9], and none give []. The size is above 1 once a number follows the
    // bracket, which is when a comma is due.
    std::string json = "[";
    for (const RowId record : records)
        json.append(json.size() > 1 ? "," : "").append(std::to_string(record));
    return json + "]";
}

} // namespace

Database::Database(const std::string& path, Notifiers& notifiers)
    : fNotifiers(notifiers)
{
    // A file is opened at once, so that a path that can't be opened is told at the start. A database in memory
    // starts empty, and is made when it is first used: a run that never touches the tables doesn't load SQLite's pages.
    if (!path.empty()) {
        fConnection.emplace(path);
        fStructure = Structure::Read(*fConnection);
    }
}

Connection& Database::Open()
{
    // For a file the constructor has made the connection already, so this makes only the one in
    // memory.
    if (!fConnection)
        fConnection.emplace(std::string());
    return *fConnection;
}

const TableInfo& Database::Info(int16_t table) const
{
    // State() finds its key through here, so a wrong table number throws before a state could be
    // made for it.
    if (const TableInfo* info = fStructure.Table(table))
        return *info;
    throw SqlError("no such table");
}

void Database::Execute(std::string_view sql, const std::function<void(Statement&)>& run)
{
    Connection& connection = Open();
    // The count is taken anew for each call, so a change made by Save in between doesn't set off a
    // reading of the structure.
    const int64_t before = connection.ChangeCount();
    const auto takeUpChanges = [&] {
        if (connection.ChangeCount() != before)
            TakeUpChanges();
    };
    try {
        while (!sql.empty()) {
            // The constructor gets `sql` both as its text and as the place for what follows the
            // statement; the loop ends when nothing is left.
            Statement statement(connection, sql, &sql);
            if (run && statement.Get())
                run(statement);
            else
                while (statement.Step()) {}
        }
    } catch (...) {
        // Statements before the failing one may have changed tables already, so their changes are
        // taken up before the error goes on.
        takeUpChanges();
        throw;
    }
    takeUpChanges();
}

void Database::TakeUpChanges()
{
    // The structure comes first, since the loop and the states below are found by its numbers.
    // Tables count from 1 without gaps, so the first missing number ends the loop.
    fStructure = Structure::Read(Open());
    for (int16_t table = 1; fStructure.Table(table); ++table) {
        // A selection of all records is dropped and read again when next asked for. A list that
        // Select was given stays as it is.
        if (TableState& state = State(table); state.selectsAll) {
            state.selection.reset();
            fNotifiers.SelectionChanged(table);
        }
        NotifyFields(table);
    }
}

const std::vector<RowId>& Database::Selection(int16_t table)
{
    TableState& state = State(table);
    if (!state.selection) {
        // The list is filled apart from the state, so a failure halfway leaves the selection
        // unread and not cut short. The reference returned lasts until the selection is next
        // replaced or dropped.
        std::vector<RowId> records;
        for (Statement all(Open(), "SELECT _rowid_ FROM " + Quoted(Info(table).sqlName) + " ORDER BY 1"); all.Step();)
            records.push_back(all.Integer(0));
        state.selection = std::move(records);
    }
    return *state.selection;
}

void Database::Select(int16_t table, std::optional<std::vector<RowId>> records)
{
    TableState& state = State(table);
    state.selectsAll = !records;
    state.selection = std::move(records);
    // The current record is set before the selection is announced, so a listener already finds the
    // new one. GoTo also reads the selection if no list was given.
    GoTo(table, 1);
    fNotifiers.SelectionChanged(table);
}

void Database::Sort(int16_t table, std::span<const SortKey> keys)
{
    std::vector<SortColumn> columns;
    // Each key's whole column is read in selection order, so that row n of every column belongs to
    // the same record.
    for (const SortKey& key : keys)
        columns.push_back({std::move(ReadColumns(table, {&key.field, 1}).front()), key.descending});

    const std::vector<RowId>& selection = Selection(table);
    // The order holds indexes from 0: selection 5, 8, 9 with order 2, 0, 1 gives 9, 5, 8. Passing
    // the result to Select makes it a fixed list, even where all records were selected before.
    std::vector<RowId> sorted;
    for (const int32_t row : SortedOrder(columns, selection.size()))
        sorted.push_back(selection[row]);
    Select(table, std::move(sorted));
}

std::vector<std::vector<Value>> Database::ReadColumns(int16_t table, std::span<const FieldRef> fields, int32_t first,
                                                      int32_t count)
{
    const std::span<const RowId> selection = Selection(table);
    // With five records, first 3 and count 10 give start 2 and a length of 3. The sums are in 64
    // bits, so the lowest `first` can't overflow, and a negative count reads nothing.
    const int64_t start = std::clamp<int64_t>(int64_t(first) - 1, 0, std::ssize(selection));
    return Query(table, fields, selection.subspan(start, std::clamp<int64_t>(count, 0, std::ssize(selection) - start)));
}

std::vector<std::vector<Value>> Database::Query(int16_t table, std::span<const FieldRef> fields,
                                                std::span<const RowId> records)
{
    const auto column = [&](FieldRef ref) { return Alias(ref.table) + "." + Quoted(fStructure.Field(ref)->sqlName); };
    const auto join = [&](int16_t other) {
        return " LEFT JOIN " + Quoted(Info(other).sqlName) + " AS " + Alias(other);
    };

    // The record ids travel as one JSON parameter, however many there are. json_each gives each
    // its index as key, which tells where its values belong; the left joins keep a row even for an
    // id that no longer exists.
    std::string select = "SELECT wanted.key";
    std::string from =
        " FROM json_each(?1) AS wanted" + join(table) + " ON " + Alias(table) + "._rowid_ = wanted.value";
    std::set<int16_t> joined{table};
    for (const FieldRef field : fields) {
        // This must precede any use of `column`, which follows the field's pointer unchecked.
        if (!fStructure.Field(field))
            throw SqlError("no such field");
        // The links are walked from the table outwards, each joined on a key of a table that is
        // there already. A table met twice is joined once.
        for (const FieldRef key : fStructure.LinksBetween(table, field.table)) {
            const FieldRef target = fStructure.Field(key)->link;
            if (joined.insert(target.table).second)
                from += join(target.table) + " ON " + column(target) + " = " + column(key);
        }
        // A field whose table no link reaches reads as NULL. It still takes its place, because
        // field n is read from result column n + 1, after the key.
        select.append(", ").append(joined.contains(field.table) ? column(field) : "NULL");
    }

    std::vector<std::vector<Value>> columns(fields.size(), std::vector<Value>(records.size()));
    Statement query(Open(), select + from);
    for (query.BindUtf8(1, AsJson(records)); query.Step();) {
        for (size_t index = 0; index < fields.size(); ++index)
            columns[index][query.Integer(0)] = query.Column(int(index + 1), fStructure.Field(fields[index])->type);
    }
    return columns;
}

bool Database::GoTo(int16_t table, int32_t position)
{
    const std::vector<RowId>& selection = Selection(table);
    const bool exists = position >= 1 && position <= std::ssize(selection);
    std::set<int16_t> visited;
    // A position outside the selection still goes through, with no record and position 0: it
    // clears the current record and drops the edits.
    MakeCurrent(table, exists ? std::optional(selection[position - 1]) : std::nullopt, exists ? position : 0, visited);
    return exists;
}

void Database::MakeCurrent(int16_t table, std::optional<RowId> record, int32_t position, std::set<int16_t>& visited)
{
    // Foreign keys may form a circle; a table already visited in this move ends the recursion.
    if (!visited.insert(table).second)
        return;
    TableState& state = State(table);
    // Edits about to be dropped change what the fields show even if the record stays the same, so
    // they count as a change too.
    if (state.current != record || !state.edits.empty())
        NotifyFields(table);
    state.current = record;
    state.position = position;
    state.edits.clear();

    for (const FieldInfo& key : Info(table).fields) {
        if (!key.link.table || visited.contains(key.link.table))
            continue;
        Statement find(Open(), "SELECT _rowid_ FROM " + Quoted(Info(key.link.table).sqlName) + " WHERE "
                                   + Quoted(fStructure.Field(key.link)->sqlName) + " = (SELECT " + Quoted(key.sqlName)
                                   + " FROM " + Quoted(Info(table).sqlName) + " WHERE _rowid_ = ?1)");
        // Without a record, or with a key that matches nothing, the related table ends up with no
        // current record.
        const bool found = record && find.BindInteger(1, *record).Step();
        const auto related = found ? std::optional(find.Integer(0)) : std::nullopt;
        // A related record that is already current is left alone, and so keeps its unsaved edits
        // and its position.
        if (related != State(key.link.table).current)
            MakeCurrent(key.link.table, related, 0, visited);
    }
}

void Database::NotifyFields(int16_t table)
{
    for (int16_t field = 1; fStructure.Field({table, field}); ++field)
        fNotifiers.FieldChanged(table, field);
}

std::optional<Value> Database::GetField(FieldRef field)
{
    const TableState& state = State(field.table);
    if (!state.current)
        return std::nullopt;
    // An unsaved edit hides the stored value until Save writes it or a move drops it.
    if (const auto edit = state.edits.find(field.field); edit != state.edits.end())
        return edit->second;
    return std::move(Query(field.table, {&field, 1}, {&*state.current, 1}).front().front());
}

bool Database::SetField(FieldRef field, const Value& value)
{
    const FieldInfo* info = fStructure.Field(field);
    if (!info || !State(field.table).current)
        return false;
    // The value is converted on entry, so GetField gives back the field's own type before saving
    // too. A lock isn't looked at here; Save refuses it.
    State(field.table).edits[field.field] = ConvertTo(info->type, value);
    fNotifiers.FieldChanged(field.table, field.field);
    return true;
}

bool Database::Save(int16_t table)
{
    TableState& state = State(table);
    if (!state.current || IsLocked(table))
        return false;
    if (state.edits.empty())
        return true;

    // Edits of fields 2 and 5 give two assignments in field order. Their values are parameters 1
    // and 2, bound in the same order below, and the row id is parameter 3.
    std::string assignments;
    for (const auto& [field, value] : state.edits)
        assignments.append(assignments.empty() ? "" : ", ")
            .append(Quoted(Info(table).fields.at(field - 1).sqlName) + " = ?");
    Statement update(Open(), "UPDATE " + Quoted(Info(table).sqlName) + " SET " + assignments
                                 + " WHERE _rowid_ = ? RETURNING _rowid_");
    int parameter = 0;
    for (const auto& [field, value] : state.edits)
        update.Bind(++parameter, value);
    // No row comes back when the record is gone; the edits then stay in the buffer.
    if (!update.BindInteger(++parameter, *state.current).Step())
        return false;
    const RowId saved = update.Integer(0);
    // Stepping past the one returned row brings the statement to its end.
    update.Step();

    // An edit of an integer primary key gives the record another row id.
    if (saved != *state.current && state.selection)
        std::ranges::replace(*state.selection, *state.current, saved);
    state.current = saved;
    state.edits.clear();
    return true;
}

void Database::SetLocked(int16_t table, RowId record, bool locked)
{
    if (locked)
        State(table).locked.insert(record);
    else
        State(table).locked.erase(record);
}

bool Database::IsLocked(int16_t table)
{
    const TableState& state = State(table);
    // Without a current record only the read-only mark counts.
    return state.readOnly || (state.current && state.locked.contains(*state.current));
}

} // namespace workbench
