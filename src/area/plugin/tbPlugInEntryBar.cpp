// The controls of the area's tool bars that the toolbox doesn't know: the entry bar, and the menu of border lines.
#include "area/tbPlugIn.h"

#include "dialogs/styles/tbBorderMenu.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputControl.h"
#include "ui/docking/VToolBar.h"

namespace {

/// The kinds of a tool bar's item that stand for the entry bar.
constexpr OSType kEntryBarItem = FourCC("TBIN");
constexpr OSType kStoredEntryBarItem = FourCC("FOED");
constexpr OSType kBorderLineItem = FourCC("PBCH");

} // namespace

VFrame* tbPlugIn::BuildCustomControl(VToolBar* bar, VPainter* painter, VResourceFile* file, OSType kind, int16_t id)
{
    if (kind == kBorderLineItem)
        return new tbBorderMenuChooser(bar, painter, file, id, kUserBorderKind);
    if ((kind != kEntryBarItem && kind != kStoredEntryBarItem) || !GetTabulon())
        return VPlugIn::BuildCustomControl(bar, painter, file, kind, id);
    auto* control = new tbInputControl(bar, painter, id);
    control->SetTabulon(GetTabulon());
    return control;
}
