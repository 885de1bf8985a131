// The array of strings. A position that holds no string reads as empty and sorts first. Sorting and searching ignore
// case and accents.
#pragma once

#include "core/strings/VString.h"
#include "core/values/VArrayOfObjects.h"

class VResourceFile;

class VArrayString : public VArrayOfObjects {
public:
    explicit VArrayString(int32_t count = 0)
        : VArrayOfObjects(count)
    {
    }

    std::unique_ptr<VValue> Clone() const override;
    ValueKind GetElemValueKind() const override { return kValueString; }

    /// Still the array's; null for none.
    VString* GetVString(int32_t index = kCurrentElement) const { return static_cast<VString*>(GetObject(index)); }
    std::unique_ptr<VString> ForgetVString(int32_t index = kCurrentElement);
    /// Neither of these re-sorts.
    void FromVString(std::unique_ptr<VString> string, int32_t index = kCurrentElement);
    int32_t AppendVString(std::unique_ptr<VString> string, bool synchronize = false);

    /// The items of a string list. Defined in system/resources/.
    void FromStrListResource(VResourceFile& file, int16_t listID);
    void AppendStrListResource(VResourceFile& file, int16_t listID);

    bool GetBoolean(int32_t index = kCurrentElement) const override;
    int16_t GetWord(int32_t index = kCurrentElement) const override;
    int32_t GetLong(int32_t index = kCurrentElement) const override;
    int32_t GetHour(int32_t index = kCurrentElement) const override;
    double GetReal(int32_t index = kCurrentElement) const override;
    void ToBigLong(VBigLongInMem& target, int32_t index = kCurrentElement) const override;
    void ToDate(DateBlock& date, int32_t index = kCurrentElement) const override;
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;
    void ToValue(VValue& target, int32_t index = kCurrentElement) const override;

    /// Stores the whole text, and re-sorts under auto-sort.
    void FromString(const VString& text, int32_t index = kCurrentElement) override;
    /// These four re-sort only when the position already held a string.
    void FromBoolean(bool value, int32_t index = kCurrentElement) override;
    void FromWord(int16_t value, int32_t index = kCurrentElement) override;
    void FromLong(int32_t value, int32_t index = kCurrentElement) override;
    void FromReal(double value, int32_t index = kCurrentElement) override;
    /// These four never re-sort.
    void FromHour(int32_t seconds, int32_t index = kCurrentElement) override;
    void FromDate(const DateBlock& date, int32_t index = kCurrentElement) override;
    void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement) override;
    void FromValue(const VValue& source, int32_t index = kCurrentElement) override;

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;

    /// Mind that each `CompareMethod` means the opposite here.
    int32_t Find(const VString& text, int32_t start = 1, bool forward = true,
                 CompareMethod method = CompareMethod::kEqual) const;
    int32_t Find(const VValue& value, int32_t start = 1, bool forward = true,
                 CompareMethod method = CompareMethod::kEqual) const override;

protected:
    int32_t CompareElements(const void* first, const void* second) const override;
    int64_t GetLeastStreamSize(int32_t count) const override { return count * int64_t{sizeof(StringKind)}; }
    void ReadElements(VStream& stream) override;
    void WriteElements(VStream& stream) const override;

private:
    template <class NewString, class Write>
    bool WriteTo(int32_t index, const Write& write);
};
