// qx.form: the steps by which a script works a dialog.

#include "platform/time/Clock.h"
#include "workbench/forms/FormScript.h"
#include "workbench/lua/Libraries.h"

namespace workbench {

namespace {

// Turns a script's calls into steps on a FormScript and reads the front dialog's variables back.
// The step functions share the wrapper Steps, which hands each of them a new FormScript and
// returns nothing to Lua, while Get looks at the open form directly. OpenForms gathers them in a
// table named "form" inside the library's table.
std::string CheckString(lua_State* lua, int index)
{
    return std::string(CheckBytes(lua, index));
}

template <void (*AddSteps)(lua_State*, FormScript)>
int Steps(lua_State* lua, Workbench&)
{
    // Switched before the step is added, so that no step from a script is added while the real
    // clock runs.
    platform::UseVirtualClock();
    AddSteps(lua, {});
    return 0;
}

void Click(lua_State* lua, FormScript form)
{
    form.Click(CheckString(lua, 1));
}

void Check(lua_State* lua, FormScript form)
{
    // Leaving out the second argument checks the box; false or an explicit nil unchecks it.
    form.Check(CheckString(lua, 1), lua_isnone(lua, 2) || lua_toboolean(lua, 2));
}

void Choose(lua_State* lua, FormScript form)
{
    // Only a real Lua number selects by number; the string "2" is passed on as text.
    if (lua_type(lua, 2) == LUA_TNUMBER)
        form.Choose(CheckString(lua, 1), CheckLong(lua, 2));
    else
        form.Choose(CheckString(lua, 1), CheckString(lua, 2));
}

void DoubleClick(lua_State* lua, FormScript form)
{
    if (lua_type(lua, 2) == LUA_TNUMBER)
        form.DoubleClick(CheckString(lua, 1), CheckLong(lua, 2));
    else
        form.DoubleClick(CheckString(lua, 1), CheckString(lua, 2));
}

void Type(lua_State* lua, FormScript form)
{
    form.Type(CheckString(lua, 1), CheckBytes(lua, 2));
}

void Enter(lua_State* lua, FormScript form)
{
    form.Enter(CheckString(lua, 1), CheckBytes(lua, 2));
}

void Cancel(lua_State*, FormScript form)
{
    form.Cancel();
}

void Snapshot(lua_State* lua, FormScript form)
{
    form.Snapshot(CheckString(lua, 1));
}

int Get(lua_State* lua, Workbench&)
{
    // The front form is looked up at each call, since dialogs come and go between calls.
    Form* form = Form::Front();
    if (!form)
        return luaL_error(lua, "no dialog is open");
    const FormVariable& variable = (*form)[CheckBytes(lua, 1)];
    PushBytes(lua, variable.Text());
    lua_pushboolean(lua, variable.enabled);
    lua_newtable(lua);
    // Items count from 1, as Lua lists do, so the number serves on both sides.
    for (int32_t item = 1; item <= variable.Count(); ++item) {
        PushBytes(lua, variable.Item(item));
        lua_rawseti(lua, -2, item);
    }
    // The text, whether the variable is enabled, and the list of items, which is empty if there
    // are none.
    return 3;
}

} // namespace

void OpenForms(lua_State* lua)
{
    constexpr luaL_Reg kFunctions[] = {
        {"click", Bound<Steps<Click>>},
        {"check", Bound<Steps<Check>>},
        {"choose", Bound<Steps<Choose>>},
        {"doubleclick", Bound<Steps<DoubleClick>>},
        {"type", Bound<Steps<Type>>},
        {"enter", Bound<Steps<Enter>>},
        {"cancel", Bound<Steps<Cancel>>},
        {"snapshot", Bound<Steps<Snapshot>>},
        {"get", Bound<Get>},
        {nullptr, nullptr},
    };
    lua_newtable(lua);
    luaL_setfuncs(lua, kFunctions, 0);
    // Takes the new table off the stack, so the library's table is on top again.
    lua_setfield(lua, -2, "form");
}

} // namespace workbench
