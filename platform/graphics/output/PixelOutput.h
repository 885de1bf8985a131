// Drawing on 32-bit pixels in memory. Every clip lies inside the bounds.
#pragma once

#include "platform/graphics/output/Output.h"
#include "platform/graphics/output/Pixels.h"

namespace platform {

struct GlyphMask;

class PixelOutput final : public Output {
public:
    /// White pixels; null if the bounds are empty or too large.
    static std::unique_ptr<PixelOutput> Make(const Rect& bounds);

    PixMap View() const;
    std::span<uint32_t> All() const { return {fPixels.get(), size_t(fBounds.Width()) * fBounds.Height()}; }
    uint32_t* At(int32_t x, int32_t y) const
    {
        return fPixels.get() + ptrdiff_t(y - fBounds.top) * fBounds.Width() + (x - fBounds.left);
    }

    void AddDamage(const Box& box) { fDamage = UnionRect(fDamage, ToRect(box)); }
    Rect TakeDamage();

    void Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip) override;
    void Fill(const Region& region, const Ink& ink, const Region& clip) override;
    void Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip) override;
    void Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip) override;
    void Text(const TextRun& run, const Ink& ink, const Region& clip) override;
    void Copy(const PixelCopy& copy, const Ink& ink, const Region& clip) override;

private:
    PixelOutput(const Rect& bounds, std::unique_ptr<uint32_t[]> pixels);

    /// Visits each part of the box that the clip leaves, and counts it as damaged.
    template <typename Visit>
    void ForEachPart(const Box& box, const Region& clip, Visit visit)
    {
        for (const Box& open : clip.BoxesInRows(box.top, box.bottom)) {
            if (const Box part = SectBox(open, box); !part.IsEmpty()) {
                AddDamage(part);
                visit(part);
            }
        }
    }

    void FillBox(const Box& box, const Ink& ink, const Region& clip);
    void FillSolid(const Box& box, uint32_t pixel);
    void DrawGlyph(const GlyphMask& mask, int32_t x, int32_t y, const Ink& ink, const Region& clip);
    bool Owns(const PixMap& source) const;
    void MoveWithin(const Box& from, const Box& to);

    Rect fBounds;
    std::unique_ptr<uint32_t[]> fPixels;
    Rect fDamage{};
};

} // namespace platform
