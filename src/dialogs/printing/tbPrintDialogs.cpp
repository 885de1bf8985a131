#include "dialogs/printing/tbPrintDialogs.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/printing/tbPageDisplayer.h"
#include "dialogs/tbDialogs.h"
#include "graphics/printing/VPrintSession.h"
#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "model/ISheetArea.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "sheetview/printing/PageLayout.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/PrintPages.h"
#include "sheetview/printing/tbPrintRequest.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "ui/windows/VWindow.h"

#include <charconv>
#include <utility>

using namespace dialogs;

namespace {

/// The texts of the form, in the order of `tbPrintText`.
constexpr const char* kTextObjects[] = {"vTopLeft",    "vTopCenter",    "vTopRight",
                                        "vBottomLeft", "vBottomCenter", "vBottomRight"};

struct Switch {
    const char* fObject;
    bool (tbPrintSettings::*fGet)() const;
    void (tbPrintSettings::*fSet)(bool);
};
constexpr Switch kSwitches[] = {{"chkHeaders", &tbPrintSettings::GetHeaders, &tbPrintSettings::SetHeaders},
                                {"chkCentered", &tbPrintSettings::GetCentered, &tbPrintSettings::SetCentered},
                                {"chkCompact", &tbPrintSettings::GetCompact, &tbPrintSettings::SetCompact},
                                {"chkPageBorder", &tbPrintSettings::GetBorder, &tbPrintSettings::SetBorder},
                                {"chkGrid", &tbPrintSettings::GetGrid, &tbPrintSettings::SetGrid}};

struct Margin {
    const char* fObject;
    int16_t (tbPrintSettings::*fGet)() const;
    void (tbPrintSettings::*fSet)(int16_t);
};
constexpr Margin kMargins[] = {{"vLeftMargin", &tbPrintSettings::GetLeftMargin, &tbPrintSettings::SetLeftMargin},
                               {"vTopMargin", &tbPrintSettings::GetTopMargin, &tbPrintSettings::SetTopMargin},
                               {"vRightMargin", &tbPrintSettings::GetRightMargin, &tbPrintSettings::SetRightMargin},
                               {"vBottomMargin", &tbPrintSettings::GetBottomMargin, &tbPrintSettings::SetBottomMargin}};

constexpr int16_t kZoomChoices = 12273;
constexpr int32_t kStartingZoomChoice = 5;
constexpr int16_t kPageHolderPattern = 165;
constexpr int32_t kLongestPattern = 32;
constexpr int32_t kLongestSeparator = 7;

/// Around the page, for the zoom, the buttons and the window's edges.
constexpr int32_t kWindowExtraWidth = 25;
constexpr int32_t kWindowExtraHeight = 90;
constexpr int32_t kScreenKeptWidth = 30;
constexpr int32_t kScreenKeptHeight = 130;
constexpr int32_t kWindowLeft = 20;
constexpr int32_t kWindowTop = 55;

/// The number that a text begins with, such as the 150 of "150 %"; 0 for none.
int32_t LeadingNumber(const VString& text)
{
    const std::string bytes = text.ToBytes();
    const char* start = bytes.data() + std::min(bytes.find_first_not_of(' '), bytes.size());
    int32_t number = 0;
    std::from_chars(start, bytes.data() + bytes.size(), number);
    return number;
}

/// On the document's paper, or on the printer's own sheet while the document has none: making a session here would
/// spare the first print its paper dialog.
bool LeavesRoomToPrint(tbTabulon& view, const tbPrintSettings& settings)
{
    VPrintSession* session = view.FindPrintSession();
    std::unique_ptr<VPrintSession> standard;
    if (!session) {
        standard = std::make_unique<VPrintSession>(false);
        session = standard.get();
    }
    return PageLayout(view, settings, Paper::Of(*session), PageLayout::Use::kPrinting).HasRoomForCells();
}

} // namespace

// Print settings

tbPrintDialog::tbPrintDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBPrintSettings", true)
    , fView(view)
{
}

