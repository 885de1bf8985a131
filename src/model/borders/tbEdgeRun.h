// The segments of one edge along one grid line, drawn in as few strokes as cover the same pixels.
#pragma once

#include "model/borders/tbEdge.h"

/// Segments are added in their order along the line. A line of a segment that overlaps the same line of the one before
/// is drawn with it as one stroke, which covers exactly what the two would; where a joint leaves a gap, as where a
/// double line crosses, each is drawn on its own, unless the gap is too short to be seen on the painter's output
/// (`VPainter::GetUnseenLength`).
class tbEdgeRun {
public:
    /// `across` is the line's position: y for a horizontal line, x for a vertical one.
    tbEdgeRun(VPainter& painter, const tbEdge& edge, bool horizontal, int32_t across);
    tbEdgeRun(const tbEdgeRun&) = delete;
    tbEdgeRun& operator=(const tbEdgeRun&) = delete;

    /// Whether two segments of this edge that meet at the joint, each at least `kLongEnough` long, leave no gap that
    /// shows.
    bool JoinsAt(const tbEdge::Joint& joint) const;
    /// One segment from `from` to `to`, fitted to the joints at its ends as `DoPaintHorizontal` fits it. Several
    /// segments that join at equal joints, each at least `kLongEnough` long, can be added as one.
    void Add(int32_t from, int32_t to, const tbEdge::Joint& start, const tbEdge::Joint& end);
    /// What comes next is not drawn with what came before.
    void Break();
    /// Draws what is left.
    void Finish() { Break(); }

    /// Shorter segments may be drawn outside their ends by the width of the pen.
    static constexpr int32_t kLongEnough = 10;

private:
    /// The pixels along the line that one line of the style covers, both ends included.
    struct Stretch {
        int64_t first = 0;
        int64_t last = -1;
        bool IsEmpty() const { return last < first; }
    };

    Stretch Covered(int line, int64_t from, int64_t to) const;
    void Draw(int line, const Stretch& stretch) const;

    VPainter& fPainter;
    tbEdge fEdge;
    bool fHorizontal;
    int32_t fAcross;
    int32_t fUnseen;
    int fLines;
    Stretch fPending[2];
};
