// The array of booleans. It never sorts itself, but follows its sync group. Streams hold eight elements to a byte.
#pragma once

#include "core/values/VArrayValue.h"

class VArrayBoolean : public VArrayValue {
public:
    explicit VArrayBoolean(int32_t count = 0)
        : VArrayValue(sizeof(bool), count)
    {
    }

    std::unique_ptr<VValue> Clone() const override;
    ValueKind GetElemValueKind() const override { return kValueBoolean; }

    bool GetBoolean(int32_t index = kCurrentElement) const override;
    int16_t GetWord(int32_t index = kCurrentElement) const override { return GetBoolean(index); }
    int32_t GetLong(int32_t index = kCurrentElement) const override { return GetBoolean(index); }
    int32_t GetHour(int32_t index = kCurrentElement) const override { return GetBoolean(index); }
    double GetReal(int32_t index = kCurrentElement) const override { return GetBoolean(index); }
    void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;

    void FromBoolean(bool value, int32_t index = kCurrentElement) override;
    void FromWord(int16_t value, int32_t index = kCurrentElement) override { FromBoolean(value != 0, index); }
    void FromLong(int32_t value, int32_t index = kCurrentElement) override { FromBoolean(value != 0, index); }
    void FromHour(int32_t seconds, int32_t index = kCurrentElement) override { FromBoolean(seconds != 0, index); }
    void FromReal(double value, int32_t index = kCurrentElement) override { FromBoolean(value != 0, index); }
    void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement) override;
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;
    void Sort(bool = false) override {}
    void Unsort() override {}

    /// Looks for an equal element, whatever the method.
    int32_t Find(bool value, int32_t start = 1, bool forward = true, CompareMethod = CompareMethod::kEqual) const;
    int32_t Find(const VValue& value, int32_t start = 1, bool forward = true,
                 CompareMethod = CompareMethod::kEqual) const override;

protected:
    int32_t CompareElements(const void*, const void*) const override { return 0; }
    int64_t GetLeastStreamSize(int32_t count) const override { return (int64_t{count} + 7) / 8; }
    void ReadElements(VStream& stream) override;
    void WriteElements(VStream& stream) const override;
};
