// The life of a document: its making, the set-up of an empty sheet, its clearing and its end.
#include "model/tbTabulon.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VComputingPainter.h"
#include "host/language/VEngineCallback.h"
#include "host/requests/VEngineReport.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/borders/tbEdgeList.h"
#include "model/document/SheetSizes.h"
#include "model/document/tbDocInfo.h"
#include "model/linked/tbLinkedRange.h"
#include "model/names/tbCellNameList.h"
#include "model/pictures/tbPictureList.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleSheetList.h"
#include "system/files/VFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr int32_t kDefaultColumnCount = 2048;
constexpr int32_t kDefaultRowCount = 65535;
constexpr int16_t kSplitLimit = 8;

/// Cells are painted in the second of three passes, between the pictures behind and those in front.
constexpr int16_t kPaintPasses = 3;
constexpr int16_t kCellPass = 2;

constexpr int32_t kDefaultInputTriggers = 0x13;
constexpr int32_t kDefaultDragTriggers = 0x08;
constexpr int32_t kDefaultSelectionTriggers = 0x28F;

bool HasSymbolFont()
{
    const VArrayString* fonts = gSystem->GetFontList();
    return fonts && fonts->Find(VText("Webdings")) > 0;
}

} // namespace

tbTabulon::tbTabulon(VView* parent, ISheetArea* area)
    : VCellView(parent, false, false, false, false, 0, 0, false, false, false)
    , fArea(area)
    , fExportRanges(std::make_unique<tbRangeList>())
    , fCellNames(std::make_unique<tbCellNameList>())
    , fDocInfo(std::make_unique<tbDocInfo>())
    , fHGridColor(MakeStdColor(StdColor::kGray30))
    , fVGridColor(fHGridColor)
    , fDragTrigger(kDefaultDragTriggers)
    , fSelectionTrigger(kDefaultSelectionTriggers)
    , fDefaultStyle(std::make_unique<tbStyle>())
    , fHeaderStyle(std::make_unique<tbStyle>())
    , fCustomFormats(std::make_unique<tbCustomFormatList>())
    , fFontNames(std::make_unique<tbFontNameList>())
    , fInputFilters(std::make_unique<tbInputFilterList>())
    , fStyleSheets(std::make_unique<tbStyleSheetList>())
    , fRangeStyles(std::make_unique<tbRangeStyleList>())
    , fHasSymbolFont(HasSymbolFont())
{
    SetPaintLayers(kPaintPasses, kCellPass, kCellPass);
    SetSplitLimit(kSplitLimit);
    fCommandStatus.fill(true);
}

tbTabulon::~tbTabulon()
{
    // Cells call the document as they leave the grid, so they must go before its lists do.
    ForgetDependencies();
    fLinkedCells.clear();
    VCellView::DoDispose();
    SetCurrentFile(nullptr);
}

void tbTabulon::InitView(int32_t selector)
{
    if (selector == kSpreadsheetSelector)
        InitAsTabulon();
}

void tbTabulon::InitAsTabulon()
{
    VComputingPainter painter;
    fDefaultStyle->SetDefault(this, &painter, GetLookHandler());
    *fHeaderStyle = *fDefaultStyle;
    fHeaderStyle->SetAlignment({tbAlignment::kCenter, tbAlignment::kCenter, tbAlignment::kNoRotation});
    SetPrinterStyle(*fDefaultStyle);

    SetCellSelectionMode(CellSelectionMode::kCellRanges);
    SetCurrentCellHilite(true);
    SetSelectionHilite(true);
    fInputTrigger = kDefaultInputTriggers;
    fCellStyleMoveWithData = fRowStyleMoveWithData = true;

    MakeTopLeftFrame();
    FindPane(1, 1)->SetTopLeftFrameVisibility(CornerVisibility::kWithBoth);
    InitHeadersAndSizes(painter);

    int32_t columns = 0;
    int32_t rows = 0;
    if (!gSheetPackage->GetDefaultColRowCount(columns, rows)) {
        columns = kDefaultColumnCount;
        rows = kDefaultRowCount;
    }
    SetCellColCount(columns, true);
    SetCellRowCount(rows, true);
    fHeaderSort = TBHeaderSort::kOff;
    if (columns > 0 && rows > 0)
        SetCurrentCell(1, 1, false, RedrawMode::kNone);

    fRangeStyles->SetTabulon(this);
    fInputAK = TBArrowKeys::kNone;
    fDirtyDocument = false;
    fNoRedraw = true;
    CheckRedraw();

    InitStoredPluginProperty();
    fArea->LoadAdvancedProperties();
    SetCellHiliteMode(ESelectionHiliteMode::kRepaint);
    SetHeadersActiveLook(true);
}

