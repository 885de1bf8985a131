// The print settings and the preview, worked as a user would.
#include "dialogs/printing/tbPageDisplayer.h"
#include "dialogs/printing/tbPrintDialogs.h"
#include "dialogs/tbDialogs.h"
#include "graphics/images/VImageData.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/printing/VPrintSession.h"
#include "model/printing/tbPrintSettings.h"
#include "platform/events/InputScript.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/PrintPages.h"
#include "tests/support/dialogs/DialogTest.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/widgets/Widget.h"

namespace {

// Adds pages of content and quick access to the print settings to the common dialog fixture.
class PrintDialogsTest : public DialogTest {
protected:
    /// Rows of 40 pixels, enough for `pages` pages of the default paper.
    void FillPages(int32_t pages)
    {
        // The sheet is only ever made larger here. It gets 20 rows a page, two more than the loop
        // below fills, so the rows written always exist.
        sheet.SetCellRowCount(std::max(sheet.GetCellRowCount(), 20 * pages), true);
        // The paper is 792 high, and two margins of 16 leave at most 760, or 19 rows of 40. For
        // three pages the 54 rows cannot fit on two, which hold 38 at most, and so run on to a
        // third.
        for (int32_t row = 1; row <= 18 * pages; ++row) {
            sheet.SetRowHeight(40, row, RedrawMode::kNone);
            Enter(("A" + std::to_string(row)).c_str(), "Row " + std::to_string(row));
        }
    }

    // This is a reference to the sheet's own settings, so what a dialog applies is seen here at
    // once. The base class is constructed first, so the sheet already exists when it is bound.
    tbPrintSettings& settings = sheet.GetPrinterSettings();
};

TEST_F(PrintDialogsTest, TheSettingsDialogShowsTheSettingsAndAppliesThemOnOK)
{
    // The texts are set before the dialog is built, so that the form has something to show and,
    // for the first one, something to clear.
    settings.SetText(tbPrintText::kTopLeft, VText("Report"));
    settings.SetText(tbPrintText::kBottomRight, VText("#p/#P"));
    tbPrintDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["vTopLeft"].Text(), "Report");
            EXPECT_EQ(form["vBottomRight"].Text(), "#p/#P");
            EXPECT_EQ(form["vTopCenter"].Text(), "");
            // These are the values of a sheet whose settings nobody has changed; the tests below
            // rely on the margins of 16.
            for (const char* margin : {"vLeftMargin", "vTopMargin", "vRightMargin", "vBottomMargin"})
                EXPECT_EQ(form[margin].Long(), 16) << margin;
            for (const char* off : {"chkHeaders", "chkCentered", "chkCompact", "chkRows", "chkCols"})
                EXPECT_EQ(form[off].Long(), 0) << off;
            EXPECT_EQ(form["chkPageBorder"].Long(), 1);
            EXPECT_EQ(form["chkGrid"].Long(), 1);
        })
        .Enter("vTopLeft", "")
        .Enter("vTopCenter", "Sales of #F")
        .Enter("vLeftMargin", "40")
        .Check("chkHeaders")
        .Check("chkGrid", false)
        .Check("chkRows")
        .Enter("vFirstRow", "5")
        .Enter("vLastRow", "2")
        .Enter("vFirstCol", "3")
        .Enter("vLastCol", "4")
        .Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));

    VText text;
    // An emptied entry removes the text: GetText answers false instead of giving an empty text.
    EXPECT_FALSE(settings.GetText(tbPrintText::kTopLeft, text));
    EXPECT_TRUE(settings.GetText(tbPrintText::kTopCenter, text));
    EXPECT_EQ(text.ToUTF8(), "Sales of #F");
    EXPECT_TRUE(settings.GetText(tbPrintText::kBottomRight, text));
    EXPECT_EQ(settings.GetLeftMargin(), 40);
    EXPECT_EQ(settings.GetTopMargin(), 16);
    EXPECT_TRUE(settings.GetHeaders());
    EXPECT_FALSE(settings.GetGrid());
    int32_t first = 0;
    int32_t last = 0;
    settings.GetRepeatedRows(first, last);
    // The rows were entered as 5 to 2. A last row before the first is raised to it, which leaves
    // row 5 alone.
    EXPECT_EQ(std::pair(first, last), std::pair(5, 5));
    // Without their box, the columns entered are not repeated.
    settings.GetRepeatedCols(first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(0, 0));
    // The settings are stored with the document, so closing it must ask first.
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

