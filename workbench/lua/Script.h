// One Lua state with the `zivu` and `qx` tables, which runs a script and then serves the methods that it defined.
#pragma once

#include "wire/Layout.h"
#include "workbench/host/Host.h"
#include "workbench/language/Routines.h"
#include "workbench/lua/ScriptedUser.h"

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

namespace workbench {

class AreaWindow;
class Workbench;

/// A script's failure and its message. One whose message memory can't hold keeps its first 255 bytes in room of its
/// own, so that want of memory never takes the place of the script's error. Copies share the message.
class ScriptError : public std::exception {
public:
    explicit ScriptError(std::string_view message) noexcept;
    const char* what() const noexcept override;

private:
    std::shared_ptr<const std::string> fMessage;
    std::array<char, 256> fKept{};
};

class Script {
public:
    explicit Script(Workbench&);
    ~Script();

    /// Both throw ScriptError. The arguments become `arg` and `...`.
    void RunFile(const std::string& path, std::span<const std::string> arguments);
    void RunText(std::string_view source, std::span<const std::string> arguments = {});

    // For the functions that scripts call

    static Script& Of(lua_State*);
    Workbench& GetWorkbench() { return fWorkbench; }

    ScriptedUser user;

    /// The windows that the script has opened.
    std::vector<std::unique_ptr<AreaWindow>> windows;

    /// Whether scripted input is being gathered for later, rather than played at once.
    bool queuesInput = false;

    /// Keeps the Lua function at that index. The result calls it; its error goes the way of a method's.
    Routines::Function Wrap(lua_State*, int function);

    /// Runs `call`, which enters the plug-in. Then raises, as a Lua error, the alert of a command that failed in it
    /// or the error of a method that it ran.
    template <class Call>
    void Enter(lua_State* lua, Call call)
    {
        {
            const Listening listening(*this);
            call();
        }
        RaiseFailure(lua);
    }

    /// Keeps a message for `Enter` to raise, unless one is waiting already. Without the memory for it, the first
    /// 255 bytes are kept in room of their own.
    void Fail(std::string_view message) noexcept;

private:
    struct Listening {
        explicit Listening(Script&);
        ~Listening();

        Script& script;
    };

    void CallChunk(std::span<const std::string> arguments);
    void Finish(int status);
    /// Where the current process runs the script's methods: the main process on the script's own stack, each other
    /// one on a Lua thread of its own, made at its first method.
    lua_State* StackOfCurrentProcess();
    void RaiseFailure(lua_State*);

    struct Closer {
        void operator()(lua_State*) const;
    };

    Workbench& fWorkbench;
    std::unique_ptr<lua_State, Closer> fLua;
    std::map<int32_t, lua_State*> fProcessStacks; ///< Kept alive by the registry, as long as the script.
    Host::Handler fShowAlert;
    Responder* fFormerResponder;
    int fListeners = 0;
    /// False once the script has ended, for the methods that outlive it.
    std::shared_ptr<bool> fRunning = std::make_shared<bool>(true);
    std::string fFailure;
    wire::String255 fFailureWithoutMemory{};
};

} // namespace workbench
