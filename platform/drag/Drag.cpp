#include "platform/drag/Drag.h"

#include "platform/events/Events.h"
#include "platform/graphics/Region.h"
#include "platform/windows/DragOutline.h"
#include "platform/windows/Windows.h"

#include <vector>

namespace platform {

struct Drag {
    struct Flavor {
        OSType type;
        FlavorFlags flags;
        std::vector<uint8_t> data;
    };

    struct Item {
        DragItemRef reference;
        std::vector<Flavor> flavors;
    };

    std::vector<Item> items;
    DragActions actions = 0;
    DragAttributes attributes = 0;
};

namespace {

DragHandlers gHandlers;

Drag::Item* FindItem(DragRef drag, DragItemRef reference)
{
    if (!drag)
        return nullptr;
    const auto found = std::ranges::find(drag->items, reference, &Drag::Item::reference);
    return found == drag->items.end() ? nullptr : &*found;
}

const Drag::Flavor* FindFlavor(DragRef drag, DragItemRef reference, OSType type)
{
    const Drag::Item* item = FindItem(drag, reference);
    if (!item)
        return nullptr;
    const auto found = std::ranges::find(item->flavors, type, &Drag::Flavor::type);
    return found == item->flavors.end() ? nullptr : &*found;
}

WindowRef WindowAt(Point where)
{
    WindowRef window = nullptr;
    FindWindow(where, &window);
    return window;
}

void NoteWhereabouts(Drag& drag, bool insideSender)
{
    if (insideSender)
        drag.attributes |= kDragInsideSenderWindow;
    else
        drag.attributes = kDragHasLeftSenderWindow;
}

} // namespace

DragRef NewDrag()
{
    return new Drag;
}

void DisposeDrag(DragRef drag)
{
    delete drag;
}

void SetDragDropAction(DragRef drag, DragActions actions)
{
    if (drag)
        drag->actions = actions;
}

bool AddDragItemFlavor(DragRef drag, DragItemRef item, OSType flavor, std::span<const uint8_t> data, FlavorFlags flags)
{
    if (!drag || FindFlavor(drag, item, flavor))
        return false;
    if (!FindItem(drag, item))
        drag->items.push_back({item, {}});
    FindItem(drag, item)->flavors.push_back({flavor, flags, {data.begin(), data.end()}});
    return true;
}

int32_t CountDragItems(DragRef drag)
{
    return drag ? static_cast<int32_t>(drag->items.size()) : 0;
}

std::optional<DragItemRef> GetDragItemReferenceNumber(DragRef drag, int32_t index)
{
    if (index < 1 || index > CountDragItems(drag))
        return std::nullopt;
    return drag->items[static_cast<size_t>(index - 1)].reference;
}

int32_t CountDragItemFlavors(DragRef drag, DragItemRef item)
{
    const Drag::Item* found = FindItem(drag, item);
    return found ? static_cast<int32_t>(found->flavors.size()) : 0;
}

std::optional<OSType> GetFlavorType(DragRef drag, DragItemRef item, int32_t index)
{
    if (index < 1 || index > CountDragItemFlavors(drag, item))
        return std::nullopt;
    return FindItem(drag, item)->flavors[static_cast<size_t>(index - 1)].type;
}

std::optional<std::span<const uint8_t>> GetFlavorData(DragRef drag, DragItemRef item, OSType flavor)
{
    const Drag::Flavor* found = FindFlavor(drag, item, flavor);
    return found ? std::optional(std::span(found->data)) : std::nullopt;
}

void SetDragHandlers(DragHandlers handlers)
{
    gHandlers = std::move(handlers);
}

bool TrackDrag(DragRef drag, const EventRecord& mouseDown, const Region& outline)
{
    if (!drag)
        return false;
    const DragHandlers handlers = gHandlers;
    const Point start = mouseDown.where;
    const WindowRef sender = WindowAt(start);
    drag->attributes = 0;

    DragOutline feedback;
    const Point end = FollowMouse(start, [&](Point where) {
        NoteWhereabouts(*drag, WindowAt(where) == sender);
        if (handlers.track)
            handlers.track(drag, where);
        feedback.Show(outline, where.h - start.h, where.v - start.v);
    });
    feedback.Hide();
    return handlers.receive && handlers.receive(drag, end);
}

DragAttributes GetDragAttributes(DragRef drag)
{
    return drag ? drag->attributes : 0;
}

} // namespace platform
