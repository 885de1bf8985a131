// How a document is cut into pages, and what they show.
#include "sheetview/printing/PrintPages.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/values/VScalars.h"
#include "graphics/images/VImageData.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/painters/VPictureRecorder.h"
#include "graphics/painters/VPrinterPainter.h"
#include "graphics/pictures/VPicture.h"
#include "graphics/printing/VPrintSession.h"
#include "model/borders/tbBorder.h"
#include "model/borders/tbEdgeList.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbStyleObject.h"
#include "model/undo/FormatUndo.h"
#include "platform/files/Paths.h"
#include "platform/graphics/output/Port.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSession.h"
#include "sheetview/painting/CellBlock.h"
#include "sheetview/painting/RowNeighbours.h"
#include "sheetview/printing/FormulaListing.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/tbPrintRequest.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/platform/Pdf.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const Paper kPaper{560, 740, {}};

/// The dark pixels of an image, row by row.
struct Ink {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<bool> dark;

    bool At(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<size_t>(y) * width + x];
    }
    /// The share of the dark pixels of either image that have none of the other's within a pixel.
    double Mismatch(const Ink& other) const
    {
        int64_t dark = 0;
        int64_t unmatched = 0;
        for (const auto& [a, b] : {std::pair(this, &other), std::pair(&other, this)}) {
            for (int32_t y = 0; y < a->height; ++y) {
                for (int32_t x = 0; x < a->width; ++x) {
                    if (!a->At(x, y))
                        continue;
                    ++dark;
                    bool near = false;
                    for (int32_t dy = -1; dy <= 1 && !near; ++dy)
                        for (int32_t dx = -1; dx <= 1 && !near; ++dx)
                            near = b->At(x + dx, y + dy);
                    unmatched += !near;
                }
            }
        }
        return dark == 0 ? 0 : double(unmatched) / double(dark);
    }
};

constexpr int32_t kDarkBelow = 128;

/// A page of a PDF file as poppler renders it, at that zoom of 72 dots to the inch.
Ink RenderPdfPage(const std::string& pdf, int32_t page, int32_t zoom, const std::string& stem)
{
    const std::string command = "pdftoppm -gray -r " + std::to_string(72.0 * zoom / 100) + " -f " + std::to_string(page)
                                + " -l " + std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(stem + ".pgm", std::ios::binary);
    std::string magic;
    int32_t most = 0;
    Ink ink;
    file >> magic >> ink.width >> ink.height >> most;
    file.get();
    std::string bytes(static_cast<size_t>(ink.width) * ink.height, '\0');
    file.read(bytes.data(), std::ssize(bytes));
    for (const char byte : bytes)
        ink.dark.push_back(static_cast<uint8_t>(byte) < kDarkBelow);
    return ink;
}

/// A picture of a page as the preview draws it at that zoom.
Ink RenderPreview(const PagePicture& page, int32_t zoom)
{
    const int32_t width = page.GetWidth() * zoom / 100;
    const int32_t height = page.GetHeight() * zoom / 100;
    VOffscreenPainter painter(width, height);
    painter.SetEraseStdColor(StdColor::kWhite);
    painter.EraseVRect(0, 0, width, height);
    page.Draw(painter, {0, 0, width, height});
    Ink ink{width, height, {}};
    for (const uint32_t pixel : PixelsOf(painter)) {
        const uint32_t luma =
            (((pixel >> 16) & 0xFF) * 299 + ((pixel >> 8) & 0xFF) * 587 + (pixel & 0xFF) * 114) / 1000;
        ink.dark.push_back(luma < kDarkBelow);
    }
    return ink;
}

class Pages : public SheetTest {
protected:
    template <class Source>
    std::string PrintToPdf(const Source& source, const platform::PageFormat& format = {})
    {
        const std::unique_ptr<platform::PrintSession, decltype(&platform::PMRelease)> session(
            platform::PMCreateSession(), platform::PMRelease);
        platform::PrintSettings job;
        job.destinationPath = folder / "pages.pdf";
        platform::PMSessionBeginDocument(session.get(), job);
        for (int32_t page = 1; page <= source.GetPageCount(); ++page) {
            platform::PMSessionBeginPage(session.get(), format);
            {
                VPrinterPainter painter(platform::PMSessionGetGraphicsContext(session.get()));
                source.PaintPage(painter, page);
            }
            platform::PMSessionEndPage(session.get());
        }
        platform::PMSessionEndDocument(session.get());
        if (const char* pictures = std::getenv("ZIVU_PICTURES"))
            std::ignore = std::system(("pdftoppm -png -r 72 '" + job.destinationPath + "' " + pictures + "/page"
                                       + std::to_string(source.GetPageCount()))
                                          .c_str());
        return job.destinationPath;
    }

    tbPrintSettings& settings = sheet.GetPrinterSettings();
};

