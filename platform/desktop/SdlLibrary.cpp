#include "platform/desktop/SdlLibrary.h"

#include "platform/memory/Room.h"

#include <dlfcn.h>

namespace platform::sdl {
namespace {

constexpr const char* kVideoLibrary = "libSDL2-2.0.so.0";
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
/// Far more than loading the decoders takes: with SDL2 they map 20 MB.
constexpr size_t kRoomToLoad = 48 << 20;

/// Each function by its name; false at the first that is missing.
class Resolver {
public:
    explicit Resolver(const char* library)
        : fLibrary(dlopen(library, RTLD_NOW | RTLD_LOCAL))
    {
        if (!fLibrary)
            fFailure = dlerror();
    }

    template <class Function>
    void Find(Function& function, const char* name)
    {
        function = nullptr;
        if (fLibrary)
            function = reinterpret_cast<Function>(dlsym(fLibrary, name));
        if (!function && fFailure.empty())
            fFailure = std::string(name) + " is missing";
    }

    bool Found() const { return fFailure.empty(); }
    const std::string& GetFailure() const { return fFailure; }

private:
    void* fLibrary;
    std::string fFailure;
};

#define ZIVU_SDL_FIND(name) resolver.Find(functions.name, "SDL_" #name);

// The library's own allocator, to which every request goes on.
SDL_malloc_func gMalloc = nullptr;
SDL_calloc_func gCalloc = nullptr;
SDL_realloc_func gRealloc = nullptr;

/// No picture that the system takes in needs a block this large: a file that claims such a size is refused by its
/// decoder, which then fails as it does for any allocation, instead of asking the machine for it.
constexpr size_t kLargestBlock = size_t{1} << 30;

void* LimitedMalloc(size_t size)
{
    return size > kLargestBlock ? nullptr : gMalloc(size);
}

void* LimitedCalloc(size_t count, size_t size)
{
    return size != 0 && count > kLargestBlock / size ? nullptr : gCalloc(count, size);
}

void* LimitedRealloc(void* block, size_t size)
{
    return size > kLargestBlock ? nullptr : gRealloc(block, size);
}

/// Puts the limit in front of the library's allocator, once. Blocks are still made and freed by that allocator.
void LimitAllocations(const char* library)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle)
        return;
    const auto get = reinterpret_cast<decltype(&::SDL_GetMemoryFunctions)>(dlsym(handle, "SDL_GetMemoryFunctions"));
    const auto set = reinterpret_cast<decltype(&::SDL_SetMemoryFunctions)>(dlsym(handle, "SDL_SetMemoryFunctions"));
    SDL_free_func release = nullptr;
    if (get && set && !gMalloc) {
        get(&gMalloc, &gCalloc, &gRealloc, &release);
        if (!gMalloc || !gCalloc || !gRealloc || !release
            || set(LimitedMalloc, LimitedCalloc, LimitedRealloc, release) != 0)
            gMalloc = nullptr;
    }
    dlclose(handle);
}

} // namespace

const Video* LoadVideo(std::string* failure)
{
    // What failed is tried again at the next call: memory that couldn't map the library may be there by then.
    static Video functions;
    static bool loaded = false;
    if (loaded)
        return &functions;
    Resolver resolver(kVideoLibrary);
    ZIVU_SDL_VIDEO_FUNCTIONS(ZIVU_SDL_FIND)
    if (!resolver.Found()) {
        if (failure)
            *failure = resolver.GetFailure();
        return nullptr;
    }
    loaded = true;
    return &functions;
}

const Images* LoadImages()
{
    static Images functions;
    static bool loaded = false;
    if (loaded)
        return &functions;
    // So that a want of memory is told as such, and not as a missing library.
    RequireRoom(kRoomToLoad);
    // Looking up through the decoders' library finds the functions of SDL2 too, which it loads with it.
    Resolver resolver(kImageLibrary);
    ZIVU_SDL_IMAGE_FUNCTIONS(ZIVU_SDL_FIND)
    resolver.Find(functions.Load_RW, "IMG_Load_RW");
    if (!resolver.Found())
        return nullptr;
    LimitAllocations(kVideoLibrary);
    loaded = true;
    return &functions;
}

} // namespace platform::sdl
