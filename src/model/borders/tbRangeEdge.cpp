/*
 * Stores the edge before the range and reads both back in that order; deleting lines shrinks the
 * range and reports when nothing is left.
 */
#include "model/borders/tbRangeEdge.h"

tbRangeEdge::tbRangeEdge(VStream* stream)
{
    fEdge.FromStream(stream);
    fRange.FromStream(stream);
}

bool tbRangeEdge::DelRows(int32_t first, int32_t count)
{
    fRange.DelRows(first, count);
    return fRange.IsEmpty();
}

bool tbRangeEdge::DelCols(int32_t first, int32_t count)
{
    fRange.DelCols(first, count);
    return fRange.IsEmpty();
}

void tbRangeEdge::ToStream(VStream* stream) const
{
    fEdge.ToStream(stream);
    fRange.ToStream(stream);
}