// A top margin of 800 was taken, and each row then printed a blank page. Margins that leave the cells no room on the
// paper, or that a margin can't hold, keep the form open after an alert, and change nothing.
TEST_F(PrintDialogsTest, MarginsThatLeaveNothingToPrintOnAreRefusedAndTheFormStaysOpen)
{
    // The paper is 612 by 792 and the other margins stay at 16. A bottom margin of 780 is below
    // 792 but makes 796 with the top one, so the sum has to be checked and not just the single
    // value. 40000 is also more than an int16_t can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"vTopMargin", "800"},  {"vTopMargin", "32001"},   {"vBottomMargin", "780"},
        {"vLeftMargin", "612"}, {"vRightMargin", "40000"}, {"vLeftMargin", "-5"},
    };
    for (const auto& [margin, entered] : cases) {
        user.shown.clear();
        tbPrintDialog dialog(sheet);
        // OK has to leave the form open with the entry as typed, so that the user can correct it.
        // Cancel then ends the run, which is why Run answers false.
        FormScript()
            .Enter(margin, entered)
            .Click("bOK")
            .Do([&](Form& form) { EXPECT_EQ(form[margin].Text(), entered); })
            .Cancel();
        EXPECT_FALSE(dialogs::Run(dialog, &sheet)) << margin << " " << entered;
        ASSERT_EQ(user.shown.size(), 1u) << margin << " " << entered;
        EXPECT_EQ(user.shown.front().substr(0, 11), "Each margin");
        // The four margins are checked, not just the one entered, so that a refused form can't
        // have applied a part of its values.
        for (const int16_t kept :
             {settings.GetLeftMargin(), settings.GetTopMargin(), settings.GetRightMargin(), settings.GetBottomMargin()})
            EXPECT_EQ(kept, 16) << margin << " " << entered;
    }
    user.shown.clear();
    tbPrintDialog dialog(sheet);
    // The largest margins are not refused too early: 700 and 16 leave 76 of the 792 for cells, and
    // a margin of 0 is allowed.
    FormScript().Enter("vTopMargin", "700").Enter("vLeftMargin", "0").Click("bOK");
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(settings.GetTopMargin(), 700);
    EXPECT_EQ(settings.GetLeftMargin(), 0);
    // The paper measured against is the printer's own: the first print still asks for the paper.
    EXPECT_EQ(sheet.FindPrintSession(), nullptr);
}

// The rows and columns repeated on every page were cut short at the far end of the largest sheet ("26843545").
TEST_F(PrintDialogsTest, TheRepeatedRowsAndColumnsOfTheLargestSheetAreShownWhole)
{
    // The sheet itself is not enlarged. Only the room in the entries is tested, with numbers of
    // nine digits, and the form is cancelled before they could be applied.
    tbPrintDialog dialog(sheet);
    FormScript()
        .Enter("vFirstRow", "268435454")
        .Enter("vLastRow", "268435455")
        .Enter("vFirstCol", "268435454")
        .Enter("vLastCol", "268435455")
        .Do([](Form& form) {
            for (const char* entry : {"vFirstRow", "vLastRow", "vFirstCol", "vLastCol"})
                EXPECT_TRUE(ShowsWhole(form, entry)) << entry;
        })
        .Cancel();
    dialogs::Run(dialog, &sheet);
}

TEST_F(PrintDialogsTest, TheSettingsDialogChangesNothingWhenCancelled)
{
    // A stored range makes the form open with its box ticked, so that unticking it is a change for
    // Cancel to drop.
    settings.SetRepeatedCols(2, 3);
    tbPrintDialog dialog(sheet);
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["chkCols"].Long(), 1);
            EXPECT_EQ(form["vLastCol"].Long(), 3);
        })
        .Enter("vTopLeft", "Never")
        .Check("chkCols", false)
        .Cancel();
    EXPECT_FALSE(dialogs::Run(dialog, &sheet));
    VText text;
    EXPECT_FALSE(settings.GetText(tbPrintText::kTopLeft, text));
    int32_t first = 0;
    int32_t last = 0;
    settings.GetRepeatedCols(first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(2, 3));
    // Setting the columns directly, as above, does not mark the document either, so the flag would
    // show a change made by the dialog.
    EXPECT_FALSE(sheet.IsDirtyDocument());
}

