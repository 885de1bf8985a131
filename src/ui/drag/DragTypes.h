// What the frames that take part in a drag are told.
#pragma once

#include "core/VObject.h"
#include "ui/frames/FrameTypes.h"

/// The coordinates in which a point is asked for; also how far a drag may go.
enum class DragWorld : int32_t { kFrame = 0, kWindow = 1, kApplication = 2, kDesktop = 3 };

enum class DropHiliteAction : int16_t {
    kHilite = 0,   ///< The target is entered.
    kUnhilite = 1, ///< It is left.
    kMove = 2,     ///< The mouse moves within it.
};

/// One bit for each kind of thing that can be dragged.
using DragContentKind = uint32_t;
constexpr DragContentKind kDragTextContent = 1024;

/// One of these goes with every call of a drag. The tracker never reads it.
class DragDropInfo : public VObject {
public:
    int16_t fAction = 0;
    bool fFlags[3] = {};
};
