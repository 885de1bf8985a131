#include "dialogs/printing/tbPageDisplayer.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "sheetview/printing/PagePicture.h"
#include "ui/events/VClic.h"

namespace {

constexpr CursorID kHandCursor = 9002;

/// Where a page of that length starts along one direction of a frame: centred in a frame that holds it, otherwise at
/// the offset, kept so that neither end of the frame shows a gap.
int32_t PlaceAlong(int32_t frame, int32_t page, int32_t offset)
{
    if (frame > page)
        return (frame - page) / 2;
    return std::clamp(offset, frame - page, 0);
}

} // namespace

tbPageDisplayer::tbPageDisplayer(VView* parent)
    : VFrame(parent)
{
}

void tbPageDisplayer::SetPicture(const PagePicture* picture)
{
    fPicture = picture;
    fOffsetX = fOffsetY = 0;
    Redraw(RedrawMode::kInvalidate);
}

void tbPageDisplayer::SetZoom(int32_t percent)
{
    fZoom = std::max(percent, 1);
    fOffsetX = fOffsetY = 0;
    Redraw(RedrawMode::kInvalidate);
}

VRect tbPageDisplayer::GetPageRect() const
{
    if (!fPicture)
        return {};
    const auto zoomed = [&](int32_t length) { return Saturate<int32_t>(int64_t{fZoom} * length / kFullSize); };
    const int32_t width = zoomed(fPicture->GetWidth());
    const int32_t height = zoomed(fPicture->GetHeight());
    return {PlaceAlong(GetWidth(), width, fOffsetX), PlaceAlong(GetHeight(), height, fOffsetY), width, height};
}

bool tbPageDisplayer::IsLargerThanFrame() const
{
    const VRect page = GetPageRect();
    return page.GetWidth() > GetWidth() || page.GetHeight() > GetHeight();
}

void tbPageDisplayer::AddOffset(int32_t dx, int32_t dy)
{
    // From where the page is now, so that a drag past an edge takes effect as soon as the mouse comes back.
    const VRect page = GetPageRect();
    fOffsetX = PlaceAlong(GetWidth(), page.GetWidth(), AddCoords(page.GetX(), dx));
    fOffsetY = PlaceAlong(GetHeight(), page.GetHeight(), AddCoords(page.GetY(), dy));
}

void tbPageDisplayer::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
    const VRect page = GetPageRect();
    if (page.IsEmpty())
        return;

    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(page);
    fPicture->Draw(*painter, page);

    painter->SetDrawingTransferMode(TransferMode::kCopy);
    painter->SetLineWidth(1);
    painter->SetLineStdPattern(PatternStyle::kSolid);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->FrameVRect(page.GetX() - 1, page.GetY() - 1, page.GetWidth() + 2, page.GetHeight() + 2);
    painter->SetLineStdColor(StdColor::kGray50);
    painter->DrawVLine(page.GetRight() + 1, page.GetY(), page.GetRight() + 1, page.GetBottom() + 1);
    painter->DrawVLine(page.GetX(), page.GetBottom() + 1, page.GetRight() + 1, page.GetBottom() + 1);
}

CursorID tbPageDisplayer::FindCursor(const VPoint& point) const
{
    return IsLargerThanFrame() ? kHandCursor : VFrame::FindCursor(point);
}

bool tbPageDisplayer::DoLeftMouse(VClic& clic)
{
    if (!IsLargerThanFrame())
        return false;
    tbPreviewDragger dragger(*this, clic);
    dragger.Run();
    return true;
}

// The dragger

tbPreviewDragger::tbPreviewDragger(tbPageDisplayer& displayer, const VClic& clic)
    : VDragger(&displayer, clic)
    , fDisplayer(displayer)
    , fDisplayerPainter(displayer.GetPainter())
{
    SetDragWorld(DragWorld::kWindow);
    SetCursor(kHandCursor);
}

tbPreviewDragger::~tbPreviewDragger()
{
    if (fDisplayerPainter)
        fDisplayer.ReleasePainter();
}

void tbPreviewDragger::DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&)
{
    fDisplayer.AddOffset(dx, dy);
    if (fDisplayerPainter)
        fDisplayer.DoPaint(fDisplayerPainter);
    else
        fDisplayer.Redraw(RedrawMode::kInvalidate);
}