TEST_F(PrintDialogsTest, ThePreviewTurnsItsPagesAndKeepsTheNextOneReady)
{
    FillPages(3);
    // The pages are first counted as for printing, and the preview's "of 3" must agree with that
    // count.
    const PrintPages printed(sheet, Paper::Of(sheet.GetPrintSession()));
    ASSERT_EQ(printed.GetPageCount(), 3);

    tbPrintPreviewDialog dialog(sheet, sheet.PaginateForPreview());
    // Makes a step that checks one page: its label, which of the two buttons are enabled, and the
    // zoom, which turning pages must not change.
    const auto expect = [&](int32_t page, bool previous, bool next) {
        // The step is played after this function has returned, so it holds copies of the
        // arguments. The dialog is held by reference and has to outlive the run.
        return [=, &dialog](Form& form) {
            EXPECT_EQ(form["pageholder"].Text(), "Page " + std::to_string(page) + " of 3");
            EXPECT_EQ(form["bPrevious"].enabled, previous) << page;
            EXPECT_EQ(form["bNext"].enabled, next) << page;
            EXPECT_EQ(dialog.GetPageNumber(), page);
            EXPECT_EQ(dialog.GetDisplayer()->GetZoom(), 100);
        };
    };
    // The first page has no previous one and the last has no next one; only page 2 has both
    // buttons enabled.
    FormScript()
        .Do(expect(1, false, true))
        .Click("bNext")
        .Do(expect(2, true, true))
        .Click("bNext")
        .Do(expect(3, true, false))
        .Click("bPrevious")
        .Click("bPrevious")
        .Do(expect(1, false, true))
        .Click("bClose");
    EXPECT_TRUE(dialog.RunModal(0, wire::kDialogAtRectangle));
}

/// A point of the preview's area on the screen, worked out when the step is played.
std::function<platform::Point()> InPreview(int32_t x, int32_t y)
{
    // The form is not open yet when the script is written, so its window can't be asked now. The
    // returned function holds x and y and looks for the form when called.
    return [=] {
        const workbench::Form* form = workbench::Form::Front();
        const workbench::Widget* widget = form ? form->Find("vPreview") : nullptr;
        // Without an open form, or on one that has no preview, the answer is the default point.
        if (!widget)
            return platform::Point{};
        const platform::Rect content = platform::GetWindowContentBounds(form->GetWindow());
        // The widget's bounds count from the window's content and the content's from the screen,
        // so both corners are added.
        return platform::MakePoint(content.left + widget->GetBounds().left + x,
                                   content.top + widget->GetBounds().top + y);
    };
}

TEST_F(PrintDialogsTest, ALargePageIsDraggedWithoutGapsAndASmallOneIsCentred)
{
    FillPages(1);
    tbPrintPreviewDialog dialog(sheet, sheet.PaginateForPreview());
    // Filled in the order of play: at 400 %, twice during the drag, after the release, and at 50
    // %.
    std::vector<VRect> places;
    VRect frame;
    std::vector<CursorID> cursors;
    // Notes the state while the form is open. It has to copy the values, because the displayer no
    // longer exists once the run is over.
    const auto note = [&](Form&) {
        places.push_back(dialog.GetDisplayer()->GetPageRect());
        cursors.push_back(dialog.GetDisplayer()->FindCursor(VPoint(10, 10)));
        frame = VRect(0, 0, dialog.GetDisplayer()->GetWidth(), dialog.GetDisplayer()->GetHeight());
    };
    FormScript().Choose("arZoom", "400 %").Do(note);
    // The mouse steps are queued between two form scripts and are played in that place: after the
    // zoom to 400 % and before the zoom to 50 %.
    platform::InputScript()
        .MoveTo(InPreview(200, 200))
        .Press()
        .MoveTo(InPreview(100, 150))
        .Do([&] { places.push_back(dialog.GetDisplayer()->GetPageRect()); })
        .MoveTo(InPreview(250, 500))
        .Do([&] { places.push_back(dialog.GetDisplayer()->GetPageRect()); })
        .MoveTo(InPreview(-3000, -4000))
        .Release();
    FormScript().Do(note).Choose("arZoom", "50 %").Do(note).Click("bClose");
    dialog.RunModal(0, wire::kDialogAtRectangle);

    // Three notes and two steps of the drag make five places. The test stops here if one is
    // missing, as the checks below index them.
    ASSERT_EQ(places.size(), 5u);
    // The hand shows only where there is something to drag.
    EXPECT_EQ(cursors, (std::vector<CursorID>{9002, 9002, kCursorArrow}));
    EXPECT_FALSE(dialog.GetDisplayer());
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    sheet.GetPageSize(paperWidth, paperHeight);
    EXPECT_EQ(places[0], VRect(0, 0, 4 * paperWidth, 4 * paperHeight));
    // The mouse went from (200, 200) to (100, 150), so the page follows by -100 and -50.
    EXPECT_EQ(places[1].GetX(), -100);
    EXPECT_EQ(places[1].GetY(), -50);
    // Dragged back past the top left corner, the page stops there.
    EXPECT_EQ(places[2].GetX(), 0);
    EXPECT_EQ(places[2].GetY(), 0);
    // And past the bottom right one, it stops with its edges on the frame's.
    EXPECT_EQ(places[3].GetRight(), frame.GetWidth());
    EXPECT_EQ(places[3].GetBottom(), frame.GetHeight());
    // At 50 % the page is smaller than the frame, so the space left over is shared equally between
    // opposite sides.
    EXPECT_EQ(places[4], VRect((frame.GetWidth() - paperWidth / 2) / 2, (frame.GetHeight() - paperHeight / 2) / 2,
                               paperWidth / 2, paperHeight / 2));
}