bool tbPrintDialog::DoCreateVariables()
{
    const tbPrintSettings& settings = fView.GetPrinterSettings();
    VText text;
    for (int32_t index = 0; index < std::ssize(kTextObjects); ++index) {
        settings.GetText(static_cast<tbPrintText>(index + 1), text);
        SetText(kTextObjects[index], text);
    }
    for (const Margin& margin : kMargins)
        SetLong(margin.fObject, (settings.*margin.fGet)());
    for (const Switch& each : kSwitches)
        SetLong(each.fObject, (settings.*each.fGet)());

    tbCell first;
    tbCell last;
    settings.GetRepeatedRows(first.fRow, last.fRow);
    settings.GetRepeatedCols(first.fColumn, last.fColumn);
    SetLong("chkRows", first.fRow > 0 && last.fRow > 0);
    SetLong("vFirstRow", first.fRow);
    SetLong("vLastRow", last.fRow);
    SetLong("chkCols", first.fColumn > 0 && last.fColumn > 0);
    SetLong("vFirstCol", first.fColumn);
    SetLong("vLastCol", last.fColumn);
    return true;
}

void tbPrintDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "bOK")
        fRefused = !Apply();
}

bool tbPrintDialog::CanValidate(const VString&, int16_t)
{
    return !std::exchange(fRefused, false);
}

bool tbPrintDialog::Apply()
{
    tbPrintSettings settings = fView.GetPrinterSettings();
    VText text;
    for (int32_t index = 0; index < std::ssize(kTextObjects); ++index) {
        GetText(kTextObjects[index], text);
        settings.SetText(static_cast<tbPrintText>(index + 1), text);
    }
    bool marginsFit = true;
    for (const Margin& margin : kMargins) {
        const int32_t entered = GetLong(margin.fObject);
        marginsFit = marginsFit && entered >= 0 && entered <= INT16_MAX;
        (settings.*margin.fSet)(Saturate<int16_t>(entered));
    }
    for (const Switch& each : kSwitches)
        (settings.*each.fSet)(GetLong(each.fObject) != 0);

    const auto repeated = [&](const char* box, const char* firstObject, const char* lastObject) {
        if (GetLong(box) == 0)
            return std::pair<int32_t, int32_t>();
        const int32_t first = GetLong(firstObject);
        return std::pair(first, std::max(first, GetLong(lastObject)));
    };
    const auto [firstRow, lastRow] = repeated("chkRows", "vFirstRow", "vLastRow");
    settings.SetRepeatedRows(firstRow, lastRow);
    const auto [firstCol, lastCol] = repeated("chkCols", "vFirstCol", "vLastCol");
    settings.SetRepeatedCols(firstCol, lastCol);

    if (!marginsFit || !LeavesRoomToPrint(fView, settings)) {
        gEngine->Alert(*gResFile, kMessages, kMarginsLeaveNoRoom);
        return false;
    }
    fView.SetPrinterSettings(settings);
    // The settings go with the document, which must not be closed without asking.
    fView.SetDirtyDocument(true);
    return true;
}

bool tbTabulon::RunPrintSettingsDialog()
{
    tbPrintDialog dialog(*this);
    return dialogs::Run(dialog, this);
}

// Preview

tbPrintPreviewDialog::tbPrintPreviewDialog(tbTabulon& view, std::unique_ptr<PrintPages> pages)
    : VDialQx(nullptr, "TBPrintPreview", true)
    , fView(view)
    , fPages(std::move(pages))
{
    SetWindowKind(WindowStyle::kDocument, true, true, true);
    int32_t width = 0;
    int32_t height = 0;
    view.GetPageSize(width, height);
    bool toolbarShown = false;
    int16_t toolbarHeight = 0;
    gEngine->GetToolbarInfo(toolbarShown, toolbarHeight);
    const int32_t toolbar = toolbarShown ? toolbarHeight : 0;
    width = std::min(width + kWindowExtraWidth, VSystem::GetScreenWidth() - kScreenKeptWidth);
    height = std::min(height + kWindowExtraHeight, VSystem::GetScreenHeight() - kScreenKeptHeight - toolbar);
    SetWindowCoords(kWindowLeft, kWindowTop + toolbar, width, height);
}

