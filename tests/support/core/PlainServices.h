// Settings and a host for tests of the core alone, where neither the system object nor the host bridge exists.
#pragma once

#include "core/services/IHostServices.h"
#include "core/services/ISystemServices.h"
#include "core/strings/VString.h"

/// Installed for as long as it lives. It starts with US settings; a test changes the fields as it needs.
class PlainServices : public ISystemServices, public IHostServices {
public:
    PlainServices();
    PlainServices(const PlainServices&) = delete;
    PlainServices& operator=(const PlainServices&) = delete;
    virtual ~PlainServices();

    char16_t GetDecimalSeparator() const override { return decimal; }
    char16_t GetThousandsSeparator() const override { return thousands; }
    char16_t GetDateSeparator() const override { return dateSeparator; }
    char16_t GetTimeSeparator() const override { return u':'; }
    DateOrder GetDateOrder() const override { return dateOrder; }
    const VString& GetMorningText() const override { return morning; }
    const VString& GetEveningText() const override { return evening; }
    void GetBoolString(VString& text, bool value) override { text = value ? "True" : "False"; }

    /// Up to 15 digits, whatever the format.
    void FormatReal(double value, const VString& format, VString& result) override;
    int32_t EvalTime(const VString& text) override { return text.GetHour(); }
    int32_t GetCenturyInfo(int32_t& pivotYear, int32_t& century) override;

    char16_t decimal = u'.';
    char16_t thousands = u',';
    char16_t dateSeparator = u'/';
    DateOrder dateOrder = kMonthDayYear;
    VText morning = "AM";
    VText evening = "PM";
    int32_t pivot = 30; ///< Of the years from 1900.

private:
    ISystemServices* fPreviousSystem;
    IHostServices* fPreviousHost;
};
