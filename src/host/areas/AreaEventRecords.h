// Between the host's area records and the system's.
#pragma once

#include "platform/events/Events.h"
#include "system/geometry/VRect.h"
#include "wire/AreaEvents.h"

/// Both leave the point as it is.
inline platform::EventRecord ToSystemEvent(const wire::AreaEvent& event)
{
    return {
        event.what, event.message, static_cast<uint32_t>(event.when), {event.where.v, event.where.h}, event.modifiers};
}

inline wire::AreaEvent ToAreaEvent(const platform::EventRecord& event)
{
    return {
        event.what, event.message, static_cast<intptr_t>(event.when), {event.where.v, event.where.h}, event.modifiers};
}

inline VRect ToVRect(const wire::AreaRect& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

/// The description that an event's `message` or `when` points to; null for 0.
inline wire::AreaDescription* ToDescription(intptr_t field)
{
    return wire::ToPointer<wire::AreaDescription>(field);
}

/// Whether the event that makes an area says that its variable is interprocess.
inline bool NamesInterprocessVariable(const wire::AreaEvent& event)
{
    return static_cast<uint8_t>(event.where.v) != 0;
}
