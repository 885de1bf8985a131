// A time or a duration: any count of seconds, negative ones included.
#pragma once

#include "core/values/VScalarOf.h"

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kSecondsPerHour = 3600;

/// The view over seconds that its caller owns. It is never true as a boolean, and FromBoolean does nothing.
class VHourInMem : public VScalarOf<int32_t, kValueHour> {
public:
    using VScalarOf::VScalarOf;

    /// The clock's time of day.
    void FromNow();
    /// The seconds beyond the whole minutes, with the value's sign.
    int32_t GetSecondsCount() const { return *fStorage % kSecondsPerMinute; }
};

class VHour : public VOwnerOf<VHourInMem, int32_t> {
public:
    /// What an hour holds that is filled later.
    static constexpr int32_t kUnset = -1;

    using VOwnerOf::VOwnerOf;

    /// The host reads the text as a time. The value ends not null.
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
};
