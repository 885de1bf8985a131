#include "workbench/lua/Script.h"

#include "platform/intl/Encodings.h"
#include "workbench/areas/AreaWindow.h"
#include "workbench/lua/Libraries.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <string_view>
#include <utility>

namespace workbench {

namespace {

/// How the plug-in's alert for a failed command starts.
constexpr std::string_view kFailedCommand = "Error: ";

Script*& ScriptOf(lua_State* lua)
{
    return *static_cast<Script**>(lua_getextraspace(lua));
}

using NumberRoom = std::array<char, 32>;

/// The error on top of the stack, which stays there until it is popped. A number is written in `room` as Lua writes
/// it, since Lua's own conversion needs memory, and its failure there has no protected call to go to.
std::string_view MessageOnTop(lua_State* lua, NumberRoom& room)
{
    switch (lua_type(lua, -1)) {
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(lua, -1, &length);
        return {text, length};
    }
    case LUA_TNUMBER:
        if (lua_isinteger(lua, -1))
            std::snprintf(room.data(), room.size(), "%lld", static_cast<long long>(lua_tointeger(lua, -1)));
        else
            std::snprintf(room.data(), room.size(), "%.14g", static_cast<double>(lua_tonumber(lua, -1)));
        return room.data();
    default: return "the script failed";
    }
}

/// Takes the error off the stack, as what the caller is to throw.
ScriptError PopError(lua_State* lua)
{
    NumberRoom room;
    ScriptError error(MessageOnTop(lua, room));
    lua_pop(lua, 1);
    return error;
}

struct MethodCall {
    int function;
    std::span<const Value> arguments;
    Value result;
};

/// Converting can raise an error too, so it all runs under the one protected call.
int RunMethod(lua_State* lua)
{
    auto& call = *static_cast<MethodCall*>(lua_touserdata(lua, 1));
    lua_rawgeti(lua, LUA_REGISTRYINDEX, call.function);
    for (const Value& argument : call.arguments)
        PushValue(lua, argument);
    lua_call(lua, int(call.arguments.size()), 1);
    call.result = CheckValue(lua, lua_gettop(lua));
    return 0;
}

} // namespace

ScriptError::ScriptError(std::string_view message) noexcept
{
    try {
        fMessage = std::make_shared<const std::string>(message);
    } catch (const std::bad_alloc&) {
        message.copy(fKept.data(), fKept.size() - 1);
    }
}

const char* ScriptError::what() const noexcept
{
    return fMessage ? fMessage->c_str() : fKept.data();
}

Script::Script(Workbench& workbench)
    : fWorkbench(workbench)
    , fLua(luaL_newstate())
    , fFormerResponder(workbench.host.SetResponder(&user))
{
    lua_State* lua = fLua.get();
    ScriptOf(lua) = this;
    luaL_openlibs(lua);
    lua_newtable(lua);
    OpenCommands(lua);
    lua_setglobal(lua, "zivu");
    lua_newtable(lua);
    OpenData(lua);
    OpenScreen(lua);
    OpenForms(lua);
    lua_setglobal(lua, "qx");

    fShowAlert = workbench.host.Register(wire::kAlert, [this](wire::EngineBlock& block) {
        const auto& told = *wire::ToPointer<wire::String255>(block.param1);
        if (fListeners == 0 || !told.As<std::string_view>().starts_with(kFailedCommand))
            return fShowAlert(block);
        try {
            std::string text = told.As<std::string>();
            std::ranges::replace(text, '\r', ' ');
            Fail(platform::MacRomanToUTF8(text));
        } catch (const std::bad_alloc&) {
            // The bytes as they stand, but for the ones that would need converting.
            wire::String255 plain = told;
            std::ranges::transform(told.As<std::string_view>(), plain.chars, [](char byte) {
                return byte == '\r' ? ' ' : static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
            });
            Fail(plain.As<std::string_view>());
        }
    });
}

Script::~Script()
{
    // Closing an area can still run the script's methods. Without the memory to close them now, the windows stay for
    // the workbench to close, and the methods that they call then fail.
    try {
        fWorkbench.Stop();
        windows.clear();
    } catch (...) {
        if (fWorkbench.leftWindows.empty())
            fWorkbench.leftWindows = std::move(windows);
        else
            std::ranges::for_each(windows, [](std::unique_ptr<AreaWindow>& window) { window.release(); });
    }
    *fRunning = false;
    fWorkbench.host.SetResponder(fFormerResponder);
    fWorkbench.host.Register(wire::kAlert, std::move(fShowAlert));
}

