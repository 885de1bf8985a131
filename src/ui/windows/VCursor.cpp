/*
 * Remembers the current cursor and has the platform show it.
 */
#include "ui/windows/VCursor.h"

#include "platform/windows/Cursors.h"

VCursor* gCursor = nullptr;

void VCursor::SetCursor(CursorID cursor)
{
    RestoreObscureCursor();
    if (cursor == fCurrent)
        return;
    fCurrent = cursor;
    if (cursor != kCursorUnchanged)
        UseCursor();
}

void VCursor::UseCursor()
{
    // The busy cursor is stored as the watch, so GetCursor returns kCursorWatch.
    if (fCurrent == kCursorBusy)
        fCurrent = kCursorWatch;
    platform::SetCursor(platform::GetCursor(static_cast<int16_t>(fCurrent)).value_or(platform::Cursor{}));
}
