// A picture file is a picture after a header of 512 bytes. Other kinds are decoded by SDL2_image.
#include "platform/desktop/SdlLibrary.h"
#include "platform/graphics/Pictures.h"
#include "platform/graphics/output/Pixels.h"
#include "platform/graphics/pictures/PictureFormat.h"
#include "platform/graphics/pictures/PictureRecorder.h"

#include <fstream>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr size_t kFileHeaderSize = 512;
constexpr size_t kLargestFile = 1 << 29;
constexpr int64_t kMostPixels = 1 << 27;

constexpr PictureFileKind kKinds[] = {
    {FourCC("PICT"), "pct"}, {FourCC("PNGf"), "png"}, {FourCC("JPEG"), "jpg"}, {FourCC("GIFf"), "gif"},
    {FourCC("BMPf"), "bmp"}, {FourCC("TIFF"), "tif"}, {FourCC("PCX "), "pcx"}, {FourCC("WEBP"), "webp"},
};

using Surface = std::unique_ptr<SDL_Surface, decltype(sdl::Images::FreeSurface)>;

bool StartsLikePicture(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    in.Skip(pict::kFrameEnd);
    const uint16_t mark = in.U16();
    const bool marked = mark == pict::kVersion1Mark || (mark == pict::kVersion && in.U16() == pict::kVersion2Mark);
    return marked && !EmptyRect(GetPictureFrame(bytes));
}

PictureImport RecordSurface(SDL_Surface& decoded, PictureBytes& picture)
{
    if (decoded.w > INT16_MAX || decoded.h > INT16_MAX || int64_t(decoded.w) * decoded.h > kMostPixels)
        return PictureImport::TooLarge;
    const Rect frame = MakeRect(0, 0, decoded.w, decoded.h);
    if (EmptyRect(frame))
        return PictureImport::Unreadable;
    const sdl::Images& sdl = *sdl::LoadImages();
    const Surface surface(sdl.ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_ARGB8888, 0), sdl.FreeSurface);
    if (!surface)
        return PictureImport::TooLarge;

    for (uint32_t& pixel : std::span(static_cast<uint32_t*>(surface->pixels), size_t(surface->pitch) / 4 * surface->h))
        pixel = MixPixels(kWhitePixel, pixel, EvenWeights(pixel >> 24));
    const PixMap pixels{static_cast<const uint8_t*>(surface->pixels), surface->pitch, frame};
    PictureRecorder recorder(frame);
    recorder.Copy({pixels, ToBox(frame), ToBox(frame)}, {.mode = kSrcCopy}, frame);
    picture = recorder.Finish();
    return PictureImport::Done;
}

} // namespace

std::span<const PictureFileKind> GetImportablePictureKinds()
{
    return kKinds;
}

PictureImport GraphicsImportGetAsPicture(const std::string& path, PictureBytes& picture)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return PictureImport::Unreadable;
    const auto size = uint64_t(status.st_size);
    if (size > kLargestFile)
        return PictureImport::TooLarge;
    std::vector<uint8_t> contents(size);
    if (!std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(contents.data()), std::streamsize(size)))
        return PictureImport::Unreadable;
    return ImportPicture(contents, picture);
}

PictureImport ImportPicture(std::span<const uint8_t> contents, PictureBytes& picture)
{
    if (contents.size() > kLargestFile)
        return PictureImport::TooLarge;
    if (contents.empty())
        return PictureImport::Unreadable;
    // The decoders go first: they know their files by a signature, and a picture has next to none.
    if (const sdl::Images* sdl = sdl::LoadImages()) {
        if (const Surface decoded{sdl->Load_RW(sdl->RWFromConstMem(contents.data(), int(contents.size())), 1),
                                  sdl->FreeSurface})
            return RecordSurface(*decoded, picture);
    }
    for (const size_t start : {kFileHeaderSize, size_t(0)}) {
        if (start < contents.size() && StartsLikePicture(contents.subspan(start))) {
            picture.assign(contents.begin() + start, contents.end());
            return PictureImport::Done;
        }
    }
    return PictureImport::Unreadable;
}

} // namespace platform
