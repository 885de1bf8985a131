// Selecting, moving and resizing floating pictures with the mouse.
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/pictures/tbPictureList.h"
#include "platform/windows/Screen.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/ui/UiTest.h"

using platform::InputScript;

namespace {

/// Only its pictures answer the mouse.
struct PictureSheet : tbTabulon {
    using tbTabulon::tbTabulon;

    // Answering true for each click keeps the grid's own cell handling out, so changes come from
    // the picture list.
    bool CatchClicInCell(VCellScrolledView* strip, VClic& clic) override
    {
        GetPictureList().DoClic(*this, strip, clic);
        return true;
    }
};

// Shows a PictureSheet in the window of UiTest and drives it with scripted input. Places are given
// in sheet pixels and turned into screen points by On.
struct PictureMouseTest : UiTest {
    PictureMouseTest()
    {
        sheet->InitView(kSpreadsheetSelector);
        Play();
    }
    // This body runs before the members are destroyed, so the sheet goes while the package that
    // made its area still exists.
    ~PictureMouseTest() override { DisposeFrame(sheet); }

    VCellScrolledView& Strip() const { return *VCellView::GetCellArea(sheet->FindPane(1, 1)); }
    // Takes off the scroll offset, so a place keeps its meaning after the sheet has scrolled.
    platform::Point On(int32_t x, int32_t y) const
    {
        return At(Strip(), x - Strip().GetVirtualX(), y - Strip().GetVirtualY());
    }

    /// 60 by 30.
    tbPicture& Add(int32_t x, int32_t y)
    {
        tbPicture& picture =
            *sheet->GetPictureList().GetNth(sheet->PasteImage(1, 1, VPictureRecorder(0, 0, 60, 30).GetImage()));
        picture.FromRect(*sheet, {x, y, 60, 30}, true);
        return picture;
    }

    std::array<int32_t, 4> Coords(const tbPicture& picture) const
    {
        const VRect rect = picture.GetCoords(*sheet, true);
        return {rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight()};
    }

    void Drag(platform::Point from, platform::Point to, platform::EventModifiers modifiers = 0)
    {
        // Waiting out the double click time keeps each press a single click. Equal ends make a
        // plain click.
        InputScript().Wait(platform::GetDblTime()).Drag(from, to, modifiers);
        Play();
    }

    // Must stay declared before the sheet, whose initializer asks it for an area.
    test::PlainPackage package;
    tbTabulon* sheet = new PictureSheet(fWindow.get(), &package.NewArea());
};

TEST_F(PictureMouseTest, SelectedPicturesMoveTogetherAndLockedOnesStay)
{
    tbPicture& first = Add(20, 20);
    tbPicture& second = Add(120, 20);
    tbPicture& locked = Add(220, 20);
    locked.SetLocked(true);
    // A cell is selected first, so that the checks below can see a press on a picture clear it.
    sheet->SelectCell(1, 1, CellSelectionAction::kReplace, 1, 1, false);
    sheet->SetDirtyDocument(false);

    Drag(On(40, 35), On(40, 135));
    EXPECT_TRUE(sheet->IsDirtyDocument());
    EXPECT_FALSE(sheet->HasCurrentCell());
    EXPECT_EQ(sheet->GetSelRangesCount(), 0);
    // Shift adds the second picture to the first, and both move by 10, 10: the first goes from 20,
    // 130 less 10 to 30, 130.
    Drag(On(140, 35), On(150, 45), platform::kShiftModifier);
    // Dragging the locked picture moves nothing and leaves the other two selected.
    Drag(On(240, 35), On(250, 95));
    EXPECT_EQ(Coords(first), (std::array{30, 130, 60, 30}));
    EXPECT_EQ(Coords(second), (std::array{130, 30, 60, 30}));
    EXPECT_EQ(Coords(locked), (std::array{220, 20, 60, 30}));
    EXPECT_EQ(sheet->GetPictureList().CountSelected(), 2);

    Drag(On(300, 200), On(300, 200));
    EXPECT_EQ(sheet->GetPictureList().CountSelected(), 0);
}

TEST_F(PictureMouseTest, ShiftKeepsTheProportionsAndControlRestoresTheSize)
{
    tbPicture& picture = Add(20, 20);
    picture.SetSelected(true);
    // The press is on the bottom right corner, 20 + 60 and 20 + 30. The drag doubles the width to
    // 120, and shift makes the height follow to 60, though the mouse went down only 10.
    Drag(On(80, 50), On(140, 60), platform::kShiftModifier);
    EXPECT_EQ(Coords(picture), (std::array{20, 20, 120, 60}));
    // This is the middle of the left side. The right side stays at 140, so the width becomes 40,
    // and the mouse's way down is ignored.
    Drag(On(20, 50), On(100, 90));
    EXPECT_EQ(Coords(picture), (std::array{100, 20, 40, 60}));
    // A click with the command key on the corner brings back 60 by 30 and leaves the top left
    // corner at 100, 20.
    Drag(On(140, 80), On(140, 80), platform::kCommandModifier);
    EXPECT_EQ(Coords(picture), (std::array{100, 20, 60, 30}));
}

TEST_F(PictureMouseTest, TheOutlineStaysUnderTheMouseWhileTheSheetScrolls)
{
    const tbPicture& picture = Add(20, 20);
    // Counts the black pixels in a row of 40; a dotted line with every other pixel set gives 20.
    const auto inkAt = [](platform::Point start) {
        int count = 0;
        for (int32_t x = start.h; x < start.h + 40; ++x)
            count += platform::GetScreenPixel(platform::MakePoint(x, start.v)) == 0;
        return count;
    };
    int shown = 0;
    // The press is 10, 10 inside the picture. Moving below the strip makes it scroll, and back at
    // 30, 110 the outline must start at 20, 100. It is read before the release, while it is still
    // drawn.
    InputScript()
        .MoveTo(On(30, 30))
        .Press()
        .MoveTo(At(Strip(), 30, Strip().GetHeight() + 5))
        .MoveTo(At(Strip(), 30, 110))
        .Do([&] { shown = inkAt(At(Strip(), 20, 100)); })
        .Release();
    Play();
    EXPECT_EQ(shown, 20) << "every other pixel";
    EXPECT_GT(Strip().GetVirtualY(), 0);
    // The height in view is turned back into a place on the sheet by adding the scrolled distance.
    EXPECT_EQ(Coords(picture), (std::array{20, 100 + Strip().GetContentY(), 60, 30}));
}

TEST_F(PictureMouseTest, AClickThatSelectsAPictureShowsItsHandlesAtOnce)
{
    const tbPicture& picture = Add(40, 40);
    // The left side of the top-left handle, a square centred on the corner.
    const auto handleShows = [&] { return platform::GetScreenPixel(On(36, 40)) == 0; };
    // The sheet is drawn first, so the pixel read next is that of an unselected picture.
    sheet->Redraw(RedrawMode::kNow);
    EXPECT_FALSE(handleShows());
    // Cleared after the picture was added, so that only the click can set it again.
    sheet->SetDirtyDocument(false);

    Drag(On(70, 55), On(70, 55));
    EXPECT_TRUE(picture.IsSelected());
    EXPECT_TRUE(handleShows());
    EXPECT_FALSE(sheet->IsDirtyDocument()) << "selecting changes nothing stored";
}

} // namespace
