// The paper, the job and the printing of pages. Lengths are hundredths of a millimetre.
// TODO: only what the sheet's printing calls is declared; the rest comes with the print sessions.
#pragma once

#include "core/VError.h"
#include "core/VObject.h"

class VFrame;
class VPainter;
class VString;

class VPrintSession : public VObject {
public:
    explicit VPrintSession(bool open);

    bool Open();
    void Close();
    /// Both answer false when the user cancels.
    bool RunPaperDialog(VFrame* parent);
    bool RunJobDialog(VFrame* parent);

    bool GetPaperLandscape() const;
    void SetPaperLandscape(bool landscape);
    int16_t GetPaperScale() const;
    void SetPaperScale(int16_t percent);
    /// In points.
    void SetPaperSize(int32_t width, int32_t height);
    void GetScaledPaperSize(int32_t& width, int32_t& height) const;
    void GetScaledPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    void GetPhysicalPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    void GetPhysicalUserMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    void SetPhysicalUserMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);

    uint32_t GetJobFirstPage() const;
    uint32_t GetJobLastPage() const;
    uint32_t GetJobNumCopies() const;
    void SetJobFirstPage(uint32_t page);
    void SetJobLastPage(uint32_t page);
    void SetJobMaxPage(uint32_t page);
    void SetJobNumCopies(uint32_t copies);
    void GetJobName(VString& name) const;
    void SetJobName(const VString& name);
    void GetPrintDestination(int32_t& kind, VString& path) const;
    void SetPrintDestination(int32_t kind, const VString& path);

    /// The painter of the first page, which stays the session's; null when nothing can be printed.
    VPainter* BeginPrinting(const VString* jobName);
    bool NextPage();
    /// False when the job's file could not be written.
    bool EndPrinting();
};
