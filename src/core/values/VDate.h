// A day of the proleptic Gregorian calendar. 0/0/0 is the empty date.
#pragma once

#include "core/values/VScalarOf.h"

constexpr int32_t kSecondsPerDay = 86400;

/// The view over a date that its caller owns. FromDate, FromValue and FromString bring the date into the calendar;
/// every other way in stores the fields as they are.
class VDateInMem : public VValueSingle {
public:
    /// Without `clear` the storage keeps its content. Only the stream hooks accept a view without storage.
    VDateInMem(DateBlock* storage, bool clear);
    /// Copies the date, not the null flag.
    VDateInMem& operator=(const VDateInMem& other);

    int16_t GetDay() const { return fStorage->day; }
    int16_t GetMonth() const { return fStorage->month; }
    int16_t GetYear() const { return fStorage->year; }
    void SetDay(int16_t day) { fStorage->day = day; }
    void SetMonth(int16_t month) { fStorage->month = month; }
    void SetYear(int16_t year) { fStorage->year = year; }
    DateBlock* GetPointer() const { return fStorage; }

    void FromToday();
    /// True for a day that exists, in year 1 or later.
    bool IsValid() const;
    /// 0 for Sunday to 6 for Saturday.
    int32_t GetWeekDay() const;
    /// Lets days and months beyond their range run on: 31 February becomes 3 March. The empty date stays.
    void Check();

    /// From 1 January of year 0 to the start of the day. Negative years count as mirror images.
    int64_t GetSecondsSinceYear0() const;
    /// Both drop the time of day and leave the null flag alone.
    void FromSecondsSinceYear0(int64_t seconds);
    void FromSecondsSince(int64_t seconds, int32_t baseYear);

    int32_t CompareTo(const DateBlock& other) const;
    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;

    std::unique_ptr<VValue> Clone() const override;
    bool CanBeEvaluated() const override { return true; }
    void Clear() override;
    ValueKind GetValueKind() const override { return kValueDate; }

    void ToDate(DateBlock& date, int32_t index = kCurrentElement) const override;
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;
    void FromDate(const DateBlock& date, int32_t index = kCurrentElement) override;
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    const void* LoadFromPtr(const void* source, bool unused = false) override;
    void* WriteToPtr(void* target, bool unused = false) const override;
    int32_t GetSpace() const override { return sizeof(DateBlock); }
    /// The payload is year, month, day.
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;

private:
    DateBlock* fStorage;
};

/// `VDate()` is the empty date; `VDate(DateBlock{day, month, year})` holds the fields as given.
class VDate : public VOwnerOf<VDateInMem, DateBlock> {
public:
    using VOwnerOf::VOwnerOf;
};
