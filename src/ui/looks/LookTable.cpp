// Fills the painters' table of looks, which lies below the looks themselves.
#include "ui/looks/VMacThemeLookHandler.h"
#include "ui/looks/VWinLookHandler.h"

void VPainter::Init()
{
    using enum StdLook;
    for (const StdLook look : {kMac, kSecondMac})
        SetLookHandler(look, std::make_unique<VMacLookHandler>());
    for (const StdLook look : {kOldWindows, kWindows})
        SetLookHandler(look, std::make_unique<VWinLookHandler>());
    for (const StdLook look : {kOldTheme, kTheme, kFallbackTheme})
        SetLookHandler(look, std::make_unique<VMacThemeLookHandler>());
}
