// The interface of every typed datum: cell contents, operands, host variables and fields, arrays.
#pragma once

#include "core/VObject.h"
#include "core/values/ValueTypes.h"

#include <memory>

class VBigLongInMem;
class VString;

/// Conversions never fail: a getter that a kind lacks answers zero, a setter that it lacks does nothing. A setter
/// makes the value not null. `index` selects an array's element; single values ignore it.
class VValue : public VObject {
public:
    /// A new value of the same kind and content. A scalar's clone is never null.
    virtual std::unique_ptr<VValue> Clone() const = 0;

    virtual bool CanBeEvaluated() const = 0;
    virtual bool IsAnArray() const { return false; }
    /// True for integers and reals; false for booleans, hours and dates.
    virtual bool IsNumeric() const { return false; }

    /// No value keeps a dirty state.
    virtual void SetDirty(bool dirty = true);
    virtual bool IsDirty() const { return false; }

    /// The null flag is never stored in a stream.
    virtual void SetNull(bool isNull = true, int32_t index = kCurrentElement);
    virtual bool IsNull(int32_t index = kCurrentElement) const;
    /// The kind's zero or empty content, not null.
    virtual void Clear() {}

    virtual ValueKind GetValueKind() const = 0;

    virtual bool GetBoolean(int32_t index = kCurrentElement) const;
    virtual int16_t GetWord(int32_t index = kCurrentElement) const;
    virtual int32_t GetLong(int32_t index = kCurrentElement) const;
    virtual int64_t GetLong8(int32_t index = kCurrentElement) const;
    /// In seconds.
    virtual int32_t GetHour(int32_t index = kCurrentElement) const;
    virtual double GetReal(int32_t index = kCurrentElement) const;

    virtual void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const;
    virtual void ToDate(DateBlock& date, int32_t index = kCurrentElement) const;
    /// `format` is a display format; for dates and hours, the number of one as a text.
    virtual void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const;
    /// Calls the target's setter for this kind. The null state does not travel.
    virtual void ToValue(VValue& target, int32_t index = kCurrentElement) const;

    virtual void FromBoolean(bool value, int32_t index = kCurrentElement);
    virtual void FromWord(int16_t value, int32_t index = kCurrentElement);
    virtual void FromLong(int32_t value, int32_t index = kCurrentElement);
    virtual void FromLong8(int64_t value, int32_t index = kCurrentElement);
    virtual void FromHour(int32_t seconds, int32_t index = kCurrentElement);
    virtual void FromReal(double value, int32_t index = kCurrentElement);
    /// A null source makes the value null and leaves its content; so does FromString.
    virtual void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement);
    virtual void FromDate(const DateBlock& date, int32_t index = kCurrentElement);
    virtual void FromString(const VString& text, int32_t index = kCurrentElement);
    /// Takes the source's content, converted, and its null state.
    virtual void FromValue(const VValue& source, int32_t index = kCurrentElement);

    /// 1, 0 or -1 as this value is greater than, equal to or smaller than `other` converted to this kind, or
    /// kNotComparable. Only texts use `strict`.
    virtual int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const = 0;

    /// The raw form: GetSpace() bytes in the machine's order. Both answer the address just past it.
    virtual const void* LoadFromPtr(const void* source, bool unused = false);
    virtual void* WriteToPtr(void* target, bool unused = false) const;
    virtual int32_t GetSpace() const { return 0; }

    void ToLong(int32_t& value, int32_t index = kCurrentElement) const { value = GetLong(index); }
    /// False for values that have no order.
    bool operator>=(const VValue& other) const { return CompareTo(other) >= 0; }

    /// Both answer kValueEmpty for a kind without a counterpart.
    static ValueKind ArrayKindToElemKind(ValueKind kind);
    static ValueKind ElemKindToArrayKind(ValueKind kind);

protected:
    VValue() = default;
    VValue(const VValue&) = default;
    VValue& operator=(const VValue&) = default;

    /// Writes the value's kind when `tag` is kValueTag.
    void WriteKind(VStream* stream, OSType tag) const;

    bool fIsNull = false;
};

/// The base of every value that holds one element.
class VValueSingle : public VValue {};

/// No value at all. Always null.
class VEmpty : public VValueSingle {
public:
    VEmpty() { fIsNull = true; }

    std::unique_ptr<VValue> Clone() const override { return std::make_unique<VEmpty>(); }
    bool CanBeEvaluated() const override { return false; }
    void SetNull(bool = true, int32_t = kCurrentElement) override {}
    ValueKind GetValueKind() const override { return kValueEmpty; }
    int32_t CompareTo(const VValue&, bool = false, int32_t = kCurrentElement) const override { return kNotComparable; }
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;
};

/// A zero or empty value of the kind (an hour holds -1). A VEmpty for 64-bit longs, BLOBs, images, pointers, their
/// arrays and unknown kinds.
std::unique_ptr<VValue> NewValueFromValueKind(ValueKind kind);
