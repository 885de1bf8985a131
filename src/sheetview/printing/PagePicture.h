// The picture of a printed page, as the preview shows it. A picture's coordinates reach only so far, and at a small
// scale a page's paper reaches further: its picture is then made of parts, each a picture of its own, side by side.
#pragma once

#include "system/geometry/VRect.h"

#include <memory>
#include <span>
#include <vector>

class VImageData;
class VPainter;

class PagePicture {
public:
    struct Part {
        VRect fPlace; ///< On the page, in its units.
        std::unique_ptr<VImageData> fImage;
    };

    /// The parts cover the page, without overlapping.
    PagePicture(int32_t width, int32_t height, std::vector<Part> parts);
    PagePicture(const PagePicture&) = delete;
    ~PagePicture();

    /// In the page's units, as large as the paper is at its scale.
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    std::span<const Part> GetParts() const { return fParts; }

    /// Draws the whole page into `rect`, stretched to it. Only the parts that meet the painter's clip are played.
    void Draw(VPainter& painter, const VRect& rect) const;

private:
    int32_t fWidth;
    int32_t fHeight;
    std::vector<Part> fParts;
};
