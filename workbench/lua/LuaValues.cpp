/*
 * Converts single values and whole arrays in both directions between a Lua stack and the host.
 * Going out, the type of the value or block picks what is pushed, and records and arrays are built
 * by calling the same functions again for their parts. Coming in, the Lua type decides, and a
 * table is known by its fields: one that matches no record counts as a sequence. The Check
 * functions leave the stack at the height they found, so they can be nested.
 */
#include "workbench/lua/LuaValues.h"

#include "platform/base/Saturate.h"
#include "platform/intl/Encodings.h"
#include "workbench/data/Names.h"

#include <limits>
#include <utility>

namespace workbench {

using wire::TypeKind;

namespace {

bool HasField(lua_State* lua, int table, const char* key)
{
    const bool has = lua_getfield(lua, table, key) != LUA_TNIL;
    lua_pop(lua, 1);
    return has;
}

/// Reads a field of a table with one of the Check functions.
template <class Check>
auto Field(lua_State* lua, int table, const char* key, Check check)
{
    lua_getfield(lua, table, key);
    const auto value = check(lua, lua_gettop(lua));
    lua_pop(lua, 1);
    return value;
}

void SetField(lua_State* lua, const char* key, const Value& value)
{
    PushValue(lua, value);
    lua_setfield(lua, -2, key);
}

// Takes everything from the smallest signed to the largest unsigned number of the width: for
// int16_t that is -32768 to 65535, and 65535 becomes -1. A boolean is tested first because
// luaL_checkinteger refuses one.
template <class Signed>
Signed CheckWrapping(lua_State* lua, int index)
{
    if (lua_isboolean(lua, index))
        return Signed(lua_toboolean(lua, index));
    const lua_Integer number = luaL_checkinteger(lua, index);
    luaL_argcheck(lua,
                  number >= std::numeric_limits<Signed>::min()
                      && number <= std::numeric_limits<std::make_unsigned_t<Signed>>::max(),
                  index, "number out of range");
    return Signed(number);
}

void PushPointer(lua_State* lua, const wire::PointerBlock& pointer)
{
    if (!pointer.isVariable && pointer.field.table == 0)
        return lua_pushnil(lua);
    lua_newtable(lua);
    if (!pointer.isVariable) {
        SetField(lua, "table", int32_t(pointer.field.table));
        SetField(lua, "field", int32_t(pointer.field.field));
        return;
    }
    const bool interprocess = pointer.range == uint8_t(wire::EngineVarRange::kInterprocess);
    SetField(lua, "variable", (interprocess ? "<>" : "") + pointer.variable.name.As<std::string>());
    if (const int32_t element = pointer.variable.element; element != wire::kWholeVariable)
        SetField(lua, "element", element);
}

void PushArray(lua_State* lua, const Array& array)
{
    lua_createtable(lua, array.Count(), 0);
    for (int32_t index = 1; index <= array.Count(); ++index) {
        // A row becomes a nested table. An element that is pushed as nil leaves a hole at its
        // index.
        if (const auto row = array.Row(index))
            PushArray(lua, *row);
        else
            PushValue(lua, array.Get(index));
        lua_rawseti(lua, -2, index);
    }
}

// The first field found decides, in the order year, seconds, picture, blob. A table with none of
// them gives an undefined value, on which IsSequence and CheckValue rely. A year without a month
// or a day raises an error, as nil is no integer.
Value CheckRecord(lua_State* lua, int table)
{
    // A copy, because Field pops the value: a number turned into a string there exists only on the
    // stack.
    const auto bytes = [](lua_State* state, int index) { return std::string(CheckBytes(state, index)); };
    if (HasField(lua, table, "year")) {
        return wire::DateBlock{Field(lua, table, "day", CheckInteger), Field(lua, table, "month", CheckInteger),
                               Field(lua, table, "year", CheckInteger)};
    }
    if (HasField(lua, table, "seconds"))
        return Time{Field(lua, table, "seconds", CheckLong)};
    if (HasField(lua, table, "picture"))
        return Picture{Field(lua, table, "picture", bytes)};
    if (HasField(lua, table, "blob"))
        return Blob{Field(lua, table, "blob", bytes)};
    return {};
}

TypeKind CheckArrayKind(lua_State* lua, int index)
{
    using enum TypeKind;
    const char* const names[] = {"real", "integer", "longint", "date", "text", "string", "boolean", "picture", nullptr};
    // In step with `names`: luaL_checkoption gives the position of the match, so "date" at 3 picks
    // kDateArray. A new kind needs the same place in both lists.
    constexpr TypeKind kTypes[] = {kRealArray, kIntegerArray, kLongintArray, kDateArray,
                                   kTextArray, kStringArray,  kBooleanArray, kPictureArray};
    return kTypes[luaL_checkoption(lua, index, nullptr, names)];
}

} // namespace

void PushBytes(lua_State* lua, std::string_view bytes)
{
    lua_pushlstring(lua, bytes.data(), bytes.size());
}

void PushText(lua_State* lua, std::string_view macRoman)
{
    PushBytes(lua, platform::MacRomanToUTF8(macRoman));
}

void PushValue(lua_State* lua, const Value& value)
{
    luaL_checkstack(lua, 3, nullptr);
    switch (TypeOf(value)) {
    case TypeKind::kBoolean: return lua_pushboolean(lua, ToBoolean(value));
    case TypeKind::kLongint:
    // A time goes out as a plain integer, so CheckValue reads it back as a real.
    case TypeKind::kTime: return lua_pushinteger(lua, ToLong(value));
    case TypeKind::kReal: return lua_pushnumber(lua, ToReal(value));
    case TypeKind::kText: return PushText(lua, std::get<std::string>(value));
    case TypeKind::kPicture: return PushBytes(lua, std::get<Picture>(value).bytes);
    case TypeKind::kBlob: return PushBytes(lua, std::get<Blob>(value).bytes);
    case TypeKind::kPointer: return PushPointer(lua, std::get<wire::PointerBlock>(value));
    case TypeKind::kDate:
        lua_newtable(lua);
        SetField(lua, "year", int32_t(ToDate(value).year));
        SetField(lua, "month", int32_t(ToDate(value).month));
        return SetField(lua, "day", int32_t(ToDate(value).day));
    default: return lua_pushnil(lua);
    }
}

void PushBlock(lua_State* lua, wire::VariableBlock& block)
{
    // A BLOB goes to Lua straight from its handle: a copy of a large sheet is tens of megabytes.
    if (block.type == TypeKind::kBlob)
        PushBytes(lua, platform::HandleText(AsHandle(block.blob.handle)));
    else if (Array::Holds(block.type))
        PushArray(lua, Array(block));
    else
        PushValue(lua, ReadBlock(block));
}

// The view points into Lua's own string, so the value must stay on the stack, or be held elsewhere
// in Lua, while the view is used. A number is turned into a string in place.
std::string_view CheckBytes(lua_State* lua, int index)
{
    size_t size = 0;
    const char* bytes = luaL_checklstring(lua, index, &size);
    return {bytes, size};
}

std::string CheckText(lua_State* lua, int index)
{
    return platform::UTF8ToMacRoman(CheckBytes(lua, index));
}

int32_t CheckLong(lua_State* lua, int index)
{
    return CheckWrapping<int32_t>(lua, index);
}

int16_t CheckInteger(lua_State* lua, int index)
{
    return CheckWrapping<int16_t>(lua, index);
}

Value CheckValue(lua_State* lua, int index)
{
    switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    // Whole numbers become reals too, so the first element of {1, 2} counts as a real when
    // CheckArray looks for a type.
    case LUA_TNUMBER: return lua_tonumber(lua, index);
    case LUA_TSTRING: return CheckText(lua, index);
    default:
        Value value = lua_istable(lua, index) ? CheckRecord(lua, index) : Value();
        luaL_argexpected(lua, TypeOf(value) != TypeKind::kUndefined, index, "a value of the host");
        return value;
    }
}

