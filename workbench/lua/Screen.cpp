// Windows, scripted input and answers, for scripts. Points are those of the screen.
//
// Input is played at once. A menu or a dialog takes its input from inside the plug-in, so the steps that go through
// one are gathered first, by qx.queue or qx.play.

#include "platform/windows/Screen.h"
#include "platform/dialogs/DialogScript.h"
#include "platform/events/InputScript.h"
#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"
#include "workbench/Desk.h"
#include "workbench/areas/AreaWindow.h"
#include "workbench/lua/Libraries.h"

#include <map>
#include <new>
#include <utility>

namespace workbench {

using platform::InputScript;

namespace {

// Windows

/// Pushes the field; false when it is nil.
bool PushOption(lua_State* lua, int table, const char* key)
{
    // One value stays on the stack either way, nil included, and the callers here do not pop it.
    // `table` must therefore be a positive index.
    return lua_getfield(lua, table, key) != LUA_TNIL;
}

int32_t NumberOption(lua_State* lua, int table, const char* key)
{
    return PushOption(lua, table, key) ? CheckLong(lua, -1) : 0;
}

platform::Rect BoundsOption(lua_State* lua, int table)
{
    // Added in 64 bits, since a left of 2147483647 and a width of 1 would overflow 32. A missing
    // number counts as 0.
    const int64_t left = NumberOption(lua, table, "left");
    const int64_t top = NumberOption(lua, table, "top");
    return platform::MakeRect(left, top, left + NumberOption(lua, table, "width"),
                              top + NumberOption(lua, table, "height"));
}

AreaSpec CheckAreaSpec(lua_State* lua, int table)
{
    AreaSpec spec;
    if (PushOption(lua, table, "name"))
        spec.name = CheckText(lua, -1);
    if (PushOption(lua, table, "properties"))
        spec.properties = CheckBytes(lua, -1);
    spec.table = int16_t(NumberOption(lua, table, "table"));
    return spec;
}

int OpenWindow(lua_State* lua, Workbench& workbench)
{
    if (lua_isnoneornil(lua, 1)) {
        // Drops an explicit nil too, so that the new table lands at index 1, where everything
        // below looks for it.
        lua_settop(lua, 0);
        lua_newtable(lua);
    }
    luaL_checktype(lua, 1, LUA_TTABLE);
    const WindowSpec spec{PushOption(lua, 1, "title") ? std::string(CheckBytes(lua, -1)) : "Di Zivu",
                          BoundsOption(lua, 1)};
    std::vector<AreaSpec> areas;
    // Cutting the stack back to the argument drops what the last pass left and puts the next area
    // at index 2. With three options from CheckAreaSpec and four from BoundsOption, a pass ends at
    // 9 slots, within the 20 that Lua gives a C function. The first entry that is no table ends
    // the list.
    for (lua_Integer position = 1; lua_settop(lua, 1), lua_geti(lua, 1, position) == LUA_TTABLE; ++position)
        areas.emplace_back(CheckAreaSpec(lua, 2)).bounds = BoundsOption(lua, 2);
    // Without a list, the window's own table describes its one area, whose bounds keep their
    // default.
    if (areas.empty())
        areas.push_back(CheckAreaSpec(lua, 1));

    // The arguments have all been read by now, so a bad one raises its error before a window is
    // made.
    Script& script = Script::Of(lua);
    AreaWindow& window = *script.windows.emplace_back(std::make_unique<AreaWindow>(workbench, spec));
    // The results are the references of the areas, in the order of the list. OnWindow takes any of
    // them to find the window again.
    luaL_checkstack(lua, int(areas.size()), nullptr);
    for (const AreaSpec& area : areas)
        script.Enter(lua, [&] { lua_pushinteger(lua, window.AddArea(area).GetRef()); });
    return int(areas.size());
}

/// Applies an operation to the window of the area that is the first argument.
template <class Operation>
int OnWindow(lua_State* lua, Workbench& workbench, Operation operation)
{
    Script& script = Script::Of(lua);
    // An unknown reference gives null, which the loop tests, so it ends in the same error as an
    // area whose window is not among the script's.
    const Area* area = workbench.areas.Find(CheckLong(lua, 1));
    for (const auto& window : script.windows) {
        if (area && window->GetWindow() == area->GetWindow()) {
            script.Enter(lua, [&] { lua_pushboolean(lua, operation(*window)); });
            return 1;
        }
    }
    return luaL_argerror(lua, 1, "not an area in a window");
}

int CloseWindow(lua_State* lua, Workbench& workbench)
{
    const Closing how = lua_toboolean(lua, 2) ? Closing::kAsk : Closing::kForce;
    return OnWindow(lua, workbench, [how](AreaWindow& window) { return window.Close(how); });
}

int LoadRecord(lua_State* lua, Workbench& workbench)
{
    return OnWindow(lua, workbench, [](AreaWindow& window) { return window.LoadRecord(), true; });
}

int SaveRecord(lua_State* lua, Workbench& workbench)
{
    return OnWindow(lua, workbench, [](AreaWindow& window) { return window.SaveRecord(); });
}

int SetScreenSize(lua_State* lua, Workbench&)
{
    constexpr int32_t kLargest = 8192;
    const int32_t width = CheckLong(lua, 1);
    const int32_t height = CheckLong(lua, 2);
    luaL_argcheck(lua, width > 0 && width <= kLargest && height > 0 && height <= kLargest, 1, "no size for a screen");
    platform::SetScreenSize(width, height);
    return 0;
}

int Show(lua_State* lua, Workbench& workbench)
{
    std::string failure;
    // A failure is returned as the second result and not raised. RunOnDesktop must come first, as
    // it fills in the text.
    lua_pushboolean(lua, RunOnDesktop(workbench, failure));
    PushBytes(lua, failure);
    return 2;
}

// Input

int PlayUnlessQueuing(lua_State* lua, Workbench& workbench)
{
    Script& script = Script::Of(lua);
    if (script.queuesInput)
        return 0;
    // A dialog that a command opened earlier, and that ran out of steps, was cancelled then: that is no failure of
    // this input.
    platform::ForgetScriptRanOut();
    script.Enter(lua, [&] { workbench.loop.RunScript(); });
    const bool ranOut = platform::ScriptRanOut();
    platform::ClearScript();
    return ranOut ? luaL_error(lua, "a menu, a dialog or a drag was left waiting for more input") : 0;
}

/// Makes a Lua function of one that adds steps to the input.
template <void (*AddSteps)(lua_State*, InputScript)>
int Input(lua_State* lua, Workbench& workbench)
{
    // The steps go to a script that InputScript objects share, so a fresh one will do and
    // PlayUnlessQueuing needs none passed. While the script is queuing, they wait there.
    platform::UseVirtualClock();
    AddSteps(lua, {});
    return PlayUnlessQueuing(lua, workbench);
}

platform::Point CheckPoint(lua_State* lua, int index)
{
    return platform::MakePoint(CheckLong(lua, index), CheckLong(lua, index + 1));
}

/// Takes "ctrl+", "shift+", "alt+" and "context+" off the front of the words; the last needs no "+".
platform::EventModifiers TakeModifiers(std::string_view& words)
{
    // The names cross over: "ctrl" sets the Command modifier, while the Control modifier goes by
    // "context".
    const std::map<std::string_view, platform::EventModifiers> kNames = {{"ctrl", platform::kCommandModifier},
                                                                         {"shift", platform::kShiftModifier},
                                                                         {"alt", platform::kOptionModifier},
                                                                         {"context", platform::kControlModifier}};
    // "ctrl+shift+a" loses "ctrl+", then "shift+", and stops at "a", which is no modifier. Before
    // a bare "+" there is only an empty word, which matches nothing, so "ctrl++" leaves "+" as the
    // key.
    platform::EventModifiers modifiers = 0;
    for (auto name = kNames.end(); (name = kNames.find(words.substr(0, words.find('+')))) != kNames.end();) {
        modifiers |= name->second;
        // For a last word without "+" the count is one more than the characters left, and removing
        // too many would be undefined behaviour.
        words.remove_prefix(std::min(name->first.size() + 1, words.size()));
    }
    return modifiers;
}

platform::EventModifiers CheckModifiers(lua_State* lua, int index)
{
    std::string_view words = luaL_optstring(lua, index, "");
    const platform::EventModifiers modifiers = TakeModifiers(words);
    // Whatever TakeModifiers leaves is no modifier: "shift+x" fails on its "x".
    luaL_argcheck(lua, words.empty(), index, "no such modifier");
    return modifiers;
}

void Key(lua_State* lua, InputScript input)
{
    using namespace platform;
    const std::map<std::string_view, VirtualKey> kKeys = {{"return", kReturnKey},
                                                          {"enter", kEnterKey},
                                                          {"tab", kTabKey},
                                                          {"escape", kEscapeKey},
                                                          {"space", kSpaceKey},
                                                          {"backspace", kBackspaceKey},
                                                          {"delete", kForwardDeleteKey},
                                                          {"left", kLeftArrowKey},
                                                          {"right", kRightArrowKey},
                                                          {"up", kUpArrowKey},
                                                          {"down", kDownArrowKey},
                                                          {"home", kHomeKey},
                                                          {"end", kEndKey},
                                                          {"pageup", kPageUpKey},
                                                          {"pagedown", kPageDownKey}};
    std::string_view name = CheckBytes(lua, 1);
    const EventModifiers modifiers = TakeModifiers(name);
    const std::u16string character = UTF8ToUTF16(name);
    // After the modifiers, a name from the map or exactly one UTF-16 unit must remain: "ctrl+s"
    // types "s" with Command. "shift" alone leaves nothing and fails, as does a character that
    // needs a surrogate pair.
    luaL_argcheck(lua, kKeys.contains(name) || character.size() == 1, 1, "no such key");
    if (kKeys.contains(name))
        input.Key(kKeys.at(name), modifiers);
    else
        input.Type(character, modifiers);
}

void Type(lua_State* lua, InputScript input)
{
    // Modifiers are not looked for here: "ctrl+s" is typed as six characters.
    input.Type(platform::UTF8ToUTF16(CheckBytes(lua, 1)));
}

void Click(lua_State* lua, InputScript input)
{
    // A point takes two arguments, so the modifiers come third here, and fifth after the two
    // points of Drag.
    input.Click(CheckPoint(lua, 1), CheckModifiers(lua, 3));
}

void DoubleClick(lua_State* lua, InputScript input)
{
    input.DoubleClick(CheckPoint(lua, 1), CheckModifiers(lua, 3));
}

void Drag(lua_State* lua, InputScript input)
{
    input.Drag(CheckPoint(lua, 1), CheckPoint(lua, 3), CheckModifiers(lua, 5));
}

void Move(lua_State* lua, InputScript input)
{
    input.MoveTo(CheckPoint(lua, 1));
}

void Press(lua_State*, InputScript input)
{
    input.Press();
}

void Release(lua_State*, InputScript input)
{
    input.Release();
}

void Wheel(lua_State* lua, InputScript input)
{
    input.Wheel(CheckInteger(lua, 1));
}

void Wait(lua_State* lua, InputScript input)
{
    // A negative number becomes 0 before the cast, which would make 4294967295 of -1. Without an
    // argument it is 1.
    input.Wait(uint32_t(std::max(lua_isnoneornil(lua, 1) ? 1 : CheckLong(lua, 1), 0)));
}

void Step(lua_State* lua, InputScript input)
{
    // Wrap keeps a reference to the function in the registry, so the function outlives this call
    // until its step is played. It gets no arguments, and its result is dropped.
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    input.Do([&script = Script::Of(lua), action = Script::Of(lua).Wrap(lua, 1)] {
        // It runs in the midst of the script, which it must not start to play again; nor must it leave the script
        // queuing when it fails.
        const bool queued = std::exchange(script.queuesInput, true);
        try {
            action({});
        } catch (...) {
            script.queuesInput = queued;
            throw;
        }
        script.queuesInput = queued;
    });
}

int Queue(lua_State* lua, Workbench&)
{
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    bool& queuesInput = Script::Of(lua).queuesInput;
    // Remembering the former state lets calls nest: an inner queue ends with the outer one still
    // queuing.
    const bool queued = std::exchange(queuesInput, true);
    lua_settop(lua, 1);
    // Protected, so that the flag is restored even when the function fails; the error left on the
    // stack is then raised again.
    const int status = lua_pcall(lua, 0, 0, 0);
    queuesInput = queued;
    return status == LUA_OK ? 0 : lua_error(lua);
}

int Play(lua_State* lua, Workbench& workbench)
{
    // With a function, its steps are gathered first; without one, those already queued are played.
    // Inside qx.queue the flag is still set after Queue returns, so nothing plays yet.
    if (!lua_isnoneornil(lua, 1))
        Queue(lua, workbench);
    return PlayUnlessQueuing(lua, workbench);
}

int Snapshot(lua_State* lua, Workbench& workbench)
{
    Script& script = Script::Of(lua);
    // The path is copied, since a queued save runs after this call has returned. For the same
    // reason failures go to Script::Fail, which keeps the first one until RaiseFailure makes a Lua
    // error of it.
    const auto save = [&script, &workbench, path = std::string(CheckBytes(lua, 1))] {
        workbench.loop.UpdateWindows();
        try {
            if (!platform::SaveScreenAsPng(path))
                script.Fail("cannot write " + path);
        } catch (const std::bad_alloc&) {
            script.Fail("not enough memory for a picture of the screen");
        }
    };
    if (script.queuesInput) {
        InputScript().Do(save);
        return 0;
    }
    // Plays the steps gathered earlier, so that the picture shows what they did.
    PlayUnlessQueuing(lua, workbench);
    script.Enter(lua, save);
    return 0;
}

// Answers

int AnswerFile(lua_State* lua, Workbench&)
{
    platform::FileAnswer answer{.format = int(luaL_optinteger(lua, 2, 0))};
    if (!lua_isnoneornil(lua, 1))
        answer.paths.emplace_back(CheckBytes(lua, 1));
    platform::ScriptFileAnswer(std::move(answer));
    return 0;
}

int Answer(lua_State* lua, Workbench&)
{
    // nil and false leave this without a value, true gives an empty text, and anything else must
    // be a string or a number.
    std::optional<std::string> answer;
    if (lua_toboolean(lua, 1))
        answer = lua_isboolean(lua, 1) ? "" : CheckBytes(lua, 1);
    Script::Of(lua).user.answers.push_back(answer);
    return 0;
}

int Alerts(lua_State* lua, Workbench&)
{
    lua_newtable(lua);
    lua_Integer position = 0;
    // Takes the list and leaves it empty, so a second call returns only the alerts that came
    // since.
    for (const std::string& text : std::exchange(Script::Of(lua).user.alerts, {})) {
        PushBytes(lua, text);
        lua_rawseti(lua, -2, ++position);
    }
    return 1;
}

} // namespace

void OpenScreen(lua_State* lua)
{
    // Input turns a function that adds steps into one that also plays them, and Bound goes
    // outermost so that exceptions from either part become Lua errors. The null entry ends the
    // list for luaL_setfuncs.
    constexpr luaL_Reg kFunctions[] = {
        {"window", Bound<OpenWindow>},
        {"close", Bound<CloseWindow>},
        {"loadrecord", Bound<LoadRecord>},
        {"saverecord", Bound<SaveRecord>},
        {"screen", Bound<SetScreenSize>},
        {"show", Bound<Show>},
        {"click", Bound<Input<Click>>},
        {"doubleclick", Bound<Input<DoubleClick>>},
        {"drag", Bound<Input<Drag>>},
        {"move", Bound<Input<Move>>},
        {"press", Bound<Input<Press>>},
        {"release", Bound<Input<Release>>},
        {"wheel", Bound<Input<Wheel>>},
        {"key", Bound<Input<Key>>},
        {"type", Bound<Input<Type>>},
        {"wait", Bound<Input<Wait>>},
        {"step", Bound<Input<Step>>},
        {"queue", Bound<Queue>},
        {"play", Bound<Play>},
        {"snapshot", Bound<Snapshot>},
        {"answer", Bound<Answer>},
        {"answerfile", Bound<AnswerFile>},
        {"alerts", Bound<Alerts>},
        {nullptr, nullptr},
    };
    luaL_setfuncs(lua, kFunctions, 0);
}

} // namespace workbench
