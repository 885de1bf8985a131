// A block of raw bytes as a value. It has no conversions, no order and no stream form. A BLOB holds as many bytes as
// its length says: one that can't have them is never made, and neither is a copy.
#pragma once

#include "core/values/VValue.h"

class VBlob : public VValueSingle {
public:
    VBlob() = default;
    /// Copies the bytes; throws std::bad_alloc without the memory for them.
    VBlob(const void* bytes, int32_t length);
    VBlob(const VBlob&) = delete;
    VBlob& operator=(const VBlob&) = delete;
    ~VBlob() override;

    int32_t GetLength() const { return fLength; }
    /// The bytes, which stay in place until the BLOB is destroyed; null when there are none.
    char* LockAndGetData() const;

    std::unique_ptr<VValue> Clone() const override;
    bool CanBeEvaluated() const override { return false; }
    ValueKind GetValueKind() const override { return kValueBlob; }
    int32_t CompareTo(const VValue&, bool = false, int32_t = kCurrentElement) const override { return kNotComparable; }

private:
    VHandle fData;
    int32_t fLength = 0;
};
