/*
 * Draws small pictures and icons built byte by byte and checks which pixels turn up. PackedPicture
 * makes the same image in either format version and PictureOf wraps the bytes as a VPicture; a
 * test then sets a mode and a frame, draws into an offscreen painter and compares the bounds of
 * the ink. The recorder and printer tests capture drawing as a picture first and look at its size
 * or draw it again. Others feed cut, altered or undrawable data, where drawing has to end and
 * leave no stray ink.
 */
#include "platform/graphics/Pictures.h"
#include "core/memory/VMemoryMgr.h"
#include "graphics/images/VEmfData.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "graphics/painters/VPrinterPainter.h"
#include "graphics/pictures/VIcon.h"
#include "graphics/pictures/VPicture.h"
#include "system/resources/VMemResFile.h"
#include "tests/graphics/SampleIcon.h"
#include "tests/support/graphics/GraphicsTest.h"

namespace {

using namespace test;
using enum PictureDrawingMode;
using platform::Box;
using PicturesTest = GraphicsTest;

/// 64 by 32 black pixels as packed rows.
std::vector<uint8_t> PackedPicture(int version)
{
    ByteWriter picture;
    // The order is top, left, bottom, right, so 32 is the height and 64 the width.
    const auto frame = [&] { picture.I16(0).I16(0).I16(32).I16(64); };
    const auto opcode = [&](uint8_t code) { version == 1 ? picture.U8(code) : picture.U16(code); };
    picture.U16(0);
    frame();
    opcode(0x11);
    if (version == 1)
        picture.U8(1);
    else
        picture.U16(0x02FF).U16(0x0C00).I32(-1).Zeros(20);
    opcode(0x98);
    // Eight bytes a row at one bit a pixel give the 64 pixels.
    picture.U16(8);
    for (int rectangle = 0; rectangle < 3; ++rectangle)
        frame();
    picture.U16(0);
    // Each row packs into two bytes, which the leading 2 counts: 0xF9 is -7 as a signed byte and
    // repeats the next byte 1 + 7 = 8 times, so eight bytes of 0xFF come out.
    for (int row = 0; row < 32; ++row)
        picture.U8(2).U8(0xF9).U8(0xFF);
    opcode(0xFF);
    return picture.Take();
}

VPicture PictureOf(std::span<const uint8_t> bytes)
{
    return VPicture(std::make_unique<VPictData>(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TEST_F(PicturesTest, EachModeFillsItsPartOfTheFrame)
{
    const struct {
        PictureDrawingMode mode;
        // Ink in a 128 by 128 frame at (10, 10). Centred, the picture starts at 10 + (128 - 64) /
        // 2 = 42 and 10 + (128 - 32) / 2 = 58; fitted, it doubles to 128 by 64.
        Box inLargeFrame;
        // A 32 by 32 frame is narrower than the picture: the unscaled modes are clipped to it,
        // while fitting halves the picture to 32 by 16, centred from 10 + 8 = 18.
        Box inSmallFrame;
    } cases[] = {
        {kTopLeft, {10, 10, 74, 42}, {10, 10, 42, 42}},     {kCentered, {42, 58, 106, 90}, {10, 10, 42, 42}},
        {kTiled, {10, 10, 138, 138}, {10, 10, 42, 42}},     {kFitTopLeft, {10, 10, 138, 74}, {10, 10, 42, 26}},
        {kStretched, {10, 10, 138, 138}, {10, 10, 42, 42}}, {kFitCentered, {10, 42, 138, 106}, {10, 18, 42, 34}},
    };
    for (const int version : {1, 2}) {
        VPicture picture = PictureOf(PackedPicture(version));
        for (const auto& [mode, large, small] : cases) {
            for (const auto& [size, ink] : {std::pair(128, large), std::pair(32, small)}) {
                VOffscreenPainter painter(150, 150);
                picture.SetDrawingMode(mode);
                picture.SetCoords(10, 10, size, size);
                painter.DrawVPicture(picture);
                EXPECT_EQ(InkBounds(painter), ink) << "version " << version << ", mode " << int(mode);
            }
        }
    }
}

TEST_F(PicturesTest, ATruncatedPictureStaysInItsFrameInEveryMode)
{
    // One painter gathers the ink of all the draws, so the single check at the end catches a stray
    // pixel from whichever cut and mode left it.
    VOffscreenPainter painter(40, 40);
    for (const int version : {1, 2}) {
        const auto bytes = PackedPicture(version);
        for (size_t size = 0; size < bytes.size(); ++size) {
            VPicture picture = PictureOf(std::span(bytes).first(size));
            // The frame ends at byte 10, after a two-byte size and four words; a shorter piece has
            // no dimensions to give.
            EXPECT_EQ(picture.GetWidth(), size < 10 ? 0 : 64);
            picture.SetCoords(10, 10, 20, 20);
            for (int16_t mode = 0; mode <= 6; ++mode) {
                picture.SetDrawingMode(PictureDrawingMode{mode});
                painter.DrawVPicture(picture);
            }
        }
    }
    EXPECT_EQ(InkBounds(painter), (Box{10, 10, 30, 30}));
}

TEST_F(PicturesTest, TilingKeepsItsGridAndVisitsOnlyTheClip)
{
    VPictureRecorder tile(0, 0, 3, 5);
    tile.FillVRect(0, 0, 1, 1);
    const auto picture = tile.GetPicture();
    picture->SetDrawingMode(kTiled);
    // The corner is a multiple of 3 across and of 5 down, so black pixels fall on such multiples
    // in the painter too. The frame holds over six million million tiles, so walking them all
    // would not finish.
    picture->SetCoords(-3'000'000, -5'000'000, 10'000'000, 10'000'000);

    VOffscreenPainter painter(300, 300);
    painter.DrawVPicture(*picture);
    for (int32_t y = 0; y < 300; ++y) {
        for (int32_t x = 0; x < 300; ++x)
            ASSERT_EQ(PixelAt(painter, x, y) == 0, x % 3 == 0 && y % 5 == 0) << x << ", " << y;
    }

    VPictureRecorder recorder(0, 0, 1000, 1000);
    // With a clip of 2 by 2, few tiles are needed; the limit of 262,144 bytes fails if tiles
    // outside the clip are recorded.
    recorder.ClipVRect(VRect(500, 500, 2, 2));
    recorder.DrawVPicture(*picture);
    EXPECT_LT(recorder.GetImage()->GetSize(), 4 * 128 * 128 * 4);
}

TEST_F(PicturesTest, AnImageThatCannotBeDrawnIsKept)
{
    auto image = std::make_unique<VEmfData>();
    image->FromBytes("metafile", 8);
    VPicture picture(std::move(image));
    picture.SetSize(8, 8);
    picture.SetDrawingMode(kFitCentered);
    VOffscreenPainter painter(8, 8);
    painter.DrawVPicture(picture);
    EXPECT_EQ(InkBounds(painter), Box{});
    EXPECT_EQ(platform::HandleText(picture.GetImage()->GetData()), "metafile");
}

TEST_F(PicturesTest, OnPaperLinesAreThinAgainAfterAPicture)
{
    const platform::OwnedPort page(platform::CreateNewPort());
    VPrinterPainter painter(page.get());
    platform::OpenPicture(platform::MakeRect(0, 0, 100, 100));
    painter.DrawVLine(0, 0, 10, 0);
    painter.DrawVPicture(PictureOf(PackedPicture(2)));
    // Ending at x = 70 and y = 40, a line one unit thick reaches 71 and 41. A wider pen left over
    // from the picture would push the bounds further.
    painter.DrawVLine(0, 40, 70, 40);
    const VPicture printed = PictureOf(platform::ClosePicture());
    VOffscreenPainter proof(100, 100);
    proof.DrawVPicture(printed);
    EXPECT_EQ(InkBounds(proof), (Box{0, 0, 71, 41}));
}

TEST_F(PicturesTest, AnIconDrawsInsideItsMaskInEveryState)
{
    VMemResFile file(gMemory->NewHandle(), true);
    const VText name = "Sample";
    const auto bytes = SampleIcon();
    file.CreateResource(VIcon::kResourceKind, 7, &name, bytes.data(), bytes.size());
    const VIcon icon(nullptr, &file, "Sample");
    EXPECT_EQ(icon.GetResourceID(), 7);
    EXPECT_FALSE(VIcon(nullptr, &file, "Missing").IsUsable());

    constexpr uint32_t kBack = 0x0000FF;
    // Expected colours at x = 0, 2 and 4: red and white inside the mask, then a pixel outside it
    // that stays blue. Dimming halves 0xFF to 0x7F, and lightening moves 0x00 half way to white.
    // Clearing whitens just the pixel set in the icon's bitmap, and state 4, which has no name
    // here, draws nothing.
    const std::pair<IconState, std::array<uint32_t, 3>> cases[] = {
        {IconState::kNormal, {0xFF0000, 0xFFFFFF, kBack}},
        {IconState::kDimmed, {0x7F0000, 0x7F7F7F, kBack}},
        {IconState::kLightened, {0xFF7F7F, 0xFFFFFF, kBack}},
        {IconState::kCleared, {0xFFFFFF, kBack, kBack}},
        {IconState{4}, {kBack, kBack, kBack}},
    };
    for (const auto& [state, expected] : cases) {
        VOffscreenPainter painter(8, 2);
        painter.SetFillStdColor(StdColor::kBlue);
        painter.FillVRect(0, 0, 8, 2);
        painter.DrawVIcon(icon, state);
        EXPECT_EQ((std::array{PixelAt(painter, 0, 1), PixelAt(painter, 2, 1), PixelAt(painter, 4, 1)}), expected)
            << int(state);
    }
}

TEST_F(PicturesTest, ADamagedIconIsUnusableOrHarmless)
{
    const auto bytes = SampleIcon();
    VOffscreenPainter painter(8, 8);
    // Each proper prefix must be refused. An icon with one changed byte may still be usable, so
    // there the test just requires that drawing it in four states comes to an end.
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_FALSE(VIcon(std::span(bytes).first(i)).IsUsable()) << i;
        for (const uint8_t value : {0x00, 0x10, 0x7F, 0xFF}) {
            auto damaged = bytes;
            damaged[i] = value;
            const VIcon icon(damaged);
            for (int16_t state = 0; state <= 3; ++state)
                painter.DrawVIcon(icon, IconState{state});
        }
    }
}

} // namespace