tbPrintPreviewDialog::~tbPrintPreviewDialog() = default;

bool tbPrintPreviewDialog::DoCreateVariables()
{
    NewPlugIn("vPreview");
    FillArrayFromList(*this, "arZoom", kZoomChoices);
    return true;
}

VPlugIn* tbPrintPreviewDialog::DoCreatePlugIn(const VString& name, AreaParams* params)
{
    if (name != "vPreview")
        return nullptr;
    auto* area = new VPlugIn(this, name, params);
    fDisplayer = new tbPageDisplayer(area);
    area->SetUserFrame(fDisplayer);
    return area;
}

bool tbPrintPreviewDialog::DoSetVariables()
{
    SetArrayCurrent("arZoom", kStartingZoomChoice);
    ChooseZoom();
    fCurrent = fPages->RenderPage(fPage);
    fNext = fPages->RenderPage(fPage + 1);
    ShowCurrent();
    return true;
}

void tbPrintPreviewDialog::ShowCurrent()
{
    SetEnable("bNext", fNext != nullptr);
    SetEnable("bPrevious", fPage > 1);
    if (fDisplayer)
        fDisplayer->SetPicture(fCurrent.get());
    UpdatePageHolder();
}

void tbPrintPreviewDialog::ChooseZoom()
{
    VText choice;
    GetArrayString("arZoom", GetArrayCurrent("arZoom"), choice);
    if (const int32_t percent = LeadingNumber(choice); percent > 0 && fDisplayer)
        fDisplayer->SetZoom(percent);
}

void tbPrintPreviewDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "arZoom") {
        ChooseZoom();
    } else if (name == "bPrevious" && fPage > 1) {
        --fPage;
        fNext = std::exchange(fCurrent, fPages->RenderPage(fPage));
        ShowCurrent();
    } else if (name == "bNext" && fNext) {
        ++fPage;
        // The displayer lets go of the old page before it is deleted.
        std::unique_ptr<PagePicture> old = std::exchange(fCurrent, std::move(fNext));
        ShowCurrent();
        old.reset();
        fNext = fPages->RenderPage(fPage + 1);
        SetEnable("bNext", fNext != nullptr);
    } else if (name == "bPrint") {
        fView.PrintDocument({.fSinglePage = fPage});
    }
}

void tbPrintPreviewDialog::UpdatePageHolder()
{
    const std::u16string text = VStr<kLongestPattern>(ListItem(kConversionTexts, kPageHolderPattern)).ToUTF16();
    std::u16string_view prefix;
    std::u16string_view separator = u"/";
    size_t afterPage = 0;
    const auto isMarker = [&](size_t sign, char16_t digit) {
        return sign != std::u16string::npos && sign + 1 < text.size() && text[sign + 1] == digit;
    };
    if (const size_t first = text.find(u'%'); isMarker(first, u'1')) {
        prefix = std::u16string_view(text).substr(0, first);
        afterPage = first + 2;
    }
    if (const size_t second = text.find(u'%', afterPage); isMarker(second, u'2'))
        separator =
            std::u16string_view(text).substr(afterPage, std::min<size_t>(second - afterPage, kLongestSeparator));

    VText holder;
    holder.FromUTF16(prefix);
    holder.AppendLong(fPage);
    holder.AppendUTF16(separator);
    holder.AppendLong(fView.GetPrintPageCount());
    SetText("pageholder", holder);
}

bool tbTabulon::RunPrintPreviewDialog()
{
    std::unique_ptr<PrintPages> pages = PaginateForPreview();
    if (!pages)
        return false;
    tbPrintPreviewDialog dialog(*this, std::move(pages));
    const bool accepted = dialog.RunModal(0, wire::kDialogAtRectangle);
    if (fArea->IsLanguageCall())
        gEngine->SetVariableOK(accepted);
    return accepted;
}
