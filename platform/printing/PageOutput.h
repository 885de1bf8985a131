// Drawing on paper, as vectors. Paper can't be read back, so whatever inverts or highlights draws nothing. Drawing that
// memory can't hold throws `std::bad_alloc`: the page has lost it.
#pragma once

#include "platform/graphics/output/Cairo.h"
#include "platform/graphics/output/Output.h"
#include "platform/printing/PrintSettings.h"

#include <vector>

namespace platform {

class PageOutput final : public Output {
public:
    /// The format must be valid. The page is drawn on `document`'s page, whose size must be the sheet's.
    /// `lostMemory` is set when memory fails the drawing.
    PageOutput(const PageFormat& format, bool inColor, cairo_surface_t* document, bool& lostMemory);

    /// The sheet as it is read, in points.
    static FloatPoint SheetSize(const PageFormat& format);
    FloatPoint SheetSize() const { return fSheetSize; }
    /// Whether some of the drawing has been lost.
    bool Failed() const { return cairo_status(fContext.get()) != CAIRO_STATUS_SUCCESS; }
    /// Throws `std::bad_alloc` if memory lacked for some of the drawing.
    void CheckMemory() const;
    /// From now on, what is drawn, and the clips too, lands this far on in the page's units. A page larger than the
    /// plane of coordinates is drawn a part at a time this way.
    void SetOrigin(int32_t h, int32_t v);
    /// The far corner of the printable area, in the page's units from its near corner.
    int64_t PrintableRight() const { return fPrintableRight; }
    int64_t PrintableBottom() const { return fPrintableBottom; }

    void Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip) override;
    void Fill(const Region& region, const Ink& ink, const Region& clip) override;
    void Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip) override;
    void Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip) override;
    void Text(const TextRun& run, const Ink& ink, const Region& clip) override;
    void Copy(const PixelCopy& copy, const Ink& ink, const Region& clip) override;

private:
    /// The context, clipped.
    cairo_t* Begin(const Region& clip);
    uint32_t Toned(uint32_t pixel) const;
    void UseColor(const RGBColor& color, double opacity = 1);
    void FillPath(const Ink& ink);
    /// Paints with the image from now on.
    void UseImage(cairo_surface_t* image, cairo_extend_t beyondEdges);
    void PaintGlyphs(std::span<const cairo_glyph_t> glyphs, uint8_t face, double size);
    /// What one pixel of a source or pattern puts on the paper, with its opacity multiplied in.
    uint32_t Deposit(uint32_t pixel, const Ink& ink) const;

    FloatPoint fSheetSize;
    int64_t fPrintableRight;
    int64_t fPrintableBottom;
    bool fInColor;
    cairo_surface_t* fTarget;
    bool& fLostMemory;
    CairoContext fContext;
    cairo_matrix_t fScaled; ///< Of the page's units, with the origin at the corner of the printable area.
    Region fClip;
};

} // namespace platform
