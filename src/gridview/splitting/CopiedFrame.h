// A copy of a frame that is made whole or not at all.
#pragma once

#include "ui/frames/VFrame.h"

/// Copies the source into a frame just made for it. A copy that fails part-way is disposed of, so that no half-made
/// frame stays among its parent's children.
template <class Frame>
Frame* CopiedFrame(Frame* made, VView* parent, VFrame* source, VPainter* painter)
{
    try {
        made->Copy(parent, source, painter);
    } catch (...) {
        DisposeFrame(made);
        throw;
    }
    return made;
}
