#include "system/clipboard/VClipScrap.h"

#include "core/strings/VString.h"
#include "platform/clipboard/Clipboard.h"
#include "tests/support/system/SystemTest.h"

namespace {

constexpr OSType kCells = FourCC("TABR");

using VClipScrapTest = SystemTest;

std::string Pasted()
{
    VText text("untouched");
    gScrap->GetText(text);
    return text.ToUTF8();
}

TEST_F(VClipScrapTest, TextTravelsInBothForms)
{
    EXPECT_EQ(Pasted(), "untouched");
    gScrap->PutData(FourCC("TEXT"), "\x8Et\x8E", 3);
    EXPECT_EQ(Pasted(), "été");
    EXPECT_TRUE(gScrap->PutText(VText(u"Crème 日本")));
    EXPECT_EQ(Pasted(), "Crème 日本");
    EXPECT_EQ(platform::GetScrapFlavor(FourCC("TEXT"))->substr(0, 5), "Cr\x8Fme");
    gScrap->PutText(VText());
    EXPECT_EQ(Pasted(), "");

    struct FullScrap : VClipScrap {
        bool PutData(OSType, const void*, int32_t) override { return false; }
    };
    EXPECT_FALSE(FullScrap().PutText(VText("x")));
}

TEST_F(VClipScrapTest, RegistrationsAreCounted)
{
    gScrap->RegisterKind(kCells);
    gScrap->RegisterKind(kCells);
    gScrap->PutData(kCells, "c", 1);
    gScrap->PutData(FourCC("PICT"), "p", 1);
    gScrap->UnregisterKind(kCells);
    EXPECT_EQ(gScrap->CountAvailableKinds(), 2);
    EXPECT_EQ(gScrap->GetAvailableKind(2), kCells);
    gScrap->UnregisterKind(kCells);
    EXPECT_EQ(gScrap->CountAvailableKinds(), 1);
    EXPECT_EQ(gScrap->GetAvailableKind(1), FourCC("PICT"));
    EXPECT_EQ(gScrap->GetAvailableKind(2), 0u);
}

TEST_F(VClipScrapTest, TheDesktopSharesTextWithItsOwnLineEnds)
{
    struct Desktop : platform::DesktopClipboard {
        const std::string& GetText() override { return fText; }
        void SetText(const std::string& text) override { fText = text; }
        std::string fText = "earlier";
    } desktop;
    platform::SetDesktopClipboard(&desktop);

    gScrap->EmptyData();
    gScrap->PutData(kCells, "c", 1);
    gScrap->PutText(VText(u"é\tb\rc"));
    EXPECT_EQ(desktop.fText, "é\tb\nc");
    EXPECT_TRUE(gScrap->IsKindAvailable(kCells));

    desktop.fText = "x\r\ny\n\nü";
    EXPECT_FALSE(gScrap->IsKindAvailable(kCells));
    EXPECT_EQ(Pasted(), "x\ry\r\rü");
    platform::SetDesktopClipboard(nullptr);
}

} // namespace
