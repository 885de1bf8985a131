/*
 * Keeps the one current cursor and gets cursors by number. Numbers from the arrow to the watch
 * give a cursor with blank pixels that its id alone tells apart; others are read from 'CURS'
 * resources.
 */
#include "platform/windows/Cursors.h"

#include "platform/base/BigEndian.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

Cursor gCursor;

std::optional<Cursor> ReadCursor(int16_t id)
{
    Handle resource = GetResource(FourCC("CURS"), id);
    if (!resource)
        return std::nullopt;
    ByteReader bytes(HandleBytes(resource));
    Cursor cursor{.id = id};
    for (auto* rows : {&cursor.data, &cursor.mask})
        std::ranges::generate(*rows, [&] { return bytes.U16(); });
    // The vertical coordinate comes first. Each is held to 0 through 15, so the hot spot stays
    // within the sixteen pixels.
    for (int16_t* coordinate : {&cursor.hotSpot.v, &cursor.hotSpot.h})
        *coordinate = std::clamp<int16_t>(bytes.I16(), 0, kCursorSide - 1);
    return bytes.Failed() ? std::nullopt : std::optional(cursor);
}

} // namespace

std::optional<Cursor> GetCursor(int16_t id)
{
    return id >= kArrowCursor && id <= kWatchCursor ? Cursor{.id = id} : ReadCursor(id);
}

void SetCursor(const Cursor& cursor)
{
    gCursor = cursor;
}

void SetSystemCursor(SystemCursor cursor)
{
    // The copy arrow lies above the watch and so needs a resource; without one the arrow shows.
    SetCursor(GetCursor(cursor).value_or(Cursor{}));
}

const Cursor& GetCurrentCursor()
{
    return gCursor;
}

} // namespace platform
