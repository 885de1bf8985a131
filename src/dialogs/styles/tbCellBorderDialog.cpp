/*
 * Edits the border of the selected cells in a preview and writes it back on "bOK". Restore reads
 * the selection's border into fBorder and copies it to the viewer; the buttons and check boxes
 * then change the viewer's copy alone, using the line and colour of the chooser. fBorder stays as
 * it was read, so it serves both to undo a single edge and to tell whether anything changed. The
 * form's areas have to exist before events can have an effect, since the chooser and viewer are
 * made with them.
 */
#include "dialogs/styles/tbCellBorderDialog.h"

#include "core/values/VScalars.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/tbDialogs.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "host/areas/VPlugIn.h"
#include "model/tbTabulon.h"
#include "ui/scrolling/VViewScroller.h"

using namespace dialogs;

namespace {

constexpr int16_t kChoiceCount = 16;
// One more than the 255 that GetEdgeStyle and DoPaintOne look up after taking 1 away. As no menu
// line has that number, the lookup gives the unset style.
constexpr int32_t kUnsetChoice = 256;
constexpr int16_t kCellWidth = 50;
constexpr int16_t kCellHeight = 20;
constexpr int32_t kSampleInset = 5;
constexpr int32_t kMargin = 10;
constexpr int32_t kMark = 5;

// A definite absence of a line, which differs from an unset edge: DoPaint gives an unset edge a
// thick mark.
tbEdge NoLine()
{
    return tbEdge(TBEdgeStyle::kNone, MakeStdColor(StdColor::kBlack));
}

} // namespace

// The preview

tbBorderViewer::tbBorderViewer(VView* parent)
    : VFrame(parent)
{
}

void tbBorderViewer::SetMultiple(bool columns, bool rows)
{
    fMultiCol = columns;
    fMultiRow = rows;
    SetDirty(true);
}

void tbBorderViewer::SetBorder(const tbBorder& border)
{
    fBorder = border;
    SetDirty(true);
}