TEST_F(Pages, LinesAreFittedAroundBreaksRepeatsAndOversizedOnes)
{
    sheet.SetRowHeight(10, kDefaultLine, RedrawMode::kNone);
    const auto paginate = [&](LineSpan repeated, int32_t room, LineSpan lines) {
        std::string text;
        for (const PageLines& page : PageAxis(sheet.GetRowAxis(), repeated, room).Paginate(lines)) {
            for (const LineSpan& span : page)
                text += std::to_string(span.fFirst) + "-" + std::to_string(span.fLast) + " ";
            text += "| ";
        }
        return text;
    };
    EXPECT_EQ(paginate({}, 40, {1, 9}), "1-4 | 5-8 | 9-9 | ");
    EXPECT_EQ(paginate({}, 39, {1, 6}), "1-3 | 4-6 | ");
    EXPECT_EQ(paginate({1, 2}, 50, {1, 8}), "1-5 | 1-2 6-8 | ");
    EXPECT_EQ(paginate({1, 2}, 50, {10, 12}), "1-2 10-12 | ");
    EXPECT_EQ(paginate({3, 4}, 50, {1, 7}), "1-5 | 3-4 6-7 | ");
    EXPECT_EQ(paginate({1, kOpenBound}, 50, {1, 9}), "1-65535 | ");

    sheet.ToggleRowPageBreak(3);
    sheet.SetRowHeight(99, 5, RedrawMode::kNone);
    EXPECT_EQ(paginate({}, 40, {1, 7}), "1-2 | 3-4 | 5-5 | 6-7 | ");
    EXPECT_EQ(paginate({}, 40, {3, 4}), "3-4 | ");
    sheet.DoUndo();
    EXPECT_FALSE(sheet.FindVRow(3)) << "undo takes the break from its own row, and leaves no record";
}

TEST_F(Pages, AReportRepeatsItsTitlesAndNumbersItsPages)
{
    FillSample(sheet);
    Enter("A30", "Totals");
    Enter("F30", "Far");
    sheet.ToggleRowPageBreak(20);
    settings.SetRepeatedRows(1, 1);
    settings.SetRepeatedCols(1, 1);
    settings.SetHeaders(true);
    settings.SetText(tbPrintText::kTopCenter, VText("#F #p/#P #x"));
    settings.SetText(tbPrintText::kBottomRight, VText("End#"));
    area.SetTitle(VText("Sales#p"));

    const PrintPages pages(sheet, kPaper);
    ASSERT_EQ(pages.GetPageCount(), 4);
    const std::string pdf = PrintToPdf(pages);
    EXPECT_THAT(WordsOfPdf(pdf, 1), StartsWith("Sales#p 1/4 #x End# A B C D 1 2 3"));
    EXPECT_THAT(WordsOfPdf(pdf, 1), AllOf(HasSubstr("Item 8 1000 125"), Not(HasSubstr("Totals"))));
    EXPECT_THAT(WordsOfPdf(pdf, 3), AllOf(HasSubstr("A long title"), HasSubstr("Totals"), Not(HasSubstr("Item"))));
    EXPECT_THAT(WordsOfPdf(pdf, 4), AllOf(HasSubstr("4/4"), HasSubstr("A E F 1 20"), HasSubstr("Totals Far")));

    VOffscreenPainter direct(kPaper.fWidth, kPaper.fHeight);
    VOffscreenPainter preview(kPaper.fWidth, kPaper.fHeight);
    direct.EraseVRect(0, 0, kPaper.fWidth, kPaper.fHeight);
    pages.PaintPage(direct, 1);
    pages.RenderPage(1)->Draw(preview, {0, 0, kPaper.fWidth, kPaper.fHeight});
    EXPECT_TRUE(PixelsOf(preview) == PixelsOf(direct));
    EXPECT_FALSE(pages.RenderPage(5));
}

TEST_F(Pages, RangesAreCutWhenCompactAndEmptyOnesAreAskedAboutOnce)
{
    Enter("C20", "last");
    settings.AddRange({1, 1, 3, 500});
    EXPECT_GT(PrintPages(sheet, kPaper).GetPageCount(), 5);
    settings.SetCompact(true);
    settings.AddRange({10, 1, 10, 2});
    settings.AddRange({12, 1, 12, 2});
    user.answers = {};
    EXPECT_EQ(PrintPages(sheet, kPaper).GetPageCount(), 1);
    user.answers = {"yes"};
    EXPECT_EQ(PrintPages(sheet, kPaper).GetPageCount(), 3);
    EXPECT_EQ(user.shown.size(), 2u);
}

