// Signed integers of up to 16 bytes, least significant first, which convert to and from decimal text exactly.
// Arithmetic wraps at the width; a narrower operand is extended with its sign.
#pragma once

#include "core/values/VValue.h"

class VBigLong;

/// A view over bytes that its maker keeps alive.
class VBigLongInMem : public VValueSingle {
public:
    static constexpr int32_t kMaxWidth = 16;

    /// The width is from 1 to `kMaxWidth`.
    VBigLongInMem(void* bytes, int32_t width)
        : fWidth(width)
        , fBytes(static_cast<uint8_t*>(bytes))
    {
    }
    VBigLongInMem(const VBigLongInMem&) = delete;
    VBigLongInMem& operator=(const VBigLongInMem&) = delete;

    /// Keeps the null state.
    std::unique_ptr<VValue> Clone() const override;
    ValueKind GetValueKind() const override { return kValueBigLong; }
    bool CanBeEvaluated() const override { return true; }
    bool IsNumeric() const override { return true; }
    void Clear() override;

    bool GetBoolean(int32_t = kCurrentElement) const override { return Get() != 0; }
    /// The integer getters answer the low bytes.
    int16_t GetWord(int32_t = kCurrentElement) const override { return static_cast<int16_t>(Get()); }
    int32_t GetLong(int32_t = kCurrentElement) const override { return static_cast<int32_t>(Get()); }
    int32_t GetHour(int32_t = kCurrentElement) const override { return static_cast<int32_t>(Get()); }
    int64_t GetLong8(int32_t = kCurrentElement) const override { return static_cast<int64_t>(Get()); }
    double GetReal(int32_t = kCurrentElement) const override { return static_cast<double>(Get()); }
    explicit operator int64_t() const { return GetLong8(); }
    void ToBigLong(VBigLongInMem& target, int32_t = kCurrentElement) const override { target.Set(Get()); }
    void ToString(VString& text, const VString* format = nullptr, int32_t index = kCurrentElement) const override;

    /// The integer setters leave the null flag alone.
    void FromBoolean(bool value, int32_t = kCurrentElement) override { Set(value); }
    void FromWord(int16_t value, int32_t = kCurrentElement) override { Set(value); }
    void FromLong(int32_t value, int32_t = kCurrentElement) override { Set(value); }
    void FromLong8(int64_t value, int32_t = kCurrentElement) override { Set(value); }
    /// Truncates toward zero; 0 for what is not finite.
    void FromReal(double value, int32_t index = kCurrentElement) override;
    void FromBigLong(const VBigLongInMem& source, int32_t index = kCurrentElement) override;
    /// Reads the digits, and a minus sign wherever it stands; skips everything else.
    void FromString(const VString& text, int32_t index = kCurrentElement) override;

    int32_t CompareTo(const VValue& other, bool strict = false, int32_t index = kCurrentElement) const override;
    const void* LoadFromPtr(const void* source, bool unused = false) override;
    void* WriteToPtr(void* target, bool unused = false) const override;
    int32_t GetSpace() const override { return fWidth; }

    /// Results have the wider operand's width.
    VBigLong operator+(const VBigLongInMem& other) const;
    VBigLong operator-(const VBigLongInMem& other) const;
    /// The product wraps at the left operand's width.
    VBigLong operator*(const VBigLongInMem& other) const;
    /// Truncates. Dividing by zero gives -1, or 1 for a negative dividend.
    VBigLong operator/(const VBigLongInMem& other) const;
    VBigLong operator-() const;
    bool operator>(const VBigLongInMem& other) const { return Get() > other.Get(); }
    bool operator<(const VBigLongInMem& other) const { return Get() < other.Get(); }
    void Negates() { Set(-GetBits()); }
    /// Shifts left by one bit the number whose high half is this value and whose low half is `low`.
    void RoL1(VBigLongInMem& low);

private:
    __extension__ using Number = __int128;
    __extension__ using Bits = unsigned __int128;

    static VBigLong Make(Bits bits, int32_t width);
    Number Get() const { return static_cast<Number>(GetBits()); }
    Bits GetBits() const;
    Bits GetMagnitude() const { return Get() < 0 ? -GetBits() : GetBits(); }
    void Set(Bits bits);

    int32_t fWidth;
    uint8_t* fBytes;
};

/// Owns its bytes.
class VBigLong : public VBigLongInMem {
public:
    explicit VBigLong(int64_t value = 0, int32_t width = kMaxWidth)
        : VBigLongInMem(fStorage, width)
    {
        FromLong8(value);
    }
    VBigLong(const VBigLong& other)
        : VBigLong(0, other.GetSpace())
    {
        FromBigLong(other);
    }

    /// Keeps its own width.
    VBigLong& operator=(const VBigLong& other)
    {
        FromBigLong(other);
        return *this;
    }

private:
    uint8_t fStorage[kMaxWidth];
};

class VLong16 : public VBigLong {
public:
    explicit VLong16(int32_t value = 0)
        : VBigLong(value, 16)
    {
    }
};

class VLong12 : public VBigLong {
public:
    explicit VLong12(int32_t value = 0)
        : VBigLong(value, 12)
    {
    }
};
