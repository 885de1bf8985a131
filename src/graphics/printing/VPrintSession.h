// The print session that the system prints through: it keeps the paper and job settings in step with the platform's
// page format and print settings, runs the paper and job dialogs, and prints each page on a printer painter.
// Stored, it adds to the 'XPRI' block the platform's own forms, a 'CPRI' and an 'MPRI' section.
#pragma once

#include "graphics/printing/VPrintSession_Root.h"
#include "platform/printing/PrintSettings.h"

#include <memory>

class VPrinterPainter;

namespace platform {
class PrintSession;
}

class VPrintSession : public VPrintSession_Root {
public:
    /// Opened, the session holds the printer until it is destroyed. Either way it starts with the printer's defaults.
    explicit VPrintSession(bool open);
    /// The settings stored in the stream, validated against the printer when it can be taken.
    explicit VPrintSession(VStream* stream);
    ~VPrintSession() override;

    bool RunPaperDialog(VFrame* parent) override;
    bool RunJobDialog(VFrame* parent) override;
    void SetJobFirstPage(uint32_t page) override;
    void SetJobLastPage(uint32_t page) override;
    void SetJobNumCopies(uint32_t copies) override;
    void SetJobMaxPage(uint32_t page) override;
    void SetJobName(const VString& name) override;
    /// Throws `std::bad_alloc` when memory can't hold the job, and `NextPage` and `EndPrinting` when it can't hold a
    /// page or the file; the job has then ended without its file, and the printer is free.
    VPainter* BeginPrinting(const VString* jobName) override;
    bool EndPrinting() override;
    bool NextPage() override;
    /// Ends the job under way without its file, and lets the printer go that the job took.
    void AbortPrinting() noexcept;
    void SetPaperLandscape(bool landscape) override;
    void SetPaperScale(int16_t percent) override;
    /// 1 black and white, 2 colour, 3 and 4 the printer's others, 5 gray.
    int16_t GetColorMode() const override;
    void SetColorMode(int16_t mode) override;
    void SetPaperSize(int32_t width, int32_t height) override;
    /// Kinds 1 (the printer) to 4; the others are ignored.
    void SetPrintDestination(int32_t kind, const VString& path) override;
    void GetPrintDestination(int32_t& kind, VString& path) const override;
    using VPrintSession_Root::ExtractTagFromStream;
    VError ExtractTagFromStream(VStream* stream, OSType tag, int32_t version, int32_t context, bool tagsOnly) override;
    VError AddTagsToStream(VStream* stream, int32_t version, int32_t context) const override;
    void UpdateSettings() override;
    void ResetSettings() override;
    void ValidateSettings() override;
    void PrepareLoadingSettings() override;
    bool TakePrinter(bool take) const override;
    /// Whether the last take failed because memory couldn't hold the platform's session, rather than because the host
    /// refused the printer.
    bool LackedMemory() const { return fSessionNotMade; }
    void ReleasePrinter() const override;
    void GetDefaultSettings() override;

private:
    void ForgetPlatformSettings();
    /// The fields from the page format and the print settings.
    void TakeFromPlatform();
    /// The fields into fresh platform objects.
    void PushToPlatform();
    void EnsurePlatformSettings();
    VPainter* StartJob(const VString* jobName);
    bool BeginPage();
    VError ReadCpriSection(VStream* stream);
    VError ReadMpriSection(VStream* stream);

    std::unique_ptr<VPrinterPainter> fPainter;
    std::optional<platform::PrintSettings> fPrintSettings;
    std::optional<platform::PageFormat> fPageFormat;
    mutable platform::PrintSession* fPlatformSession = nullptr;
    mutable int16_t fPrinterResFile = -1;
    /// The last hold failed because the platform's session couldn't be made.
    mutable bool fSessionNotMade = false;
    bool fOpenedAtConstruction = false;
    /// The file that the user chose in the job dialog for a job to the printer; empty for the printer's own folder.
    std::string fChosenPrinterFile;
};