TEST_F(Pages, ARangeToTheSheetsEndPrintsThePagesThatHoldSomething)
{
    const auto name = [](int32_t column, int32_t row) {
        std::string letters;
        for (; column > 0; column = (column - 1) / 26)
            letters.insert(letters.begin(), char('A' + (column - 1) % 26));
        return letters + std::to_string(row);
    };
    const auto count = [&] { return PrintPages(sheet, kPaper).GetPageCount(); };
    const auto words = [&](int32_t page) { return WordsOfPdf(PrintToPdf(PrintPages(sheet, kPaper)), page); };
    const tbBorder lines(tbEdge{TBEdgeStyle::kSolid1, 0});

    for (const int32_t rows : {sheet.GetCellRowCount(), kMostSheetLines}) {
        sheet.SetCellRowCount(rows, true);
        const std::string corner = name(sheet.GetCellColCount(), rows);
        sheet.SelectAll(1, 1, false);
        sheet.SetSelectedCellsBorder(lines, false);
        EXPECT_EQ(count(), 1) << "a border over the whole sheet shows on its first page";
        Enter("A1", "First");
        Enter(corner.c_str(), "Last");
        ASSERT_EQ(count(), 2) << rows;
        // The last row of the largest sheet lies beyond 2^31 pixels, and prints where it is all the same.
        EXPECT_EQ(words(2), "Last ") << rows;

        sheet.GetEdgeList().Destroy();
        settings.AddRange(tbRange::WholeSheet());
        EXPECT_EQ(count(), 2) << "a print range over the whole sheet";
        settings.ClearRanges();
        Enter("A1", "");
        Enter(corner.c_str(), "");
    }
    sheet.SetCellRowCount(65535, true);

    // The pages of kPaper hold columns A to D and rows 1 to 38. A range that doesn't reach the sheet's end prints all
    // of its pages.
    settings.AddRange({1, 1, kOpenBound, kOpenBound});
    Enter("A48", "Below");
    Enter("F1", "Beside");
    EXPECT_EQ(count(), 2) << "the page below the second holds nothing";
    settings.ClearRanges();
    EXPECT_EQ(count(), 4);
    Enter("A48", "");
    Enter("F1", "");

    // The borders and fills of a block of cells print on every page that they lie on; those of the whole sheet only
    // on the pages that are printed.
    settings.AddRange({1, 1, kOpenBound, kOpenBound});
    sheet.AddRangeBorder({1, 1, 2, 100}, lines);
    EXPECT_EQ(count(), 3);
    sheet.GetEdgeList().Destroy();
    Enter("A1", "Only");
    tbStyle filled;
    filled.GetBackColor().SetColors(MakeRGBLong(255, 0, 0), MakeRGBLong(255, 0, 0));
    sheet.AddRangeStyle({1, 1, 6, 10}, filled);
    EXPECT_EQ(count(), 2);
    sheet.ClearRangeStyle({1, 1, kOpenBound, kOpenBound}, tbStyle::kBackColorMask);
    sheet.AddRangeStyle({1, 1, kOpenBound, kOpenBound}, filled);
    EXPECT_EQ(count(), 1);

    // A text that runs on beyond its page prints the next page too, unless a cell stops it.
    Enter("C1", "A text long enough to run on well beyond its page");
    EXPECT_EQ(count(), 2);
    EXPECT_THAT(words(2), HasSubstr("its page"));
    Enter("D1", "Stop");
    EXPECT_EQ(count(), 1);
}

// A picture prints on the pages that it lies on. One that lay wholly beyond the sheet's last column or row, or
// before its first, as the language can place it, was taken to reach the sheet's end: it printed every page of its
// band, 410 empty ones beside a sheet of 2,048 columns.
TEST_F(Pages, APictureOffTheSheetPrintsNoPageOfItsOwn)
{
    const auto count = [&] { return PrintPages(sheet, kPaper).GetPageCount(); };
    Enter("A1", "First");
    Enter("F40", "Middle");
    std::string corner;
    for (int32_t column = sheet.GetCellColCount(); column > 0; column = (column - 1) / 26)
        corner.insert(corner.begin(), char('A' + (column - 1) % 26));
    Enter((corner + std::to_string(sheet.GetCellRowCount())).c_str(), "Last");
    ASSERT_EQ(count(), 3) << "the whole sheet, whose pages that hold something print";
    tbPicture& picture =
        *sheet.GetPictureList().GetNth(sheet.PasteImage(1, 1, VPictureRecorder(0, 0, 40, 20).GetImage()));
    const int32_t columns = sheet.GetCellColCount();
    const int32_t rows = sheet.GetCellRowCount();
    const struct {
        int32_t column, row;
        int16_t across, down;
        int32_t pages;
    } cases[] = {
        {1, 1, 0, 0, 3},           {10, 100, 0, 0, 4},     {1, 1, -30000, 0, 3},       {1, 1, 0, -30000, 3},
        {columns, 1, 30000, 0, 3}, {1, rows, 0, 30000, 3}, {columns, rows, 10, 10, 3}, {columns, rows, -20, -10, 3},
    };
    for (const auto& [column, row, across, down, pages] : cases) {
        picture.SetCellColumn(column);
        picture.SetCellRow(row);
        picture.SetHOffset(across);
        picture.SetVOffset(down);
        EXPECT_EQ(count(), pages) << column << ", " << row << " and " << across << ", " << down;
    }
}

TEST_F(Pages, TheScreenShowsThePageBreaksAsFarDownAsTheSheetGoes)
{
    sheet.TogglePageBreaks();
    sheet.ToggleRowPageBreak(10);
    // The rows at whose top a break is drawn in a strip of the grid.
    const auto breaks = [&](int32_t top) {
        constexpr int32_t kWidth = 8;
        constexpr int32_t kHeight = 2000;
        VOffscreenPainter painter(kWidth, kHeight);
        painter.SetEraseStdColor(StdColor::kWhite);
        painter.EraseVRect(0, 0, kWidth, kHeight);
        painter.AddOffset(0, -top);
        sheet.PaintPageBreaks(&painter, {0, top, kWidth, kHeight}, false);
        const std::vector<uint32_t> pixels = PixelsOf(painter);
        std::vector<int32_t> rows;
        for (int32_t y = 1; y < kHeight; ++y) {
            const auto inked = [&](int32_t line) {
                for (int32_t x = 0; x < kWidth; ++x)
                    if ((pixels[size_t(line) * kWidth + x] & 0xFFFFFF) != 0xFFFFFF)
                        return true;
                return false;
            };
            // A line of three pixels is centred on the row's top.
            if (inked(y) && !inked(y - 1))
                rows.push_back(sheet.GetRowAxis().Find(top + y + 1, false));
        }
        return rows;
    };
    const std::vector<int32_t> near = breaks(0);
    ASSERT_GE(near.size(), 3u);
    EXPECT_EQ(near[0], 10);
    const int32_t step = near[2] - near[1];
    EXPECT_GT(step, 10);
    EXPECT_EQ(near[1], 10 + step);

    sheet.SetCellRowCount(10'000'000, true);
    const std::vector<int32_t> far = breaks(sheet.GetRowAxis().GetStart(9'990'000, false));
    ASSERT_GE(far.size(), 2u);
    for (const int32_t row : far)
        EXPECT_EQ((row - 10) % step, 0) << row;
}

