// What booleans, integers, reals and hours share: one number, reached through a pointer.
#pragma once

#include "core/values/VValue.h"

/// A view over a number that somebody else owns. Only the stream hooks accept a view without storage.
/// Integers are narrowed to their low bits; reals are truncated toward zero and saturated.
template <class T, ValueKind kKind>
class VScalarOf : public VValueSingle {
public:
    /// Without `clear` the storage keeps its content.
    VScalarOf(T* storage, bool clear)
        : fStorage(storage)
    {
        if (clear && storage)
            *storage = 0;
    }

    /// Copies the number, not the null flag.
    VScalarOf& operator=(const VScalarOf& other)
    {
        *fStorage = *other.fStorage;
        return *this;
    }

    std::unique_ptr<VValue> Clone() const override;
    bool CanBeEvaluated() const override { return true; }
    bool IsNumeric() const override { return kKind != kValueBoolean && kKind != kValueHour; }
    void Clear() override;
    ValueKind GetValueKind() const override { return kKind; }

    bool GetBoolean(int32_t index = kCurrentElement) const override;
    int16_t GetWord(int32_t index = kCurrentElement) const override;
    int32_t GetLong(int32_t index = kCurrentElement) const override;
    int64_t GetLong8(int32_t index = kCurrentElement) const override;
    int32_t GetHour(int32_t index = kCurrentElement) const override;
    double GetReal(int32_t index = kCurrentElement) const override;

    void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const override;
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;

    void FromBoolean(bool value, int32_t index = kCurrentElement) override;
    void FromWord(int16_t value, int32_t index = kCurrentElement) override;
    void FromLong(int32_t value, int32_t index = kCurrentElement) override;
    void FromLong8(int64_t value, int32_t index = kCurrentElement) override;
    void FromHour(int32_t seconds, int32_t index = kCurrentElement) override;
    void FromReal(double value, int32_t index = kCurrentElement) override;
    void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement) override;
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;

    const void* LoadFromPtr(const void* source, bool unused = false) override;
    void* WriteToPtr(void* target, bool unused = false) const override;
    int32_t GetSpace() const override { return sizeof(T); }
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;

protected:
    /// Stores the number and makes the value not null.
    void Store(T value);

    T* fStorage;

private:
    static T ValueOf(const VValue& source);
};

extern template class VScalarOf<uint8_t, kValueBoolean>;
extern template class VScalarOf<int16_t, kValueWord>;
extern template class VScalarOf<int32_t, kValueLong>;
extern template class VScalarOf<int64_t, kValueLong8>;
extern template class VScalarOf<double, kValueReal>;
extern template class VScalarOf<int32_t, kValueHour>;

/// A view that carries its own storage. A copy has the original's null flag; assignment leaves the flag alone.
template <class View, class T>
class VOwnerOf : public View {
public:
    explicit VOwnerOf(T value = {})
        : View(&fValue, false)
        , fValue(value)
    {
    }
    VOwnerOf(const VOwnerOf& other)
        : VOwnerOf(other.fValue)
    {
        this->fIsNull = other.fIsNull;
    }
    VOwnerOf& operator=(const VOwnerOf& other)
    {
        fValue = other.fValue;
        return *this;
    }

    /// The number as it is kept, null or not, without a call through the class.
    T GetOwnValue() const { return fValue; }

private:
    T fValue;
};
