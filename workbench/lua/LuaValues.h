// Values on their way between Lua and the host. Texts are UTF-8 in Lua and Mac Roman in the host.
//
// A date is {year=, month=, day=}, a time {seconds=}, a picture {picture=bytes}, a BLOB {blob=bytes}, and a pointer
// {variable=, element=} or {table=, field=}. An array is a sequence; its `kind` field, if it has one, names its type,
// which otherwise follows its first element. A sequence of sequences is a two-dimensional array.
#pragma once

#include "workbench/data/Array.h"

#include <lua.hpp>

namespace workbench {

void PushText(lua_State*, std::string_view macRoman);
void PushBytes(lua_State*, std::string_view bytes);
void PushValue(lua_State*, const Value&);

/// A scalar or a whole array.
void PushBlock(lua_State*, wire::VariableBlock&);

// A value of the wrong type raises a Lua error that names the argument.

std::string_view CheckBytes(lua_State*, int index);
std::string CheckText(lua_State*, int index);

/// A number or a boolean. Unsigned numbers of the same width wrap, so that colours can be written in hexadecimal.
int32_t CheckLong(lua_State*, int index);
int16_t CheckInteger(lua_State*, int index);

Value CheckValue(lua_State*, int index);

bool IsSequence(lua_State*, int index);

/// A block with handles of its own. An empty sequence without a kind gets the type `ifEmpty`.
wire::VariableBlock CheckArray(lua_State*, int index, wire::TypeKind ifEmpty);

} // namespace workbench
