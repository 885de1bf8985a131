/*
 * Keeps the pictures in stacking order and carries the document's operations to them. Painting
 * walks the list forward and the search under the mouse walks it backward, so what is seen on top
 * is also hit first. The selection is a flag in each picture, which the list counts, sets and
 * clears by walking through them. Edits of rows and columns shift the anchors, while a move goes
 * through scaled rectangles and anchors each selected picture anew.
 */
#include "model/pictures/tbPictureList.h"

#include "core/streams/VStream.h"
#include "model/LanguageError.h"
#include "model/tbTabulon.h"
#include "system/geometry/VRegion.h"

#include <algorithm>

namespace {

constexpr int16_t kVersion = 1;

// The squares of the handles stick out of the picture, so painting and hit tests need the larger
// rectangle: 10 to 50 becomes 6 to 54.
VRect WithHandles(VRect rect)
{
    rect.Inset(-kHandleReach, -kHandleReach);
    return rect;
}

} // namespace

tbPicture* tbPictureList::GetNth(int32_t position) const
{
    // Position 1 is index 0. Zero, a negative position and one past the count all give null.
    return position >= 1 && position <= GetCount() ? fPictures[position - 1].get() : nullptr;
}

bool tbPictureList::DeleteNth(int32_t position)
{
    if (!GetNth(position))
        return false;
    // Drops only the list's share; a picture that others still hold lives on.
    fPictures.erase(fPictures.begin() + (position - 1));
    return true;
}

void tbPictureList::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutLong(GetCount());
    for (const auto& picture : fPictures)
        picture->ToStream(stream);
}

void tbPictureList::FromStream(VStream* stream, const tbTabulon* view)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    // A count of zero or less reads nothing.
    for (int32_t left = stream->GetLong(); left > 0; --left) {
        auto picture = std::make_unique<tbPicture>(stream);
        // Tested before the picture is used, since its fields may come from a failed read. It is
        // dropped, but those added before it stay, as they do when an exception is thrown.
        if (stream->GetLastError() != kNoError)
            return;
        // Every road keeps an anchor on the first column and row or after them.
        if (picture->GetCellColumn() < 1 || picture->GetCellRow() < 1)
            throw TBLanguageErrorKind::kDamagedDocument;
        // The picture isn't in the list yet, so a host method that runs here can't find or remove
        // it there.
        if (view)
            picture->DoCompute(*view);
        Add(std::move(picture));
    }
}

void tbPictureList::InsertRows(int32_t first, int32_t count)
{
    for (const auto& picture : fPictures)
        picture->InsertRows(first, count);
}

void tbPictureList::InsertCols(int32_t first, int32_t count)
{
    for (const auto& picture : fPictures)
        picture->InsertCols(first, count);
}

void tbPictureList::DelRows(int32_t first, int32_t count)
{
    for (const auto& picture : fPictures)
        picture->DelRows(first, count);
}

void tbPictureList::DelCols(int32_t first, int32_t count)
{
    for (const auto& picture : fPictures)
        picture->DelCols(first, count);
}

// A picture removed meanwhile is still computed and lives at least until the copy goes. One added
// meanwhile isn't in the copy and is left out.
void tbPictureList::DoCompute(const tbTabulon& view)
{
    // A copy, since the host's methods may change the list.
    for (const auto& picture : std::vector(fPictures))
        picture->DoCompute(view);
}

void tbPictureList::DoFreezeReferences(bool all)
{
    for (const auto& picture : fPictures) {
        if (all || picture->IsSelected())
            picture->DoFreezeReferences();
    }
}

// Each picture can only raise the column and the row, so the caller's values are the lower bounds.
void tbPictureList::GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row,
                                         const VCellRange* range) const
{
    for (const auto& picture : fPictures)
        picture->GetLastPrintableCell(view, column, row, range);
}

