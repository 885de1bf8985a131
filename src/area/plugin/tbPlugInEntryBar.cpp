// The area builds the entry bar when it builds the tool bar that holds it.
#include "area/tbPlugIn.h"

#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputControl.h"
#include "ui/docking/VToolBar.h"

namespace {

/// The kinds of a tool bar's item that stand for the entry bar.
constexpr OSType kEntryBarItem = FourCC("TBIN");
constexpr OSType kStoredEntryBarItem = FourCC("FOED");

} // namespace

VFrame* tbPlugIn::BuildCustomControl(VToolBar* bar, VPainter* painter, VResourceFile* file, OSType kind, int16_t id)
{
    if ((kind != kEntryBarItem && kind != kStoredEntryBarItem) || !GetTabulon())
        return VPlugIn::BuildCustomControl(bar, painter, file, kind, id);
    auto* control = new tbInputControl(bar, painter, id);
    control->SetTabulon(GetTabulon());
    return control;
}