TEST_F(Pages, AnEmptySheetFailsACommandAndIsToldToTheUser)
{
    sheet.PrintDocument({});
    EXPECT_EQ(user.shown.size(), 1u);
    area.SetLanguageCall(true);
    EXPECT_EQ(ErrorOf([&] { sheet.PrintDocument({}); }), TBLanguageErrorKind::kNothingToPrint);
}

// A top margin as tall as the paper made a blank page for every row of the print, and the print said it had printed.
// Margins that leave the cells no room now fail the print and the preview; one that leaves a little prints.
TEST_F(Pages, MarginsThatLeaveNothingToPrintOnFailThePrintAndThePreview)
{
    Enter("A1", "5");
    Enter("D40", "far");
    const std::string pdf = folder / "margins.pdf";
    sheet.GetPrintSession().SetPrintDestination(3, VText(std::u16string_view(platform::NativePathToColon(pdf))));
    const struct {
        const char* fWhat;
        int16_t fLeft, fTop, fRight, fBottom;
    } refused[] = {
        {"the paper's height on top", 16, 792, 16, 16},  {"past the paper on top", 16, 800, 16, 16},
        {"the largest on top", 16, INT16_MAX, 16, 16},   {"top and bottom", 16, 395, 16, 395},
        {"past the paper on the left", 700, 16, 16, 16}, {"left and right", 305, 16, 305, 16},
    };
    for (const auto& [what, left, top, right, bottom] : refused) {
        settings.SetLeftMargin(left);
        settings.SetTopMargin(top);
        settings.SetRightMargin(right);
        settings.SetBottomMargin(bottom);
        user.shown.clear();
        sheet.PrintDocument({.fCountPages = true});
        EXPECT_EQ(user.shown.size(), 1u) << what;
        EXPECT_EQ(sheet.PaginateForPreview(), nullptr) << what;
        EXPECT_EQ(user.shown.size(), 2u) << what;
        area.SetLanguageCall(true);
        EXPECT_EQ(ErrorOf([&] { sheet.PrintDocument({.fCountPages = true}); }), TBLanguageErrorKind::kBadPrintValue)
            << what;
        area.SetLanguageCall(false);
        EXPECT_FALSE(std::filesystem::exists(pdf)) << what;
    }
    settings.SetLeftMargin(16);
    settings.SetTopMargin(700);
    settings.SetRightMargin(16);
    settings.SetBottomMargin(16);
    user.shown.clear();
    sheet.PrintDocument({.fCountPages = true});
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(sheet.GetPrintPageCount(), 14);
    EXPECT_THAT(WordsOfPdf(pdf), HasSubstr("far"));
}

TEST_F(Pages, TheListingHoldsFormulasAndThenNames)
{
    Enter("B1", "=A2+1");
    Enter("A2", "=3*4");
    Enter("A3", "plain");
    sheet.SetCellName(1, 3, VText("Note"));
    EXPECT_EQ(WordsOfPdf(PrintToPdf(FormulaListing(sheet, kPaper))), "A2 : =3*4 B1 : =A2+1 A3 : Note ");
}

TEST_F(Pages, SettingsKeepTheirStoredForm)
{
    const auto store = [](const tbPrintSettings& source) {
        VHandleStream stream;
        stream.OpenWriting();
        source.ToStream(&stream);
        stream.CloseWriting();
        const platform::OwnedHandle bytes(static_cast<platform::Handle>(gMemory->ForgetTrueHandle(stream.GetHandle())));
        return std::string(platform::HandleText(bytes.get()));
    };
    const auto load = [](const std::string& bytes) {
        VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream.OpenReading();
        tbPrintSettings read;
        read.FromStream(&stream);
        return read;
    };
    settings.SetRepeatedRows(2, 3);
    settings.SetText(tbPrintText::kBottomLeft, VText("Foot"));
    settings.AddRange({1, 4, 2, 6});
    std::string bytes = store(settings);
    using namespace std::string_literals;
    EXPECT_THAT(bytes, StartsWith("\0\1\0\20\0\20\0\20\0\20\1\0\1\0\0\0\0\0\2\0\0\0\3\0\0\0\0\0\0\0\0\0\1\0\0\0\1"s));
    EXPECT_EQ(store(load(bytes)), bytes);
    bytes[1] = 2;
    EXPECT_EQ(ErrorOf([&] { load(bytes); }), TBLanguageErrorKind::kNewerVersion);

    sheet.RecordUndo<tbUndoPrintArea>();
    settings.InsertRows(1, 2);
    EXPECT_EQ(settings.GetRanges().GetNth(1), tbRange(1, 6, 2, 8));
    sheet.DoUndo();
    EXPECT_EQ(settings.GetRanges().GetNth(1), tbRange(1, 4, 2, 6));
}

TEST_F(Pages, ThePictureOfARangeIgnoresTheZoomAndStopsAtItsLimit)
{
    FillSample(sheet);
    const auto pixels = [&] {
        VOffscreenPainter painter(440, 120);
        painter.DrawVPicture(VPicture(sheet.GetRangeImage({1, 1, 4, 2})));
        return PixelsOf(painter);
    };
    const auto plain = pixels();
    sheet.SetZoom(50, RedrawMode::kNone);
    EXPECT_TRUE(pixels() == plain);
    EXPECT_EQ(sheet.GetRangeImage({1, 1, 4, 2})->GetWidth(), 4 * 108 + 6);
    EXPECT_EQ(sheet.GetRangeImage(VCellRange::Rows(1, 1))->GetWidth(), 112 * 108 + 6);
}