void Script::Closer::operator()(lua_State* lua) const
{
    lua_close(lua);
}

Script& Script::Of(lua_State* lua)
{
    return *ScriptOf(lua);
}

void Script::RunFile(const std::string& path, std::span<const std::string> arguments)
{
    lua_State* lua = fLua.get();
    lua_newtable(lua);
    for (size_t index = 0; index <= arguments.size(); ++index) {
        PushBytes(lua, index == 0 ? path : arguments[index - 1]);
        lua_rawseti(lua, -2, lua_Integer(index));
    }
    lua_setglobal(lua, "arg");

    Finish(luaL_loadfilex(lua, path.c_str(), "t"));
    CallChunk(arguments);
}

void Script::CallChunk(std::span<const std::string> arguments)
{
    lua_State* lua = fLua.get();
    if (!lua_checkstack(lua, int(arguments.size())))
        throw ScriptError("too many arguments");
    for (const std::string& argument : arguments)
        PushBytes(lua, argument);
    Finish(lua_pcall(lua, int(arguments.size()), 0, 0));
}

void Script::RunText(std::string_view source, std::span<const std::string> arguments)
{
    Finish(luaL_loadbufferx(fLua.get(), source.data(), source.size(), "=script", "t"));
    CallChunk(arguments);
}

void Script::Finish(int status)
{
    if (status != LUA_OK)
        throw PopError(fLua.get());
}

Routines::Function Script::Wrap(lua_State* lua, int function)
{
    lua_pushvalue(lua, function);
    const int reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    return [this, reference, running = fRunning](std::span<const Value> arguments) {
        if (!*running)
            throw ScriptError("the script that defined the method has ended");
        MethodCall call{reference, arguments, {}};
        // A method that another process runs may give up its turn in its midst, and the main process then goes on
        // with the script: on the script's own stack, the method's frames would lie on top of frames that return.
        lua_State* lua = StackOfCurrentProcess();
        if (!lua_checkstack(lua, 2))
            throw ScriptError("methods call each other too deeply");
        lua_pushcfunction(lua, RunMethod);
        lua_pushlightuserdata(lua, &call);
        const int status = lua_pcall(lua, 1, 0, 0);
        if (status != LUA_OK && fListeners > 0) {
            NumberRoom room;
            Fail(MessageOnTop(lua, room));
            lua_pop(lua, 1);
        } else if (status != LUA_OK) {
            throw PopError(lua);
        }
        return call.result;
    };
}

lua_State* Script::StackOfCurrentProcess()
{
    const int32_t process = fWorkbench.data.processes.Current();
    if (process == kMainProcess)
        return fLua.get();
    if (const auto found = fProcessStacks.find(process); found != fProcessStacks.end())
        return found->second;
    // Made under a protected call, so that want of memory is an error and no panic.
    lua_State* main = fLua.get();
    lua_State* made = nullptr;
    if (!lua_checkstack(main, 2))
        throw ScriptError("methods call each other too deeply");
    lua_pushcfunction(main, [](lua_State* lua) {
        *static_cast<lua_State**>(lua_touserdata(lua, 1)) = lua_newthread(lua);
        luaL_ref(lua, LUA_REGISTRYINDEX);
        return 0;
    });
    lua_pushlightuserdata(main, &made);
    Finish(lua_pcall(main, 1, 0, 0));
    fProcessStacks.emplace(process, made);
    return made;
}

Script::Listening::Listening(Script& listener)
    : script(listener)
{
    ++script.fListeners;
}

Script::Listening::~Listening()
{
    --script.fListeners;
}

void Script::Fail(std::string_view message) noexcept
{
    if (!fFailure.empty() || fFailureWithoutMemory.length > 0)
        return;
    try {
        fFailure = message;
    } catch (const std::bad_alloc&) {
        fFailureWithoutMemory.Assign(message);
    }
}

void Script::RaiseFailure(lua_State* lua)
{
    if (fFailure.empty() && fFailureWithoutMemory.length == 0)
        return;
    if (fFailure.empty())
        lua_pushlstring(lua, fFailureWithoutMemory.chars, fFailureWithoutMemory.length);
    else
        PushBytes(lua, std::exchange(fFailure, {}));
    fFailureWithoutMemory.length = 0;
    lua_error(lua);
}

} // namespace workbench
