/*
 * Decides whether a host field or array element can take an entered value, and supplies the value
 * that stands for a cleared field. CanHoldValue first reduces the type to a Holds, then lets null
 * and empty values and unrestricted types through. Strings go on to CanHoldText, which converts
 * them and mostly applies the same limits as CanHoldKind, where all other values go directly.
 * Nothing is kept between calls, and the value passed in is not altered.
 */
#include "model/linked/HeldValue.h"

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

/// What a field of the type, or an element of an array of the type, keeps.
enum class Holds { kAnything, kReal, kInteger, kLongint, kDate, kTime, kBoolean };

// A field type and its array type share one rule. Types not listed take anything, so a new type is
// unrestricted until it gets a case here.
Holds HoldsOf(TypeKind type)
{
    switch (type) {
    case TypeKind::kReal:
    case TypeKind::kRealArray: return Holds::kReal;
    case TypeKind::kInteger:
    case TypeKind::kIntegerArray: return Holds::kInteger;
    case TypeKind::kLongint:
    case TypeKind::kLongintArray: return Holds::kLongint;
    case TypeKind::kDate:
    case TypeKind::kDateArray: return Holds::kDate;
    case TypeKind::kTime: return Holds::kTime;
    case TypeKind::kBoolean:
    case TypeKind::kBooleanArray: return Holds::kBoolean;
    default: return Holds::kAnything;
    }
}

/// Whether the real is a whole number that the integer holds.
template <class Integer>
bool Fits(double real)
{
    using Limits = std::numeric_limits<Integer>;
    // For int16_t, 32767 passes, while 32768 and 1.5 fail. The braces compile only if the limits
    // convert to double exactly, which rules out int64_t, whose maximum a double can't represent.
    return std::isfinite(real) && std::trunc(real) == real && real >= double{Limits::min()}
           && real <= double{Limits::max()};
}

bool IsEmptyValue(const VValue& value)
{
    if (value.GetValueKind() == kValueEmpty)
        return true;
    return value.GetValueKind() == kValueString && static_cast<const VString&>(value).IsEmpty();
}

/// A number of any width, including those that count in 64 bits.
bool IsNumber(ValueKind kind)
{
    return kind == kValueReal || kind == kValueWord || kind == kValueLong || kind == kValueLong8
           || kind == kValueBigLong;
}

bool CanHoldKind(Holds holds, const VValue& value)
{
    const ValueKind kind = value.GetValueKind();
    switch (holds) {
    case Holds::kAnything: return true;
    case Holds::kReal: return IsNumber(kind) && std::isfinite(value.GetReal());
    case Holds::kInteger: return IsNumber(kind) && Fits<int16_t>(value.GetReal());
    case Holds::kLongint: return IsNumber(kind) && Fits<int32_t>(value.GetReal());
    case Holds::kDate: return kind == kValueDate;
    // A time is kept as its seconds, so a number of seconds is one too.
    case Holds::kTime: return kind == kValueHour || (IsNumber(kind) && Fits<int32_t>(value.GetReal()));
    case Holds::kBoolean:
        // Of the numbers, only 0 and 1 are taken as booleans; 2 is refused.
        return kind == kValueBoolean || (IsNumber(kind) && (value.GetReal() == 0 || value.GetReal() == 1));
    }
    return false;
}

// The text is turned into a value of the kind it reads as, and that value must then pass. If
// "40000" is read as a number, it is refused for an integer, whose limit is 32767, but taken for a
// longint.
bool CanHoldText(Holds holds, const VString& text)
{
    if (holds == Holds::kBoolean && (text == "true" || text == "false"))
        return true;
    // The conversion works on a copy, so the caller's text stays as entered.
    VText copy(text);
    const std::unique_ptr<VValue> read(copy.ConvertToBestKind(true));
    // A text that yields nothing, or is still a string after the conversion, does not read as any
    // of the restricted kinds.
    if (!read || read->GetValueKind() == kValueString)
        return false;
    // Typed into a time, "12" is no time of day.
    return holds == Holds::kTime ? read->GetValueKind() == kValueHour : CanHoldKind(holds, *read);
}

} // namespace

bool CanHoldValue(TypeKind type, const VValue* value)
{
    const Holds holds = HoldsOf(type);
    // Null is tested before the value is dereferenced. Clearing is accepted here, before the kind
    // checks, which would refuse an empty value for a number or a date.
    if (holds == Holds::kAnything || !value || IsEmptyValue(*value))
        return true;
    if (value->GetValueKind() == kValueString)
        return CanHoldText(holds, static_cast<const VString&>(*value));
    return CanHoldKind(holds, *value);
}

// The caller owns the result and must expect null. Array types have no case here, so they give
// null too, although CanHoldValue knows them. All number types share a real 0.
std::unique_ptr<VValue> ClearedValueFor(TypeKind type)
{
    switch (type) {
    case TypeKind::kAlpha:
    case TypeKind::kText:
    case TypeKind::kString: return std::make_unique<VText>();
    case TypeKind::kReal:
    case TypeKind::kInteger:
    case TypeKind::kLongint: return std::make_unique<VReal>(0);
    case TypeKind::kDate: return std::make_unique<VDate>();
    case TypeKind::kTime: return std::make_unique<VHour>(0);
    case TypeKind::kBoolean: return std::make_unique<VBoolean>(false);
    default: return nullptr;
    }
}