TEST_F(Pages, NoGridLineCrossesATextThatRunsOnIntoEmptyCellsOnPaper)
{
    Enter("A1", "A long text that runs on into the empty cells");
    constexpr int32_t kWidth = 440;
    VOffscreenPainter painter(kWidth, 60);
    painter.DrawVPicture(VPicture(sheet.GetRangeImage({1, 1, 4, 2})));
    const std::vector<uint32_t> pixels = PixelsOf(painter);
    const int32_t height = sheet.GetRowHeight(1, false);
    // The picture has a margin of 3 pixels; a cell's right line is its last column of pixels.
    const auto rightLine = [&](int32_t column, int32_t row) {
        const int32_t x = 3 + column * sheet.GetColWidth(1, false) - 1;
        std::vector<uint32_t> line;
        for (int32_t y = 3 + (row - 1) * height; y < 3 + row * height - 1; ++y)
            line.push_back(pixels[static_cast<size_t>(y) * kWidth + x]);
        return line;
    };
    const uint32_t grid = rightLine(1, 2).front();
    EXPECT_EQ(std::ranges::count(rightLine(1, 2), grid), height - 1);
    EXPECT_EQ(std::ranges::count(rightLine(3, 1), grid), height - 1);
    for (const int32_t column : {1, 2})
        EXPECT_LE(std::ranges::count(rightLine(column, 1), grid), 2) << column;
}

TEST_F(Pages, ThePreviewOfAPageShowsWhatItsPrintShowsAtEveryZoom)
{
    FillSample(sheet);
    for (int32_t row = 15; row <= 90; ++row)
        Enter(("B" + std::to_string(row)).c_str(), "Line " + std::to_string(row));
    settings.SetRepeatedRows(1, 2);
    settings.SetHeaders(true);
    settings.SetText(tbPrintText::kBottomCenter, VText("#p/#P"));
    const std::string pdf = folder / "page.pdf";
    sheet.GetPrintSession().SetPrintDestination(3, VText(std::u16string_view(platform::NativePathToColon(pdf))));

    const std::unique_ptr<PrintPages> pages = sheet.PaginateForPreview();
    ASSERT_GE(pages->GetPageCount(), 3);
    for (const int32_t page : {1, 3}) {
        sheet.PrintDocument({.fSinglePage = page});
        const std::unique_ptr<PagePicture> shown = pages->RenderPage(page);
        for (const int32_t zoom : {50, 100, 200}) {
            const Ink printed = RenderPdfPage(pdf, 1, zoom, folder / "printed");
            const Ink previewed = RenderPreview(*shown, zoom);
            // The paper is rounded to whole millimetres on the way to pixels: 792 points become 790.
            EXPECT_EQ(printed.width, previewed.width) << zoom;
            EXPECT_LE(std::abs(printed.height - previewed.height), 2 * zoom / 100 + 1) << zoom;
            // Smoothing differs between the two renderers, small text most; another page differs in a third or more.
            EXPECT_LT(printed.Mismatch(previewed), 0.1) << "page " << page << " at " << zoom << " %";
            EXPECT_GT(printed.Mismatch(RenderPreview(*pages->RenderPage(4 - page), zoom)), 0.3) << zoom;
        }
    }
}

// At a small scale a page reaches beyond what a port's coordinates can hold: at 1 % a letter is 61,200 by 79,200
// units, and only what lay within 32,767 of its corner was printed. The rest of the page stayed white.
TEST_F(Pages, APageAtASmallScaleShowsItsCellsToItsFarCorner)
{
    Enter("A1", "First");
    settings.AddRange(tbRange::WholeSheet());
    settings.SetGrid(false);
    const std::string pdf = folder / "page.pdf";
    VPrintSession& session = sheet.GetPrintSession();
    session.SetPrintDestination(3, VText(std::u16string_view(platform::NativePathToColon(pdf))));
    // The share of dark pixels around a place given as shares of the page's sides.
    const auto darkAround = [](const Ink& ink, double across, double down) {
        const int32_t x = static_cast<int32_t>(across * ink.width), y = static_cast<int32_t>(down * ink.height);
        int32_t dark = 0;
        for (int32_t dy = -10; dy < 10; ++dy)
            for (int32_t dx = -10; dx < 10; ++dx)
                dark += ink.At(x + dx, y + dy);
        return dark / 400.0;
    };
    const struct {
        const char* what;
        std::function<void()> paint;
    } kinds[] = {
        {"a border",
         [&] {
             sheet.AddRangeBorder(VCellRange(1, 1, kOpenBound, kOpenBound), tbBorder(tbEdge(TBEdgeStyle::kSolid3, 0)));
         }},
        {"a colour",
         [&] {
             sheet.GetEdgeList().Destroy();
             Colour(sheet, tbRange::WholeSheet(), 0x000080, 0x000080);
         }},
    };
    for (const auto& [what, paint] : kinds) {
        paint();
        for (const int16_t scale : {1, 2, 3}) {
            session.SetPaperScale(scale);
            sheet.PrintDocument({.fSinglePage = 1});
            const Ink printed = RenderPdfPage(pdf, 1, 100, folder / "printed");
            for (const auto& [across, down] : {std::pair(0.2, 0.2), std::pair(0.8, 0.2), std::pair(0.2, 0.8),
                                               std::pair(0.8, 0.8), std::pair(0.5, 0.93)}) {
                EXPECT_GT(darkAround(printed, across, down), 0.5)
                    << what << " at " << scale << " %, printed at " << across << ", " << down;
            }
        }
    }
}

