/*
 * Turns picture files into images in two stages. The platform's importer is asked first, and what
 * it delivers becomes a PICT handle that VPictData adopts. If that gives no data, ParseFile
 * chooses a parser by the file's type and takes over the handle of the image it returns. QT_Init
 * also installs the factory that creates image values by kind, and QT_DeInit removes it.
 */
#include "graphics/images/PictureImport.h"

#include "core/services/ImageFactory.h"
#include "core/strings/VString.h"
#include "graphics/images/VImageParser.h"
#include "graphics/images/VPictData.h"
#include "platform/graphics/Pictures.h"
#include "system/files/VFile.h"
#include "system/files/VFileStream.h"

#include <optional>

namespace {

/// The importer is part of the platform, so it is always there.
constexpr int32_t kImporterVersion = 0x01000000;

int32_t gImporterVersion = 0;

// ParseFile counts on getting a parser, so a kind returned here needs its case in
// NewImageParserFromImageKind.
std::optional<ImageKind> ImageKindOfFileType(OSType type)
{
    switch (type) {
    case FourCC("PICT"): return ImageKind::kPict;
    case FourCC("EMF "): return ImageKind::kEmf;
    case FourCC("WMF "): return ImageKind::kWmf;
    case FourCC("DXF "): return ImageKind::kDxf;
    case FourCC("EPSF"): return ImageKind::kEpsf;
    case FourCC("BMP "): return ImageKind::kBmp;
    case FourCC("GIF "): return ImageKind::kGif;
    case FourCC("PCX "): return ImageKind::kPcx;
    case FourCC("JPEG"): return ImageKind::kJpeg;
    case FourCC("TIFF"): return ImageKind::kTiff;
    case FourCC("QTIM"): return ImageKind::kQuickTime;
    default: return std::nullopt;
    }
}

} // namespace

void QT_Init()
{
    gImporterVersion = kImporterVersion;
    gImageFactory = [](int32_t kind) -> std::unique_ptr<VValue> { return NewImageFromImageKind(ImageKind{kind}); };
}

void QT_DeInit()
{
    gImageFactory = nullptr;
}

int32_t QT_GetVersion()
{
    return gImporterVersion;
}

platform::Handle QT_MacPictureFromFile(const VFile& file, VError* error)
{
    VText path;
    file.GetUnixPath(path);
    platform::PictureBytes bytes;
    const platform::PictureImport result = platform::GraphicsImportGetAsPicture(path.ToUTF8(), bytes);
    const platform::Handle picture =
        result == platform::PictureImport::Done ? platform::NewHandleFrom(bytes.data(), std::ssize(bytes)) : nullptr;
    // A finished import can still end in null, when the handle finds no room; that counts as
    // kErrMemoryFull.
    if (error && picture)
        *error = kNoError;
    else if (error)
        *error = result == platform::PictureImport::Unreadable ? kErrCannotImportPicture : kErrMemoryFull;
    return picture;
}

void VPictData::FromFile(const VFile& file)
{
    VError error = kNoError;
    // Old data goes even if the import failed, since a null handle is set too.
    FromData(QT_MacPictureFromFile(file, &error), true);
    SetError(error);
    if (!IsValid())
        ParseFile(file);
}

void VImageData::ParseFile(const VFile& file)
{
    ReleaseData();
    const std::optional<ImageKind> kind = ImageKindOfFileType(file.GetKind());
    if (!kind)
        return;
    VText path;
    file.GetFullPath(path);
    VFile source(path, file.GetKind());
    VFileStream stream(&source);
    // The parser keeps a pointer to the stream, so the stream is declared first and destroyed
    // after it.
    const auto parser = NewImageParserFromImageKind(*kind, &stream, true);
    // ForgetData gives up the handle, so the parser's image doesn't dispose of what this one now
    // owns.
    if (const auto parsed = GetImageKind() == ImageKind::kEmf ? parser->GetEmfData() : parser->GetPictData())
        FromData(parsed->ForgetData(), true);
}
