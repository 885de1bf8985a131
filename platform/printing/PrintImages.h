// The images that pages paint with, which cairo holds on to as long as they live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// As the print library names its surfaces.
struct _cairo_surface;
using cairo_surface_t = _cairo_surface;

namespace platform {

/// The images that pages paint with, one for all the uses of the same pixels in every document of the process. cairo
/// holds on to what a page painted with for as long as the image lives, even once the document has gone, and copies it
/// when the image goes: a copy that it can't survive when memory fails it. So an image stays, for the next document
/// that paints with it, and none goes through cairo again. Before a document begins, those that no page has used for
/// longest give back their pixels while the images hold more than their budget, and what cairo knows of them, about a
/// kilobyte each, is left to it; so are the images of a document that fails, whose hold cairo may leave unsound.
class PrintImages {
public:
    /// An image of these pixels, row after row; null if it is too large for cairo. Throws `std::bad_alloc` if memory
    /// can't hold it.
    static cairo_surface_t* Get(int32_t width, int32_t height, std::vector<uint32_t> pixels);
    /// A mark of the uses so far.
    static uint64_t Uses();
    /// Forgets the images used since the mark, once the document that used them has gone.
    static void Forget(uint64_t since);
    /// Gives back the pixels of those used longest ago while they hold more than the budget. No document may be under
    /// way.
    static void Trim();
    /// The bytes that they hold.
    static size_t Held();
};

} // namespace platform
