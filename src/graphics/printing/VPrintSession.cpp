#include "graphics/printing/VPrintSession.h"

#include "core/streams/VStream.h"
#include "graphics/IGraphicsHost.h"
#include "graphics/painters/VPrinterPainter.h"
#include "platform/base/BigEndian.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSession.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <new>

namespace {

constexpr OSType kMpriTag = FourCC("MPRI");
constexpr OSType kCpriTag = FourCC("CPRI");
/// Hundredths of a millimetre in a point.
constexpr double kPointFactor = 2540.0 / 72;
constexpr size_t kLongestHostText = 255;
constexpr int32_t kLastDestinationKind = 4;
/// The end of a flattened print settings block; data without it near its end is not ours.
constexpr uint8_t kFlattenedEnd = '>';
constexpr size_t kEndSearch = 5;

struct ColorModes {
    int16_t fSession;
    platform::PrintColorMode fPlatform;
};

constexpr ColorModes kColorModes[] = {
    {1, platform::PrintColorMode::BlackAndWhite}, {2, platform::PrintColorMode::Color},
    {3, platform::PrintColorMode::Duotone},       {4, platform::PrintColorMode::SpecialColor},
    {5, platform::PrintColorMode::Gray},
};

int32_t ToPaperLength(double points)
{
    return static_cast<int32_t>(std::clamp<double>(points * kPointFactor, INT32_MIN, INT32_MAX));
}

std::string HostText(const VString& text)
{
    return text.ToBytes().substr(0, kLongestHostText);
}

/// Makes the printer's resource file current while the printing system is called.
class StResFileSetter {
public:
    explicit StResFileSetter(int16_t printerResFile)
        : fSaved(platform::CurResFile())
    {
        if (printerResFile != platform::kNoResFile)
            platform::UseResFile(printerResFile);
    }
    StResFileSetter(const StResFileSetter&) = delete;
    StResFileSetter& operator=(const StResFileSetter&) = delete;
    ~StResFileSetter() { platform::UseResFile(fSaved); }

private:
    int16_t fSaved;
};

/// The inner lengths of a 'CPRI' section are big-endian whatever the stream's byte order.
int32_t GetBigEndianLong(VStream* stream)
{
    const int32_t value = stream->GetLong();
    return stream->IsSwapped() ? ByteSwapped(value) : value;
}

void PutBigEndianLong(VStream* stream, int32_t value)
{
    stream->PutLong(stream->IsSwapped() ? ByteSwapped(value) : value);
}

/// Null, with the stream stopped, unless the length is sound and that many bytes are there.
std::optional<std::vector<uint8_t>> GetBlock(VStream* stream, int32_t length)
{
    if (length < 0) {
        stream->Fail(kErrEndOfData);
        return std::nullopt;
    }
    if (!stream->ExpectBytes(length))
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    int32_t count = length;
    if (length > 0)
        stream->GetBytes(bytes.data(), &count);
    if (stream->GetLastError() != kNoError)
        return std::nullopt;
    return bytes;
}

void PutBlock(VStream* stream, const std::vector<uint8_t>& bytes)
{
    PutBigEndianLong(stream, static_cast<int32_t>(bytes.size()));
    stream->PutBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

} // namespace

VPrintSession::VPrintSession(bool open)
    : fOpenedAtConstruction(open)
{
    if (open)
        Open();
    ResetSettings();
}

VPrintSession::VPrintSession(VStream* stream)
{
    ReadFromStream(stream, 0);
}

VPrintSession::~VPrintSession()
{
    fPainter.reset();
    ForgetPlatformSettings();
    if (fOpenedAtConstruction)
        Close();
    if (fPlatformSession)
        platform::PMRelease(fPlatformSession);
}

void VPrintSession::ForgetPlatformSettings()
{
    fPrintSettings.reset();
    fPageFormat.reset();
}

// ---- The printer

bool VPrintSession::TakePrinter(bool take) const
{
    // A printer that the host refuses is no want of memory, whatever the take before met.
    fSessionNotMade = false;
    const bool taken = VPrintSession_Root::TakePrinter(take);
    if (!taken || fPrinterHeld)
        return taken;
    fPrinterHeld = true;
    try {
        int16_t resFile = platform::kNoResFile;
        if (platform::PrintSession* hosts = gGraphicsHost ? gGraphicsHost->GetHostPrintSession(resFile) : nullptr) {
            platform::PMRetain(hosts);
            fPlatformSession = hosts;
            fPrinterResFile = resFile;
        } else {
            fPlatformSession = platform::PMCreateSession();
            fPrinterResFile = platform::CurResFile();
        }
    } catch (...) {
        // Without its session the printer is not held: the host has it back.
        fPlatformSession = nullptr;
        fSessionNotMade = true;
    }
    if (!fPlatformSession) {
        VPrintSession_Root::ReleasePrinter();
        fPrinterHeld = false;
        return false;
    }
    return true;
}

void VPrintSession::ReleasePrinter() const
{
    if (fHoldCount == 1 && fPrinterHeld) {
        platform::PMRelease(fPlatformSession);
        fPlatformSession = nullptr;
        fPrinterResFile = platform::kNoResFile;
        fPrinterHeld = false;
    }
    VPrintSession_Root::ReleasePrinter();
}

// ---- Settings

void VPrintSession::GetDefaultSettings()
{
    const StPrinterHold hold(*this, false);
    // A session that memory kept from being made would give the paper of no printer.
    if (!hold.IsHeld() && fSessionNotMade)
        throw std::bad_alloc();
    if (!hold.IsHeld())
        return;
    const StResFileSetter bracket(fPrinterResFile);
    // The printer's defaults are those of a fresh page format and fresh print settings.
    fPrintSettings = platform::PrintSettings();
    fPageFormat = platform::PageFormat();
    fValidated = true;
}

void VPrintSession::ValidateSettings()
{
    fValidated = false;
    if (fPrintSettings) {
        const StPrinterHold hold(*this, false);
        // Settings left as they were for want of memory would be kept as if the printer had taken them.
        if (!hold.IsHeld() && fSessionNotMade)
            throw std::bad_alloc();
        if (hold.IsHeld()) {
            const StResFileSetter bracket(fPrinterResFile);
            platform::PMSessionValidatePrintSettings(*fPrintSettings);
            if (fPageFormat)
                platform::PMSessionValidatePageFormat(*fPageFormat);
            fValidated = true;
        }
    }
    VPrintSession_Root::ValidateSettings();
}

void VPrintSession::ResetSettings()
{
    fValidated = false;
    GetDefaultSettings();
    VPrintSession_Root::ResetSettings();
}

void VPrintSession::PrepareLoadingSettings()
{
    ForgetPlatformSettings();
    VPrintSession_Root::PrepareLoadingSettings();
}

void VPrintSession::UpdateSettings()
{
    if (fPageFormat && fPrintSettings)
        TakeFromPlatform();
    else
        PushToPlatform();
    VPrintSession_Root::UpdateSettings();
}

void VPrintSession::TakeFromPlatform()
{
    const platform::PMRect paper = platform::PMGetAdjustedPaperRect(*fPageFormat);
    const platform::PMRect page = platform::PMGetAdjustedPageRect(*fPageFormat);
    fPaper.fWidth = ToPaperLength(paper.right - paper.left);
    fPaper.fHeight = ToPaperLength(paper.bottom - paper.top);
    fPaper.fPrintable = {ToPaperLength(page.left - paper.left), ToPaperLength(paper.right - page.right),
                         ToPaperLength(page.top - paper.top), ToPaperLength(paper.bottom - page.bottom)};
    fPaper.fLandscape = fPageFormat->IsLandscape();
    fPaper.fKind = GetPaperKindFromSize(fPaper.fWidth, fPaper.fHeight);
    fPaper.fHorizontalResolution = fPaper.fVerticalResolution = static_cast<int16_t>(platform::kPrinterResolution);
    if (const auto scale = static_cast<int16_t>(fPageFormat->scale); scale != fPaper.fScale && scale >= 1) {
        const double factor = static_cast<double>(fPaper.fScale) / scale;
        fPaper.fScale = scale;
        for (int32_t* side : {&fPaper.fUser.fLeft, &fPaper.fUser.fRight, &fPaper.fUser.fTop, &fPaper.fUser.fBottom})
            *side = static_cast<int32_t>(std::clamp<double>(*side * factor, INT32_MIN, INT32_MAX));
    }
    fJobName.Clear();
    fJobName.AppendBytes(fPrintSettings->jobName);
    fJobCopies = fPrintSettings->copies;
    fJobFirstPage = fPrintSettings->firstPage;
    fJobLastPage = fPrintSettings->lastPage;
    fPageCount = fJobLastPage - fJobFirstPage + 1;
}

void VPrintSession::PushToPlatform()
{
    fValidated = false;
    GetDefaultSettings();
    if (!fValidated || !fPageFormat || !fPrintSettings)
        return;
    // The page format holds the physical sheet upright; the fields are scaled, and turned when landscape.
    const double scale = fPaper.fScale / 100.0;
    double width = fPaper.fWidth * scale / kPointFactor;
    double height = fPaper.fHeight * scale / kPointFactor;
    if (fPaper.fLandscape)
        std::swap(width, height);
    fPageFormat->paperWidth = width;
    fPageFormat->paperHeight = height;
    fPageFormat->orientation = fPaper.fLandscape ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    fPageFormat->scale = fPaper.fScale;
    fPrintSettings->jobName = HostText(fJobName);
    fPrintSettings->copies = fJobCopies;
    fPrintSettings->firstPage = fJobFirstPage;
    fPrintSettings->lastPage = fJobLastPage;
    fPrintSettings->maxPage = fJobMaxPage;
    fValidated = false;
}

void VPrintSession::EnsurePlatformSettings()
{
    // A block stored without the platform's forms still describes the paper: rebuild them from the fields.
    if (!fPageFormat || !fPrintSettings)
        UpdateSettings();
}

void VPrintSession::SetJobFirstPage(uint32_t page)
{
    VPrintSession_Root::SetJobFirstPage(page);
    if (fPrintSettings)
        fPrintSettings->firstPage = page;
}

void VPrintSession::SetJobLastPage(uint32_t page)
{
    VPrintSession_Root::SetJobLastPage(page);
    if (fPrintSettings)
        fPrintSettings->lastPage = page;
}

void VPrintSession::SetJobMaxPage(uint32_t page)
{
    VPrintSession_Root::SetJobMaxPage(page);
    if (fPrintSettings)
        fPrintSettings->maxPage = page;
}

void VPrintSession::SetJobNumCopies(uint32_t copies)
{
    VPrintSession_Root::SetJobNumCopies(copies);
    // Whether or not the printer is held, or the next validation would bring back the old count.
    if (fPrintSettings)
        fPrintSettings->copies = copies;
}

void VPrintSession::SetJobName(const VString& name)
{
    VPrintSession_Root::SetJobName(name);
    if (fPrintSettings)
        fPrintSettings->jobName = HostText(name);
}

void VPrintSession::SetPaperLandscape(bool landscape)
{
    if (landscape == fPaper.fLandscape)
        return;
    fPaper.fLandscape = landscape;
    if (fPageFormat)
        fPageFormat->orientation = landscape ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    ValidateSettings();
}

void VPrintSession::SetPaperScale(int16_t percent)
{
    if (percent < 1 || percent == fPaper.fScale)
        return;
    if (fPageFormat)
        fPageFormat->scale = percent;
    VPrintSession_Root::SetPaperScale(percent);
}

void VPrintSession::SetPaperSize(int32_t width, int32_t height)
{
    // Into the page format first, or the next update would read the former size back from it.
    if (fPageFormat) {
        const double scale = fPaper.fScale / 100.0;
        double upright = width * scale;
        double across = height * scale;
        if (fPaper.fLandscape)
            std::swap(upright, across);
        fPageFormat->paperWidth = upright;
        fPageFormat->paperHeight = across;
    }
    VPrintSession_Root::SetPaperSize(width, height);
}

int16_t VPrintSession::GetColorMode() const
{
    if (!fPrintSettings)
        return -1;
    const auto* known = std::ranges::find(kColorModes, fPrintSettings->colorMode, &ColorModes::fPlatform);
    return known == std::end(kColorModes) ? -1 : known->fSession;
}

void VPrintSession::SetColorMode(int16_t mode)
{
    const auto* known = std::ranges::find(kColorModes, mode, &ColorModes::fSession);
    if (known != std::end(kColorModes) && fPrintSettings)
        fPrintSettings->colorMode = known->fPlatform;
}

void VPrintSession::SetPrintDestination(int32_t kind, const VString& path)
{
    if (kind < kToPrinter || kind > kLastDestinationKind)
        return;
    fDestinationKind = kind;
    fDestinationPath = path;
    fChosenPrinterFile.clear();
}

void VPrintSession::GetPrintDestination(int32_t& kind, VString& path) const
{
    kind = fDestinationKind;
    if (kind == kToPrinter)
        path.Clear();
    else
        path = fDestinationPath;
}

// ---- Dialogs

// Both dialogs hold the printer while they run, and let it go however they end.

bool VPrintSession::RunPaperDialog(VFrame*)
{
    if (fPrinting)
        return false;
    const StResFileSetter bracket(fPrinterResFile);
    const StPrinterHold printer(*this, true);
    if (!printer.IsHeld())
        return false;
    EnsurePlatformSettings();
    if (!fPageFormat) {
        ResetSettings();
        return false;
    }
    if (!platform::PMSessionPageSetupDialog(*fPageFormat))
        return false;
    fValidated = true;
    UpdateSettings();
    return true;
}

bool VPrintSession::RunJobDialog(VFrame*)
{
    if (fPrinting)
        return false;
    const StPrinterHold printer(*this, true);
    if (!printer.IsHeld())
        return false;
    const StResFileSetter bracket(fPrinterResFile);
    EnsurePlatformSettings();
    if (!fPrintSettings) {
        ResetSettings();
        return false;
    }
    if (gGraphicsHost)
        gGraphicsHost->BeforePrintDialog();
    if (!platform::PMSessionPrintDialog(*fPrintSettings))
        return false;
    fValidated = true;
    fChosenPrinterFile = fPrintSettings->destinationPath;
    UpdateSettings();
    return true;
}

// ---- Pages

bool VPrintSession::BeginPage()
{
    const platform::PMRect paper = platform::PMGetAdjustedPaperRect(*fPageFormat);
    const platform::PMRect page = platform::PMGetAdjustedPageRect(*fPageFormat);
    if (platform::PMSessionBeginPage(fPlatformSession, *fPageFormat) != platform::PrintError::None)
        return false;
    platform::Port* port = platform::PMSessionGetGraphicsContext(fPlatformSession);
    if (!port || !platform::IsValidPort(port))
        return false;
    if (fPainter)
        fPainter->_InitPortRef(port);
    else
        fPainter = std::make_unique<VPrinterPainter>(port);
    // Callers draw in paper coordinates, with the origin at the sheet's corner.
    fPainter->AddOffset(static_cast<int32_t>(paper.left - page.left), static_cast<int32_t>(paper.top - page.top));
    return true;
}

VPainter* VPrintSession::BeginPrinting(const VString* jobName)
{
    if (fPrinting)
        return nullptr;
    fSessionNotMade = false;
    EnsurePlatformSettings();
    if (!fPrintSettings || !fPageFormat || !TakePrinter(true)) {
        // Only memory keeps the platform's session from being made, and that is no failure of the job's file.
        if (fSessionNotMade)
            throw std::bad_alloc();
        return nullptr;
    }
    try {
        return StartJob(jobName);
    } catch (...) {
        // A job that fails as it starts leaves neither a draft nor the printer taken.
        AbortPrinting();
        throw;
    }
}

void VPrintSession::AbortPrinting() noexcept
{
    if (fPrinting) {
        platform::PMSessionSetError(fPlatformSession, platform::PrintError::Cancelled);
        try {
            platform::PMSessionEndDocument(fPlatformSession);
        } catch (...) {
            // A cancelled document leaves no file, however its end goes.
        }
        fPrinting = false;
    }
    fPainter.reset();
    fCurrentPage = fPageCount = 0;
    try {
        ReleasePrinter();
    } catch (...) {
    }
}

/// With the printer taken; when it gives no painter, it has let the printer go.
VPainter* VPrintSession::StartJob(const VString* jobName)
{
    if (!fValidated)
        ValidateSettings();
    if (jobName)
        SetJobName(*jobName);
    fPainter.reset();
    fPageCount = fJobLastPage - fJobFirstPage + 1;
    fCurrentPage = 1;

    // A job to the printer goes where the job dialog said; one to a file, where the host puts it.
    fPrintSettings->destinationPath = fDestinationKind == kToPrinter ? fChosenPrinterFile : std::string();
    if (fDestinationKind != kToPrinter) {
        // A path that the host can't take whole would send the job to another file.
        const std::string path = fDestinationPath.ToBytes();
        if (path.size() > kLongestHostText || !gGraphicsHost
            || !gGraphicsHost->SetPrintDestination(fDestinationKind, fDestinationPath, *fPrintSettings)) {
            ReleasePrinter();
            return nullptr;
        }
    }

    if (platform::PMSessionBeginDocument(fPlatformSession, *fPrintSettings) != platform::PrintError::None) {
        ReleasePrinter();
        return nullptr;
    }
    fPrinting = true;
    if (!BeginPage()) {
        AbortPrinting();
        return nullptr;
    }
    if (platform::PMSessionError(fPlatformSession) == platform::PrintError::Cancelled) {
        EndPrinting();
        return nullptr;
    }
    return fPainter.get();
}

bool VPrintSession::NextPage()
{
    if (!fPrinting || !fPainter)
        return false;
    try {
        platform::PMSessionEndPage(fPlatformSession);
        if (platform::PMSessionError(fPlatformSession) == platform::PrintError::Cancelled)
            return false;
        ++fCurrentPage;
        if (fCurrentPage > fPageCount)
            return false;
        return BeginPage();
    } catch (...) {
        // A page that memory couldn't hold ends the job without its file.
        AbortPrinting();
        throw;
    }
}

bool VPrintSession::EndPrinting()
{
    if (!fPrinting || !fPlatformSession || !fPainter)
        return true;
    try {
        if (fCurrentPage <= fPageCount)
            platform::PMSessionEndPage(fPlatformSession);
    } catch (...) {
        AbortPrinting();
        throw;
    }
    fCurrentPage = fPageCount = 0;
    fPrinting = false;
    fPainter.reset();
    platform::PrintError error = platform::PrintError::None;
    try {
        error = platform::PMSessionEndDocument(fPlatformSession);
    } catch (...) {
        ReleasePrinter();
        throw;
    }
    ReleasePrinter();
    // A job that the user cancelled is no failure to write.
    return error == platform::PrintError::None || error == platform::PrintError::Cancelled;
}

// ---- The stored form

VError VPrintSession::AddTagsToStream(VStream* stream, int32_t version, int32_t context) const
{
    if (const VError error = VPrintSession_Root::AddTagsToStream(stream, version, context); error != kNoError)
        return error;
    const StPrinterHold printer(*this, false);
    // Settings that memory lacks for fail the writing, rather than leave the stored form without them.
    if (!printer.IsHeld() && fSessionNotMade && fPrintSettings && fPageFormat)
        throw std::bad_alloc();
    if (!printer.IsHeld())
        return kNoError;
    VError result = kNoError;
    if (fPrintSettings && fPageFormat) {
        const std::vector<uint8_t> settings = platform::PMFlattenPrintSettings(*fPrintSettings);
        const std::vector<uint8_t> format = platform::PMFlattenPageFormat(*fPageFormat);
        stream->PutLong(static_cast<int32_t>(kCpriTag));
        stream->PutLong(static_cast<int32_t>(settings.size() + format.size() + 8));
        PutBlock(stream, settings);
        PutBlock(stream, format);
        const std::vector<uint8_t> record = platform::PMSessionMakeOldPrintRecord(*fPrintSettings, *fPageFormat);
        stream->PutLong(static_cast<int32_t>(kMpriTag));
        stream->PutLong(static_cast<int32_t>(record.size()));
        stream->PutBytes(record.data(), static_cast<int32_t>(record.size()));
        result = stream->GetLastError();
    }
    return result;
}

VError VPrintSession::ExtractTagFromStream(VStream* stream, OSType tag, int32_t version, int32_t context, bool tagsOnly)
{
    if (!stream)
        return kErrEmpty;
    if (tagsOnly || (tag != kCpriTag && tag != kMpriTag))
        return VPrintSession_Root::ExtractTagFromStream(stream, tag, version, context, tagsOnly);
    return tag == kCpriTag ? ReadCpriSection(stream) : ReadMpriSection(stream);
}

VError VPrintSession::ReadCpriSection(VStream* stream)
{
    ForgetPlatformSettings();
    const int32_t total = stream->GetLong();
    if (stream->GetLastError() != kNoError || total <= 0)
        return stream->GetLastError();
    const auto settings = GetBlock(stream, GetBigEndianLong(stream));
    if (!settings)
        return stream->GetLastError();
    const auto end = settings->end();
    if (settings->size() > kEndSearch && std::find(end - kEndSearch, end, kFlattenedEnd) != end)
        fPrintSettings = platform::PMUnflattenPrintSettings(*settings);
    const auto format = GetBlock(stream, GetBigEndianLong(stream));
    if (!format) {
        fPrintSettings.reset();
        return stream->GetLastError();
    }
    fPageFormat = platform::PMUnflattenPageFormat(*format);
    // Without print settings an 'MPRI' section that follows still may give both.
    if (fPrintSettings)
        ValidateSettings();
    return stream->GetLastError();
}

VError VPrintSession::ReadMpriSection(VStream* stream)
{
    const int32_t length = stream->GetLong();
    if (stream->GetLastError() != kNoError || length <= 0)
        return stream->GetLastError();
    if (fPrintSettings) {
        // The settings came from a 'CPRI' section already.
        if (stream->ExpectBytes(length))
            stream->SetPosByOffset(length);
        return stream->GetLastError();
    }
    const auto record = GetBlock(stream, length);
    if (!record)
        return stream->GetLastError();
    if (const StPrinterHold printer(*this, false); !printer.IsHeld() && fSessionNotMade) {
        throw std::bad_alloc();
    } else if (printer.IsHeld()) {
        const StResFileSetter bracket(fPrinterResFile);
        if (const auto converted = platform::PMSessionConvertOldPrintRecord(*record)) {
            fPrintSettings = converted->settings;
            fPageFormat = converted->format;
        }
    }
    ValidateSettings();
    return stream->GetLastError();
}
