#include "platform/desktop/SdlLibrary.h"

#include <dlfcn.h>

namespace platform::sdl {
namespace {

constexpr const char* kVideoLibrary = "libSDL2-2.0.so.0";
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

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

} // namespace

const Video* LoadVideo(std::string* failure)
{
    static std::string why;
    static const Video* const video = []() -> const Video* {
        Resolver resolver(kVideoLibrary);
        static Video functions;
        ZIVU_SDL_VIDEO_FUNCTIONS(ZIVU_SDL_FIND)
        why = resolver.GetFailure();
        return resolver.Found() ? &functions : nullptr;
    }();
    if (!video && failure)
        *failure = why;
    return video;
}

const Images* LoadImages()
{
    static const Images* const images = []() -> const Images* {
        // Looking up through the decoders' library finds the functions of SDL2 too, which it loads with it.
        Resolver resolver(kImageLibrary);
        static Images functions;
        ZIVU_SDL_IMAGE_FUNCTIONS(ZIVU_SDL_FIND)
        resolver.Find(functions.Load_RW, "IMG_Load_RW");
        return resolver.Found() ? &functions : nullptr;
    }();
    return images;
}

} // namespace platform::sdl
