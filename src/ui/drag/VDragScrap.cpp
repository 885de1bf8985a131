/*
 * Reads and writes a system drag through the scrap interface. Each call asks the dragger for that
 * drag anew, so nothing is cached here. The readers of data share one search, which takes the
 * first item that carries the kind.
 */
#include "ui/drag/VDragScrap.h"

#include "core/containers/VArrayListOf.h"
#include "core/memory/VMemoryMgr.h"
#include "platform/drag/Drag.h"
#include "ui/drag/VDragDropDragger.h"

namespace {

constexpr platform::DragItemRef kWrittenItem = 100;

std::vector<platform::DragItemRef> ItemsOf(platform::DragRef drag)
{
    std::vector<platform::DragItemRef> items;
    // Items are numbered from 1, so the last valid index equals the count; the flavours of an item
    // are too.
    for (int32_t index = 1; index <= platform::CountDragItems(drag); ++index)
        items.push_back(*platform::GetDragItemReferenceNumber(drag, index));
    return items;
}

std::optional<std::span<const uint8_t>> FindData(platform::DragRef drag, OSType kind)
{
    for (const platform::DragItemRef item : ItemsOf(drag)) {
        if (const auto data = platform::GetFlavorData(drag, item, kind))
            return data;
    }
    return std::nullopt;
}

} // namespace

void VDragScrap::GetAvailableKinds(VArrayListOf<OSType>& kinds) const
{
    // Emptied first, so that a list used before does not mix old kinds with new ones.
    kinds.Destroy(ListDestroy::kUnlink);
    const platform::DragRef drag = fDragger.GetSystemDrag();
    for (const platform::DragItemRef item : ItemsOf(drag)) {
        for (int32_t index = 1; index <= platform::CountDragItemFlavors(drag, item); ++index)
            kinds.AddTail(*platform::GetFlavorType(drag, item, index));
    }
}

int32_t VDragScrap::CountAvailableKinds()
{
    VArrayListOf<OSType> kinds;
    GetAvailableKinds(kinds);
    return kinds.GetCount();
}

bool VDragScrap::IsKindAvailable(OSType kind)
{
    return FindData(fDragger.GetSystemDrag(), kind).has_value();
}

VHandle VDragScrap::GetData(OSType kind)
{
    const auto data = FindData(fDragger.GetSystemDrag(), kind);
    return data ? gMemory->NewHandle(data->data(), static_cast<int32_t>(data->size())) : VHandle{};
}

int32_t VDragScrap::GetDataSize(OSType kind)
{
    const auto data = FindData(fDragger.GetSystemDrag(), kind);
    // Zero stands for a missing kind as well as for empty data; IsKindAvailable tells the two
    // apart.
    return data ? static_cast<int32_t>(data->size()) : 0;
}

std::optional<std::string_view> VDragScrap::ViewData(OSType kind)
{
    const auto data = FindData(fDragger.GetSystemDrag(), kind);
    if (!data)
        return std::nullopt;
    // No bytes are copied, so the view must not outlive the drag's own storage of them.
    return std::string_view(reinterpret_cast<const char*>(data->data()), data->size());
}

bool VDragScrap::PutData(OSType kind, const void* data, int32_t size)
{
    // A negative size is refused before the cast, which would turn -1 into the largest size_t.
    // Kinds put one after another all go to the same item.
    return size >= 0
           && platform::AddDragItemFlavor(fDragger.GetSystemDrag(), kWrittenItem, kind,
                                          {static_cast<const uint8_t*>(data), static_cast<size_t>(size)}, 0);
}
