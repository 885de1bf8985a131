/*
 * Folds the borders of a range's pieces, one after another, into the edges they share: the first
 * piece is copied, and later ones unset whatever they contradict.
 */
#include "model/borders/tbBorder.h"

#include <initializer_list>

namespace {

void KeepIfAlike(tbEdge& common, const tbEdge& edge)
{
    // Colours aren't compared, so an edge that stays keeps the colour of the first piece.
    if (!edge.IsUnset() && edge.GetStyle() != common.GetStyle())
        common.Clear();
}

/// True when nothing is left in common.
bool Fold(tbBorder::Group& common, const tbBorder::Group& piece, bool first, bool atStart, bool atEnd)
{
    if (first) {
        common = piece;
    } else {
        // Where the piece doesn't touch the range's outer side, its inner edge is compared
        // instead.
        KeepIfAlike(common.fFirst, atStart ? piece.fFirst : piece.fInner);
        KeepIfAlike(common.fInner, piece.fInner);
        KeepIfAlike(common.fLast, atEnd ? piece.fLast : piece.fInner);
    }
    return common.fFirst.IsUnset() && common.fInner.IsUnset() && common.fLast.IsUnset();
}

} // namespace

void tbBorder::SetDefault()
{
    tbEdge none;
    none.SetDefault();
    *this = tbBorder(none);
}

void tbBorder::SetColor(RGBLong color)
{
    for (Group* group : {&fVertical, &fHorizontal}) {
        for (tbEdge* edge : {&group->fFirst, &group->fInner, &group->fLast})
            edge->SetColor(color);
    }
}

bool tbBorder::CheckCommonBorder(tbBorder& common, bool& first, Sides sides, bool vertical, bool horizontal) const
{
    const bool noVertical = !vertical || Fold(common.fVertical, fVertical, first, sides.fLeft, sides.fRight);
    const bool noHorizontal = !horizontal || Fold(common.fHorizontal, fHorizontal, first, sides.fTop, sides.fBottom);
    // Cleared only now, because both directions must copy their group from the first piece.
    first = false;
    return noVertical && noHorizontal;
}