// So it was with the preview, which showed only the part of the page that lay within that reach and white beyond.
TEST_F(Pages, ThePreviewOfAPageAtASmallScaleShowsItsCellsToItsFarCorner)
{
    Enter("A1", "First");
    settings.AddRange(tbRange::WholeSheet());
    settings.SetGrid(false);
    VPrintSession& session = sheet.GetPrintSession();
    constexpr int32_t kSide = 320;
    // The share of the pixels of the preview at a zoom that aren't white, around a place given as shares of the
    // page's sides. At 400 % the parts of the page are drawn from far beyond the plane of coordinates.
    const auto inkAround = [&](const PagePicture& page, int32_t zoom, double across, double down) {
        VOffscreenPainter painter(kSide, kSide);
        painter.SetEraseStdColor(StdColor::kWhite);
        painter.EraseVRect(0, 0, kSide, kSide);
        const auto start = [&](double share, int32_t length) {
            return kSide / 2 - static_cast<int32_t>(share * length * zoom / 100);
        };
        page.Draw(painter, {start(across, page.GetWidth()), start(down, page.GetHeight()), page.GetWidth() * zoom / 100,
                            page.GetHeight() * zoom / 100});
        const std::vector<uint32_t> pixels = PixelsOf(painter);
        return double(std::ranges::count_if(pixels, [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; }))
               / double(pixels.size());
    };
    const struct {
        const char* what;
        std::function<void()> paint;
        double least;
    } kinds[] = {
        {"a border",
         [&] {
             sheet.AddRangeBorder(VCellRange(1, 1, kOpenBound, kOpenBound), tbBorder(tbEdge(TBEdgeStyle::kSolid3, 0)));
         },
         0.05},
        {"a colour",
         [&] {
             sheet.GetEdgeList().Destroy();
             Colour(sheet, tbRange::WholeSheet(), 0x000080, 0x000080);
         },
         0.5},
    };
    for (const auto& [what, paint, least] : kinds) {
        paint();
        for (const int16_t scale : {1, 2, 3, 10}) {
            session.SetPaperScale(scale);
            const Paper paper = Paper::Of(session);
            const std::unique_ptr<PagePicture> page = sheet.PaginateForPreview()->RenderPage(1);
            EXPECT_EQ(std::pair(page->GetWidth(), page->GetHeight()), std::pair(paper.fWidth, paper.fHeight));
            for (const int32_t zoom : {25, 400}) {
                for (const auto& [across, down] : {std::pair(0.2, 0.2), std::pair(0.8, 0.2), std::pair(0.2, 0.8),
                                                   std::pair(0.8, 0.8), std::pair(0.5, 0.93)}) {
                    EXPECT_GT(inkAround(*page, zoom, across, down), least)
                        << what << " at " << scale << " %, zoom " << zoom << ", at " << across << ", " << down;
                }
            }
        }
    }
}

/// Where the top of a word lies on the first page of a PDF file, in points from the top; -1 without it.
double TopOfWord(const std::string& pdf, const std::string& word, const std::string& stem)
{
    const std::string command = "pdftotext -bbox -f 1 -l 1 '" + pdf + "' '" + stem + ".html'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(stem + ".html");
    const std::string wanted = ">" + word + "</word>";
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with(wanted))
            return std::stod(line.substr(line.find("yMin=\"") + 6));
    }
    return -1;
}

// So it is with a listing of formulas: at 1 % the lines beyond that reach were all printed on the last that it held.
TEST_F(Pages, AListingAtASmallScaleGoesOnDownThePage)
{
    constexpr int32_t kFormulas = 5000;
    for (int32_t row = 1; row <= kFormulas; ++row)
        Enter(("A" + std::to_string(row)).c_str(), "=1");
    const FormulaListing listing(sheet, {612 * Paper::kFullScale, 792 * Paper::kFullScale, {}, 1});
    ASSERT_EQ(listing.GetPageCount(), 1);
    platform::PageFormat format;
    format.scale = 1;
    const std::string pdf = PrintToPdf(listing, format);
    const double middle = TopOfWord(pdf, "A2500", folder / "words");
    const double last = TopOfWord(pdf, "A5000", folder / "words");
    ASSERT_GT(middle, 0);
    EXPECT_GT(last - middle, 100) << middle << " and " << last;
    EXPECT_LT(last, 792);
}

TEST_F(Pages, RepeatedLinesToTheEndOfTheSheetFillOnePageAndNoMore)
{
    std::string expected;
    for (int32_t row = 1; row <= 30; ++row) {
        Enter(("A" + std::to_string(row)).c_str(), "r" + std::to_string(row));
        expected += "r" + std::to_string(row) + " ";
    }
    settings.SetRepeatedRows(1, kOpenBound);
    settings.SetRepeatedCols(1, kOpenBound);
    const PrintPages pages(sheet, kPaper);
    ASSERT_EQ(pages.GetPageCount(), 1);
    // Only the lines that reach the paper are drawn, though the repeated ones run on to the sheet's end.
    EXPECT_EQ(WordsOfPdf(PrintToPdf(pages)), expected);
}