// Paints the corner marks, then gathers the edges as segments, and draws these in two passes,
// unset ones first. Each segment carries the edges that meet it at both ends, so that
// DoPaintHorizontal and DoPaintVertical can join the lines.
void tbBorderViewer::DoPaint(VPainter* painter)
{
    const int32_t W = GetWidth();
    const int32_t H = GetHeight();
    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(0, 0, W, H);
    const int32_t left = kMargin;
    const int32_t top = kMargin;
    const int32_t right = W - kMargin;
    const int32_t bottom = H - kMargin;
    const int32_t midX = W / 2;
    const int32_t midY = H / 2;

    // The marks that show where the cells lie, outside them.
    painter->SetLineStdColor(StdColor::kGray50);
    painter->SetLineStdPattern(PatternStyle::kGray);
    painter->SetLineWidth(1);
    // Each corner gets two strokes pointing outwards. With a margin of 10 and marks of 5, those at
    // the top left run from 5 to 10.
    for (const auto& [x, y, dx, dy] : {std::array{left, top, -1, -1}, std::array{right, top, 1, -1},
                                       std::array{left, bottom, -1, 1}, std::array{right, bottom, 1, 1}}) {
        painter->DrawVLine(x + dx * kMark, y, x, y);
        painter->DrawVLine(x, y, x, y + dy * kMark);
    }
    // Two columns get a T-shaped mark at the middle of the top and bottom, where the cells divide.
    if (fMultiCol) {
        for (const auto& [y, dy] : {std::pair{top, -1}, std::pair{bottom, 1}}) {
            painter->DrawVLine(midX - kMark, y, midX + kMark, y);
            painter->DrawVLine(midX, y + dy * kMark, midX, y);
        }
    }
    if (fMultiRow) {
        for (const auto& [x, dx] : {std::pair{left, -1}, std::pair{right, 1}}) {
            painter->DrawVLine(x, midY - kMark, x, midY + kMark);
            painter->DrawVLine(x + dx * kMark, midY, x, midY);
        }
    }

    // Where the selected cells differ, a thick mark.
    struct Segment {
        const tbEdge* edge;
        bool horizontal;
        int32_t x1, y1, x2, y2;
        tbEdge::Joint start, end;
    };
    // Stands in a joint wherever no line meets the segment, such as beyond the outer edges.
    const tbEdge none = NoLine();
    const tbEdge& L = fBorder.GetLeft();
    const tbEdge& R = fBorder.GetRight();
    const tbEdge& T = fBorder.GetTop();
    const tbEdge& B = fBorder.GetBottom();
    const tbEdge& HI = fBorder.GetHInner();
    const tbEdge& VI = fBorder.GetVInner();
    // With a single row or column the border may still carry an inner edge. It must not take part
    // in the joints then, because it is not drawn.
    const tbEdge& hInner = fMultiRow ? HI : none;
    const tbEdge& vInner = fMultiCol ? VI : none;
    std::vector<Segment> segments;
    // Adds a horizontal edge. The flags say that no cells lie above or below it, so no vertical
    // line can meet it from that side. A joint lists the edge above, the one straight on and the
    // one below.
    const auto horizontal = [&](const tbEdge& edge, int32_t y, bool outerTop, bool outerBottom) {
        // Above and below the line, at each end and at a division.
        const tbEdge& upperLeft = outerTop ? none : L;
        const tbEdge& lowerLeft = outerBottom ? none : L;
        const tbEdge& upperRight = outerTop ? none : R;
        const tbEdge& lowerRight = outerBottom ? none : R;
        const tbEdge& upperMid = outerTop ? none : vInner;
        const tbEdge& lowerMid = outerBottom ? none : vInner;
        // With two columns the edge is cut at the middle, so that the inner vertical line can join
        // it there. For a width of 120 the pieces run from 10 to 60 and from 60 to 110, and each
        // names the edge itself as the one that goes straight on.
        if (fMultiCol) {
            segments.push_back(
                {&edge, true, left, y, midX, y, {upperLeft, none, lowerLeft}, {upperMid, edge, lowerMid}});
            segments.push_back(
                {&edge, true, midX, y, right, y, {upperMid, edge, lowerMid}, {upperRight, none, lowerRight}});
        } else {
            segments.push_back(
                {&edge, true, left, y, right, y, {upperLeft, none, lowerLeft}, {upperRight, none, lowerRight}});
        }
    };
    // The same for a vertical edge, with the roles turned: a joint lists the edge to the left, the
    // one straight on and the one to the right, and two rows cut the edge at midY.
    const auto vertical = [&](const tbEdge& edge, int32_t x, bool outerLeft, bool outerRight) {
        const tbEdge& leftTop = outerLeft ? none : T;
        const tbEdge& rightTop = outerRight ? none : T;
        const tbEdge& leftBottom = outerLeft ? none : B;
        const tbEdge& rightBottom = outerRight ? none : B;
        const tbEdge& leftMid = outerLeft ? none : hInner;
        const tbEdge& rightMid = outerRight ? none : hInner;
        if (fMultiRow) {
            segments.push_back({&edge, false, x, top, x, midY, {leftTop, none, rightTop}, {leftMid, edge, rightMid}});
            segments.push_back(
                {&edge, false, x, midY, x, bottom, {leftMid, edge, rightMid}, {leftBottom, none, rightBottom}});
        } else {
            segments.push_back(
                {&edge, false, x, top, x, bottom, {leftTop, none, rightTop}, {leftBottom, none, rightBottom}});
        }
    };
    horizontal(T, top, true, false);
    horizontal(B, bottom, false, true);
    if (fMultiRow)
        horizontal(HI, midY, false, false);
    vertical(L, left, true, false);
    vertical(R, right, false, true);
    if (fMultiCol)
        vertical(VI, midX, false, false);

    // The grey colour and pattern set for the corner marks still hold here, and only the width
    // changes. This pass comes first so that real lines are painted over the ends of the thick
    // marks.
    painter->SetLineWidth(3);
    for (const Segment& segment : segments) {
        if (segment.edge->IsUnset())
            painter->DrawVLine(segment.x1, segment.y1, segment.x2, segment.y2);
    }
    painter->SetLineWidth(1);
    // The grey pattern must be replaced before the edges are painted in the second pass.
    painter->SetLineStdPattern(PatternStyle::kSolid);
    for (const Segment& segment : segments) {
        if (segment.edge->IsUnset())
            continue;
        if (segment.horizontal)
            segment.edge->DoPaintHorizontal(painter, segment.x1, segment.y1, segment.x2, segment.y2, segment.start,
                                            segment.end);
        else
            segment.edge->DoPaintVertical(painter, segment.x1, segment.y1, segment.x2, segment.y2, segment.start,
                                          segment.end);
    }
}

// The chooser

tbBorderChooser::tbBorderChooser(VViewScroller* scroller)
    : VChooser(scroller, kCellWidth, kCellHeight, nullptr, 0, 0)
    , fColor(MakeStdColor(StdColor::kBlack))
{
    fChoices.push_back(std::make_unique<VLong>(kUnsetChoice));
    for (int32_t choice = 1; choice < kChoiceCount; ++choice)
        fChoices.push_back(std::make_unique<VLong>(choice));
    // fLines holds bare pointers to the numbers that fChoices owns, so fChoices must keep them for
    // as long as the chooser uses the list.
    for (const auto& choice : fChoices)
        fLines.Add(choice.get());
    SetList(&fLines);
}

