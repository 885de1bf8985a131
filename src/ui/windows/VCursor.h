// The mouse cursor.
#pragma once

#include "core/VObject.h"
#include "ui/frames/FrameTypes.h"

class VCursor : public VObject {
public:
    /// Shows the watch.
    VCursor() { UseCursor(); }

    CursorID GetCursor() const { return fCurrent; }
    /// Does nothing when it is the current one. A missing resource shows the arrow.
    void SetCursor(CursorID cursor);
    /// Shows the current one again, after somebody else has changed the system's.
    void UseCursor();
    /// The system shows a hidden cursor again by itself.
    void RestoreObscureCursor() {}

private:
    CursorID fCurrent = kCursorBusy;
};

extern VCursor* gCursor;
