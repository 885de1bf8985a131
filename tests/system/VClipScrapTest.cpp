/*
 * Drives the clipboard through gScrap, alone and joined to a desktop clipboard made by the test.
 * Text must be readable as Unicode and as Mac Roman, private kinds are listed as long as they are
 * registered, and a desktop gets our text and may replace it. The platform is given the address of
 * a local desktop object, so nullptr is passed before that object goes. The last test measures
 * memory and makes allocations fail while a text comes in.
 */
#include "system/clipboard/VClipScrap.h"

#include "core/strings/VString.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/intl/Encodings.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/system/SystemTest.h"

#include <new>

namespace {

constexpr OSType kCells = FourCC("TABR");

using VClipScrapTest = SystemTest;

// The preset text stays when GetText finds nothing, so "untouched" means that there is no text,
// while "" means that an empty one was put.
std::string Pasted()
{
    VText text("untouched");
    gScrap->GetText(text);
    return text.ToUTF8();
}

TEST_F(VClipScrapTest, TextTravelsInBothForms)
{
    EXPECT_EQ(Pasted(), "untouched");
    // Only the Mac Roman form is put here, where 8E is é, so GetText has to convert it.
    gScrap->PutData(FourCC("TEXT"), "\x8Et\x8E", 3);
    EXPECT_EQ(Pasted(), "été");
    EXPECT_TRUE(gScrap->PutText(VText(u"Crème 日本")));
    EXPECT_EQ(Pasted(), "Crème 日本");
    EXPECT_EQ(platform::GetScrapFlavor(FourCC("TEXT"))->substr(0, 5), "Cr\x8Fme");
    gScrap->PutText(VText());
    EXPECT_EQ(Pasted(), "");

    // PutText stores its forms through the virtual PutData, so a refusal there must come back as
    // its result.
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
    // One of two registrations is left, so the kind is still listed. Indexes start at 1, and past
    // the last one the answer is 0.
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
    // Our own text on the desktop doesn't count as a change, so the cells put before it stay.
    EXPECT_TRUE(gScrap->IsKindAvailable(kCells));

    desktop.fText = "x\r\ny\n\nü";
    // Text from elsewhere drops the cells. CR LF and a lone LF each become one CR, so two LFs give
    // two.
    EXPECT_FALSE(gScrap->IsKindAvailable(kCells));
    EXPECT_EQ(Pasted(), "x\ry\r\rü");
    platform::SetDesktopClipboard(nullptr);

    // A text copied while there was no desktop is offered to it when it comes; cells alone aren't.
    gScrap->PutText(VText(u"before\rthe window"));
    platform::SetDesktopClipboard(&desktop);
    EXPECT_EQ(desktop.fText, "before\nthe window");
    EXPECT_EQ(Pasted(), "before\rthe window");
    platform::SetDesktopClipboard(nullptr);
    gScrap->EmptyData();
    gScrap->PutData(kCells, "c", 1);
    platform::SetDesktopClipboard(&desktop);
    EXPECT_EQ(desktop.fText, "before\nthe window");
    platform::SetDesktopClipboard(nullptr);
}

TEST_F(VClipScrapTest, ADesktopTextComesInAtTheCostOfItsFormsAndWholeOrNotAtAll)
{
    struct Desktop : platform::DesktopClipboard {
        const std::string& GetText() override { return fText; }
        void SetText(const std::string& text) override { fText = text; }
        std::string fText;
    } desktop;
    platform::SetDesktopClipboard(&desktop);

    // Letters with their marks apart, line ends of both kinds, and a long run of TABs.
    const std::string line = "e\xCC\x81t\xC3\xA9\r\nnext\n";
    desktop.fText = line + std::string(8 << 20, '\t') + line;
    const std::string expected =
        "e\xCC\x81t\xC3\xA9\rnext\r" + std::string(8 << 20, '\t') + "e\xCC\x81t\xC3\xA9\rnext\r";
    // For each TAB, UTF-16 takes 2 bytes, Mac Roman 1 and the copy of the desktop's text 1, which
    // makes 4 of the 4.5 allowed.
    if (test::AllocationWatch::IsAvailable()) {
        const test::AllocationWatch watch;
        ASSERT_TRUE(gScrap->IsKindAvailable(platform::kScrapFlavorText));
        // What stays: the UTF-16 and the Mac Roman forms, and what the desktop held, to know when it changes.
        EXPECT_LT(watch.GetMostHeld(), static_cast<int64_t>(desktop.fText.size() * 9 / 2));
    }
    EXPECT_TRUE(Pasted() == expected);

    // Memory that runs out part-way leaves no part of the text, and the next look reads it again. A text of a few
    // pieces has each of their steps fail.
    const std::string tabs(150'000, '\t');
    for (int64_t attempt = 0;; ++attempt) {
        // Another ending in each round makes the text differ from the one before, so it is read
        // anew.
        const std::string ending = attempt % 2 == 0 ? "more" : "less";
        desktop.fText = line + tabs + line + ending;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                gScrap->IsKindAvailable(platform::kScrapFlavorText);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        if (!failed)
            break;
        // Allocations work again here, so this look must bring in the whole text, at two bytes for
        // each UTF-16 unit.
        const auto unicode = platform::GetScrapFlavor(platform::kScrapFlavorUnicode);
        const std::string whole = "e\xCC\x81t\xC3\xA9\rnext\r" + tabs + "e\xCC\x81t\xC3\xA9\rnext\r" + ending;
        ASSERT_TRUE(unicode && unicode->size() == platform::UTF8ToUTF16(whole).size() * 2) << "allocation " << attempt;
    }
    platform::SetDesktopClipboard(nullptr);
}

} // namespace
