// A painter on a printed page, where lines can be thinner than a point.
#pragma once

#include "graphics/painters/VPainter.h"

#include <functional>

class VPrinterPainter : public VPainter {
public:
    /// The port stays the print session's.
    explicit VPrinterPainter(platform::Port* port)
        : VPainter(port)
    {
    }

    bool IsPrinterPainter() const override { return true; }
};

/// The side of the parts in which a paper that reaches beyond a port's plane is painted. What starts before a part, by
/// up to the plane's half, keeps its true coordinates; what runs on past the plane's end is cut there, beyond the part.
constexpr int32_t kPaperPart = 30000;

/// Paints a paper of that size, with its corner at the painter's origin, through `paint`. A port's coordinates reach
/// only so far, and at a small scale a page's paper reaches further: on a printer painter the paper is then painted in
/// parts, each within reach and clipped to itself, and `paint` is called for each with the same origin. What it draws
/// must keep within the clip that it finds, or the parts overlap.
void PaintPaper(VPainter& painter, int32_t width, int32_t height, const std::function<void()>& paint);
