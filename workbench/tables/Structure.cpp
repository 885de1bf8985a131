/*
 * Builds an in-memory picture of a database's tables, fields and foreign keys, and answers lookups
 * by number or name. Read first collects the tables with their fields and then resolves the links
 * between them, since a key may lead to a table that comes later. Numbers are positions in the
 * vectors plus one, which leaves 0 free to mean "none" throughout. Names are compared in folded
 * form.
 */
#include "workbench/tables/Structure.h"

#include "platform/intl/Encodings.h"
#include "wire/EngineBlock.h"
#include "workbench/data/Names.h"
#include "workbench/tables/Sqlite.h"

#include <algorithm>
#include <deque>
#include <map>

namespace workbench {

using wire::TypeKind;

namespace {

// Searches for each word anywhere in the folded declaration, in list order, so a longer word must
// stand before a shorter one that it contains. BIGINT has to precede INT, and DATETIME both DATE
// and TIME. Without a match, a sized CHAR becomes an alpha field if its length fits a short
// string; the remainder, an empty declaration included, is text.
TypeKind TypeOfDeclaration(const std::string& declaration)
{
    // The first word that the declaration holds decides.
    constexpr std::pair<const char*, TypeKind> kWords[] = {
        {"BOOL", TypeKind::kBoolean},      {"DATETIME", TypeKind::kText},      {"TIMESTAMP", TypeKind::kText},
        {"DATE", TypeKind::kDate},         {"TIME", TypeKind::kTime},          {"SMALLINT", TypeKind::kInteger},
        {"TINYINT", TypeKind::kInteger},   {"BIGINT", TypeKind::kReal},        {"INT", TypeKind::kLongint},
        {"PICT", TypeKind::kPictureField}, {"IMAGE", TypeKind::kPictureField}, {"BLOB", TypeKind::kBlob},
        {"REAL", TypeKind::kReal},         {"FLOA", TypeKind::kReal},          {"DOUB", TypeKind::kReal},
        {"NUM", TypeKind::kReal},          {"DEC", TypeKind::kReal},
    };
    const std::string folded = FoldName(declaration);
    for (const auto& [word, type] : kWords) {
        if (folded.find(word) != std::string::npos)
            return type;
    }
    constexpr std::string_view kSized = "CHAR(";
    const size_t sized = folded.find(kSized);
    // For VARCHAR(20) the number is read right after the bracket, giving 20.
    const bool isShort =
        sized != std::string::npos
        && std::strtoul(folded.c_str() + sized + kSized.size(), nullptr, 10) <= wire::kShortStringLength;
    return isShort ? TypeKind::kAlpha : TypeKind::kText;
}

std::vector<FieldInfo> ReadFields(Connection& connection, const std::string& table)
{
    // The fourth column is true for a primary key field and for the first column of an index
    // (seqno 0); later columns of a compound index don't count as indexed. Ordering by cid makes a
    // field's number follow its place in the table.
    Statement columns(connection,
                      "SELECT name, type, pk, pk OR name IN (SELECT i.name FROM pragma_index_list(?1) AS l, "
                      "pragma_index_info(l.name) AS i WHERE i.seqno = 0) FROM pragma_table_info(?1) ORDER BY cid");
    columns.BindUtf8(1, table);
    std::vector<FieldInfo> fields;
    while (columns.Step()) {
        fields.push_back({columns.Utf8(0), platform::UTF8ToMacRoman(columns.Utf8(0)),
                          TypeOfDeclaration(columns.Utf8(1)), columns.Integer(2) != 0, columns.Integer(3) != 0});
    }
    return fields;
}

// Gives the position of the first match plus one, or 0 for none, so the first of several equal
// names wins.
template <class Infos, class Matches>
int16_t NumberOf(const Infos& infos, Matches matches)
{
    const auto found = std::ranges::find_if(infos, matches);
    return found == infos.end() ? 0 : int16_t(found - infos.begin() + 1);
}

// Folds the wanted name once and keeps it in the closure, so only the candidates are folded during
// the search.
auto IsNamed(std::string_view name)
{
    return [key = FoldName(name)](const auto& info) { return FoldName(info.name) == key; };
}

} // namespace

Structure Structure::Read(Connection& connection)
{
    Structure structure;
    // Leaves out views, virtual tables, tables without row ids (wr) and SQLite's own tables. The
    // limit is the largest number that an int16_t can hold.
    Statement tables(connection, "SELECT s.name FROM sqlite_schema AS s JOIN pragma_table_list AS l USING (name) "
                                 "WHERE s.type = 'table' AND l.schema = 'main' AND l.type = 'table' AND NOT l.wr "
                                 "AND s.name NOT GLOB 'sqlite_*' ORDER BY s.rowid LIMIT 32767");
    while (tables.Step()) {
        const std::string name = tables.Utf8(0);
        structure.fTables.push_back({name, platform::UTF8ToMacRoman(name), ReadFields(connection, name)});
    }
    // The counter is wider than a table number, so that it can pass 32767 and end the loop.
    for (int32_t table = 1; table <= structure.CountTables(); ++table)
        structure.ReadLinks(connection, int16_t(table));
    return structure;
}

void Structure::ReadLinks(Connection& connection, int16_t table)
{
    // Grouping by id keeps only keys of a single column, as a link holds just one field.
    Statement keys(connection,
                   R"(SELECT "from", "table", "to" FROM pragma_foreign_key_list(?1) GROUP BY id HAVING count(*) = 1)");
    keys.BindUtf8(1, Table(table)->sqlName);
    while (keys.Step()) {
        const auto name = [&](int column) { return platform::UTF8ToMacRoman(keys.Utf8(column)); };
        const int16_t from = FindField(table, name(0));
        const int16_t target = FindTable(name(1));
        if (!from || !target)
            continue;
        // A key declared without a target column has NULL here and refers to the primary key, so
        // the first key field of the target is taken.
        const int16_t to =
            keys.IsNull(2) ? NumberOf(Table(target)->fields, &FieldInfo::isKey) : FindField(target, name(2));
        if (to)
            fTables[table - 1].fields[from - 1].link = {target, to};
    }
}

const TableInfo* Structure::Table(int16_t table) const
{
    return table >= 1 && table <= CountTables() ? &fTables[table - 1] : nullptr;
}

const FieldInfo* Structure::Field(FieldRef ref) const
{
    const TableInfo* table = Table(ref.table);
    return table && ref.field >= 1 && ref.field <= std::ssize(table->fields) ? &table->fields[ref.field - 1] : nullptr;
}

std::optional<FieldRef> Structure::Find(std::string_view reference) const
{
    // In "[Orders]Total" the bracket closes at 7, so the table name is the 6 characters from 1 and
    // the field name starts at 8. An unknown field name gives no result, while an empty one gives
    // field 0.
    const size_t close = reference.find(']');
    if (!reference.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    const int16_t table = FindTable(reference.substr(1, close - 1));
    const std::string_view fieldName = reference.substr(close + 1);
    const int16_t field = FindField(table, fieldName);
    return table && (field || fieldName.empty()) ? std::optional(FieldRef{table, field}) : std::nullopt;
}

int16_t Structure::FindTable(std::string_view name) const
{
    return NumberOf(fTables, IsNamed(name));
}

int16_t Structure::FindField(int16_t table, std::string_view name) const
{
    return Table(table) ? NumberOf(Table(table)->fields, IsNamed(name)) : int16_t(0);
}

// Searches breadth first, so the first way to reach a table is a shortest one. Each entry of ways
// holds the key fields followed so far: with links 1 to 2 and 2 to 3, the way from 1 to 3 is a
// field of table 1, then one of table 2.
std::vector<FieldRef> Structure::LinksBetween(int16_t from, int16_t to) const
{
    std::map<int16_t, std::vector<FieldRef>> ways{{from, {}}};
    for (std::deque<int16_t> waiting{from}; !waiting.empty() && !ways.contains(to); waiting.pop_front()) {
        const int16_t table = waiting.front();
        for (int16_t field = 1; const FieldInfo* info = Field({table, field}); ++field) {
            // emplace fails for a table already reached, which keeps its shorter way and stops
            // cycles from running on.
            if (info->link.table && ways.emplace(info->link.table, ways[table]).second) {
                ways[info->link.table].push_back({table, field});
                waiting.push_back(info->link.table);
            }
        }
    }
    // Creates an empty way if the table was never reached; a table's way to itself is empty too.
    return ways[to];
}

} // namespace workbench
