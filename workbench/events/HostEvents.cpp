/*
 * Answers which event is being handled from a stack, and queues copies of the events posted back.
 * Each Handling keeps its event on the stack for its own lifetime, so nested rounds see the
 * innermost one. The Take methods empty the queue and pass on only keys.
 */
#include "workbench/events/HostEvents.h"

#include "workbench/host/Host.h"

namespace workbench {

namespace {

bool IsKey(const platform::EventRecord& event)
{
    return event.what == platform::kKeyDownEvent || event.what == platform::kAutoKeyEvent
           || event.what == platform::kKeyUpEvent;
}

} // namespace

HostEvents::HostEvents(Host& host)
{
    host.Register(wire::kGetCurrentEvent, [this](wire::EngineBlock& block) {
        // The pointer is borrowed: it holds while that Handling lives, or until SetGiven replaces
        // the event.
        const platform::QueuedEvent* current = fHandling.empty() ? (fGiven ? &*fGiven : nullptr) : fHandling.back();
        block.handle = const_cast<platform::QueuedEvent*>(current);
    });
    host.Register(wire::kPostEvent, [this](wire::EngineBlock& block) {
        if (const auto* event = static_cast<const platform::QueuedEvent*>(block.handle))
            fPosted.push_back(*event);
    });
}

HostEvents::Handling::Handling(HostEvents& events, platform::QueuedEvent event)
    : fEvents(events)
    , fEvent(std::move(event))
{
    fEvents.fHandling.push_back(&fEvent);
}

HostEvents::Handling::~Handling()
{
    // Pops without looking, so Handlings must end in the reverse order of their making.
    fEvents.fHandling.pop_back();
}

platform::EventRef HostEvents::Offer(platform::WindowRef window, const platform::EventRecord& key)
{
    platform::EventRef event = platform::MakeKeyboardEvent(key);
    // Any other result, an error included, counts as taken.
    if (platform::SendEventToEventTarget(event, platform::GetWindowEventTarget(window))
        != platform::kEventNotHandledErr)
        return nullptr;
    return event;
}

std::optional<platform::QueuedEvent> HostEvents::TakeNextPostedKey()
{
    for (; !fPosted.empty(); fPosted.pop_front()) {
        if (fPosted.front().record && IsKey(*fPosted.front().record)) {
            platform::QueuedEvent key = std::move(fPosted.front());
            // The return skips the loop's own pop. From a mouse event, A and B, this answers A and
            // leaves B.
            fPosted.pop_front();
            return key;
        }
    }
    return std::nullopt;
}

std::vector<platform::QueuedEvent> HostEvents::TakePostedKeys()
{
    std::vector<platform::QueuedEvent> keys;
    for (; !fPosted.empty(); fPosted.pop_front()) {
        if (fPosted.front().record && IsKey(*fPosted.front().record))
            keys.push_back(std::move(fPosted.front()));
    }
    return keys;
}

} // namespace workbench
