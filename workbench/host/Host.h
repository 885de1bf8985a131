// The host as the plug-in meets it: one callback, behind which each service answers its own selectors.
#pragma once

#include "wire/EngineBlock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace workbench {

class Responder;

/// What the workbench puts into a block's `error`. The plug-in tells 0 and `kNoRoom` from the rest.
enum HostError : int16_t {
    kUnknownSelector = 1,
    kBadArgument = 2,
    kNotFound = 3,
    kFailed = 4,
    kNoRoom = wire::kNoMemoryError, ///< Memory for the reply could not be had.
};

/// What the host says about itself. The plug-in reads it once, at start-up.
struct HostSettings {
    uint32_t version = 0x0700;
    bool compiled = false;
    bool client = false;
    std::string structureName = "Workbench"; ///< Mac Roman.
    int16_t resourceFile = 0;                ///< Holds the host's own resources: by default, the system's file.
};

/// The callback carries no context, so only one host exists at a time.
class Host {
public:
    using Handler = std::function<void(wire::EngineBlock&)>;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Makes `handler` answer a selector, and returns the one that did before. `error` is 0 when it is called. A
    /// handler that throws must leave the block's other fields as the plug-in may read them, and own nothing new.
    Handler Register(wire::Selector selector, Handler handler);

    /// The same for an operation of a service, which must outlive the plug-in's calls.
    template <class Service, class Operation>
    void Register(wire::Selector selector, Service* service, Operation serve)
    {
        Register(selector, [service, serve](wire::EngineBlock& block) { (service->*serve)(block); });
    }

    /// Answers one call; a selector that nobody serves, or a handler that throws, sets `error`. May be re-entered.
    void Call(int16_t selector, wire::EngineBlock& block);

    /// Whether some service answers `selector`.
    bool Serves(int16_t selector) const;

    /// What starts the plug-in.
    wire::StartupBlock* GetStartupBlock() { return &fStartupBlock; }

    HostSettings& GetSettings() { return fSettings; }

    /// True between the plug-in's notices of start-up and shut-down.
    bool IsToolboxRunning() const { return fToolboxRunning; }

    /// Whoever answers in the user's place; without one, every question is declined.
    Responder& GetResponder();

    /// Borrows `responder`, which may be null, and returns the one before it.
    Responder* SetResponder(Responder* responder);

private:
    void DescribeEnvironment(wire::EngineBlock& block) const;

    std::vector<Handler> fHandlers;
    wire::StartupBlock fStartupBlock{};
    HostSettings fSettings;
    Responder* fResponder = nullptr;
    bool fToolboxRunning = false;
};

} // namespace workbench
