// VString: booleans, numbers, dates and times written as text. The toolbox writes integers itself; reals, dates,
// times and display formats are the host's work.
#include "core/CoreStartup.h"
#include "core/services/IHostServices.h"
#include "core/services/ISystemServices.h"
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "platform/base/BigEndian.h"
#include "wire/EngineBlock.h"
#include "wire/TextRoutines.h"

#include <charconv>
#include <new>

namespace {

using HostRealText = VMacStr<82>;
using DisplayFormatRoutine = decltype(wire::TextRoutines::applyNumericFormat);

/// Null while the host has none to give. They are asked for until it has, then kept for that host.
const wire::TextRoutines* HostTextRoutines()
{
    static wire::TextRoutines routines;
    static wire::Callback giver = nullptr;
    if (!gCallQx)
        return nullptr;
    // A changed callback means another host, whose routines must be fetched anew. The table is
    // cleared first so that neither the old routines nor the old `filled` mark can survive a
    // failed request.
    if (!routines.filled || giver != gCallQx) {
        routines = {};
        giver = gCallQx;
        wire::EngineBlock block{};
        // The host gets the address of the static table and fills it in place; `filled` tells
        // afterwards whether it did.
        block.param1 = wire::ToParam(&routines);
        gCallQx(wire::kGetTextRoutines, &block);
    }
    return routines.filled ? &routines : nullptr;
}

/// A routine that couldn't make its text for want of memory fails as an allocation of the plug-in's own does: its
/// buffer would pass for the text.
void CheckRoutine(const wire::TextRoutines& routines)
{
    if (routines.takeError && routines.takeError() == wire::kNoMemoryError)
        throw std::bad_alloc();
}

// The host edits a Pascal string in place, so text and format are copied into buffers of at most
// 255 bytes. The member pointer names the routine before the table is known, which lets both
// display formats share this code.
void ApplyDisplayFormat(VString& text, const VString& format, DisplayFormatRoutine wire::TextRoutines::*routine)
{
    // An empty format leaves the text as it is and saves the trip through the Mac character set.
    if (format.IsEmpty())
        return;
    wire::String255 hostText{};
    wire::String255 hostFormat{};
    text.ToMacPString(hostText.Bytes());
    format.ToMacPString(hostFormat.Bytes());
    if (const wire::TextRoutines* routines = HostTextRoutines()) {
        (routines->*routine)(&hostText, &hostFormat);
        // Has to come before the text is written back: when it throws, the caller's text is still
        // the old one.
        CheckRoutine(*routines);
    }
    text.FromMacPString(hostText.Bytes());
}

// Relies on the three host formats being consecutive in the enumeration.
bool IsHostFormat(NumericFormat format)
{
    return format >= NumericFormat::kHost1 && format <= NumericFormat::kHost3;
}

/// The lowest `width` digits; a width of 0 means as many as the value needs.
void AppendHex(VString& text, uint64_t bits, int32_t width)
{
    // Room for 16 digits, two per byte, which is also the largest width that AppendInteger asks
    // for.
    char digits[2 * sizeof bits];
    char* const end = std::end(digits);
    char* first = end;
    // Digits are produced from the lowest up, so the buffer is filled backwards. With a width of
    // 4, 0xA gives 000A; with a width of 2, 0x1234 gives 34.
    for (; width ? end - first < width : bits != 0; bits >>= 4)
        *--first = "0123456789ABCDEF"[bits & 0xF];
    text.AppendBytes({first, end});
}

template <class T>
void AppendDecimal(VString& text, T value)
{
    // `digits10` is one less than the longest number's digits, so 2 more make room for that digit
    // and a sign: 11 characters for -2147483648. No terminator is needed, as the end comes from
    // `to_chars`.
    char digits[std::numeric_limits<T>::digits10 + 2];
    text.AppendBytes({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

// Builds a Pascal string: the length byte 4, then the code with its highest byte first, so
// 0x41424344 reads ABCD on any processor.
void AppendFourCharCode(VString& text, OSType code)
{
    uint8_t counted[1 + sizeof code] = {sizeof code};
    StoreBig<OSType>(counted + 1, code);
    text.AppendMacPString(counted);
}

template <class T>
void AppendInteger(VString& text, T value, NumericFormat format)
{
    // Made unsigned in its own width, so a negative value isn't sign-extended when AppendHex takes
    // it as 64 bits: a long of -1 gives FFFFFFFF in kHex and 00000000FFFFFFFF in kHex16.
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    switch (format) {
    case NumericFormat::kDecimal: return AppendDecimal(text, value);
    case NumericFormat::kHost1:
    case NumericFormat::kHost2:
    // Goes through a double, so 64-bit integers beyond 2^53 can be rounded. AppendReal passes host
    // formats on to the host and doesn't come back here.
    case NumericFormat::kHost3: return text.AppendReal(static_cast<double>(value), format);
    case NumericFormat::kFourCharCode: return AppendFourCharCode(text, static_cast<OSType>(bits));
    case NumericFormat::kHex: return AppendHex(text, bits, 0);
    case NumericFormat::kHex2: return AppendHex(text, bits, 2);
    case NumericFormat::kHex4: return AppendHex(text, bits, 4);
    case NumericFormat::kHex8: return AppendHex(text, bits, 8);
    case NumericFormat::kHex16: return AppendHex(text, bits, 16);
    }
}

/// Replaces the text with the short one that `write` adds to an empty text. It is written aside, in room that takes
/// no memory, so that a text that can't grow, or a host that fails, leaves it as it was.
template <class Write>
void ReplaceWithShortText(VString& text, Write write)
{
    // The buffer has the target's character set, so the text is written in the form in which it
    // will be kept.
    switch (text.GetCharSet()) {
    case CharSet::kUTF16: {
        VStr<255> aside;
        write(aside);
        text.FromVString(aside);
        return;
    }
    case CharSet::kMac: {
        VMacStr<255> aside;
        write(aside);
        text.FromVString(aside);
        return;
    }
    default: {
        VAnsiStr<255> aside;
        write(aside);
        text.FromVString(aside);
        return;
    }
    }
}

} // namespace

void VString::FromBoolean(bool value, int32_t)
{
    ReplaceWithShortText(*this, [&](VString& text) { gSystemServices->GetBoolString(text, value); });
}

void VString::FromWord(int16_t value, int32_t)
{
    FromLong(value, NumericFormat::kDecimal);
}

void VString::FromLong(int32_t value, int32_t)
{
    // The ignored argument is the element index. Passing a NumericFormat selects the other
    // overload, so this doesn't call itself.
    FromLong(value, NumericFormat::kDecimal);
}

void VString::FromLong(int32_t value, NumericFormat format)
{
    ReplaceWithShortText(*this, [&](VString& text) { text.AppendLong(value, format); });
}

void VString::FromLong8(int64_t value, int32_t)
{
    FromLong8(value, NumericFormat::kDecimal);
}

void VString::FromLong8(int64_t value, NumericFormat format)
{
    ReplaceWithShortText(*this, [&](VString& text) { text.AppendLong8(value, format); });
}

void VString::FromReal(double value, int32_t)
{
    FromReal(value, NumericFormat::kHost3);
}

void VString::FromReal(double value, NumericFormat format, int32_t)
{
    // The buffer is empty, so AppendReal lets the host write straight into it. Without a host
    // nothing is written and the text becomes empty.
    ReplaceWithShortText(*this, [&](VString& text) { text.AppendReal(value, format); });
}

void VString::FromBigLong(const VBigLongInMem& value, int32_t)
{
    // Null is passed on as null instead of being written as a number.
    if (value.IsNull())
        SetNull(true);
    else
        value.ToString(*this);
}

void VString::FromDate(const DateBlock& date, int32_t)
{
    FromDate(date, DateFormat::kDefault);
}

void VString::FromDate(const DateBlock& date, DateFormat format)
{
    ReplaceWithShortText(*this, [&](VString& text) { text.AppendDate(date, format); });
}

void VString::FromDate(const VDateInMem& date, DateFormat format)
{
    // Reads through the date's storage, which must therefore exist; the date's null flag isn't
    // looked at.
    FromDate(*date.GetPointer(), format);
}

void VString::FromHour(int32_t seconds, int32_t)
{
    FromHour(seconds, HourFormat::kDefault);
}

void VString::FromHour(int32_t seconds, HourFormat format)
{
    ReplaceWithShortText(*this, [&](VString& text) { text.AppendHour(seconds, format); });
}

void VString::FromHour(const VHourInMem& hour, HourFormat format)
{
    FromHour(hour.GetHour(), format);
}

void VString::AppendLong(int32_t value, NumericFormat format)
{
    AppendInteger(*this, value, format);
}

void VString::AppendULong(uint32_t value, NumericFormat format)
{
    AppendInteger(*this, value, format);
}

void VString::AppendLong8(int64_t value, NumericFormat format)
{
    AppendInteger(*this, value, format);
}

// Real text comes from the host, for kDecimal too. The remaining formats need an integer, so the
// value is truncated and saturated to a long first: 255.9 in kHex gives FF, and 1e10 gives
// 7FFFFFFF. Without a host, a format that needs one appends nothing.
void VString::AppendReal(double value, NumericFormat format, int32_t)
{
    if (format != NumericFormat::kDecimal && !IsHostFormat(format)) {
        AppendLong(VReal(value).GetLong(), format);
    } else if (gHostServices && IsEmpty()) {
        // Straight into the string, which saves a conversion of the text from the host's room to this one's.
        gHostServices->FormatReal(value, HostRealText(), *this);
        // This string may have more room than HostRealText, so the result is cut to the length
        // that the other branch would allow.
        if (GetLength() > HostRealText().GetMaxLength())
            SetLength(HostRealText().GetMaxLength());
    } else if (gHostServices) {
        // Written aside, so that the characters already in this string stay in front of the
        // number.
        HostRealText text;
        gHostServices->FormatReal(value, HostRealText(), text);
        AppendVString(text);
    }
}

void VString::AppendRealUsingSeparator(double value, NumericFormat format, char16_t separator, int32_t)
{
    // Positions count from 1, so the search begins at the first appended character. With 4
    // characters present it starts at 5, and a separator in the older text is left alone.
    const int32_t start = GetLength() + 1;
    AppendReal(value, format);
    // A number without a decimal separator gives position 0 and stays unchanged.
    if (const int32_t position = FindUniChar(gSystemServices->GetDecimalSeparator(), start))
        SetChar(position, separator);
}

void VString::AppendDate(const DateBlock& date, DateFormat format)
{
    if (const wire::TextRoutines* routines = HostTextRoutines()) {
        wire::String255 text{};
        routines->dateToText(&date, &text, static_cast<int16_t>(format));
        // Checked before anything is appended, so a failure leaves the string as it was. Without
        // routines the date is left out.
        CheckRoutine(*routines);
        AppendMacPString(text.Bytes());
    }
}

void VString::AppendDate(const VDateInMem& date, DateFormat format)
{
    AppendDate(*date.GetPointer(), format);
}

void VString::AppendHour(int32_t seconds, HourFormat format)
{
    if (const wire::TextRoutines* routines = HostTextRoutines()) {
        wire::String255 text{};
        // The host writes into a buffer of its own, since it knows only Pascal strings;
        // AppendMacPString brings the result into this string.
        routines->timeToText(seconds, &text, static_cast<int16_t>(format));
        CheckRoutine(*routines);
        AppendMacPString(text.Bytes());
    }
}

void VString::AppendHour(const VHourInMem& hour, HourFormat format)
{
    // GetHour returns the seconds as they are stored, so a null hour is written like any other.
    AppendHour(hour.GetHour(), format);
}

void VString::ApplyNumericFormat(const VString& format)
{
    ApplyDisplayFormat(*this, format, &wire::TextRoutines::applyNumericFormat);
}

void VString::ApplyStringFormat(const VString& format)
{
    ApplyDisplayFormat(*this, format, &wire::TextRoutines::applyStringFormat);
}