tbBorderChooser::~tbBorderChooser()
{
    // The list has to let go of the numbers without deleting them, since the unique pointers in
    // fChoices will do that.
    fLines.Destroy(ListDestroy::kUnlink);
}

TBEdgeStyle tbBorderChooser::GetEdgeStyle() const
{
    const auto* line = static_cast<const VLong*>(GetCurrentObject());
    // Without a current cell the result is the unset style, as for the first cell: both look up
    // 255.
    return static_cast<TBEdgeStyle>(GetTrueStyleFromDialogStyle(line ? line->GetLong() - 1 : kUnsetChoice - 1));
}

void tbBorderChooser::SetColor(RGBLong color)
{
    fColor = color;
    SetDirty(true);
}

void tbBorderChooser::DoPaintOne(VPainter* painter, VObject* element, bool selected, bool selectionOnly)
{
    // With selectionOnly the sample is left as it stands, and only the highlight is applied,
    // whatever selected says.
    if (!selectionOnly) {
        const auto choice = static_cast<const VLong*>(element)->GetLong() - 1;
        const tbEdge sample(static_cast<TBEdgeStyle>(GetTrueStyleFromDialogStyle(choice)), fColor);
        sample.DoPaintSample(painter, kSampleInset, 0, fCellWidth - 2 * kSampleInset, fCellHeight);
    }
    if (selected || selectionOnly)
        painter->HiliteVRect(0, 0, fCellWidth, fCellHeight);
}

// Fits the cells to the area, two across and eight down: an area of 100 by 160 gives cells of 50
// by 20. The cell size is set before the base class takes the new size, and the floor of 1 keeps a
// cell from vanishing in a tiny area.
void tbBorderChooser::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    const int32_t rows = (kChoiceCount + 1) / 2;
    SetCellSize(static_cast<int16_t>(std::max(width / 2, 1)), static_cast<int16_t>(std::max(height / rows, 1)));
    VChooser::SetSize(width, height, mode);
}

// The dialog

tbCellBorderDialog::tbCellBorderDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBCellBorder", true)
    , fView(view)
{
}

bool tbCellBorderDialog::DoCreateVariables()
{
    NewPlugIn("vChooser");
    NewPlugIn("vPreview");
    FillArrayFromList(*this, "arColors", kColors);
    return true;
}

// Builds the frames inside the two areas that DoCreateVariables names, and returns null for any
// other name. The dialog keeps plain pointers to the chooser and viewer and does not delete them.
VPlugIn* tbCellBorderDialog::DoCreatePlugIn(const VString& name, AreaParams* params)
{
    if (name == "vChooser") {
        auto* area = new VPlugIn(this, name, params);
        auto* scroller = new VViewScroller(area, false, false);
        area->SetUserFrame(scroller);
        fChooser = new tbBorderChooser(scroller);
        scroller->SetUserFrame(fChooser, true);
        return area;
    }
    if (name == "vPreview") {
        auto* area = new VPlugIn(this, name, params);
        fViewer = new tbBorderViewer(area);
        area->SetUserFrame(fViewer);
        return area;
    }
    return nullptr;
}

bool tbCellBorderDialog::DoSetVariables()
{
    Restore();
    return true;
}

// Starts the editing over from the selection, both when the form opens and on "bRestore". Changes
// made in the preview are lost.
void tbCellBorderDialog::Restore()
{
    fView.GetSelectedCellsBorder(fBorder);
    bool columns = false;
    bool rows = false;
    fView.GetSelectedCellsMultiple(columns, rows);
    // Inner lines need at least two columns or rows. "bAll" needs both; with only one of them,
    // "bColumn" or "bRow" already covers the edges there are.
    SetEnable("chkVInner", columns);
    SetEnable("bColumn", columns);
    SetEnable("chkHInner", rows);
    SetEnable("bRow", rows);
    SetEnable("bAll", columns && rows);
    if (fViewer) {
        fViewer->SetMultiple(columns, rows);
        fViewer->SetBorder(fBorder);
    }
    // Entry 1 is black for tbGetMenuItemColor, so the pop-up agrees with the colour given to the
    // chooser below.
    SetArrayCurrent("arColors", 1);
    if (fChooser) {
        fChooser->SetColor(MakeStdColor(StdColor::kBlack));
        fChooser->SetCurrent(2, false);
    }
}

