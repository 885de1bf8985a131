// The array of dates. Its setters never re-sort. Streams hold day, month, year: the reverse of a single date's order.
#pragma once

#include "core/values/VArrayValue.h"

// Each date lies in the storage itself, so copying the storage bytes copies the dates, and no
// element needs deleting.
class VArrayDate : public VArrayValue {
public:
    explicit VArrayDate(int32_t count = 0)
        : VArrayValue(sizeof(DateBlock), count)
    {
    }

    std::unique_ptr<VValue> Clone() const override;
    // Copy compares this kind with the source's before it takes any elements.
    ValueKind GetElemValueKind() const override { return kValueDate; }

    // Leaves the target as it was, even when the element exists.
    void ToBigLong(VBigLongInMem&, int32_t = kCurrentElement) const override {}
    // A missing element overwrites the caller's date with zeros.
    void ToDate(DateBlock& date, int32_t index = kCurrentElement) const override { date = Get(index); }
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    // Unlike ToString, which clears its text, this passes a missing element on as a zero date.
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override { target.FromDate(Get(index)); }

    void FromDate(const DateBlock& date, int32_t index = kCurrentElement) override;
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;

    int32_t Find(const DateBlock& date, int32_t start = 1, bool forward = true,
                 CompareMethod method = CompareMethod::kEqual) const;
    int32_t Find(const VValue& value, int32_t start = 1, bool forward = true,
                 CompareMethod method = CompareMethod::kEqual) const override;

protected:
    int32_t CompareElements(const void* first, const void* second) const override;
    void ReadElements(VStream& stream) override;
    void WriteElements(VStream& stream) const override;

private:
    // Returns a copy, so the result stays valid when the storage is resized or sorted.
    DateBlock Get(int32_t index) const;
};
