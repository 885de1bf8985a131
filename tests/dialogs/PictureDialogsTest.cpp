/*
 * Checks the dialog that changes a picture's size, place and drawing mode, and the one that
 * chooses a picture's source. The fixture puts one picture on the sheet, and the size tests run
 * the dialog through the sheet, then read the picture's coordinates back. The source dialog
 * changes no picture here: it leaves an engine object, or none, for its caller to collect.
 */
#include "dialogs/tbDialogs.h"
#include "dialogs/tbPictureDialogs.h"
#include "graphics/images/VImageData.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "tests/support/dialogs/DialogTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

class PictureDialogsTest : public DialogTest {
protected:
    PictureDialogsTest()
    {
        test::AddPicture(sheet, 2, 2, 0x3366CC, false);
        // Pictures count from 1. The sheet's list keeps the picture, and the fixture just points
        // to it.
        picture = sheet.GetPictureList().GetNth(1);
    }

    VRect Coords() const { return picture->GetCoords(sheet, false); }

    tbPicture* picture = nullptr;
};

TEST_F(PictureDialogsTest, SizesInPerCentFollowTheImageAndProportions)
{
    const VRect before = Coords();
    // The per cent figures below rest on this width, so the test stops if it differs.
    ASSERT_EQ(before.GetWidth(), 150);
    FormScript()
        .Enter("vWidth", "300")
        .Check("cbRelative")
        .Do([](Form& form) { EXPECT_EQ(form["vWidth"].Long(), 200); })
        // 50 per cent halves the image, whatever the width was.
        .Enter("vWidth", "50")
        .Check("cbProportionnal")
        .Enter("vHeight", "200")
        .Do([](Form& form) {
            EXPECT_EQ(form["vHeight"].Long(), 200);
            // With proportions kept, the typed height of 200 per cent replaces the width of 50.
            EXPECT_EQ(form["vWidth"].Long(), 200);
        })
        .Enter("vLeft", "5")
        .Choose("droMode", "Tiled")
        .Check("cbLocked")
        .Click("bOK");
    picture->SetSelected(true);
    sheet.SetDirtyDocument(false);
    sheet.RunPictureDialog(*picture);
    const VRect after = Coords();
    // 200 per cent of the image's 150 by 30 pixels is 300 by 60.
    EXPECT_EQ(after.GetWidth(), 300);
    EXPECT_EQ(after.GetHeight(), 60);
    EXPECT_EQ(after.GetX(), 5);
    EXPECT_EQ(picture->GetDrawingMode(), PictureDrawingMode::kTiled);
    EXPECT_TRUE(picture->IsLocked());
    // It was selected before the dialog ran, so the dialog's OK is what deselected it.
    EXPECT_FALSE(picture->IsSelected());
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(PictureDialogsTest, CancellingChangesNothingAndAPictureWithoutImageKeepsPixels)
{
    const VRect before = Coords();
    FormScript().Enter("vWidth", "10").Check("cbBackGround").Cancel();
    sheet.RunPictureDialog(*picture);
    EXPECT_EQ(Coords(), before);
    EXPECT_FALSE(picture->IsBehind());

    // Without an image there is nothing to be a per cent of, so the boxes change nothing.
    sheet.PasteImage(1, 1, std::unique_ptr<VImageData>());
    tbPicture& empty = *sheet.GetPictureList().GetNth(2);
    FormScript()
        .Check("cbRelative")
        .Check("cbProportionnal")
        .Enter("vWidth", "40")
        .Do([](Form& form) { EXPECT_EQ(form["vWidth"].Long(), 40); })
        .Click("bOK");
    sheet.RunPictureDialog(empty);
    EXPECT_EQ(empty.GetCoords(sheet, false).GetWidth(), 40);
    // Keeping proportions has no ratio to work from here, so the typed width leaves the height at
    // 0.
    EXPECT_EQ(empty.GetCoords(sheet, false).GetHeight(), 0);
}

TEST_F(PictureDialogsTest, TheSourceDialogMakesAnExpressionOrRefusesAFieldThatIsNoPicture)
{
    bench.data.database.Execute("CREATE TABLE People (Name VARCHAR(40), Photo PICT)");
    {
        tbPastePictFieldDialog dialog(sheet, nullptr);
        // The second tab takes a typed expression instead of a field chosen from the list.
        FormScript().Choose("vTab", 2).Enter("vExpression", "[People]Photo").Click("bOK");
        EXPECT_TRUE(dialogs::Run(dialog, &sheet));
        // The object is used right below, so the test must stop here if there is none.
        ASSERT_TRUE(dialog.GetEngineObject());
        VText expression;
        dialog.GetEngineObject()->GetExpression(expression);
        EXPECT_EQ(expression.ToUTF8(), "[People]Photo");
    }
    tbPastePictFieldDialog dialog(sheet, nullptr);
    FormScript().Choose("liFields", "[People]Name").Click("bOK");
    // Even a refused field ends the dialog with true. A caller has to look at GetEngineObject() to
    // know whether a source was chosen.
    EXPECT_TRUE(dialogs::Run(dialog, &sheet));
    EXPECT_EQ(dialog.GetEngineObject(), nullptr);
    EXPECT_EQ(user.shown, std::vector<std::string>{"This field cannot hold a picture. Choose a picture field."});
}

} // namespace
