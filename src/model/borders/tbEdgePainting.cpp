// The geometry of the line styles, the drawing of one segment with its joins, and the samples of the pickers.
#include "graphics/painters/VPainter.h"
#include "model/SheetTypes.h"
#include "model/borders/tbEdge.h"
#include "model/borders/tbEdgeRun.h"
#include "platform/base/Saturate.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>
#include <utility>

namespace {

// These two are item numbers in the kSheetMessages string list, so they must stay in step with
// that resource.
constexpr int32_t kNoLineMessage = 17;
constexpr int32_t kMixedLinesMessage = 18;
constexpr int32_t kGapAfterLabel = 4;

/// One line, drawn at an offset across the segment. Without a width there is none.
struct Stroke {
    // Added to the segment's position across its run, so a negative offset lies above a horizontal
    // segment or left of a vertical one.
    int32_t offset = 0;
    double width = 0;
};

// How far other segments move their ends when they meet this style. The right offsets serve
// segments that start at the crossing, the left ones those that end there. Outer offsets stop a
// segment at the side facing it, and inner ones carry it through to the opposite side. In the
// entry {-1, 1, 1, -1}, a segment that starts there begins at +1 (outer) or -1 (inner).
struct Geometry {
    int32_t leftOuter = 0;
    int32_t rightOuter = 0;
    int32_t leftInner = 0;
    int32_t rightInner = 0;
    Stroke first;
    Stroke second;
};

/// By style.
constexpr Geometry kGeometries[] = {
    {},
    {-1, 1, 0, 0, {0, 1}, {}},
    {-2, 1, 0, -1, {0, 2}, {}},
    {-2, 2, 1, -1, {0, 3}, {}},
    {-3, 2, 1, -2, {0, 4}, {}},
    {-3, 3, 2, -2, {0, 5}, {}},
    {-4, 3, 2, -3, {0, 6}, {}},
    {-1, 1, 1, -1, {-1, 1}, {1, 1}},
    {-1, 1, 1, -2, {-1, 2}, {1, 1}},
    {-1, 1, 2, -1, {-1, 1}, {2, 2}},
    {-1, 1, 2, -2, {-1, 2}, {2, 2}},
    {-2, 1, 2, -3, {-2, 2}, {2, 2}},
    {-2, 2, 3, -3, {-2, 2}, {3, 2}},
    {-1, 1, 0, 0, {0, 0.25}, {}},
    {-1, 1, 0, 0, {0, 0.5}, {}},
};

// The style's numeric value is the index, so the table's order must follow the enum. A style past
// kLast gets the first entry, which has no strokes and zero offsets.
const Geometry& GeometryOf(TBEdgeStyle style)
{
    return kGeometries[style <= TBEdgeStyle::kLast ? static_cast<size_t>(style) : 0];
}

/// The first or the second line of a style.
const Stroke& StrokeOf(TBEdgeStyle style, int line)
{
    return line == 0 ? GeometryOf(style).first : GeometryOf(style).second;
}

/// One end of a segment. Its offsets move that end along the segment.
class SegmentEnd {
public:
    // Keeps a reference to the joint, so the joint must outlive this object.
    SegmentEnd(const tbEdge::Joint& joint, bool isStart)
        : fJoint(joint)
        , fIsStart(isStart)
    {
    }

    // The first line of a pair looks to the near side of the joint, above or to the left, and the
    // second to the far side. Swapping the arguments lets both share one rule.
    int32_t OfFirstLine() const { return OfDoubleLine(fJoint.fNear, fJoint.fFar); }
    int32_t OfSecondLine() const { return OfDoubleLine(fJoint.fFar, fJoint.fNear); }

