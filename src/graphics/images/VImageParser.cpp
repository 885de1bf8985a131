/*
 * Creates the parser for an image kind, and opens and closes the stream of a PICT parser.
 */
#include "graphics/images/VImageParser.h"

#include "core/streams/VStream.h"

#include <utility>

VError VPictParser::StartParsing()
{
    if (fStarted)
        return kErrAlreadyOpen;
    if (const VError error = fStream->OpenReading())
        return error;
    // Set only once the stream is open, so a failed start can be repeated and StopParsing won't
    // close what was never opened.
    fStarted = true;
    fStream->SetCpuKind(kCpuPowerPC, kCpuUnchanged);
    return kNoError;
}

void VPictParser::StopParsing()
{
    // The flag is cleared as it is read, so a second StopParsing does nothing.
    if (std::exchange(fStarted, false))
        fStream->CloseReading();
}

std::unique_ptr<VImageParser> NewImageParserFromImageKind(ImageKind kind, VStream* stream, bool isFile)
{
    switch (kind) {
    case ImageKind::kPict:
    case ImageKind::kQuickTime: return std::make_unique<VPictParser>(stream, isFile);
    case ImageKind::kEmf: return std::make_unique<VEmfParser>(stream, isFile);
    case ImageKind::kWmf: return std::make_unique<VWmfParser>(stream, isFile);
    case ImageKind::kDxf: return std::make_unique<VDxfParser>(stream, isFile);
    case ImageKind::kEpsf: return std::make_unique<VEpsfParser>(stream, isFile);
    case ImageKind::kBmp: return std::make_unique<VBmpParser>(stream, isFile);
    case ImageKind::kGif: return std::make_unique<VGifParser>(stream, isFile);
    case ImageKind::kPcx: return std::make_unique<VPcxParser>(stream, isFile);
    case ImageKind::kJpeg: return std::make_unique<VJpegParser>(stream, isFile);
    case ImageKind::kTiff: return std::make_unique<VTiffParser>(stream, isFile);
    case ImageKind::kPixels: return std::make_unique<VPixelParser>(stream, isFile);
    }
    // The switch has no default: a number cast to ImageKind that matches no enumerator ends up
    // here.
    return nullptr;
}
