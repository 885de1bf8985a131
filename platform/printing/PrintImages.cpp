#include "platform/printing/PrintImages.h"

#include "platform/graphics/output/Cairo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <span>

namespace platform {

namespace {

/// The pixels of an image, row after row.
struct Pixels {
    int32_t width;
    int32_t height;
    const uint32_t* data;

    size_t Count() const { return size_t(width) * size_t(height); }
};

struct HeldImage {
    /// Which owns them, as long as it lives.
    Pixels pixels;
    CairoSurface surface;
    mutable uint64_t lastUse = 0;
};

struct ByPixels {
    using is_transparent = void;

    static Pixels Of(const HeldImage& image) { return image.pixels; }
    static Pixels Of(const Pixels& pixels) { return pixels; }

    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        const Pixels left = Of(a), right = Of(b);
        if (left.width != right.width || left.height != right.height)
            return std::pair(left.width, left.height) < std::pair(right.width, right.height);
        return std::memcmp(left.data, right.data, left.Count() * sizeof(uint32_t)) < 0;
    }
};

struct HeldImages {
    std::set<HeldImage, ByPixels> images;
    /// The images let go, to be destroyed once no document is under way.
    std::vector<HeldImage> forgotten;
    uint64_t uses = 0;
    /// Those of the images, and those of the ones let go.
    size_t bytes = 0;
    size_t forgottenBytes = 0;
};

HeldImages& Images()
{
    static auto& images = *new HeldImages;
    return images;
}

/// What the images may hold when a document begins.
constexpr size_t kImageBudget = 32 << 20;

/// What an image holds: its pixels, and what cairo keeps of it.
size_t Bytes(const Pixels& image)
{
    constexpr size_t kCairoRecords = 1024;
    return image.Count() * sizeof(uint32_t) + kCairoRecords;
}

/// Moves the image among those let go, where room for it was kept.
std::set<HeldImage, ByPixels>::iterator LetGo(HeldImages& held, std::set<HeldImage, ByPixels>::iterator image)
{
    held.forgotten.push_back(std::move(const_cast<HeldImage&>(*image)));
    held.bytes -= Bytes(image->pixels);
    held.forgottenBytes += Bytes(image->pixels);
    return held.images.erase(image);
}

} // namespace

cairo_surface_t* PrintImages::Get(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    // cairo's largest image.
    constexpr int32_t kLargestSide = 32767;
    if (width > kLargestSide || height > kLargestSide)
        return nullptr;
    HeldImages& held = Images();
    const Pixels wanted{width, height, pixels.data()};
    auto found = held.images.find(wanted);
    if (found != held.images.end() && cairo_surface_status(found->surface.get()) != CAIRO_STATUS_SUCCESS) {
        // What a document that failed left unsound, unknown to it.
        LetGo(held, found);
        found = held.images.end();
    }
    if (found == held.images.end()) {
        const size_t room = held.forgotten.size() + held.images.size() + 1;
        if (held.forgotten.capacity() < room)
            held.forgotten.reserve(std::max(room, 2 * held.forgotten.capacity()));
        CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        const cairo_status_t status = cairo_surface_status(image.get());
        if (status == CAIRO_STATUS_NO_MEMORY)
            throw std::bad_alloc();
        if (status != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_stride(image.get()) != width * 4)
            return nullptr;
        // No page has painted with it yet, so nothing is copied as it changes.
        cairo_surface_flush(image.get());
        uint32_t* const data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image.get()));
        std::memcpy(data, pixels.data(), wanted.Count() * sizeof(uint32_t));
        cairo_surface_mark_dirty(image.get());
        found = held.images.insert(HeldImage{{width, height, data}, std::move(image)}).first;
        held.bytes += Bytes(wanted);
    }
    found->lastUse = ++held.uses;
    return found->surface.get();
}

uint64_t PrintImages::Uses()
{
    return Images().uses;
}

void PrintImages::Forget(uint64_t since)
{
    HeldImages& held = Images();
    for (auto entry = held.images.begin(); entry != held.images.end();)
        entry = entry->lastUse > since ? LetGo(held, entry) : std::next(entry);
}

void PrintImages::Trim()
{
    HeldImages& held = Images();
    while (held.bytes > kImageBudget && !held.images.empty()) {
        const auto oldest = std::ranges::min_element(held.images, {}, [](const auto& entry) { return entry.lastUse; });
        LetGo(held, oldest);
    }
    if (held.forgotten.empty())
        return;
    // As no document is under way, cairo takes each one's pixels over for what it keeps of the image, in a block of
    // its own, and falls if it can't have it: without room for all of them, they wait for the next time.
    constexpr size_t kRoomEach = 1024, kRoomAtLeast = 64 << 10;
    if (!std::unique_ptr<char[]>(new (std::nothrow) char[kRoomAtLeast + held.forgotten.size() * kRoomEach]))
        return;
    held.forgotten.clear();
    held.forgottenBytes = 0;
    // The room kept for letting go follows the images that are left.
    if (held.forgotten.capacity() > 2 * held.images.size() + 16)
        std::vector<HeldImage>().swap(held.forgotten);
}

size_t PrintImages::Held()
{
    return Images().bytes + Images().forgottenBytes;
}

} // namespace platform