// Brings the boxes in line with a border that a button has laid. The boxes for inner lines are
// left alone when the selection has no such line, as Restore has disabled them.
void tbCellBorderDialog::SetCheckBoxes(bool top, bool hInner, bool bottom, bool left, bool vInner, bool right)
{
    SetLong("chkTop", top);
    SetLong("chkBottom", bottom);
    SetLong("chkLeft", left);
    SetLong("chkRight", right);
    if (fViewer && fViewer->IsMultiRow())
        SetLong("chkHInner", hInner);
    if (fViewer && fViewer->IsMultiCol())
        SetLong("chkVInner", vInner);
}

void tbCellBorderDialog::DoSimpleEvent(const VString& name, int16_t)
{
    // Until both areas exist, events are dropped, "bOK" included.
    if (!fViewer || !fChooser)
        return;
    const tbEdge N = NoLine();
    // The chosen line is read afresh at each event, so a change in the chooser affects later
    // clicks, not edges already laid.
    const tbEdge E(fChooser->GetEdgeStyle(), fChooser->GetColor());
    // Bottom and right edges take this opposite copy, while top, left and inner edges take E
    // itself. The buttons and the check boxes must keep to the same split, or the same line would
    // come out differently by each way.
    tbEdge mirrored = E;
    mirrored.SetOpposite();
    tbBorder B;
    // Replaces the whole border, not just the chosen edges: an edge that is not asked for becomes
    // a definite "no line", even if it was unset before. "bBottom", for instance, clears the other
    // five.
    const auto lay = [&](bool top, bool hInner, bool bottom, bool left, bool vInner, bool right) {
        B.SetTop(top ? E : N);
        B.SetHInner(hInner ? E : N);
        B.SetBottom(bottom ? mirrored : N);
        B.SetLeft(left ? E : N);
        B.SetVInner(vInner ? E : N);
        B.SetRight(right ? mirrored : N);
        fViewer->SetBorder(B);
        SetCheckBoxes(top, hInner, bottom, left, vInner, right);
    };
    if (name == "arColors") {
        RGBLong color = fChooser->GetColor();
        // A cancelled colour prompt changes nothing. Otherwise the new colour goes to the chooser,
        // for lines still to be laid, and to the border already in the preview.
        if (tbGetMenuItemColor(static_cast<int16_t>(GetArrayCurrent("arColors")), color)) {
            fChooser->SetColor(color);
            tbBorder recoloured = fViewer->GetBorder();
            recoloured.SetColor(color);
            fViewer->SetBorder(recoloured);
        }
    } else if (name == "bRestore") {
        Restore();
    } else if (name == "bNone") {
        lay(false, false, false, false, false, false);
    } else if (name == "bBottom") {
        lay(false, false, true, false, false, false);
    } else if (name == "bBorder") {
        lay(true, false, true, true, false, true);
    } else if (name == "bAll") {
        lay(true, true, true, true, true, true);
    } else if (name == "bColumn") {
        // Everything but the horizontal inner line, so columns are parted and rows are not; "bRow"
        // does the reverse.
        lay(true, false, true, true, true, true);
    } else if (name == "bRow") {
        lay(true, true, true, true, false, true);
    } else if (name == "chkTop" || name == "chkHInner" || name == "chkLeft" || name == "chkVInner"
               || name == "chkBottom" || name == "chkRight") {
        // A check box changes one edge of the previewed border and leaves the rest. Unticking
        // brings back the edge that the selection had, not an empty one: a top edge that was
        // unset, then ticked and unticked, is unset again.
        tbBorder border = fViewer->GetBorder();
        const bool on = GetLong(VText(name).ToUTF8().c_str()) == 1;
        if (name == "chkTop")
            border.SetTop(on ? E : fBorder.GetTop());
        else if (name == "chkHInner")
            border.SetHInner(on ? E : fBorder.GetHInner());
        else if (name == "chkLeft")
            border.SetLeft(on ? E : fBorder.GetLeft());
        else if (name == "chkVInner")
            border.SetVInner(on ? E : fBorder.GetVInner());
        else if (name == "chkBottom")
            border.SetBottom(on ? mirrored : fBorder.GetBottom());
        else
            border.SetRight(on ? mirrored : fBorder.GetRight());
        fViewer->SetBorder(border);
    } else if (name == "bOK") {
        // The document is changed only if the preview differs from the border that was read, so
        // confirming an untouched form does not write to the cells.
        if (fViewer->GetBorder() != fBorder)
            fView.SetSelectedCellsBorder(fViewer->GetBorder(), true);
    }
}
