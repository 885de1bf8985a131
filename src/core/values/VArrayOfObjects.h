// What string and image arrays share: each position owns one value, or holds none.
#pragma once

#include "core/values/VArrayValue.h"

class VArrayOfObjects : public VArrayValue {
public:
    ~VArrayOfObjects() override;

protected:
    explicit VArrayOfObjects(int32_t count)
        : VArrayValue(sizeof(VValue*), count)
    {
    }
    VArrayOfObjects(const VArrayOfObjects& other);
    VArrayOfObjects& operator=(const VArrayOfObjects&) = default;

    void CopyElements() final;
    void DeleteElements(int32_t position, int32_t count) final;

    VValue* GetObject(int32_t index) const;
    std::unique_ptr<VValue> ForgetObject(int32_t index);
    /// With an invalid index the object is deleted.
    void SetObject(std::unique_ptr<VValue> object, int32_t index);
};