void tbTabulon::FitHeadersToFont(VPainter& painter)
{
    SetColHeaderHeight(painter.GetFontHeight() + kColHeaderMargin);
    VText widest;
    GetWidestRowNumber(widest);
    SetRowHeaderWidth(static_cast<int16_t>(painter.GetTextWidth(widest) + kRowHeaderMargin));
}

/// The painter has the default font, which is that of the headers too.
void tbTabulon::InitHeadersAndSizes(VPainter& painter)
{
    const int16_t fontHeight = painter.GetFontHeight();
    FitHeadersToFont(painter);
    SetColFooterHeight(fontHeight + kColFooterMargin);
    ShowColHeaders(true, false);
    ShowRowHeaders(true, false);
    ShowColFooters(false);

    SetPaneColLocked(1, false);
    SetPaneRowLocked(1, false);
    ShowHScrollBars(true, false);
    ShowVScrollBars(true, false);
    FindPane(1, 1)->ShowHSplitter(true, false);
    FindPane(1, 1)->ShowVSplitter(true, false);

    SetColSizeLimits(0, kLargestCellSize, kDefaultLine);
    SetColWidth(kDefaultColumnWidth, kDefaultLine, RedrawMode::kNone);
    SetRowSizeLimits(0, kLargestCellSize, kDefaultLine);
    SetRowHeight(fontHeight + kRowMargin, kDefaultLine, RedrawMode::kNone);
    for (GridAxis* axis : {&fCols, &fRows}) {
        axis->fSizeable = true;
        axis->fAdjust = axis->fBind = false;
    }
}

void tbTabulon::ClearView()
{
    if (fInputOpen || IsEntryBarFocused())
        EndInput(true);
    fUndo.Reset();
    {
        const StIgnoreUndo ignoring(*this);
        RemoveSplits();
        ForgetDependencies();
        fLinkedCells.clear();
        // Shrinking the grid catches up on recomputation, which would run the pictures' expressions of a document
        // that is going.
        GetPictureList().Destroy();
        SetCurrentCell(0, 0, false, RedrawMode::kNone);
        // The whole document goes, with nothing left to take it back for: its lines go without the record of their
        // cells that a deletion keeps to undo itself, so that emptying the sheet costs no more memory than the
        // selection's, even to put back a document that memory lacked for.
        VCellView::DelCols(1, GetCellColCount(), true, true);
        VCellView::DelRows(1, GetCellRowCount(), true, true);
        ForgetDependencies();
        EmptyLists();
        if (fLinkedRange)
            std::exchange(fLinkedRange, nullptr)->DoDispose(*this);
        if (fRepeatCommand != 0)
            SetRepeatCommand(0, nullptr);
    }
    // A restriction of host calls that is in force stays: only the host or the user lifts it, never a document
    // that comes in. A document can bring a restriction of its own.
    if (GetScale() != 1)
        SetZoom(kFullZoom, RedrawMode::kInvalidate);
    fPendingHeaderSort.Reset();
}

void tbTabulon::RemoveSplits()
{
    for (int16_t column = GetPaneColCount(); column > 1; --column)
        DoUnSplit(false, column);
    for (int16_t row = GetPaneRowCount(); row > 1; --row)
        DoUnSplit(true, row);
}

void tbTabulon::EmptyLists()
{
    fExportRanges->Destroy(ListDestroy::kDestroy);
    fDirtyCells.clear();
    fChangedCells.clear();
    fCustomFormats->Destroy(ListDestroy::kDestroy);
    fCellNames->Destroy();
    fFontNames->Destroy(ListDestroy::kDestroy);
    fInputFilters->Destroy(ListDestroy::kDestroy);
    fStyleSheets->Destroy(ListDestroy::kDestroy);
    fStyleSheets->ResetInternalCounter();
    fRangeStyles->Destroy();
    fEdgeList->Destroy();
    fPictures->Destroy();
    fPageLayouts.Reset();
    fDocInfo->New();
}

bool tbTabulon::IsTabulon() const
{
    return fArea->GetSelector() == kSpreadsheetSelector;
}

void tbTabulon::SetLanguageCall(bool entering)
{
    fArea->SetLanguageCall(entering);
}

void tbTabulon::SetDocInfo(const tbDocInfo& info)
{
    *fDocInfo = info;
    SetDirtyDocument(true);
    CheckRedraw();
}

void tbTabulon::SetCurrentFile(std::unique_ptr<VFile> file)
{
    if (fCurrentFile)
        fCurrentFile->Close();
    fCurrentFile = std::move(file);
}

void tbTabulon::SetReport(std::unique_ptr<VEngineReport> report)
{
    fReport = std::move(report);
}
