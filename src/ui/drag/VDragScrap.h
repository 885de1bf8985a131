// The data of a drag, as a scrap. It is empty, and takes nothing, when the dragger has no drag of the system's.
#pragma once

#include "system/clipboard/VScrap.h"

template <class T>
class VArrayListOf;
class VDragDropDragger;

class VDragScrap : public VScrap {
public:
    explicit VDragScrap(const VDragDropDragger& dragger)
        : fDragger(dragger)
    {
    }

    /// Of all items, so a kind may come several times.
    void GetAvailableKinds(VArrayListOf<OSType>& kinds) const;
    int32_t CountAvailableKinds() override;
    /// These three read the first item that has the kind.
    bool IsKindAvailable(OSType kind) override;
    VHandle GetData(OSType kind) override;
    int32_t GetDataSize(OSType kind) override;
    std::optional<std::string_view> ViewData(OSType kind) override;
    bool PutData(OSType kind, const void* data, int32_t size) override;

private:
    const VDragDropDragger& fDragger;
};