// At 1 % a letter is 61,200 by 79,200 units. The preview showed a page of 32,767 by 32,767, with nothing beyond.
TEST_F(PrintDialogsTest, APageAtASmallScaleIsShownWholeToItsFarCorner)
{
    Enter("A1", "First");
    settings.AddRange(tbRange::WholeSheet());
    // Grid lines would cut through the plain colour that is counted below.
    settings.SetGrid(false);
    // The sheet is filled with one colour, so a pixel of that colour shows that cells were painted
    // there.
    test::Colour(sheet, tbRange::WholeSheet(), 0x000080, 0x000080);
    sheet.GetPrintSession().SetPaperScale(1);
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    sheet.GetPageSize(paperWidth, paperHeight);
    // The test is of use only if the page is wider than 16 bits can hold: 612 at 1 % becomes
    // 61,200, against 32,767.
    ASSERT_GT(paperWidth, INT16_MAX);

    tbPrintPreviewDialog dialog(sheet, sheet.PaginateForPreview());
    VRect page;
    double coloured = 0;
    // Moves the page and paints it into memory while the form is open, since the displayer is gone
    // after the run.
    const auto look = [&](Form&) {
        tbPageDisplayer& displayer = *dialog.GetDisplayer();
        // Four fifths of the way across and down the page, in the middle of the frame.
        const VRect whole = displayer.GetPageRect();
        // At 25 % the page is 15,300 by 19,800, so the point brought to the middle is 12,240
        // across and 15,840 down. That lies well beyond a quarter of 32,767, which is 8,191.
        displayer.AddOffset(displayer.GetWidth() / 2 - whole.GetWidth() * 4 / 5,
                            displayer.GetHeight() / 2 - whole.GetHeight() * 4 / 5);
        // The rectangle is read again because `whole` was taken before the move.
        page = displayer.GetPageRect();
        VOffscreenPainter painter(displayer.GetWidth(), displayer.GetHeight());
        displayer.DoPaint(&painter);
        const std::vector<uint32_t> pixels = test::PixelsOf(painter);
        // The mask drops the top byte of a pixel and leaves its 24 bits of colour. The count is
        // divided by the number of pixels, so the result is a share from 0 to 1.
        coloured = double(std::ranges::count_if(pixels, [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0x000080; }))
                   / double(pixels.size());
    };
    FormScript().Choose("arZoom", "25 %").Do(look).Click("bClose");
    dialog.RunModal(0, wire::kDialogAtRectangle);

    // The size must be a quarter of the whole paper in both directions, with neither side cut
    // short.
    EXPECT_EQ(std::pair(page.GetWidth(), page.GetHeight()), std::pair(paperWidth / 4, paperHeight / 4));
    // Nine tenths, not the whole frame, have to be coloured, which leaves room for some pixels of
    // another colour.
    EXPECT_GT(coloured, 0.9);
}

} // namespace
