/*
 * Passes each call of the plug-in to the handler registered for its selector. The callback in the
 * startup block has no context, so it finds the host through a global pointer that the constructor
 * sets and the destructor clears. Services add handlers with Register, and Call runs them and
 * turns exceptions into error codes.
 */
#include "workbench/host/Host.h"

#include "wire/Arguments.h"
#include "workbench/host/Responder.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace workbench {

namespace {

/// Every selector lies strictly between minus this and this.
constexpr int kSelectorLimit = 640;

Host* gHost = nullptr;

void Callback(int16_t selector, wire::EngineBlock* block)
{
    if (gHost)
        gHost->Call(selector, *block);
    else
        block->error = kUnknownSelector;
}

size_t SlotOf(int16_t selector)
{
    // Moves selectors, which may be negative, to indexes from 0: -640 gives 0, 0 gives 640 and 639
    // gives 1279. Anything below -640 wraps to a huge size, so callers need to test the upper
    // bound only.
    return static_cast<size_t>(selector + kSelectorLimit);
}

} // namespace

Host::Host()
    : fHandlers(2 * kSelectorLimit)
{
    // Throwing here leaves the first host in place, because no destructor runs for an object whose
    // constructor failed.
    if (gHost)
        throw std::logic_error("a host is running already");
    gHost = this;
    fStartupBlock.callback = Callback;
    Register(wire::kGetEnvironment, this, &Host::DescribeEnvironment);
    Register(wire::kToolboxRunning, [this](wire::EngineBlock& block) { fToolboxRunning = block.flag1; });
}

Host::~Host()
{
    gHost = nullptr;
}

Host::Handler Host::Register(wire::Selector selector, Handler handler)
{
    // A selector out of range makes at() throw. The old handler is returned so that a caller can
    // wrap it or put it back.
    return std::exchange(fHandlers.at(SlotOf(selector)), std::move(handler));
}

void Host::Call(int16_t selector, wire::EngineBlock& block)
{
    const size_t slot = SlotOf(selector);
    if (slot >= fHandlers.size() || !fHandlers[slot]) {
        block.error = kUnknownSelector;
        return;
    }
    block.error = 0;
    // The host reports a failure in the block alone: nothing that a service throws may unwind through the plug-in.
    try {
        fHandlers[slot](block);
    } catch (const std::bad_alloc&) {
        // Kept apart from other failures because the plug-in tells this code from the rest.
        block.error = kNoRoom;
    } catch (...) {
        block.error = kFailed;
    }
}

bool Host::Serves(int16_t selector) const
{
    const size_t slot = SlotOf(selector);
    return slot < fHandlers.size() && fHandlers[slot];
}

Responder& Host::GetResponder()
{
    static Responder nobody;
    return fResponder ? *fResponder : nobody;
}

Responder* Host::SetResponder(Responder* responder)
{
    return std::exchange(fResponder, responder);
}

void Host::DescribeEnvironment(wire::EngineBlock& block) const
{
    block.param1 = (fSettings.compiled ? wire::kCompiledFlag : 0) | (fSettings.client ? wire::kClientFlag : 0);
    block.param2 = fSettings.version;
    block.name.Assign(fSettings.structureName);
    block.longValue = fSettings.resourceFile;
}

} // namespace workbench
