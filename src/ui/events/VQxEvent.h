// A system event that a text-input handler posts to the host and reads back.
#pragma once

#include "core/VObject.h"
#include "platform/events/Events.h"

#include <string>

class VQxEvent : public VObject, public IRefCountable {
public:
    /// `text` is what the event types, which may be more than the one character of the record.
    explicit VQxEvent(const platform::EventRecord& event, std::u16string text = {})
        : fEvent(event)
        , fText(std::move(text))
    {
    }

    const platform::EventRecord& GetEvent() const { return fEvent; }
    const std::u16string& GetText() const { return fText; }
    /// Events are numbered from 1 as they are made.
    uint32_t GetSequenceNumber() const { return fSequenceNumber; }
    virtual VError DoExecute() { return kNoError; }

private:
    static inline uint32_t sLastNumber = 0;

    platform::EventRecord fEvent;
    std::u16string fText;
    uint32_t fSequenceNumber = ++sLastNumber;
};
