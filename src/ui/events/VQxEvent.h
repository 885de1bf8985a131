// An event of the host's queue: the system's event, its record, or both. The host answers the one that it is
// handling, and takes those that the toolbox posts to it.
#pragma once

#include "core/VObject.h"
#include "platform/events/SystemEvents.h"

class VQxEvent : public VObject, public IRefCountable {
public:
    VQxEvent(platform::EventRef event, std::optional<platform::EventRecord> record)
        : fQueued{std::move(event), record}
    {
    }
    explicit VQxEvent(platform::QueuedEvent queued)
        : fQueued(std::move(queued))
    {
    }

    /// Null for a record of the classic kind alone.
    const platform::EventRef& GetEventRef() const { return fQueued.event; }
    const std::optional<platform::EventRecord>& GetRecord() const { return fQueued.record; }
    const platform::QueuedEvent& GetQueued() const { return fQueued; }

private:
    platform::QueuedEvent fQueued;
};
