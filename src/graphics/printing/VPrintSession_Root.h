// The paper and job settings of a print session, apart from any printing system, and their stored form, the tagged
// 'XPRI' block. Lengths are hundredths of a millimetre and, in the settings, scaled: as large as they look on paper at
// the current scale. The physical value of a length is its scaled value × scale / 100.
#pragma once

#include "core/VObject.h"
#include "core/strings/VString.h"

#include <optional>
#include <vector>

class VFrame;
class VPainter;

/// Stored left, right, top, bottom; handed over as left, top, right, bottom.
struct PaperMargins {
    int32_t fLeft = 0;
    int32_t fRight = 0;
    int32_t fTop = 0;
    int32_t fBottom = 0;
};

struct PaperSettings {
    static constexpr int16_t kCustomKind = 0;
    static constexpr int16_t kNoKind = -1;

    int16_t fKind = kCustomKind;
    bool fLandscape = false;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    PaperMargins fPrintable; ///< What the printer can't print on.
    PaperMargins fUser;      ///< What the user asked for; kept at least as wide as the printable margins.
    int16_t fScale = 100;    ///< Percent.
    int16_t fHorizontalResolution = 0;
    int16_t fVerticalResolution = 0;
};

class VPrintSession_Root : public VObject {
public:
    static constexpr OSType kMagic = FourCC("XPRI");
    static constexpr int32_t kVersion = 3;
    static constexpr uint32_t kAllPages = 0xFFFFFFFF;
    static constexpr int32_t kToPrinter = 1;
    /// Results of reading besides the stream's errors. Callers take 0 and kReadForOtherPaper as success.
    static constexpr VError kReadUnvalidated = 300;
    static constexpr VError kNotPrintSettings = 301;
    static constexpr VError kReadForOtherPaper = 302;
    static constexpr VError kUnknownTag = 220;

    VPrintSession_Root();
    ~VPrintSession_Root() override = default;

    virtual bool Open();
    virtual void Close();
    /// Both answer false when the user cancels.
    virtual bool RunPaperDialog(VFrame* parent);
    virtual bool RunJobDialog(VFrame* parent);

    virtual void GetJobName(VString& name) const;
    virtual void SetJobFirstPage(uint32_t page);
    virtual void SetJobLastPage(uint32_t page);
    virtual void SetJobNumCopies(uint32_t copies);
    virtual void SetJobMaxPage(uint32_t page);
    virtual void SetJobName(const VString& name);
    uint32_t GetJobFirstPage() const { return fJobFirstPage; }
    uint32_t GetJobLastPage() const { return fJobLastPage; }
    uint32_t GetJobNumCopies() const { return fJobCopies; }

    /// The painter of the first page, which stays the session's; null when nothing can be printed.
    virtual VPainter* BeginPrinting(const VString* jobName);
    /// False when the job's file could not be written.
    virtual bool EndPrinting();
    /// False when no further page was begun.
    virtual bool NextPage();

    virtual int16_t GetPaperKind() const { return fPaper.fKind; }
    virtual bool GetPaperLandscape() const { return fPaper.fLandscape; }
    virtual void SetPaperLandscape(bool landscape);
    virtual int16_t GetPaperScale() const { return fPaper.fScale; }
    virtual void SetPaperScale(int16_t percent);
    virtual int16_t GetPaperSource() const { return 0; }
    virtual void SetPaperSource(int16_t) {}
    /// -1 when unknown.
    virtual int16_t GetColorMode() const { return -1; }
    virtual void SetColorMode(int16_t) {}
    virtual void SetDoubleSidedMode(int16_t) {}
    virtual int16_t GetDoubleSidedMode() const { return -1; }

    virtual void SetScaledUserMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void GetScaledUserMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    virtual void SetPhysicalUserMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void GetPhysicalUserMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    virtual void GetScaledPaperSize(int32_t& width, int32_t& height) const;
    virtual void GetScaledPaperPrintSize(int32_t& width, int32_t& height) const;
    virtual void GetScaledPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    virtual void GetPhysicalPaperSize(int32_t& width, int32_t& height) const;
    virtual void GetPhysicalPaperPrintSize(int32_t& width, int32_t& height) const;
    virtual void GetPhysicalPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;
    /// `tagsOnly` hands every tag to this class's reader, whatever the printing system.
    virtual VError ReadFromStream(VStream* stream, OSType tag, bool tagsOnly);

    virtual void GetPaperSettings(PaperSettings& settings) const { settings = fPaper; }
    virtual void SetPaperSettings(const PaperSettings& settings);
    virtual void AdjustUserMarginWithPrintableArea();
    /// In points, scaled.
    virtual void SetPaperSize(int32_t width, int32_t height);
    virtual void SetPrintDestination(int32_t, const VString&) {}
    virtual void GetPrintDestination(int32_t& kind, VString& path) const;

    VError ExtractTagFromStream(VStream* stream, OSType tag, int32_t version, int32_t context);
    virtual VError ExtractTagFromStream(VStream* stream, OSType tag, int32_t version, int32_t context, bool tagsOnly);
    virtual VError AddTagsToStream(VStream* stream, int32_t version, int32_t context) const;
    virtual void UpdateSettings();
    virtual void ResetSettings();
    virtual void ValidateSettings();
    virtual void PrepareLoadingSettings();
    /// Nests: only the outermost take and release reach the host. `take` false only asks whether it is free.
    virtual bool TakePrinter(bool take) const;
    virtual void ReleasePrinter() const;
    virtual void SaveSettings();
    virtual void GetDefaultSettings() = 0;

    /// The nearest known kind, by a table of paper sizes in 0.01 mm.
    static int16_t GetPaperKindFromSize(int32_t width, int32_t height);
    /// Compares all but the user margins and the resolutions.
    static bool EqualPaperSettings(const PaperSettings& one, const PaperSettings& other);

    bool IsPrinting() const { return fPrinting; }
    bool AreSettingsValidated() const { return fValidated; }
    int32_t GetPrinterHoldCount() const { return fHoldCount; }

protected:
    using Block = std::optional<std::vector<uint8_t>>;

    void Init();
    /// Reads a tag's length and block; a length past the data's end is a stream error.
    static VError ReadBlock(VStream* stream, Block& block);

    PaperSettings fPaper;
    PaperSettings fSaved;
    uint32_t fJobFirstPage = 1;
    uint32_t fJobLastPage = kAllPages;
    uint32_t fJobMaxPage = kAllPages;
    uint32_t fJobCopies = 1;
    uint32_t fPageCount = 0;
    uint32_t fCurrentPage = 0;
    VStr<255> fJobName;
    Block fMpriBlock;
    Block fCpriBlock;
    Block fWpriBlock;
    mutable int32_t fHoldCount = 0;
    bool fValidated = false;
    bool fPrinting = false;
    mutable bool fPrinterHeld = false;
    bool fSnapshotValid = false;
    int32_t fDestinationKind = kToPrinter;
    VText fDestinationPath; ///< Whole: a longer path than the host takes fails the job rather than print elsewhere.
};

/// Holds a session's printer for a scope, when it can be had, and lets it go however the scope ends.
class StPrinterHold {
public:
    StPrinterHold(const VPrintSession_Root& session, bool take)
        : fSession(session)
        , fHeld(session.TakePrinter(take))
    {
    }
    StPrinterHold(const StPrinterHold&) = delete;
    StPrinterHold& operator=(const StPrinterHold&) = delete;
    ~StPrinterHold()
    {
        if (fHeld)
            fSession.ReleasePrinter();
    }

    bool IsHeld() const { return fHeld; }

private:
    const VPrintSession_Root& fSession;
    bool fHeld;
};
