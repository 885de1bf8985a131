// The arrays of words, longs, hours and reals.
#pragma once

#include "core/values/VArrayValue.h"

/// A real becomes an integer by truncation, saturating at 32 bits; a word keeps the low 16 bits of that.
/// Every setter re-sorts under auto-sort.
template <class T, ValueKind kKind>
class VArrayNumberOf : public VArrayValue {
public:
    explicit VArrayNumberOf(int32_t count = 0)
        : VArrayValue(sizeof(T), count)
    {
    }

    /// The elements in place, valid until the count changes.
    std::span<T> Items() { return ElementsAs<T>(); }
    std::span<const T> Items() const { return ElementsAs<T>(); }

    ValueKind GetElemValueKind() const override { return kKind; }
    bool IsNumeric() const override { return true; }

    bool GetBoolean(int32_t index = kCurrentElement) const override { return Get(index) != 0; }
    int16_t GetWord(int32_t index = kCurrentElement) const override { return static_cast<int16_t>(GetLong(index)); }
    int32_t GetLong(int32_t index = kCurrentElement) const override;
    int32_t GetHour(int32_t index = kCurrentElement) const override { return GetLong(index); }
    double GetReal(int32_t index = kCurrentElement) const override { return Get(index); }
    void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const override;
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;

    void FromBoolean(bool value, int32_t index = kCurrentElement) override { Set(value, index); }
    void FromWord(int16_t value, int32_t index = kCurrentElement) override { Set(value, index); }
    void FromLong(int32_t value, int32_t index = kCurrentElement) override { Set(static_cast<T>(value), index); }
    void FromHour(int32_t seconds, int32_t index = kCurrentElement) override { FromLong(seconds, index); }
    void FromReal(double value, int32_t index = kCurrentElement) override;
    void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement) override;
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override { Set(Convert(source), index); }

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;

    /// A word array is always searched towards its end.
    int32_t Find(T value, int32_t start = 1, bool forward = true, CompareMethod method = CompareMethod::kEqual) const;
    int32_t Find(const VValue& value, int32_t start = 1, bool forward = true,
                 CompareMethod method = CompareMethod::kEqual) const override;

protected:
    int32_t CompareElements(const void* first, const void* second) const override;
    void ReadElements(VStream& stream) override;
    void WriteElements(VStream& stream) const override;

    /// Keeps the first `kept` elements and puts these after them.
    void ReplaceTail(int32_t kept, const T* values, int32_t count);

private:
    static T Convert(const VValue& value);
    T Get(int32_t index) const;
    void Set(T value, int32_t index);
};

extern template class VArrayNumberOf<int16_t, kValueWord>;
extern template class VArrayNumberOf<int32_t, kValueLong>;
extern template class VArrayNumberOf<int32_t, kValueHour>;
extern template class VArrayNumberOf<double, kValueReal>;

class VArrayWord : public VArrayNumberOf<int16_t, kValueWord> {
public:
    using VArrayNumberOf::VArrayNumberOf;

    std::unique_ptr<VValue> Clone() const override;
    /// Replaces all elements.
    void FromWords(const int16_t* words, int32_t count) { ReplaceTail(0, words, count); }
};

class VArrayLong : public VArrayNumberOf<int32_t, kValueLong> {
public:
    using VArrayNumberOf::VArrayNumberOf;

    std::unique_ptr<VValue> Clone() const override;
    /// Replaces all elements.
    void FromLongs(const int32_t* longs, int32_t count) { ReplaceTail(0, longs, count); }
};

class VArrayHour : public VArrayNumberOf<int32_t, kValueHour> {
public:
    using VArrayNumberOf::VArrayNumberOf;

    std::unique_ptr<VValue> Clone() const override;
};

class VArrayReal : public VArrayNumberOf<double, kValueReal> {
public:
    using VArrayNumberOf::VArrayNumberOf;

    std::unique_ptr<VValue> Clone() const override;
    /// Replaces all elements.
    void FromReals(const double* reals, int32_t count) { ReplaceTail(0, reals, count); }
    void AppendReals(const double* reals, int32_t count) { ReplaceTail(GetCount(), reals, count); }
    /// The population VARIANCE: no square root is taken. 0 for an empty array.
    double GetStdDev() const { return GetVariance(Items()); }
    /// The same of any numbers, added in their order.
    static double GetVariance(std::span<const double> reals);
};