    int32_t OfSingleLine() const
    {
        const auto& [near, inLine, far] = fJoint;
        // This test has to come first. With double lines on both sides the segment stops at the
        // facing stroke, +1 at a start for offsets {-1, 1, 1, -1}. The next test would give -1 and
        // draw through the gap between the two strokes.
        if (near.IsConnected() && far.IsConnected())
            return Longer(Outer(near), Outer(far));
        // Nothing double continues in line, so the segment closes the corner by reaching the
        // opposite side of what it meets. At a start, a double line {-1, 1, 1, -1} on one side and
        // none on the other give min(-1, 0) = -1.
        if (!inLine.IsConnected())
            return Longer(Inner(near), Inner(far));
        // Here a double line continues in line and at most one side is double. The segment stops
        // at that side's facing stroke, or exactly on the grid line if there is none.
        if (near.IsConnected())
            return Outer(near);
        return far.IsConnected() ? Outer(far) : 0;
    }

private:
    int32_t Outer(const tbEdge& met) const { return fIsStart ? met.GetRightOuterOffset() : met.GetLeftOuterOffset(); }
    int32_t Inner(const tbEdge& met) const { return fIsStart ? met.GetRightInnerOffset() : met.GetLeftInnerOffset(); }
    // Longer means further out from the segment: the smaller offset at its start, the larger at
    // its end.
    int32_t Longer(int32_t a, int32_t b) const { return fIsStart ? std::min(a, b) : std::max(a, b); }

    /// It turns into a double line on its own side, or else goes on to close the corner on the other.
    int32_t OfDoubleLine(const tbEdge& ownSide, const tbEdge& otherSide) const
    {
        // A single line on the own side does not stop it, since only a double one gives it a
        // stroke to turn into. With offsets {-1, 1, 1, -1} at a start, a double line on the own
        // side gives +1, and one only on the other side gives -1.
        return ownSide.IsConnected() ? Outer(ownSide) : Inner(otherSide);
    }

    const tbEdge::Joint& fJoint;
    bool fIsStart;
};

/// A segment, whichever way it runs.
struct Segment {
    bool horizontal;
    int32_t across;
    int32_t from;
    int32_t to;

    // Both offsets count in the direction of increasing coordinates, so a negative start offset
    // and a positive end offset lengthen the line. The pen width stays set afterwards, which is
    // why tbEdgeList::DoPaint puts it back to 1.
    void Draw(VPainter& painter, const Stroke& stroke, int32_t startOffset = 0, int32_t endOffset = 0) const
    {
        if (stroke.width == 0)
            return;
        const int32_t line = AddCoords(across, stroke.offset);
        const int32_t start = AddCoords(from, startOffset);
        const int32_t end = AddCoords(to, endOffset);
        painter.SetLineWidth(stroke.width);
        if (horizontal)
            painter.DrawVLine(start, line, end, line);
        else
            painter.DrawVLine(line, start, line, end);
    }
};

int32_t Middle(int32_t a, int32_t b)
{
    // The sum is taken in 64 bits so that it can't overflow, and the shift rounds down for
    // negative sums too: -3 and 0 give -2, where a division would give -1.
    return static_cast<int32_t>((int64_t{a} + b) >> 1);
}

void PaintSegment(VPainter& painter, const tbEdge& edge, RGBLong color, const Segment& segment,
                  const tbEdge::Joint& startJoint, const tbEdge::Joint& endJoint)
{
    // Leaves before the painter's colour is touched.
    if (edge.IsUnset() || edge.GetStyle() == TBEdgeStyle::kNone)
        return;
    const Geometry& geometry = GeometryOf(edge.GetStyle());
    const SegmentEnd start(startJoint, true);
    const SegmentEnd end(endJoint, false);
    painter.SetLineColor(color);
    if (edge.IsConnected()) {
        segment.Draw(painter, geometry.first, start.OfFirstLine(), end.OfFirstLine());
        segment.Draw(painter, geometry.second, start.OfSecondLine(), end.OfSecondLine());
    } else {
        segment.Draw(painter, geometry.first, start.OfSingleLine(), end.OfSingleLine());
    }
}

void PaintMessage(VPainter& painter, int32_t item, const VRect& box)
{
    VText text;
    text.FromStrListResource(*gResFile, kSheetMessages, item);
    painter.SetStdFont(StdFont::kText);
    painter.SetTextStdColor(StdColor::kBlack);
    painter.DrawTextBox(text, AlignStyle::kCenter, AlignStyle::kCenter, box);
}

/// A screen can't show these widths, so the sample names them.
void PaintFineSample(VPainter& painter, bool quarter, RGBLong color, const VRect& box, const Segment& line)
{
    painter.SetStdFont(StdFont::kText);
    painter.SetFontSize(painter.GetFontSize() - 1);
    painter.SetTextColor(color);
    const VText label = quarter ? "1/4 pt" : "1/2 pt";
    const auto labelWidth = static_cast<int32_t>(painter.GetTextWidth(label));
    // If even the full label doesn't fit, a shorter text takes the whole box and no line is drawn.
    if (labelWidth > box.GetWidth()) {
        painter.DrawTextBox(VText(quarter ? "/4" : "/2"), AlignStyle::kCenter, AlignStyle::kCenter, box);
        return;
    }
    painter.DrawTextBox(label, AlignStyle::kLeft, AlignStyle::kCenter, box);
    // Drawn one unit wide instead of at the true fraction. With a label 20 wide in a box that
    // starts at 100, the line begins at 124.
    line.Draw(painter, {0, 1}, labelWidth + kGapAfterLabel);
}

} // namespace

