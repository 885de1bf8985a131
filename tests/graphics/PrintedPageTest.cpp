// What a printed page looks like once poppler has rendered it.
#include "graphics/printing/VPrintSession.h"
#include "platform/files/Paths.h"
#include "platform/printing/PrintSession.h"
#include "tests/graphics/PainterScene.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/platform/Pdf.h"

#include <fstream>

namespace {

/// At half size, one unit of the scene is half a point, which is four pixels at this resolution: the middle of each
/// unit is clear of the edges that a renderer may place either way.
constexpr int kPixelsPerInch = 576;
constexpr int32_t kPixelsPerUnit = 4;
constexpr int32_t kInset = 44;

struct RenderedPage {
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    std::vector<uint32_t> fPixels; ///< 0xRRGGBB

    /// The middle of a unit of the scene.
    uint32_t At(int32_t x, int32_t y) const
    {
        constexpr int32_t kMiddle = kPixelsPerUnit / 2;
        return fPixels[size_t(y * kPixelsPerUnit + kMiddle) * fWidth + x * kPixelsPerUnit + kMiddle];
    }
};

/// The first `width` × `height` units of the first page, as pdftoppm renders them.
RenderedPage Render(const std::string& pdf, int32_t width, int32_t height)
{
    const std::string stem = pdf + "-page";
    const auto pixels = [](int32_t units) { return std::to_string(units * kPixelsPerUnit); };
    const std::string command = "pdftoppm -r " + std::to_string(kPixelsPerInch) + " -singlefile -W " + pixels(width)
                                + " -H " + pixels(height) + " '" + pdf + "' '" + stem + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    RenderedPage result;
    in >> magic >> result.fWidth >> result.fHeight >> maxValue;
    in.get();
    EXPECT_EQ(magic, "P6");
    for (int64_t i = 0; in && i < int64_t{result.fWidth} * result.fHeight; ++i) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        result.fPixels.push_back(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return result;
}

int ChannelDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        distance = std::max(distance, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return distance;
}

/// Pixels of the page that differ plainly from the screen's, in a rectangle of the scene's units.
int64_t CountUnlike(const RenderedPage& page, const VPainter& screen, const VRect& area, const VRect& leftOut = {})
{
    int64_t unlike = 0;
    for (int32_t y = area.GetTop(); y < area.GetBottom(); ++y) {
        for (int32_t x = area.GetLeft(); x < area.GetRight(); ++x) {
            if (!leftOut.HitTest(VPoint(x, y)))
                unlike += ChannelDistance(page.At(x + kInset, y + kInset), test::PixelAt(screen, x, y) & 0xFFFFFF) > 96;
        }
    }
    return unlike;
}

/// Outlined and shadowed letters on a colour that isn't the erase colour.
void DrawHollowLetters(VPainter& painter)
{
    painter.SetTextAngle(0);
    painter.SetFillColor(MakeRGBLong(60, 180, 90));
    painter.SetFillStdPattern(PatternStyle::kSolid);
    painter.FillVRect(0, 330, 200, 70);
    painter.SetFontSize(48);
    painter.SetTextPos(10, 385);
    for (const uint8_t face : {FaceBlock::kOutline, FaceBlock::kShadow}) {
        painter.SetFontFace({face});
        painter.DrawText(VText("HI"));
    }
    painter.SetFontFace({});
}

class PrintedPageTest : public HostTest {
protected:
    PrintedPageTest() { platform::SetSpoolFolder(folder / "spool"); }
    ~PrintedPageTest() override { platform::SetSpoolFolder({}); }
};

TEST_F(PrintedPageTest, AHalfSizeLandscapePageLooksLikeTheScreen)
{
    constexpr int32_t kPageHeight = 400;
    VPrintSession session(false);
    session.SetPaperLandscape(true);
    session.SetPaperScale(50);
    const std::string file = folder / "scene.pdf";
    session.SetPrintDestination(2, VText(std::u16string_view(platform::NativePathToColon(file))));
    VPainter* painter = session.BeginPrinting(nullptr);
    ASSERT_NE(painter, nullptr);
    painter->AddOffset(kInset, kInset);
    test::DrawScene(*painter);
    DrawHollowLetters(*painter);
    // Nothing that inverts shows on paper.
    painter->SetDrawingTransferMode(TransferMode::kXor);
    painter->FillVRect(0, 260, 100, 30);
    painter->SetDrawingTransferMode(TransferMode::kCopy);
    painter->InvertVRect(VRect(100, 260, 100, 30));
    painter->HiliteVRect(200, 260, 100, 30);
    // A quarter point, and one point.
    painter->SetLineWidth(0.25);
    painter->DrawVLine(0, 300, 399, 300);
    painter->SetLineWidth(1);
    painter->DrawVLine(0, 310, 399, 310);
    ASSERT_TRUE(session.EndPrinting());

    VOffscreenPainter screen(test::kSceneWidth, kPageHeight);
    test::DrawScene(screen);
    DrawHollowLetters(screen);
    test::SaveSnapshot(screen, "printed-scene-screen");
    const RenderedPage page = Render(file, kInset + test::kSceneWidth, kInset + kPageHeight);
    ASSERT_EQ(page.fPixels.size(), size_t(page.fWidth) * page.fHeight);

    // Glyphs and slanted edges are smoothed differently on paper; everything else lands on the same pixels. The first
    // box of lines is left out: on paper it is erased first, in the erase colour that the scene left.
    const VRect scene(0, 0, test::kSceneWidth, test::kSceneHeight);
    EXPECT_LT(CountUnlike(page, screen, scene, VRect(8, 120, 70, 100)), scene.GetWidth() * scene.GetHeight() / 64);
    EXPECT_EQ(page.At(kInset + 74, kInset + 122), 0xFADC78u) << "the erase colour";
    // The insides of hollow letters keep what lies under them, as on the screen.
    const VRect letters(0, 330, 200, 70);
    EXPECT_LT(CountUnlike(page, screen, letters), letters.GetWidth() * letters.GetHeight() / 16);
    int64_t erased = 0;
    for (int32_t y = letters.GetTop(); y < letters.GetBottom(); ++y) {
        for (int32_t x = letters.GetLeft(); x < letters.GetRight(); ++x)
            erased += ChannelDistance(page.At(x + kInset, y + kInset), 0xFADC78) < 32;
    }
    EXPECT_EQ(erased, 0);

    int64_t inverted = 0;
    for (int32_t y = 260; y < 290; ++y) {
        for (int32_t x = 0; x < 300; ++x)
            inverted += page.At(x + kInset, y + kInset) != 0xFFFFFF;
    }
    EXPECT_EQ(inverted, 0);
    const auto darkest = [&](int32_t y) {
        int darkest = 255;
        for (int32_t x = 100; x < 300; ++x)
            darkest = std::min(darkest, int(page.At(x + kInset, y + kInset) >> 8 & 0xFF));
        return darkest;
    };
    EXPECT_GT(darkest(300), 128) << "a quarter point is fainter than a pixel";
    EXPECT_LT(darkest(310), 32);
}

} // namespace