TEST_F(Pages, TheBordersOfTheNextPagesCellsStayOffThisPage)
{
    sheet.ToggleColumnPageBreak(2);
    sheet.ToggleRowPageBreak(3);
    Enter("A1", "Left");
    Enter("B3", "Right");
    Enter("A4", "Below");
    // This page's own heavy frame takes the pixels that its lines share with the next pages.
    tbBorder beside(tbEdge{TBEdgeStyle::kSolid3, 0});
    sheet.AddRangeBorder({1, 1, 1, 2}, beside);
    const auto print = [&](int32_t page) {
        const PrintPages pages(sheet, kPaper);
        EXPECT_EQ(pages.GetPageCount(), 4);
        return RenderPdfPage(PrintToPdf(pages), page, 100, folder / "page");
    };
    const Ink plain = print(1);
    const Ink plainBeside = print(2);
    const Ink plainBelow = print(3);

    // Heavy edges round the cells of the next page across and of the one below.
    beside.SetLeft({});
    tbBorder below = beside;
    below.SetLeft(beside.GetRight());
    below.SetTop({});
    sheet.AddRangeBorder({2, 1, 2, 2}, beside);
    sheet.AddRangeBorder({1, 3, 1, 3}, below);
    EXPECT_EQ(print(1).Mismatch(plain), 0);
    EXPECT_GT(print(2).Mismatch(plainBeside), 0.1) << "the border prints on its own page";
    EXPECT_GT(print(3).Mismatch(plainBelow), 0.1);
}

TEST_F(Pages, AListingGoesToTheFileChosenInTheJobDialogWithTheAskedPagesOnly)
{
    for (int32_t row = 1; row <= 120; ++row)
        Enter(("A" + std::to_string(row)).c_str(), "=" + std::to_string(row) + "+1");
    ASSERT_EQ(FormulaListing(sheet, Paper::Of(sheet.GetPrintSession())).GetPageCount(), 3);
    const std::string pdf = folder / "listing.pdf";
    platform::QueuePrintAnswer([&](platform::PrintSettings& job) {
        job.firstPage = job.lastPage = 2;
        job.destinationPath = pdf;
        return true;
    });
    sheet.PrintFormulas();
    const std::string words = WordsOfPdf(pdf);
    EXPECT_EQ(words.find("A1 "), std::string::npos) << words;
    EXPECT_EQ(words.find("A120 "), std::string::npos) << words;
    EXPECT_THAT(words, HasSubstr("A60 : =60+1"));
    EXPECT_EQ(std::system(("test \"$(pdfinfo '" + pdf + "' | grep '^Pages:')\" = 'Pages:           1'").c_str()), 0);
}

// A page at a small scale covers many cells, and their back colours were drawn cell by cell: a colour over the whole
// sheet printed at 1 % took 8 s and 900 MB for one page, most of it in writing the rectangles to the PDF file. What
// a page draws follows the styles that it shows.
TEST_F(Pages, BackColoursAreDrawnForTheStylesOfAPageNotForEachOfItsCells)
{
    Enter("A1", "First");
    settings.AddRange(tbRange::WholeSheet());
    settings.SetGrid(false);
    // A page of ten times the paper holds what the paper holds at 10 %.
    const auto recorded = [&] {
        const PrintPages pages(sheet, {5600, 7400, {}});
        return pages.RenderPage(1)->GetParts().front().fImage->GetSize();
    };
    const int32_t blank = recorded();
    Colour(sheet, tbRange::WholeSheet(), 0x99CCFF, 0x99CCFF);
    Colour(sheet, {3, 1, 3, kOpenBound}, 0xFFCC99, 0xFFCC99);
    Colour(sheet, {1, 5, kOpenBound, 5}, 0x99FF99, 0x99FF99);
    // The page holds 90 columns of 440 rows.
    EXPECT_LT(recorded() - blank, 2000);
}

/// A page that counts what is drawn on it.
class CountedPage : public platform::Output {
public:
    CountedPage()
    {
        fPort->SetBounds(platform::MakeRect(0, 0, INT16_MAX, INT16_MAX));
        fPort->SetClip(platform::kWholePlane);
        fPort->SetPage(this);
    }
    CountedPage(const CountedPage&) = delete;
    ~CountedPage() override { fPort->SetPage(nullptr); }

    /// Of one page of the pages.
    int64_t CountDrawn(const PrintPages& pages)
    {
        fDrawn = 0;
        VPrinterPainter painter(fPort.get());
        pages.PaintPage(painter, 1);
        return fDrawn;
    }

    void Line(platform::Point, platform::Point, platform::Nib, const platform::Ink&, const platform::Region&) override
    {
        ++fDrawn;
    }
    void Fill(const platform::Region&, const platform::Ink&, const platform::Region&) override { ++fDrawn; }
    void Smooth(const platform::Shape&, const platform::RGBColor&, double, const platform::Region&) override
    {
        ++fDrawn;
    }
    void Text(const platform::TextRun&, const platform::Ink&, const platform::Region&) override { ++fDrawn; }
    void Copy(const platform::PixelCopy&, const platform::Ink&, const platform::Region&) override { ++fDrawn; }

private:
    platform::OwnedPort fPort{platform::CreateNewPort()};
    int64_t fDrawn = 0;
};

