// Drags within the program: a store of items, each with data in several flavours, and tracking to the
// release. Items and flavours count from 1. Every operation finds nothing in a null drag.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/graphics/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace platform {

class Region;
struct EventRecord;
struct Drag;
using DragRef = Drag*;
using DragItemRef = uint32_t;

using FlavorFlags = uint32_t;
inline constexpr FlavorFlags kFlavorSenderOnly = 1;
inline constexpr FlavorFlags kFlavorNotSaved = 4;

using DragActions = uint32_t;
inline constexpr DragActions kDragActionCopy = 1;
inline constexpr DragActions kDragActionGeneric = 4;
inline constexpr DragActions kDragActionMove = 16;

using DragAttributes = uint32_t;
inline constexpr DragAttributes kDragHasLeftSenderWindow = 1;
inline constexpr DragAttributes kDragInsideSenderWindow = 4;

DragRef NewDrag();
void DisposeDrag(DragRef drag);
void SetDragDropAction(DragRef drag, DragActions actions);

/// Copies the data into the item, which is made if need be. False if the item has that flavour already.
bool AddDragItemFlavor(DragRef drag, DragItemRef item, OSType flavor, std::span<const uint8_t> data, FlavorFlags flags);
int32_t CountDragItems(DragRef drag);
std::optional<DragItemRef> GetDragItemReferenceNumber(DragRef drag, int32_t index);
int32_t CountDragItemFlavors(DragRef drag, DragItemRef item);
std::optional<OSType> GetFlavorType(DragRef drag, DragItemRef item, int32_t index);
/// The bytes live as long as the drag.
std::optional<std::span<const uint8_t>> GetFlavorData(DragRef drag, DragItemRef item, OSType flavor);

/// What the program does with the drags that pass over its windows. Points are global.
struct DragHandlers {
    std::function<void(DragRef, Point)> track;   ///< At the start and after each move.
    std::function<bool(DragRef, Point)> receive; ///< At the release; answers whether the drop was taken.
};

void SetDragHandlers(DragHandlers handlers);

/// Moves the outline of a global region with the mouse, from the mouse-down event to the release.
/// Answers whether the drop was taken.
bool TrackDrag(DragRef drag, const EventRecord& mouseDown, const Region& outline);
/// Where the drag is, or ended, as to the window in which it began.
DragAttributes GetDragAttributes(DragRef drag);

} // namespace platform
