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
/// when the image goes while a document is under way: a copy that it can't survive when memory fails it. So an image
/// goes only while no document is under way, when cairo takes its pixels over instead of copying them. Those of a job
/// that printed stay for the next that paints with them, within a budget; those of a job that failed or was cancelled
/// go with it.
class PrintImages {
public:
    /// An image of these pixels, row after row; null if it is too large for cairo. Throws `std::bad_alloc` if memory
    /// can't hold it.
    static cairo_surface_t* Get(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
    /// A mark of the uses so far.
    static uint64_t Uses();
    /// Lets the images used since the mark go, as the document that used them goes unprinted.
    static void Forget(uint64_t since);
    /// Destroys the images let go, and those used longest ago while they hold more than the budget. No document may be
    /// under way.
    static void Trim();
    /// The bytes that they hold, those let go among them.
    static size_t Held();
};

} // namespace platform
