/*
 * Keeps a table of handlers by look and answers requests for standard colours and fonts.
 * MakeStdColor and MakeStdFont fetch the handler of the host's current look and pass the request
 * on. An entry without a handler is answered by gPlainLook, so callers get a usable pointer before
 * the table is filled and after VPainter::DeInit has emptied it.
 */
#include "graphics/look/VLookHandler.h"

#include "graphics/IGraphicsHost.h"
#include "graphics/painters/VPainter.h"

#include <array>

namespace {

constexpr RGBLong Gray(uint8_t level)
{
    return MakeRGBLong(level, level, level);
}

/// By StdColor, up to kCyan.
constexpr RGBLong kSharedColors[] = {
    Gray(255),
    Gray(230),
    Gray(204),
    Gray(179),
    Gray(153),
    Gray(128),
    Gray(104),
    Gray(77),
    Gray(52),
    Gray(26),
    Gray(0),
    MakeRGBLong(255, 0, 0),
    MakeRGBLong(0, 255, 0),
    MakeRGBLong(0, 0, 255),
    MakeRGBLong(255, 255, 0),
    MakeRGBLong(255, 15, 255),
    MakeRGBLong(0, 255, 255),
};

VLookHandler gPlainLook;

/// By StdLook; entry 0 stays empty.
std::array<std::unique_ptr<VLookHandler>, 8> gLookHandlers;

std::unique_ptr<VLookHandler>& EntryOf(StdLook look)
{
    const bool inTable = look >= StdLook::kMac && look <= StdLook::kSecondMac;
    // Looks outside 1 to 7 share entry 6, when it is set as well as when it is read.
    return gLookHandlers[static_cast<size_t>(inTable ? look : StdLook::kFallbackTheme)];
}

} // namespace

bool VLookHandler::Paint(VPainter*, PaintMethod, PaintStatus, int32_t, int32_t, int32_t, int32_t, const VString*, void*)
{
    return false;
}

RGBLong VLookHandler::GetStdColor(StdColor color)
{
    const auto index = static_cast<size_t>(color);
    // The table has 17 colours: index 5 gives Gray(128), and 17 or more gives kNoColor.
    return index < std::size(kSharedColors) ? kSharedColors[index] : kNoColor;
}

bool VLookHandler::GetStdFont(platform::Port*, StdFont, VString&, int16_t&, bool&, bool&)
{
    return false;
}

int32_t VLookHandler::GetStdBehaviour(StdBehaviour)
{
    return 0;
}

VLookHandler* GetLookHandler(StdLook look)
{
    const auto& handler = EntryOf(look);
    return handler ? handler.get() : &gPlainLook;
}

VLookHandler* GetDefaultLookHandler()
{
    // Without a host, kDefault (-1) leads to the fallback entry.
    return GetLookHandler(gGraphicsHost ? gGraphicsHost->GetCurrentLook() : StdLook::kDefault);
}

void SetLookHandler(StdLook look, std::unique_ptr<VLookHandler> handler)
{
    // The entry's former handler is destroyed here, so pointers that GetLookHandler gave out for
    // it become invalid.
    EntryOf(look) = std::move(handler);
}

RGBLong MakeStdColor(StdColor color)
{
    return GetDefaultLookHandler()->GetStdColor(color);
}

bool MakeStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic)
{
    return GetDefaultLookHandler()->GetStdFont(port, font, name, size, bold, italic);
}

void VPainter::DeInit()
{
    gLookHandlers = {};
}
