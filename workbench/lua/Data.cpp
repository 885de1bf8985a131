// The host's variables, methods, tables and files, for scripts. Tables and fields go by name or by true number.

#include "platform/files/Paths.h"
#include "platform/graphics/Pictures.h"
#include "platform/intl/Encodings.h"
#include "workbench/lua/Libraries.h"

#include <sqlite3.h>
#include <utility>

namespace workbench {

using wire::TypeKind;

namespace {

// Lets scripts read and set the host's variables, define methods, run SQL, and work with the
// tables' selections, current records and locks. The functions check their Lua arguments, call
// into the workbench and return the number of results they pushed. Tables and fields first pass
// through CheckTable or CheckField, so the database is asked only about those its structure knows.
// OpenData puts the functions into the table on top of the Lua stack.
int Path(lua_State* lua, Workbench&)
{
    PushBytes(lua, platform::UTF16ToUTF8(platform::NativePathToColon(std::string(CheckBytes(lua, 1)))));
    return 1;
}

int ReadPictureFile(lua_State* lua, Workbench&)
{
    platform::PictureBytes picture;
    const auto result = platform::GraphicsImportGetAsPicture(std::string(CheckBytes(lua, 1)), picture);
    luaL_argcheck(lua, result == platform::PictureImport::Done, 1, "no picture can be read from this file");
    // The size goes along with the data, because picture bytes may contain zeros.
    PushBytes(lua, {reinterpret_cast<const char*>(picture.data()), picture.size()});
    return 1;
}

int Method(lua_State* lua, Workbench& workbench)
{
    luaL_checktype(lua, 2, LUA_TFUNCTION);
    // A name that is defined again keeps its number, so a caller that holds the number reaches the
    // new function.
    workbench.data.language.Methods().Define(CheckText(lua, 1), Script::Of(lua).Wrap(lua, 2));
    return 0;
}

// Variables

struct Place {
    VariableName name;
    // Without an element the place is the whole variable. Element 0 is a place of its own, so it
    // can't stand for none.
    std::optional<int32_t> element;
};

/// A name, or a pointer as a method receives it.
Place CheckPlace(lua_State* lua)
{
    if (!lua_istable(lua, 1))
        return {CheckText(lua, 1), {}};
    // Leaves the variable at -2 and the element at -1. Both are copied into the place before they
    // are popped.
    lua_getfield(lua, 1, "variable");
    const bool hasElement = lua_getfield(lua, 1, "element") != LUA_TNIL;
    Place place{CheckText(lua, -2), hasElement ? std::optional(CheckLong(lua, -1)) : std::nullopt};
    lua_pop(lua, 2);
    return place;
}

int Get(lua_State* lua, Workbench& workbench)
{
    const auto [name, element] = CheckPlace(lua);
    Variables& variables = workbench.data.variables;
    // The whole variable is pushed when no element is given or no array is found; an unknown name
    // gives nil.
    if (const auto array = element ? variables.FindArray(name) : std::nullopt)
        PushValue(lua, array->Get(*element));
    else if (wire::VariableBlock* block = variables.Find(name))
        PushBlock(lua, *block);
    else
        lua_pushnil(lua);
    return 1;
}

/// An array of numbers or of texts keeps its type when it gets new ones, since the plug-in may have chosen it.
void SetArray(lua_State* lua, Variables& variables, const VariableName& name)
{
    const wire::VariableBlock* old = variables.Find(name);
    // A variable that is new or holds no array counts as a real array.
    const TypeKind oldType = old && wire::IsAnArray(old->type) ? old->type : TypeKind::kRealArray;
    OwnedBlock fresh(CheckArray(lua, 2, oldType));
    const TypeKind type = fresh.block.type;
    const bool isAlike = (wire::IsNumericArray(type) && wire::IsNumericArray(oldType))
                         || (wire::IsStringArray(type) && wire::IsStringArray(oldType));
    // A "kind" in the Lua table is the script's own choice of type and overrides the old one.
    const bool keepsType = isAlike && lua_getfield(lua, 2, "kind") == LUA_TNIL;
    // If the old array is longint and the new one was read as real, both are numeric and the
    // elements are built into a longint array. Otherwise the fresh block itself moves over, and an
    // empty one stays behind so that it isn't released twice.
    OwnedBlock adopted(keepsType ? Array::Make(oldType, Array(fresh.block).Elements())
                                 : std::exchange(fresh.block, {}));
    variables.Adopt(name, adopted.block);
    // The variables own the block now. It is let go only after Adopt has returned, so that an
    // exception from there still finds an owner.
    adopted.block = {};
}

int Set(lua_State* lua, Workbench& workbench)
{
    const auto [name, element] = CheckPlace(lua);
    Variables& variables = workbench.data.variables;
    if (element) {
        auto array = variables.FindArray(name);
        // An array of 3 has the elements 0 to 3. The optional is tested before it is used for the
        // count.
        luaL_argcheck(lua, array && *element >= 0 && *element <= array->Count(), 1, "no such element");
        array->Set(*element, CheckValue(lua, 2));
        // The element was set in the array itself and not through Variables::Set, so the variables
        // have to be told.
        variables.Changed(name);
    } else if (IsSequence(lua, 2)) {
        SetArray(lua, variables, name);
    } else {
        variables.Set(name, CheckValue(lua, 2));
    }
    return 0;
}

// Tables

void BindArgument(lua_State* lua, int index, Statement& statement, int parameter)
{
    // Integers keep their full 64 bits this way. The next test uses lua_type because lua_isstring
    // also accepts numbers and would bind 1.5 as text.
    if (lua_isinteger(lua, index))
        statement.BindInteger(parameter, lua_tointeger(lua, index));
    else if (lua_type(lua, index) == LUA_TSTRING)
        statement.BindUtf8(parameter, CheckBytes(lua, index));
    else
        statement.Bind(parameter, CheckValue(lua, index));
}

void PushRow(lua_State* lua, const Statement& statement)
{
    lua_newtable(lua);
    for (int column = 0; column < sqlite3_column_count(statement.Get()); ++column) {
        switch (sqlite3_column_type(statement.Get(), column)) {
        // Goes on to the next column, so a null has neither a position nor a name in the row, and
        // the row may have gaps.
        case SQLITE_NULL: continue;
        case SQLITE_INTEGER: lua_pushinteger(lua, statement.Integer(column)); break;
        case SQLITE_FLOAT: PushValue(lua, statement.Column(column, TypeKind::kReal)); break;
        default: PushBytes(lua, statement.Utf8(column));
        }
        // The copy is stored under the column's name and the original under its position, counted
        // from 1. If two columns share a name, the later one that isn't null takes it, while both
        // keep their positions.
        lua_pushvalue(lua, -1);
        lua_setfield(lua, -3, sqlite3_column_name(statement.Get(), column));
        lua_rawseti(lua, -2, column + 1);
    }
}

int Sql(lua_State* lua, Workbench& workbench)
{
    // Taken before the result table is pushed, which would otherwise count as an argument.
    const int last = lua_gettop(lua);
    int argument = 1;
    lua_Integer rows = 0;
    const std::string_view sql = CheckBytes(lua, 1);
    lua_newtable(lua);
    workbench.data.database.Execute(sql, [&](Statement& statement) {
        // The argument counter lives outside the callback, so a further statement goes on where
        // the last one stopped: if the first has two parameters, it takes arguments 2 and 3, and
        // the next begins at 4. Parameters beyond the last argument are not bound here.
        for (int parameter = 1; parameter <= sqlite3_bind_parameter_count(statement.Get()) && argument < last;
             ++parameter)
            BindArgument(lua, ++argument, statement, parameter);
        while (statement.Step()) {
            PushRow(lua, statement);
            lua_rawseti(lua, -2, ++rows);
        }
    });
    return 1;
}

int16_t CheckTable(lua_State* lua, int index, const Workbench& workbench)
{
    const Structure& structure = workbench.data.database.GetStructure();
    // Only a real Lua number is taken as a table number; the string "3" is looked up as a name.
    const int16_t table =
        lua_type(lua, index) == LUA_TNUMBER ? CheckInteger(lua, index) : structure.FindTable(CheckText(lua, index));
    // Numbers and names both pass this test, so callers get a table that the structure has.
    luaL_argcheck(lua, structure.Table(table), index, "no such table");
    return table;
}

FieldRef CheckField(lua_State* lua, int index, const Workbench& workbench)
{
    const auto field = workbench.data.database.GetStructure().Find(CheckText(lua, index));
    // A reference with field number 0 is refused as well as no match at all.
    luaL_argcheck(lua, field && field->field != 0, index, "no such \"[Table]Field\"");
    return *field;
}

int TableNumber(lua_State* lua, Workbench& workbench)
{
    lua_pushinteger(lua, CheckTable(lua, 1, workbench));
    return 1;
}

int FieldNumbers(lua_State* lua, Workbench& workbench)
{
    const FieldRef field = CheckField(lua, 1, workbench);
    lua_pushinteger(lua, field.table);
    lua_pushinteger(lua, field.field);
    return 2;
}

int Select(lua_State* lua, Workbench& workbench)
{
    const int16_t table = CheckTable(lua, 1, workbench);
    // Stays without a value when no list is given, which the database can tell from an empty list.
    std::optional<std::vector<RowId>> records;
    if (!lua_isnoneornil(lua, 2)) {
        luaL_checktype(lua, 2, LUA_TTABLE);
        records.emplace();
        // A row of qx.sql stands for its first column.
        for (lua_Integer position = 1; lua_geti(lua, 2, position) != LUA_TNIL; ++position, lua_settop(lua, 2)) {
            if (lua_istable(lua, -1))
                lua_geti(lua, -1, 1);
            records->push_back(luaL_checkinteger(lua, -1));
        }
    }
    workbench.data.database.Select(table, std::move(records));
    return 0;
}

int Selection(lua_State* lua, Workbench& workbench)
{
    const int16_t table = CheckTable(lua, 1, workbench);
    lua_newtable(lua);
    lua_Integer position = 0;
    for (const RowId record : workbench.data.database.Selection(table)) {
        lua_pushinteger(lua, record);
        lua_rawseti(lua, -2, ++position);
    }
    lua_pushinteger(lua, workbench.data.database.Position(table));
    return 2;
}

int Sort(lua_State* lua, Workbench& workbench)
{
    std::vector<Database::SortKey> keys;
    for (int index = 2; index <= lua_gettop(lua); ++index) {
        // "descending" applies to the key before it: "[A]B", "descending", "[A]C" makes two keys,
        // of which the first descends. As the first argument it would be read as a field.
        if (!keys.empty() && CheckBytes(lua, index) == "descending")
            keys.back().descending = true;
        else
            keys.push_back({CheckField(lua, index, workbench)});
    }
    workbench.data.database.Sort(CheckTable(lua, 1, workbench), keys);
    return 0;
}

int GoTo(lua_State* lua, Workbench& workbench)
{
    lua_pushboolean(lua, workbench.data.database.GoTo(CheckTable(lua, 1, workbench), CheckLong(lua, 2)));
    return 1;
}

int GetField(lua_State* lua, Workbench& workbench)
{
    // Where the database has no value, an empty one is pushed, so the script still gets one
    // result.
    PushValue(lua, workbench.data.database.GetField(CheckField(lua, 1, workbench)).value_or(Value()));
    return 1;
}

int SetField(lua_State* lua, Workbench& workbench)
{
    Database& database = workbench.data.database;
    const FieldRef field = CheckField(lua, 1, workbench);
    const TypeKind type = database.GetStructure().Field(field)->type;
    // Strings for blob and picture fields go in as their bytes instead of through CheckValue.
    const bool isBytes = (type == TypeKind::kBlob || type == TypeKind::kPictureField) && lua_isstring(lua, 2);
    luaL_argcheck(lua, database.SetField(field, isBytes ? Blob{std::string(CheckBytes(lua, 2))} : CheckValue(lua, 2)),
                  1, "the table has no current record");
    return 0;
}

int Save(lua_State* lua, Workbench& workbench)
{
    lua_pushboolean(lua, workbench.data.database.Save(CheckTable(lua, 1, workbench)));
    return 1;
}

int Lock(lua_State* lua, Workbench& workbench)
{
    const int16_t table = CheckTable(lua, 1, workbench);
    // A third argument that is left out locks, but an explicit nil counts as false and unlocks.
    const bool locked = lua_isnone(lua, 3) || lua_toboolean(lua, 3);
    // Without a record the call is about the whole table, so a nil in second place with false
    // after it makes the table writable again.
    if (lua_isnoneornil(lua, 2))
        workbench.data.database.SetReadOnly(table, locked);
    else
        workbench.data.database.SetLocked(table, luaL_checkinteger(lua, 2), locked);
    return 0;
}

} // namespace

void OpenData(lua_State* lua)
{
    constexpr luaL_Reg kFunctions[] = {
        {"path", Bound<Path>},
        {"picture", Bound<ReadPictureFile>},
        {"method", Bound<Method>},
        {"get", Bound<Get>},
        {"set", Bound<Set>},
        {"sql", Bound<Sql>},
        {"table", Bound<TableNumber>},
        {"field", Bound<FieldNumbers>},
        {"select", Bound<Select>},
        {"selection", Bound<Selection>},
        {"sort", Bound<Sort>},
        {"record", Bound<GoTo>},
        {"getfield", Bound<GetField>},
        {"setfield", Bound<SetField>},
        {"save", Bound<Save>},
        {"lock", Bound<Lock>},
        {nullptr, nullptr},
    };
    // Stops at the pair of null pointers that ends the list.
    luaL_setfuncs(lua, kFunctions, 0);
}

} // namespace workbench