// A page at a small scale covers many cells, and a border over the whole sheet was drawn a segment for each side of
// each, with the joints of each: at 1 % one page took 6 s and 2 GB, with double lines 14 s and 4 GB. What a page
// draws follows its lines, a stroke or two for each. Double lines that cross leave a gap at each joint, which at
// such a scale is too short to be printed.
TEST_F(Pages, ABorderOverTheWholeSheetIsDrawnForTheLinesOfAPageNotForEachOfItsCells)
{
    Enter("A1", "First");
    settings.AddRange(tbRange::WholeSheet());
    settings.SetGrid(false);
    CountedPage page;
    // A letter at 3 %, given as large as it is drawn, holds 313 columns of 1,553 rows.
    constexpr int32_t kScale = 3;
    constexpr int32_t kTimes = Paper::kFullScale / kScale;
    const PrintPages pages(sheet, {612 * kTimes, 792 * kTimes, {}, kScale});
    const int64_t lines = 612 * kTimes / sheet.GetColWidth(1, false) + 792 * kTimes / sheet.GetRowHeight(1, false);
    for (const auto style : {TBEdgeStyle::kQuarterPoint, TBEdgeStyle::kSolid3, TBEdgeStyle::kDouble}) {
        sheet.GetEdgeList().Destroy();
        sheet.AddRangeBorder(VCellRange(1, 1, kOpenBound, kOpenBound), tbBorder(tbEdge(style, 0)));
        EXPECT_LT(page.CountDrawn(pages), 3 * lines) << int(style);
    }
}

// A free cell looks for the texts that may run on into it from its row, through the records of the columns within
// reach. Each row of a page looked again, so that a page at a small scale, which holds thousands of rows, cost its rows
// times the columns that hold anything. What a page's rows find beside them follows what the columns hold.
TEST_F(Pages, APageFindsTheTextsBesideItsRowsForWhatTheColumnsHoldNotForEachRow)
{
    // A heading in each of 400 columns, and a text in each row that runs on into the next cell.
    constexpr int32_t kColumns = 400;
    constexpr int32_t kRows = 8000;
    for (int32_t column = 1; column <= kColumns; ++column)
        sheet.SetCellValue(column, 1, std::make_unique<VReal>(column));
    for (int32_t row = 2; row <= kRows; ++row)
        sheet.SetCellValue(1, row, std::make_unique<VText>("A text that runs on"));
    settings.AddRange(tbRange::WholeSheet());
    settings.SetGrid(false);
    CountedPage page;
    const int32_t rowHeight = sheet.GetRowHeight(1, false);
    // The visits of a page 30 columns wide and so many rows high, and what it draws.
    const auto visits = [&](int32_t rows) {
        const PrintPages pages(sheet, {30 * sheet.GetColWidth(1, false), rows * rowHeight, {}});
        const uint64_t before = CountNeighbourVisits();
        const int64_t drawn = page.CountDrawn(pages);
        return std::pair(CountNeighbourVisits() - before, drawn);
    };
    const auto [smaller, drawnSmaller] = visits(1000);
    const auto [larger, drawnLarger] = visits(2000);
    // Each row draws its text, so the larger page, less its margins, draws some 800 more.
    EXPECT_GT(drawnLarger - drawnSmaller, 700);
    // Each row added looks once beside its text and visits that text, and the column records are visited once more.
    // A search in each row visited 300 records, and each of the page's 30 columns looked in each row.
    EXPECT_LT(larger - smaller, 3000u) << smaller << " and " << larger;
}

// The rectangles that a block's back colours are drawn in give each cell the colour that it had when each cell was
// drawn on its own: stripes, styles of columns, rows and blocks, white, the cells' own styles, hidden lines.
TEST_F(Pages, BackColoursInRectanglesLookAsTheyDidCellByCell)
{
    sheet.SetGridVisible(false);
    Colour(sheet, tbRange::WholeSheet(), 0x99CCFF, 0xCCEEFF);
    Colour(sheet, {3, 1, 3, kOpenBound}, 0xFFCC99, 0xFFCC99);
    Colour(sheet, {1, 5, kOpenBound, 5}, 0x99FF99, 0x99FF99);
    Colour(sheet, {2, 7, 4, 9}, 0xFFFFFF, 0xFFFFFF);
    Colour(sheet, {5, 12, 6, 20}, 0x336699, 0x996633);
    tbStyle own;
    own.SetBackColor({Color(0xFF0000), Color(0xFF0000)});
    for (const auto& [column, row] : {std::pair(2, 2), std::pair(3, 8), std::pair(3, 9), std::pair(5, 12)})
        sheet.SetOwnStyle(column, row, tbStyleRef(own));
    tbStyle none;
    none.SetBackColor({kNoBackground, kNoBackground});
    sheet.SetOwnStyle(4, 4, tbStyleRef(none));
    sheet.SetRowHeight(0, 15, RedrawMode::kNone);
    sheet.SetColWidth(0, 7, RedrawMode::kNone);

    const VCellRange cells(1, 1, 9, 30);
    const StGridOrigin origin(sheet, {1, 1});
    const VRect area = sheet.GetRangeRect(cells, false);
    VOffscreenPainter inRuns(area.GetWidth(), area.GetHeight());
    VOffscreenPainter byCell(area.GetWidth(), area.GetHeight());
    for (VOffscreenPainter* painter : {&inRuns, &byCell}) {
        painter->SetEraseStdColor(StdColor::kWhite);
        painter->EraseVRect(0, 0, area.GetWidth(), area.GetHeight());
    }
    CellBlock(sheet, inRuns, cells, 0, 0).PaintCells();
    for (int32_t row = 1; row <= 30; ++row) {
        for (int32_t column = 1; column <= 9; ++column) {
            VRect rect;
            sheet.GetCellRect(column, row, rect, false);
            if (!rect.IsEmpty())
                sheet.DoPaintCellBackground(&byCell, column, row, rect);
        }
    }
    const std::vector<uint32_t> expected = PixelsOf(byCell);
    EXPECT_GE(std::set(expected.begin(), expected.end()).size(), 8u);
    EXPECT_EQ(PixelsOf(inRuns), expected);
}

} // namespace