int32_t tbEdge::GetLeftOuterOffset() const
{
    return GeometryOf(fStyle).leftOuter;
}

int32_t tbEdge::GetRightOuterOffset() const
{
    return GeometryOf(fStyle).rightOuter;
}

int32_t tbEdge::GetLeftInnerOffset() const
{
    return GeometryOf(fStyle).leftInner;
}

int32_t tbEdge::GetRightInnerOffset() const
{
    return GeometryOf(fStyle).rightInner;
}

// Only the middle of y1 and y2 counts, so the segment is level even if they differ: 10 and 13 give
// 11. The vertical variant does the same with x1 and x2.
void tbEdge::DoPaintHorizontal(VPainter* painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Joint& start,
                               const Joint& end) const
{
    PaintSegment(*painter, *this, fColor, {true, Middle(y1, y2), x1, x2}, start, end);
}

void tbEdge::DoPaintVertical(VPainter* painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Joint& start,
                             const Joint& end) const
{
    PaintSegment(*painter, *this, fColor, {false, Middle(x1, x2), y1, y2}, start, end);
}

void tbEdge::DoPaintSample(VPainter* painter, int32_t x, int32_t y, int32_t width, int32_t height) const
{
    DoPaintSample(painter, VRect(x, y, width, height));
}

void tbEdge::DoPaintSample(VPainter* painter, const VRect& box) const
{
    // The samples pass no joints, so the line runs the full width of the box without end offsets.
    const Segment line{true, Middle(box.GetTop(), box.GetBottom()), box.GetLeft(), box.GetRight()};
    painter->SetLineColor(fColor);
    switch (fStyle) {
    case TBEdgeStyle::kNone: PaintMessage(*painter, kNoLineMessage, box); break;
    case TBEdgeStyle::kUnset: PaintMessage(*painter, kMixedLinesMessage, box); break;
    case TBEdgeStyle::kQuarterPoint:
    case TBEdgeStyle::kHalfPoint:
        PaintFineSample(*painter, fStyle == TBEdgeStyle::kQuarterPoint, fColor, box, line);
        break;
    default: {
        // Raised, this pair takes up the same rows as its mirror image.
        const int32_t rise = fStyle == TBEdgeStyle::kThinThick ? 1 : 0;
        for (const Stroke& stroke : {GeometryOf(fStyle).first, GeometryOf(fStyle).second})
            line.Draw(*painter, {stroke.offset - rise, stroke.width});
    }
    }
}

// The number of lines steers the other methods: with 0, Add and Break do nothing. The unseen
// length is the widest gap that may be bridged. It is held at 0 or more, so stretches that touch
// are always joined.
tbEdgeRun::tbEdgeRun(VPainter& painter, const tbEdge& edge, bool horizontal, int32_t across)
    : fPainter(painter)
    , fEdge(edge)
    , fHorizontal(horizontal)
    , fAcross(across)
    , fUnseen(std::max(painter.GetUnseenLength(), 0))
    , fLines(edge.IsUnset() || edge.GetStyle() == TBEdgeStyle::kNone ? 0
             : edge.IsConnected()                                    ? 2
                                                                     : 1)
{
}

// Tells the caller whether cells on both sides of the joint can be drawn as one stroke. A single
// line across a double one {-1, 1, 1, -1} on both sides ends at -1 and starts again at +1, so it
// joins only if a gap of 2 goes unseen. A double line must join in both of its strokes.
bool tbEdgeRun::JoinsAt(const tbEdge::Joint& joint) const
{
    const SegmentEnd before(joint, false);
    const SegmentEnd after(joint, true);
    // Where the segment after starts against where the one before ends.
    if (fLines == 1)
        return after.OfSingleLine() <= before.OfSingleLine() + fUnseen;
    return after.OfFirstLine() <= before.OfFirstLine() + fUnseen
           && after.OfSecondLine() <= before.OfSecondLine() + fUnseen;
}

