/*
 * Turns values into stack operands and back, with numbers, booleans, times and dates held in the
 * entry and other kinds behind a pointer. Both constructors try TakeScalar first and keep what it
 * refuses as an object, a string always as a VText. The number getters then pick the union member
 * by the kind. TakeValue goes the other way and moves the object out, so an operand with an object
 * can give it up only once.
 */
#include "formula/evaluation/Operand.h"

#include "core/strings/VString.h"
#include "platform/base/Saturate.h"

#include <typeinfo>

Operand::Operand(const VValue& value)
    : Operand()
{
    if (TakeScalar(value))
        return;
    fObject = fKind == kValueString ? std::make_unique<VText>(static_cast<const VString&>(value)) : value.Clone();
}

Operand::Operand(std::unique_ptr<VValue> value)
    : Operand()
{
    if (!value || TakeScalar(*value))
        return;
    // A string that is already a plain text keeps its object; another string kind is copied into a
    // VText, on which GetText's callers rely.
    if (fKind == kValueString && static_cast<VString&>(*value).GetStringKind() != StringKind::kText)
        value = std::make_unique<VText>(static_cast<VString&>(*value));
    fObject = std::move(value);
}

bool Operand::TakeScalar(const VValue& value)
{
    // The kind is set even when the answer is false, because both constructors read it afterwards.
    fKind = value.GetValueKind();
    switch (fKind) {
    case kValueEmpty: return true;
    case kValueReal: fReal = value.GetReal(); return true;
    case kValueBoolean: fInteger = value.GetBoolean(); return true;
    case kValueWord:
    case kValueLong:
    case kValueHour:
    case kValueLong8: fInteger = value.GetLong8(); return true;
    case kValueDate: fDate = *static_cast<const VDateInMem&>(value).GetPointer(); return true;
    default: return false;
    }
}

Operand Operand::Date(int64_t seconds)
{
    VDate date;
    date.FromSecondsSinceYear0(seconds);
    return Operand(date);
}

int32_t Operand::GetLong() const
{
    // Only a real goes through Saturate; a larger integer or a date's seconds keep their low 32
    // bits.
    return fKind == kValueReal ? Saturate<int32_t>(fReal) : static_cast<int32_t>(GetLong8());
}

int64_t Operand::GetLong8() const
{
    switch (fKind) {
    case kValueReal: return Saturate<int64_t>(fReal);
    case kValueDate: return VDate(fDate).GetSecondsSinceYear0();
    default: return fInteger;
    }
}

Operand Operand::WithReal(double real) const
{
    switch (fKind) {
    case kValueReal: return Real(real);
    case kValueEmpty: return {};
    // For a long or a time the fraction is dropped: 2.9 becomes 2.
    default: return {fKind, Saturate<int32_t>(real)};
    }
}

VString& Operand::GetText() const
{
    return static_cast<VString&>(*fObject);
}

std::unique_ptr<VValue> Operand::TakeValue()
{
    return fObject ? std::move(fObject) : AsValue([](const VValue& value) { return value.Clone(); });
}

namespace {

/// Whether the spare is a value of that class, which then holds the number. Assignment leaves the null flag as it
/// was, so a spare that is null is not taken.
template <class Value, class Number>
bool Refill(VValue* spare, Number number)
{
    // The exact class is compared, so a spare of a derived class is refused.
    if (!spare || typeid(*spare) != typeid(Value) || spare->IsNull())
        return false;
    static_cast<Value&>(*spare) = Value(number);
    return true;
}

} // namespace

std::unique_ptr<VValue> Operand::TakeValue(std::unique_ptr<VValue> spare)
{
    bool refilled = false;
    // An operand with an object hands that over instead, and the spare is then released.
    if (!fObject) {
        switch (fKind) {
        case kValueBoolean: refilled = Refill<VBoolean>(spare.get(), static_cast<uint8_t>(GetBoolean())); break;
        case kValueLong: refilled = Refill<VLong>(spare.get(), GetLong()); break;
        case kValueReal: refilled = Refill<VReal>(spare.get(), fReal); break;
        default: break;
        }
    }
    return refilled ? std::move(spare) : TakeValue();
}
