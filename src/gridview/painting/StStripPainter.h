// Turns a cell view's painter to one of its strips for a scope: the strip's content coordinates and visible region,
// and the cell view's positions to the strip's origin.
#pragma once

#include "gridview/VCellView.h"
#include "system/geometry/VRegion.h"

class VCellScrolledView;
class VFrame;
class VPainter;

class StStripPainter {
public:
    /// Whether the frames that stand in the strip's cells can be drawn on. What inverts must spare them.
    enum class Frames { kIncluded, kSpared };

    /// The painter is on the window, at the origin of `view`. A hidden strip leaves it nothing to draw on.
    StStripPainter(VPainter& painter, const VFrame& view, const VCellScrolledView& strip, Frames frames);
    StStripPainter(const StStripPainter&) = delete;
    StStripPainter& operator=(const StStripPainter&) = delete;
    ~StStripPainter();

    /// The clip, in content coordinates.
    const VRegion& GetRegion() const { return fRegion; }

private:
    VPainter& fPainter;
    VRegion fRegion;
    StGridOrigin fOrigin;
};
