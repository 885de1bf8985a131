#include "platform/printing/PrintImages.h"

#include "platform/graphics/output/Cairo.h"

#include <algorithm>
#include <map>
#include <new>

namespace platform {

namespace {

struct ImageKey {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> pixels;
    auto operator<=>(const ImageKey&) const = default;
};

struct HeldImage {
    /// Over the pixels of its key.
    CairoSurface surface;
    uint64_t lastUse;
};

struct HeldImages {
    std::map<ImageKey, HeldImage> images;
    /// The surfaces of images that cairo may hold unsoundly, or that went over the budget, never to be used or
    /// destroyed again. Room for those of all the images is kept.
    std::vector<cairo_surface_t*> abandoned;
    uint64_t uses = 0;
    size_t bytes = 0;
};

HeldImages& Images()
{
    static auto& images = *new HeldImages;
    return images;
}

/// What the images may hold when a document begins.
constexpr size_t kImageBudget = 32 << 20;

/// What an image holds: its pixels, and what cairo keeps of it.
size_t Bytes(const ImageKey& image)
{
    constexpr size_t kCairoRecords = 1024;
    return image.pixels.size() * sizeof(uint32_t) + kCairoRecords;
}

/// Leaves what cairo knows of the image to cairo, and lets its pixels go.
std::map<ImageKey, HeldImage>::iterator Abandon(HeldImages& held, std::map<ImageKey, HeldImage>::iterator image)
{
    held.abandoned.push_back(image->second.surface.release());
    held.bytes -= Bytes(image->first);
    return held.images.erase(image);
}

} // namespace

cairo_surface_t* PrintImages::Get(int32_t width, int32_t height, std::vector<uint32_t> pixels)
{
    // cairo's largest image.
    constexpr int32_t kLargestSide = 32767;
    if (width > kLargestSide || height > kLargestSide)
        return nullptr;
    HeldImages& held = Images();
    ImageKey key{width, height, std::move(pixels)};
    auto found = held.images.find(key);
    if (found != held.images.end() && cairo_surface_status(found->second.surface.get()) != CAIRO_STATUS_SUCCESS) {
        // What a document that failed left unsound, unknown to it.
        Abandon(held, found);
        found = held.images.end();
    }
    if (found == held.images.end()) {
        const size_t room = held.abandoned.size() + held.images.size() + 1;
        if (held.abandoned.capacity() < room)
            held.abandoned.reserve(std::max(room, 2 * held.abandoned.capacity()));
        // The surface is made over the pixels where the map keeps them, which cairo only reads. One that no page has
        // painted with goes without a copy.
        found = held.images.emplace(std::move(key), HeldImage{nullptr, 0}).first;
        auto& kept = const_cast<std::vector<uint32_t>&>(found->first.pixels);
        found->second.surface = WrapPixels(kept.data(), Box{0, 0, width, height}, CAIRO_FORMAT_ARGB32);
        const cairo_status_t status = cairo_surface_status(found->second.surface.get());
        if (status != CAIRO_STATUS_SUCCESS) {
            held.images.erase(found);
            if (status == CAIRO_STATUS_NO_MEMORY)
                throw std::bad_alloc();
            return nullptr;
        }
        held.bytes += Bytes(found->first);
    }
    found->second.lastUse = ++held.uses;
    return found->second.surface.get();
}

uint64_t PrintImages::Uses()
{
    return Images().uses;
}

void PrintImages::Forget(uint64_t since)
{
    HeldImages& held = Images();
    for (auto entry = held.images.begin(); entry != held.images.end();)
        entry = entry->second.lastUse > since ? Abandon(held, entry) : std::next(entry);
}

void PrintImages::Trim()
{
    HeldImages& held = Images();
    while (held.bytes > kImageBudget) {
        const auto oldest =
            std::ranges::min_element(held.images, {}, [](const auto& entry) { return entry.second.lastUse; });
        Abandon(held, oldest);
    }
}

size_t PrintImages::Held()
{
    return Images().bytes;
}

} // namespace platform
