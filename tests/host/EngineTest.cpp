// The bridge's facts about the host, its dialogs, folders, server files and printer.
#include "core/memory/VMemoryMgr.h"
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "host/engine/HostCalls.h"
#include "platform/files/Fork.h"
#include "system/files/VFolder.h"
#include "system/geometry/IPlacedFrame.h"
#include "system/geometry/VPoint.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace {

using EngineTest = HostTest;
using testing::ElementsAre;

// The string is built before the lock goes out of scope, so the pointer holds for the whole copy.
// The size is passed along, so a zero byte doesn't end the text early.
std::string BytesOf(VHandle handle)
{
    const VHandleLock lock(handle);
    return {lock.GetData(), lock.GetSize()};
}

TEST_F(EngineTest, TakesItsFactsFromTheHost)
{
    EXPECT_TRUE(host.IsToolboxRunning());
    EXPECT_EQ(gEngine->GetVersion(), 0x0700u);

    // The settings change before Reset, so the answers below must come from the host as it is now
    // and not as it was when the fixture started it.
    host.GetSettings().compiled = true;
    host.GetSettings().structureName = "Ledger";
    gEngine->Reset();
    VText name;
    gEngine->GetStructureName(name);
    EXPECT_EQ(name.ToUTF8(), "Ledger");
    EXPECT_TRUE(gEngine->IsCompiled());
    EXPECT_FALSE(gEngine->IsClient());

    for (const int16_t unknown : {0, 639, 20000, -20000})
        EXPECT_EQ(AskHost(static_cast<wire::Selector>(unknown)).error, workbench::kUnknownSelector);
}

TEST_F(EngineTest, TextBlocksHoldWhatFits)
{
    // One block serves the four rounds, so a text must also replace a longer one: 31999 characters
    // give way to 3, and those to none.
    TextBlock block{};
    VText read;
    // A block keeps at most 31999 characters, so 40000 are cut and 20000 pass whole. An é takes
    // one byte there, which is why length and handle size are the same number.
    for (const auto& [length, kept] : {std::pair{20000, 20000}, {40000, 31999}, {3, 3}, {0, 0}}) {
        VEngine::FillTextBlock(VText(std::u16string(length, u'é')), block);
        EXPECT_EQ(block.length, kept);
        EXPECT_EQ(platform::GetHandleSize(AsHandle(block.handle)), kept);
        VEngine::ReadTextBlock(read, block);
        EXPECT_TRUE(read.ToUTF16() == std::u16string(kept, u'é')) << length;
    }
    VEngine::ClearTextBlock(block);
}

TEST_F(EngineTest, QuestionsReachTheUser)
{
    VLong value(7);
    gEngine->Alert(VText(u"Déjà"));
    gEngine->Alert(*gResFile, 1, 999);
    // Neither this nor the Alert before it leaves a trace in user.shown, so a string that can't be
    // had from the resource file puts up no dialog.
    EXPECT_FALSE(gEngine->Confirm(*gResFile, 1, 999));
    EXPECT_FALSE(gEngine->Confirm(VText("No?")));
    // No answer is waiting, which counts as a refusal: the call gives false and value keeps its 7.
    EXPECT_FALSE(gEngine->Ask(VText("Width"), value));
    EXPECT_EQ(value.GetLong(), 7);

    user.answers = {"yes", "42"};
    EXPECT_TRUE(gEngine->Confirm(VText("Yes?")));
    // The last argument keeps the old value out of the question, so 7 is not offered and "Height
    // []" is shown, where the earlier question read "Width [7]".
    EXPECT_TRUE(gEngine->Ask(VText("Height"), value, nullptr, nullptr, false));
    EXPECT_EQ(value.GetLong(), 42);
    EXPECT_THAT(user.shown, ElementsAre("Déjà", "No?", "Width [7]", "Yes?", "Height []"));
}

TEST_F(EngineTest, TipsComeInWindowCoordinates)
{
    struct Frame final : IPlacedFrame {
        FramePlacement GetPlacement() const override { return {1, 2, 30, 40, 100, 200}; }
    };
    const VPoint point(5, 6);
    gEngine->CreateTip(VText(std::u16string(200, u'x')), Frame(), &point);
    const auto& tip = user.tips.at(0);
    // The 200 characters handed in are cut to 141.
    EXPECT_EQ(tip.text.size(), 141u);
    // The frame's 100, 200 is its origin in the window: 100 + 30 and 200 + 40 give the right and
    // bottom edges, and the point 5, 6 moves to 105, 206.
    EXPECT_THAT((std::vector{tip.left, tip.top, tip.right, tip.bottom, tip.x, tip.y}),
                ElementsAre(100, 200, 130, 240, 105, 206));
}

TEST_F(EngineTest, FoldersAreColonPathsThatExist)
{
    EXPECT_TRUE(gEngine->GetPrefsFolder()->Exists());
    VText path;
    gEngine->GetOruFolderPath(path);
    EXPECT_TRUE(path.ToUTF8().ends_with(":Common:"));
    EXPECT_TRUE(VFolder(path).Exists());
    gEngine->GetStructurePath(path);
    EXPECT_EQ(platform::ColonPathToNative(path.ToUTF16()), folder / "Structure");
}

