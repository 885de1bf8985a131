// The host's side of key routing: the event that it is handling, which the plug-in may ask for, and the events that
// the plug-in posts back to it. Before a key reaches the host, the window's own handlers see it, as the system's
// dispatch would have them do; one of them may take it, and post it back to come through the queue.
#pragma once

#include "platform/events/SystemEvents.h"
#include "platform/windows/Windows.h"

#include <deque>
#include <optional>
#include <vector>

namespace workbench {

class Host;

class HostEvents {
public:
    explicit HostEvents(Host& host);
    HostEvents(const HostEvents&) = delete;
    HostEvents& operator=(const HostEvents&) = delete;

    /// While it lives, the host answers this event as the one that it handles.
    class Handling {
    public:
        Handling(HostEvents& events, platform::QueuedEvent event);
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
        ~Handling();

    private:
        HostEvents& fEvents;
        platform::QueuedEvent fEvent;
    };

    /// Offers a key to the handlers of its window. Answers the system's event for it, or null when a handler took it.
    static platform::EventRef Offer(platform::WindowRef window, const platform::EventRecord& key);

    /// The key events posted since the last call, oldest first. Others, which the host has no use for, are dropped.
    std::vector<platform::QueuedEvent> TakePostedKeys();
    std::optional<platform::QueuedEvent> TakeNextPostedKey();

    /// The event last handed to a loop of the plug-in's own, which is the one handled while no other is.
    void SetGiven(std::optional<platform::QueuedEvent> event) { fGiven = std::move(event); }

private:
    std::vector<const platform::QueuedEvent*> fHandling;
    std::deque<platform::QueuedEvent> fPosted;
    std::optional<platform::QueuedEvent> fGiven;
};

} // namespace workbench