void tbPictureList::DoPaint(const tbTabulon& view, VPainter* painter, const VRegion* region, const VRect& area,
                            bool drawSelection, int16_t pass, bool scaled) const
{
    for (const auto& picture : fPictures) {
        // A picture belongs to exactly one pass, so calling both passes draws it once in each
        // round.
        if (pass != (picture->IsBehind() ? kPassBehind : kPassInFront))
            continue;
        // Measured with the handles, so that the marks are redrawn even where only they meet the
        // area.
        const VRect reach = WithHandles(picture->GetCoords(view, scaled));
        if (!reach.Overlaps(area) || (region && !region->Overlaps(reach)))
            continue;
        picture->DrawPicture(view, painter, scaled);
        // Drawn right after its own picture, so a later picture of the same pass may cover the
        // marks.
        if (drawSelection && picture->IsSelected())
            picture->DrawPictSelection(view, painter);
    }
}

std::shared_ptr<tbPicture> tbPictureList::FindPicture(const tbTabulon& view, const VPoint& point,
                                                      PictureHandle& handle) const
{
    // Stays so for a hit on the body and when nothing is found.
    handle = PictureHandle::kBody;
    for (auto next = fPictures.rbegin(); next != fPictures.rend(); ++next) {
        const tbPicture& picture = **next;
        const VRect rect = picture.GetCoords(view, true);
        // Handles come before the body, because half of each lies outside it: with the left side
        // at 100, a point at 97 can still take kLeft.
        if (picture.IsSelected() && !picture.IsLocked() && WithHandles(rect).HitTest(point))
            handle = tbPicture::FindHandle(rect, point);
        // A handle counts as a hit even outside the rectangle. When the loop goes on, the handle
        // is still kBody, so nothing carries over to the next picture.
        if (handle != PictureHandle::kBody || rect.HitTest(point))
            return *next;
    }
    return nullptr;
}

bool tbPictureList::FindCursor(const tbTabulon& view, const VPoint& point, CursorID& cursor) const
{
    PictureHandle handle;
    const auto picture = FindPicture(view, point, handle);
    // A locked picture on top hides those beneath it: the search doesn't go on, and the cursor is
    // left as it was.
    if (!picture || picture->IsLocked())
        return false;
    cursor = GetHandleCursor(handle);
    return true;
}

int32_t tbPictureList::CountSelected() const
{
    return static_cast<int32_t>(std::ranges::count_if(fPictures, &tbPicture::IsSelected));
}

tbPicture* tbPictureList::GetFirstSelected() const
{
    // First in the list, and so the lowest of the selected ones.
    const auto found = std::ranges::find_if(fPictures, &tbPicture::IsSelected);
    return found != fPictures.end() ? found->get() : nullptr;
}

void tbPictureList::SelectAll()
{
    for (const auto& picture : fPictures)
        picture->SetSelected(true);
}

bool tbPictureList::DeSelectAll(tbPicture* keep)
{
    bool changed = false;
    for (const auto& picture : fPictures) {
        // With a null `keep` no picture matches, and the right side, which would dereference it,
        // isn't evaluated. A locked picture that is already selected, as after SelectAll, stays
        // so.
        const bool selected = picture.get() == keep && (keep->IsSelected() || !keep->IsLocked());
        changed |= selected != picture->IsSelected();
        picture->SetSelected(selected);
    }
    return changed;
}

void tbPictureList::MoveSelected(tbTabulon& view, int32_t dx, int32_t dy)
{
    for (const auto& picture : fPictures) {
        if (!picture->IsSelected())
            continue;
        VRect rect = picture->GetCoords(view, true);
        rect.SetPosByOffset(dx, dy);
        // Goes through FromRect rather than changing the offsets, so that a picture moved across a
        // cell's border gets a new anchor and is held on the sheet.
        picture->FromRect(view, rect, true);
    }
    // Told once, after all have moved, and also when none was selected.
    view.NotePicturesChanged();
}

bool tbPictureList::DeleteSelected(tbTabulon& view)
{
    const tbPicture* first = GetFirstSelected();
    if (!first)
        return false;
    // Copied before the removal, which may destroy the picture that `first` points to.
    const int32_t column = first->GetCellColumn();
    const int32_t row = first->GetCellRow();
    std::erase_if(fPictures, [](const auto& picture) { return picture->IsSelected(); });
    view.NotePicturesChanged();
    view.SelectCell(column, row, CellSelectionAction::kReplace, column, row, false);
    return true;
}