TEST_F(EngineTest, ServerFilesComeBackAndSurviveAFailedWrite)
{
    const OSType kind = gSystem->AddTemporaryWinKind(FourCC("ABCD"));
    const VHandle sent = gMemory->NewHandle("sheet", 5);
    const VHandle received = gMemory->NewHandle("old", 3);
    // A read that finds no file must leave the handle's old bytes alone.
    EXPECT_FALSE(gEngine->GetDataFromFileOnServer(received, VText("Plan"), kind, 0));
    EXPECT_EQ(BytesOf(received), "old");

    EXPECT_TRUE(gEngine->SendDataToFileOnServer(sent, VText("Plan.ABCD"), kind, 0));
    EXPECT_TRUE(gEngine->FileOnServerExists(VText("Plan.ABCD")));
    EXPECT_FALSE(gEngine->FileOnServerExists(VText("Plan")));

    platform::FailFileOperation(platform::FileOperation::kWrite, platform::dskFulErr);
    // The handle still holds "old", so had this write gone through, the read below would give
    // "old" and not "sheet".
    EXPECT_FALSE(gEngine->SendDataToFileOnServer(received, VText("Plan.ABCD"), kind, 0));
    platform::ClearFileFailures();

    // The name is given without its ending here: the kind supplies "ABCD", while
    // FileOnServerExists takes a name as it stands.
    EXPECT_TRUE(gEngine->GetDataFromFileOnServer(received, VText("Plan"), kind, 0));
    EXPECT_EQ(BytesOf(received), "sheet");

    test::WriteFile(folder / "Common/secret", "kept");
    // These names lead to the folder above or name no file. A read must refuse them; a send may
    // answer as it likes, as long as the file outside keeps its bytes.
    for (const char* name : {"../secret", "::secret", "..", ""}) {
        EXPECT_FALSE(gEngine->GetDataFromFileOnServer(received, VText(name), kind, 0)) << name;
        gEngine->SendDataToFileOnServer(sent, VText(name), kind, 0);
    }
    EXPECT_EQ(test::ReadFile(folder / "Common/secret"), "kept");
}

TEST_F(EngineTest, ThePrinterIsTakenOnce)
{
    const auto ask = [](bool take) {
        bool mine = false;
        const bool result = gEngine->TakePrinter(take, mine);
        return std::pair(result, mine);
    };
    // Asking without taking must not take the printer, or the next call could not succeed. Once it
    // is taken, both ways of asking give false and say that the holder is this one.
    EXPECT_EQ(ask(false), std::pair(true, false));
    EXPECT_EQ(ask(true), std::pair(true, false));
    EXPECT_EQ(ask(true), std::pair(false, true));
    EXPECT_EQ(ask(false), std::pair(false, true));
    gEngine->ReleasePrinter();
    EXPECT_EQ(environment.printer.GetHolder(), 0);
}

TEST_F(EngineTest, TheHostFormatsAndNamesItsSyntax)
{
    VText text;
    gEngine->FormatReal(1234.5, VText("#,##0.00"), text);
    EXPECT_EQ(text.ToUTF8(), "1,234.50");
    EXPECT_EQ(gEngine->EvalTime(VText("1:02:03")), 3723);
    gEngine->GetLocalizedString(EngineLocalizedString::kAssignment, text);
    EXPECT_EQ(text.ToUTF8(), ":=");
    // No string has this number, and text still holds ":=", so the call has to clear it.
    gEngine->GetLocalizedString(EngineLocalizedString{999}, text);
    EXPECT_TRUE(text.IsNull());
}

TEST_F(EngineTest, TextBoxesOnlyLendTheirText)
{
    std::vector<std::string> texts;
    host.Register(wire::kMeasureTextBox, [&](EngineBlock& block) {
        // The text is copied during the request, because the handle is only lent for that long.
        texts.emplace_back(platform::HandleText(AsHandle(block.textHandle)));
        block.table = static_cast<int16_t>(block.param1);
        block.field = 24;
        block.record = 2;
    });
    int16_t width = 1;
    int16_t height = 1;
    // An empty text never reaches the host, as texts shows below; both sizes are still overwritten
    // with 0.
    EXPECT_EQ(gEngine->GetTextBoxSize(VText(), &width, &height, 50), 0);
    EXPECT_EQ(width + height, 0);
    EXPECT_EQ(gEngine->GetTextBoxSize(VText("two lines"), &width, &height, 50), 2);
    EXPECT_EQ(std::pair(+width, +height), std::pair(50, 24));
    EXPECT_THAT(texts, ElementsAre("two lines"));
}

TEST_F(EngineTest, HostPicturesEndWithATrailer)
{
    const std::string bytes(100, 'p');
    VPictData image(bytes.data(), 100);
    // The copying round must come first: the other one empties the image, which is also what the
    // last check relies on.
    for (const bool copy : {true, false}) {
        const platform::OwnedHandle picture(VEngine::GetQxPicture(image, copy));
        // Six zero bytes follow the 100 of the picture.
        EXPECT_EQ(platform::HandleText(picture.get()), bytes + std::string(6, 0));
        EXPECT_EQ(image.IsValid(), copy);
    }
    EXPECT_EQ(VEngine::GetQxPicture(image, true), nullptr);
}

} // namespace
