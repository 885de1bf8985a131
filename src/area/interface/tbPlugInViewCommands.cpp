// The area's switches of what the view shows (menus, tool bars, headers, grid, scroll bars, page breaks, references,
// pictures) and its zoom. Each switch's state follows what the user sees.

#include "area/tbPlugIn.h"

#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "ui/docking/VMenuToolBar.h"

// ---- The view's switches and zoom

bool tbPlugIn::_DoZoom(intptr_t percent)
{
    tbTabulon& view = *GetTabulon();
    VCommand* zoom = FindCommand(kUserZoom);
    view.EndInput(false);
    // A menu's item brings its percentage along; the tool bar's box sets the value first.
    if (zoom && percent > 0)
        zoom->SetLong(nullptr, static_cast<int32_t>(percent), RedrawMode::kNone);
    if (!zoom)
        return true;
    view.SetZoom(zoom->GetLong(), RedrawMode::kInvalidate);
    zoom->SetLong(nullptr, view.GetZoom(), RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoShowHideMenus(intptr_t)
{
    VMenuToolBar* menus = GetMenuBar();
    if (!menus)
        return false;
    ShowBarAndDock(*menus, !menus->IsVisibleToUser());
    return true;
}

bool tbPlugIn::_DoShowHideToolbarFormula(intptr_t)
{
    _ShowHideToolBar(kEntryBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarStandard(intptr_t)
{
    _ShowHideToolBar(kStandardBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarNumber(intptr_t)
{
    _ShowHideToolBar(kNumberBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarStyle(intptr_t)
{
    _ShowHideToolBar(kStyleBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarBorder(intptr_t)
{
    _ShowHideToolBar(kBorderBarID);
    return true;
}

bool tbPlugIn::_DoShowHideColHeaders(intptr_t)
{
    GetTabulon()->ShowColHeaders(!GetTabulon()->IsColHeadersVisibleToUser(), false);
    return true;
}

bool tbPlugIn::_DoShowHideRowHeaders(intptr_t)
{
    GetTabulon()->ShowRowHeaders(!GetTabulon()->IsRowHeadersVisibleToUser(), false);
    return true;
}

bool tbPlugIn::_DoShowHideGrid(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    view.SetGridVisible(!view.IsGridVisible());
    view.Redraw(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoShowHideVScrollBar(intptr_t)
{
    GetTabulon()->ShowVScrollBars(!GetTabulon()->IsVScrollBarsVisibleToUser(), true);
    return true;
}

bool tbPlugIn::_DoShowHideHScrollBar(intptr_t)
{
    GetTabulon()->ShowHScrollBars(!GetTabulon()->IsHScrollBarsVisibleToUser(), true);
    return true;
}

bool tbPlugIn::_DoShowHidePageBreaks(intptr_t)
{
    GetTabulon()->TogglePageBreaks();
    return true;
}

bool tbPlugIn::_DoShowHideRefs(intptr_t)
{
    GetTabulon()->ToggleRefsVisible();
    return true;
}

bool tbPlugIn::_DoShowHidePictures(intptr_t)
{
    GetTabulon()->ToggleGraphicsVisible();
    return true;
}
