// Cutting one rectangle of cells by another.
#pragma once

#include "model/ranges/tbRange.h"

inline tbRange OverlapOf(tbRange first, const tbRange& second)
{
    first.Intersect(second);
    return first;
}

/// Visits what lies of `whole` to the left and the right of `inner`, at full height, then above and below it.
template <class Visit>
void ForEachPieceAround(const tbRange& whole, const tbRange& inner, Visit visit)
{
    if (whole.GetLeft() < inner.GetLeft())
        visit(tbRange(whole.GetLeft(), whole.GetTop(), inner.GetLeft() - 1, whole.GetBottom()));
    if (whole.GetRight() > inner.GetRight())
        visit(tbRange(inner.GetRight() + 1, whole.GetTop(), whole.GetRight(), whole.GetBottom()));
    if (whole.GetTop() < inner.GetTop())
        visit(tbRange(inner.GetLeft(), whole.GetTop(), inner.GetRight(), inner.GetTop() - 1));
    if (whole.GetBottom() > inner.GetBottom())
        visit(tbRange(inner.GetLeft(), inner.GetBottom() + 1, inner.GetRight(), whole.GetBottom()));
}
