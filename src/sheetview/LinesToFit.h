// Which lines a fit to their contents changes, and which of them need the same size, so that a fit costs what the
// sheet holds rather than how many lines it has.
#pragma once

#include "gridview/geometry/GridAxis.h"

#include <vector>

class tbRange;
class tbTabulon;

/// The lines of the box that a fit can change, as spans whose lines all need the same size: each line with a record,
/// a cell or a linked value in the box alone, and the runs of alike lines between them, since all of one run need the
/// same. The lines that hold nothing and have nothing of their own need what the first of them needs: they are left
/// out when that is the default size, which they have.
std::vector<LineInterval> FindLinesToFit(tbTabulon& view, const tbRange& box, bool columns);