// Mostly collects instead of drawing: the last stretch of each line stays pending until one that
// doesn't meet it arrives, or the run is broken or finished. PaintPass therefore has to call
// Finish after each line.
void tbEdgeRun::Add(int32_t from, int32_t to, const tbEdge::Joint& start, const tbEdge::Joint& end)
{
    if (fLines == 0)
        return;
    const SegmentEnd atStart(start, true);
    const SegmentEnd atEnd(end, false);
    // A single line uses only the first slot. The second is filled as well, but the loop below
    // stops at fLines.
    const int32_t starts[] = {fLines == 1 ? atStart.OfSingleLine() : atStart.OfFirstLine(), atStart.OfSecondLine()};
    const int32_t ends[] = {fLines == 1 ? atEnd.OfSingleLine() : atEnd.OfFirstLine(), atEnd.OfSecondLine()};
    for (int line = 0; line < fLines; ++line) {
        const int32_t first = AddCoords(from, starts[line]);
        const int32_t last = AddCoords(to, ends[line]);
        const Stroke& stroke = StrokeOf(fEdge.GetStyle(), line);
        // Such a dot can't go through Covered, which would stretch it: at 10 with a pen of 3 it
        // would give 8 to 12. It is drawn at once, and the pending stretch stays as it was.
        if (first == last && stroke.width > 1) {
            // A wide pen draws a segment without length as a dot, centred both ways.
            fPainter.SetLineColor(fEdge.fColor);
            Segment{fHorizontal, fAcross, first, last}.Draw(fPainter, stroke);
            continue;
        }
        const Stretch covered = Covered(line, first, last);
        Stretch& pending = fPending[line];
        // Both sides are tested because the new stretch may also lie before the pending one. With
        // no unseen length, 10 to 20 and 20 to 30 become 10 to 30, while one that starts at 21 is
        // kept apart.
        if (!pending.IsEmpty() && covered.first <= pending.last + fUnseen && covered.last + fUnseen >= pending.first) {
            pending = {std::min(pending.first, covered.first), std::max(pending.last, covered.last)};
            continue;
        }
        // The old stretch is drawn and the new one takes its place. On the first call the old one
        // is empty, and nothing is drawn.
        Draw(line, std::exchange(pending, covered));
    }
}

// AddShown calls this when it skips cells outside the clip, so what was collected before them is
// drawn and not joined to what comes after.
void tbEdgeRun::Break()
{
    for (int line = 0; line < fLines; ++line)
        Draw(line, std::exchange(fPending[line], {}));
}

// Gives the pixels that the pen touches along the line. With a pen of 3, 10 to 20 stays 10 to 20,
// but 10 to 11 becomes 9 to 12, because the pen is longer than the segment. Offsets may push the
// ends past each other, so they are put in order first.
tbEdgeRun::Stretch tbEdgeRun::Covered(int line, int64_t from, int64_t to) const
{
    const Stroke& stroke = StrokeOf(fEdge.GetStyle(), line);
    if (stroke.width == 0)
        return {};
    // The pen hangs across the line from its first pixel, and is drawn back from the line's far end (VPainter).
    const int64_t pen = Saturate<int16_t>(stroke.width + 0.99);
    const int64_t near = std::min(from, to);
    const int64_t far = std::max(from, to) - std::max<int64_t>(pen - 1, 0);
    return {std::min(near, far), std::max(near, far) + std::max<int64_t>(pen - 1, 0)};
}

void tbEdgeRun::Draw(int line, const Stretch& stretch) const
{
    if (stretch.IsEmpty())
        return;
    const Stroke& stroke = StrokeOf(fEdge.GetStyle(), line);
    fPainter.SetLineColor(fEdge.fColor);
    // The joint offsets are already part of the stretch, so none are passed on. Stretches are held
    // in 64 bits and are brought back into coordinate range only here.
    const Segment segment{fHorizontal, fAcross, Saturate<int32_t>(stretch.first), Saturate<int32_t>(stretch.last)};
    segment.Draw(fPainter, stroke);
}
