// The two dialogs of printing: the settings that the document adds to the paper (texts above and below the cells,
// margins, switches, repeated rows and columns), and the preview of the pages that a print would make.
#pragma once

#include "host/dialogs/VDialQx.h"

#include <memory>

class PagePicture;
class PrintPages;
class tbPageDisplayer;
class tbTabulon;

/// Works on the form alone, and changes the document's settings only on "bOK".
class tbPrintDialog : public VDialQx {
public:
    explicit tbPrintDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    /// Margins that leave nothing to print on keep the form open, after an alert.
    bool CanValidate(const VString& name, int16_t page) override;

private:
    /// False, with nothing changed, when the margins are refused.
    bool Apply();

    tbTabulon& fView;
    bool fRefused = false;
};

/// Shows one page at a time, and keeps the picture of the next one ready.
class tbPrintPreviewDialog : public VDialQx {
public:
    /// The pages are those of the document as it stands; they are drawn on demand.
    tbPrintPreviewDialog(tbTabulon& view, std::unique_ptr<PrintPages> pages);
    ~tbPrintPreviewDialog() override;

    /// From 1.
    int32_t GetPageNumber() const { return fPage; }
    /// Only while the form is open.
    tbPageDisplayer* GetDisplayer() const { return fDisplayer; }

    bool DoCreateVariables() override;
    VPlugIn* DoCreatePlugIn(const VString& name, AreaParams* params) override;
    bool DoSetVariables() override;
    void DoDeleteVariables() override { fDisplayer = nullptr; }
    void DoSimpleEvent(const VString& name, int16_t page) override;
    /// "Page 3 of 5", after the pattern of the resources.
    void UpdatePageHolder();

private:
    void ShowCurrent();
    void ChooseZoom();

    tbTabulon& fView;
    std::unique_ptr<PrintPages> fPages;
    tbPageDisplayer* fDisplayer = nullptr; ///< Owned by the form's area.
    int32_t fPage = 1;
    std::unique_ptr<PagePicture> fCurrent;
    std::unique_ptr<PagePicture> fNext;
};
