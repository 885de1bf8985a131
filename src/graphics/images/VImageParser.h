// The places where decoders of picture formats plug in. None has a decoder of its own: the platform's importer
// reads picture files, and what it can't read gives no image.
#pragma once

#include "graphics/images/VImageData.h"

class VImageParser : public VObject {
public:
    /// The stream stays the caller's, and must outlive the parser.
    VImageParser(VStream* stream, bool isFile)
        : fStream(stream)
        , fIsFile(isFile)
    {
    }

    /// The stream's picture in one kind; null if the parser can't deliver that.
    virtual std::unique_ptr<VImageData> GetPixelData() { return nullptr; }
    virtual std::unique_ptr<VImageData> GetPictData() { return nullptr; }
    virtual std::unique_ptr<VImageData> GetEmfData() { return nullptr; }
    virtual VError StartParsing() { return kErrNotImplemented; }
    virtual void StopParsing() {}

protected:
    VStream* fStream;
    bool fIsFile;
};

class VPictParser : public VImageParser {
public:
    using VImageParser::VImageParser;

    /// Opens the stream for big-endian reading; kErrAlreadyOpen until StopParsing closes it again.
    VError StartParsing() override;
    void StopParsing() override;

private:
    bool fStarted = false;
};

/// The parser of a format that isn't supported.
template <ImageKind>
class VImageParserOf : public VImageParser {
public:
    using VImageParser::VImageParser;
};

using VEmfParser = VImageParserOf<ImageKind::kEmf>;
using VWmfParser = VImageParserOf<ImageKind::kWmf>;
using VDxfParser = VImageParserOf<ImageKind::kDxf>;
using VEpsfParser = VImageParserOf<ImageKind::kEpsf>;
using VBmpParser = VImageParserOf<ImageKind::kBmp>;
using VGifParser = VImageParserOf<ImageKind::kGif>;
using VPcxParser = VImageParserOf<ImageKind::kPcx>;
using VJpegParser = VImageParserOf<ImageKind::kJpeg>;
using VTiffParser = VImageParserOf<ImageKind::kTiff>;
using VPixelParser = VImageParserOf<ImageKind::kPixels>;

/// Null for a number that is no image kind.
std::unique_ptr<VImageParser> NewImageParserFromImageKind(ImageKind kind, VStream* stream, bool isFile);
