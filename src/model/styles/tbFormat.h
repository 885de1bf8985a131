// How a style writes each kind of value as text.
#pragma once

#include "core/values/ValueTypes.h"
#include "model/styles/tbStyleFields.h"

class TextChars;
class VDateInMem;
class VHourInMem;
class VString;
class VValue;
class tbTabulon;

/// The string list of the built-in patterns; a format id below `tbFormat::kFirstCustom` is an item of it.
inline constexpr int16_t kBuiltInFormatList = 12261;

class tbFormat : public tbStyleFields<tbFormat> {
public:
    // Numeric, string and boolean formats.
    static constexpr uint16_t kPlain = 0;
    static constexpr uint16_t kTwoDecimals = 3;
    static constexpr uint16_t kMoney = 5;
    static constexpr uint16_t kThousands = 6;
    static constexpr uint16_t kPercent = 7;
    static constexpr uint16_t kWholeCurrency = 12;
    static constexpr uint16_t kCurrency = 14;
    static constexpr uint16_t kSignInWords = 17;
    static constexpr uint16_t kLastBuiltIn = 18;
    static constexpr uint16_t kFirstCustom = 256;

    // Date and time formats: 1 to 6 are dates, 12 to 16 dates with a time, 17 to 21 times.
    static constexpr uint16_t kWeekDayName = 7;
    static constexpr uint16_t kDayNumber = 8;
    static constexpr uint16_t kMonthName = 9;
    static constexpr uint16_t kMonthNumber = 10;
    static constexpr uint16_t kYearNumber = 11;
    static constexpr uint16_t kFirstDateAndTime = 12;
    static constexpr uint16_t kLastDateAndTime = 16;
    static constexpr uint16_t kFirstTime = 17;
    static constexpr uint16_t kLastTime = 21;

    static constexpr uint16_t kLastPictureFormat = 6;

    uint16_t GetNumericFormat() const { return fNumericFormat; }
    void SetNumericFormat(uint16_t value) { fNumericFormat = value; }
    uint16_t GetStringFormat() const { return fStringFormat; }
    void SetStringFormat(uint16_t value) { fStringFormat = value; }
    uint16_t GetBooleanFormat() const { return fBooleanFormat; }
    void SetBooleanFormat(uint16_t value) { fBooleanFormat = value; }
    uint16_t GetDateTimeFormat() const { return fDateTimeFormat; }
    void SetDateTimeFormat(uint16_t value) { fDateTimeFormat = value; }
    uint16_t GetPictureFormat() const { return fPictureFormat; }
    void SetPictureFormat(uint16_t value) { fPictureFormat = value; }
    /// On: every value is shown as text, through the string format.
    uint8_t GetTextFormatForcing() const { return fTextFormatForcing; }
    void SetTextFormatForcing(uint8_t value) { fTextFormatForcing = value; }
    /// Shows a real as a time of day. Never merged, compared or stored.
    bool GetTimeFlag() const { return fTimeFlag; }
    void SetTimeFlag(bool value) { fTimeFlag = value; }

    void SetAll(uint16_t numeric, uint16_t string, uint16_t boolean, uint16_t dateTime, uint16_t picture,
                uint8_t textForcing);
    /// The plain formats, in which a value is shown for editing.
    void AdjustForInput() { SetAll(kPlain, kPlain, kPlain, kPlain, kPlain, fTextFormatForcing); }
    void Clear() { *this = {}; }

    // Each replaces `out`, and answers -1 for a negative number, 0 for zero and 1 for anything else. The view lends
    // its custom formats.

    int32_t MakeValueString(const tbTabulon* view, const VValue& value, VString& out) const;
    int32_t MakeNumericString(const tbTabulon* view, double number, VString& out) const;
    int32_t MakeIntegerString(const tbTabulon* view, int32_t number, VString& out) const;
    int32_t MakeAlphaString(const tbTabulon* view, const VString& text, VString& out) const;
    int32_t MakeAlphaString(const tbTabulon* view, const void* macBytes, int32_t length, VString& out) const;
    /// A text kept as packed characters, as MakeValueString writes the same text.
    int32_t MakeTextString(const tbTabulon* view, const TextChars& text, VString& out) const;
    int32_t MakeBooleanString(const tbTabulon* view, bool flag, VString& out) const;
    int32_t MakeDateString(const tbTabulon* view, const VDateInMem& date, VString& out) const;
    /// A date and time, as seconds since year 0.
    int32_t MakeDateSecondsString(const tbTabulon* view, int64_t seconds, VString& out) const;
    int32_t MakeHourString(const tbTabulon* view, int32_t seconds, VString& out) const;
    /// Whether MakeValueString writes a value of this kind as a number in its plain form, with no pattern.
    bool IsStandardNumber(const tbTabulon* view, ValueKind kind) const;
    /// Whether a text is shown through a pattern; without one it is shown as it is, up to a zero character.
    bool HasStringPattern(const tbTabulon* view) const;

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbFormat& theirs, Visit visit)
    {
        visit(mine.fNumericFormat, theirs.fNumericFormat, kIDUnset);
        visit(mine.fStringFormat, theirs.fStringFormat, kIDUnset);
        visit(mine.fBooleanFormat, theirs.fBooleanFormat, kIDUnset);
        visit(mine.fDateTimeFormat, theirs.fDateTimeFormat, kIDUnset);
        visit(mine.fPictureFormat, theirs.fPictureFormat, kIDUnset);
        visit(mine.fTextFormatForcing, theirs.fTextFormatForcing, kFlagUnset);
    }

private:
    uint16_t fNumericFormat = kIDUnset;
    uint16_t fStringFormat = kIDUnset;
    uint16_t fBooleanFormat = kIDUnset;
    uint16_t fDateTimeFormat = kIDUnset;
    uint16_t fPictureFormat = kIDUnset;
    uint8_t fTextFormatForcing = kFlagUnset;
    bool fTimeFlag = false;
};
