// What a click does to the floating pictures.
#include "gridview/panes/VCellScrolledView.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "sheetview/pictures/PictureDraggers.h"

// Decides between selecting, moving, resizing and opening a picture's dialog. A press on a handle
// resizes, a double click opens the dialog, and any other press on an unlocked picture adjusts the
// selection and starts a move. True tells the caller that the click was used up; a miss or a
// locked picture's body gives false, though the selection may have changed by then. Open input is
// ended and the cells are deselected before the picture is acted on.
bool tbPictureList::DoClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic)
{
    if (fPictures.empty() || clic.IsUp() || clic.IsRight())
        return false;

    PictureHandle handle;
    const std::shared_ptr<tbPicture> picture = FindPicture(view, clic, handle);
    if (!picture) {
        if (DeSelectAll())
            view.Redraw(RedrawMode::kNow);
        return false;
    }

    if (view.IsInputOpen())
        view.EndInput(false);
    view.DeselectAllWithoutPictures();
    if (handle != PictureHandle::kBody) {
        picture->ResizeByClic(view, strip, clic, handle);
        return true;
    }
    if (clic.IsADoubleClic()) {
        if (!picture->IsSelected())
            DeSelectAll(picture.get());
        view.RunPictureDialog(*picture);
        return true;
    }
    if (picture->IsLocked())
        return false;

    bool reselected = true;
    // Shift can also take the clicked picture out of the selection; the move that follows then
    // carries those still selected.
    if (clic.GetShiftKey())
        picture->SetSelected(!picture->IsSelected());
    else if (!picture->IsSelected())
        DeSelectAll(picture.get());
    else
        reselected = false;
    // A click that moves nothing redraws nothing after it, and the handles must show before any drag.
    if (reselected)
        view.Redraw(RedrawMode::kNow);
    MoveSelectedByClic(view, strip, clic);
    return true;
}

void tbPictureList::MoveSelectedByClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic)
{
    tbSelectedPictsMover(view, strip, clic).Run();
}

void tbPicture::ResizeByClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic, PictureHandle handle)
{
    // Ctrl on this handle is a command and not a drag, so the change is noted here; a drag notes
    // its own at the release.
    if (handle == PictureHandle::kBottomRight && clic.GetCtrlKey()) {
        TakeOriginalSize();
        view.NotePicturesChanged();
    } else {
        tbPictSizer(view, strip, clic, *this, handle).Run();
    }
}

void tbTabulon::DeselectAllWithoutPictures()
{
    SetCurrentCell(0, 0, false, RedrawMode::kNow);
    VCellView::SelectCellRange(VCellRange::All(), CellSelectionAction::kRemove, 0, 0, true);
    if (IsTabulon())
        CallEventCallBack(TBEvent::kSelectionChanged, 0, 0);
}
