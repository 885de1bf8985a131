// The functions that scripts call. docs/scripting.md describes them.
#pragma once

#include "workbench/Workbench.h"
#include "workbench/lua/LuaValues.h"
#include "workbench/lua/Script.h"

#include <new>

namespace workbench {

// Each adds its functions to the table on top of the stack.

void OpenCommands(lua_State*); ///< zivu: every language command
void OpenData(lua_State*);     ///< qx: variables, methods, tables and files
void OpenScreen(lua_State*);   ///< qx: windows, input and answers
void OpenForms(lua_State*);    ///< qx: form, for dialogs

/// Makes a Lua function of `Body`, whose exceptions become Lua errors.
template <int (*Body)(lua_State*, Workbench&)>
int Bound(lua_State* lua)
{
    try {
        return Body(lua, Script::Of(lua).GetWorkbench());
    } catch (const std::bad_alloc&) {
        return luaL_error(lua, "not enough memory");
    } catch (const std::exception& error) {
        return luaL_error(lua, "%s", error.what());
    }
}

} // namespace workbench