bool IsSequence(lua_State* lua, int index)
{
    // An empty table is a sequence as well. A year that is no number raises an error here instead
    // of giving false.
    return lua_istable(lua, index) && TypeOf(CheckRecord(lua, index)) == TypeKind::kUndefined;
}

wire::VariableBlock CheckArray(lua_State* lua, int index, TypeKind ifEmpty)
{
    luaL_argexpected(lua, IsSequence(lua, index), index, "sequence");
    luaL_checkstack(lua, 4, nullptr);
    const auto count = Saturate<int32_t>(luaL_len(lua, index));
    const auto element = [&](int32_t position) {
        lua_geti(lua, index, position);
        return lua_gettop(lua);
    };

    // The first element alone decides: {{1}, 2} is taken for rows and fails at the 2, which is no
    // sequence. In an empty sequence it is nil, so the result has one dimension.
    const bool hasRows = IsSequence(lua, element(1));
    lua_pop(lua, 1);
    if (hasRows) {
        OwnedBlock rows(Array::Make(TypeKind::kArray2D, count));
        for (int32_t position = 1; position <= count; ++position, lua_pop(lua, 1)) {
            wire::VariableBlock row = CheckArray(lua, element(position), ifEmpty);
            Array(rows.block).AdoptRow(position, row);
        }
        // Leaves an empty block in `rows`, so that the array belongs to the caller alone.
        return std::exchange(rows.block, {});
    }

    std::vector<Value> elements;
    for (int32_t position = 1; position <= count; ++position, lua_pop(lua, 1))
        elements.push_back(CheckValue(lua, element(position)));
    // A `kind` wins even without elements: {kind="date"} is an empty date array, {} takes
    // `ifEmpty`, and {true} goes by its boolean.
    const TypeKind type = HasField(lua, index, "kind") ? Field(lua, index, "kind", CheckArrayKind)
                          : elements.empty()           ? ifEmpty
                                                       : Array::TypeFor(TypeOf(elements.front()));
    return Array::Make(type, elements);
}

} // namespace workbench
