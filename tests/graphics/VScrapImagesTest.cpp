/*
 * Sends a small picture through the clipboard and back, after checking that an empty one is
 * refused.
 */
#include "graphics/images/VPictData.h"
#include "system/clipboard/VClipScrap.h"
#include "tests/support/system/SystemTest.h"

namespace {

using VScrapImagesTest = SystemTest;

TEST_F(VScrapImagesTest, APictureSurvivesTheClipboard)
{
    EXPECT_FALSE(gScrap->PutImage(VPictData()));
    EXPECT_EQ(gScrap->GetImage(), nullptr);

    // The length is given because the bytes hold zeros, at which a plain string would end.
    const std::string bytes("\0\16\0\0\0\0\0\20\0\40\21\1\377\0", 14);
    ASSERT_TRUE(gScrap->PutImage(VPictData(bytes.data(), bytes.size())));
    const auto pasted = gScrap->GetImage();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(platform::HandleText(pasted->GetData()), bytes);
}

} // namespace
