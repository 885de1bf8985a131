// What number, date and time texts need of the system object, which lives above the core.
#pragma once

#include <cstdint>

class VString;

enum DateOrder : int32_t {
    kMonthDayYear = 0,
    kDayMonthYear = 1,
    kYearMonthDay = 2,
    kMonthYearDay = 3,
    kDayYearMonth = 4,
    kYearDayMonth = 5,
};

/// Implemented by VSystem, which sets `gSystemServices` for as long as it lives.
class ISystemServices {
public:
    virtual char16_t GetDecimalSeparator() const = 0;
    virtual char16_t GetThousandsSeparator() const = 0;
    virtual char16_t GetDateSeparator() const = 0;
    virtual char16_t GetTimeSeparator() const = 0;
    virtual DateOrder GetDateOrder() const = 0;
    /// What follows a time before and after noon; empty where the clock has 24 hours.
    virtual const VString& GetMorningText() const = 0;
    virtual const VString& GetEveningText() const = 0;
    virtual void GetBoolString(VString& text, bool value) = 0;

protected:
    ~ISystemServices() = default;
};

/// Must be set before a string is converted to or from a boolean, or read as a number, date or time.
extern ISystemServices* gSystemServices;
