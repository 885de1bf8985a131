// The frame that holds the text editor of a cell. It carries the editor's place and size over the grid.
#pragma once

#include "ui/scrolling/VViewScroller.h"

class tbEditBoxScroller final : public VViewScroller {
public:
    explicit tbEditBoxScroller(VView* parent)
        : VViewScroller(parent, false, false, false)
    {
    }
};
