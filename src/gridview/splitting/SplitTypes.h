// What the splitters, their boxes and their bars share. A split is "horizontal" when its bar is: it makes rows.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/frames/FrameTypes.h"

enum SplitMessage : int32_t {
    kMsgNewSplit = -978,      ///< From a split box; the VClic*.
    kMsgDragSplit = -977,     ///< From a split bar; the VClic*.
    kMsgMoveSplit = -976,     ///< PackScroll of the bar, as for kMsgUnSplit, and the distance.
    kMsgUnSplit = -975,       ///< A pane splitter's bar by its position, negated for a horizontal one.
    kMsgFindFocusView = -974, ///< Result: a VScrolledView*.
};

constexpr CursorID kCursorSplitColumns = 9010;
constexpr CursorID kCursorSplitRows = 9011;

/// Of a bar, a split box and the ghost that is dragged.
constexpr int16_t kSplitThickness = 5;
constexpr int16_t kDefaultSplitLimit = 16;

/// The direction in which a split's bar moves, so that rows and columns can share their code.
struct SplitAxis {
    bool fHorizontal;

    int32_t Pick(int32_t x, int32_t y) const { return fHorizontal ? y : x; }
    CursorID Cursor() const { return fHorizontal ? kCursorSplitRows : kCursorSplitColumns; }

    template <class Placed>
    int32_t Start(const Placed& placed) const
    {
        return Pick(placed.GetX(), placed.GetY());
    }

    template <class Sized>
    int32_t Extent(const Sized& sized) const
    {
        return Pick(sized.GetWidth(), sized.GetHeight());
    }

    /// A stretch along the axis, as broad as `whole`, in the coordinates of `whole`.
    template <class Sized>
    VRect Band(const Sized& whole, int32_t start, int32_t extent) const
    {
        extent = std::max(extent, 0);
        return fHorizontal ? VRect(0, start, whole.GetWidth(), extent) : VRect(start, 0, extent, whole.GetHeight());
    }
};
