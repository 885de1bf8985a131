/*
 * Records drawing into picture bytes, plays them back and compares the pixels with the same
 * drawing done directly. Record draws into a port of its own, so the canvas under test stays
 * current and untouched until DrawPicture is called. Pictures written out in hexadecimal cover
 * encodings that recording may not produce, and they also serve as material for truncation, random
 * damage and importing.
 */
#include "platform/graphics/Pictures.h"
#include "platform/base/BigEndian.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/Paths.h"
#include "tests/support/platform/Canvas.h"

#include <gtest/gtest.h>
#include <random>

using namespace platform;
using test::Canvas;
using test::kSceneBounds;
using Rows = std::vector<std::string>;

namespace {

template <typename Draw>
PictureBytes Record(const Rect& frame, Draw draw)
{
    // The scope is declared after the port and so ends first: the former port is current again
    // before this one is freed. The picture is closed while its port is still current.
    const OwnedPort port(CreateNewPort());
    const PortScope scope(port.get());
    OpenPicture(frame);
    draw();
    return ClosePicture();
}

PictureBytes FromHex(std::string text)
{
    // Spaces go before the digits are paired, so the strings may be grouped freely: "04 00F0"
    // gives the bytes 4, 0 and 240.
    std::erase(text, ' ');
    PictureBytes bytes;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Each of these is 8 by 2 pixels, and draws the same rows.
const Rows kStripes{"####....", "..####.."};
// Top, left, bottom and right, unlike the order of MakeRect: two rows of eight pixels. The strings
// below are built from this one when the program starts, so it has to be defined before them.
const std::string kFrame = "0000 0000 0002 0008";
const std::string kVersion2 = "0000" + kFrame + "0011 02FF 0C00 FFFE 0000 00480000 00480000" + kFrame + "00000000";
// The frame appears twice, as source and as destination, so the bits are drawn unscaled.
const std::string kPlacement = kFrame + kFrame + "0000";

std::string Description(const char* packType, const char* sizeAndComponents)
{
    return kFrame + "0000" + packType + "00000000 00480000 00480000 0000" + sizeAndComponents + std::string(24, '0');
}

// An entry added here must draw kStripes and must end exactly where the picture ends. With spare
// bytes at the back, a shortened copy would still be complete, and the truncation test, which
// wants every shorter length refused, would fail.
const std::string kHandBuilt[] = {
    // Version 1: packed bits, then plain bits after a comment.
    "0000" + kFrame + "1101 01 000A" + kFrame + "98 0008" + kFrame + kPlacement + "04 00F0 FA00  04 003C FA00  FF",
    "0000" + kFrame + "1101 A0 0082 90 0002" + kFrame + kPlacement + "F000 3C00 FF",
    // Version 2: indexed, 16-bit, and 32-bit with four components, after opcodes to be skipped.
    kVersion2 + "0098 8008" + Description("0000", "0008 0001 0008") + "00000000 0000 0001"
        + "0007 000000000000  0002 FFFFFFFFFFFF" + kPlacement + "04 FD07 FD02  06 FF02 FD07 FF02  00FF",
    kVersion2 + "009A 000000FF 8010" + Description("0003", "0010 0003 0005") + kPlacement
        + "06 FD0000 FD7FFF  09 FF7FFF FD0000 FF7FFF 00  00FF",
    kVersion2 + "00A2 0003 AABBCC00  8200 00000002 1122  0200 11223344  009A 000000FF 8020"
        + Description("0004", "0020 0004 0008") + kPlacement + "0E F900 FD00FDFF FD00FDFF FD00FDFF"
        + "14 F900 FFFFFD00FFFF FFFFFD00FFFF FFFFFD00FFFF  00FF",
    // Figures: a rectangle, a patterned polygon and a region, all inverting or painting.
    kVersion2 + "0031 0000 0000 0001 0004  0008 000A  0071 001A" + kFrame + "00010002 00010004 00020004 00020002"
        + "0083 001C 0001 0004 0002 0006 0001 0004 0006 7FFF 0002 0004 0006 7FFF 7FFF  00FF",
};

} // namespace

TEST(Pictures, ASceneLooksTheSameDrawnRecordedAndNested)
{
    Canvas direct(320, 200);
    test::DrawScene();
    direct.Show("scene");
    const PictureBytes picture = Record(kSceneBounds, test::DrawScene);
    EXPECT_EQ(GetPictureFrame(picture), kSceneBounds);
    // The picture is played while another is being recorded, so its drawing must end up in the
    // outer picture.
    const PictureBytes nested = Record(kSceneBounds, [&] { DrawPicture(picture, kSceneBounds); });
    for (const PictureBytes& bytes : {picture, nested}) {
        Canvas played(320, 200);
        EXPECT_TRUE(DrawPicture(bytes, kSceneBounds));
        EXPECT_TRUE(played.Pixels() == direct.Pixels());
        // The scene's own text style must not leak into the port that the picture was played in.
        EXPECT_EQ(GetTextStyle(), TextStyle());
    }
}

TEST(Pictures, TheFrameIsMappedOntoTheDestination)
{
    // The frame starts at 100 and the text at 110, so the ink should begin at 10 times the scale:
    // near 5 at half size and near 20 at double. The tolerances allow for glyphs that are fitted
    // to pixels at each size.
    const auto draw = [] { MoveTo(110, 80), DrawText("Twelve points wide"); };
    const PictureBytes text = Record(MakeRect(100, 50, 300, 100), draw);
    const int32_t width = TextWidth(u"Twelve points wide", {});
    for (const double scale : {0.5, 2.0}) {
        Canvas canvas(400, 100);
        DrawPicture(text, MakeRect(0, 0, int(200 * scale), int(50 * scale)));
        EXPECT_NEAR(canvas.Inked().Bounds().left, 10 * scale, 2);
        EXPECT_NEAR(canvas.Inked().Bounds().right, (10 + width) * scale, 3);
    }
    Canvas canvas(800, 400);
    const PictureBytes scene = Record(kSceneBounds, test::DrawScene);
    DrawPicture(scene, MakeRect(0, 0, 640, 400));
    DrawPicture(scene, MakeRect(640, 0, 800, 100));
    canvas.Show("scaled");
}

TEST(Pictures, IntricateClipsLongTextsAndWideRowsSurvive)
{
    const auto draw = [] {
        std::vector<Box> squares;
        // 209 squares of 16 with gaps of 8 between them, at tops varying from 0 to 6, so that the
        // clip can't be reduced to a few boxes.
        for (int32_t x = 0; x < 5000; x += 24)
            squares.push_back({x, x % 7, x + 16, x % 7 + 9});
        SetClip(Region::FromBoxes(squares));
        MoveTo(0, 12);
        DrawText(std::string(600, 'x'));
        // 625 bytes of eight pixels each make up the 5000 columns.
        const std::vector<uint8_t> bits(625, 0x6C);
        const PixMap row{bits.data(), 625, MakeRect(0, 0, 5000, 1), 1};
        // The current port is looked up when this runs, as the same code draws once into the
        // canvas and once into the recording port.
        CopyBits(row, GetGWorld(), row.bounds, MakeRect(0, 3, 5000, 4), kSrcCopy);
        InvertRgn(GetClip().Moved(0, 4));
    };
    Canvas direct(5000, 16);
    draw();
    // Created only after the direct drawing, because a new canvas takes over as the port drawn
    // into.
    Canvas played(5000, 16);
    EXPECT_TRUE(DrawPicture(Record(played.Bounds(), draw), played.Bounds()));
    EXPECT_TRUE(played.Pixels() == direct.Pixels());
}

TEST(Pictures, HandBuiltPicturesDrawAndEveryTruncationStops)
{
    for (const std::string& hex : kHandBuilt) {
        const PictureBytes picture = FromHex(hex);
        Canvas canvas(8, 2);
        EXPECT_TRUE(DrawPicture(picture, canvas.Bounds())) << hex;
        EXPECT_EQ(canvas.Rows(), kStripes) << hex;
        // Every length from nothing to one byte short must be reported as a failure, even where
        // the missing part would have drawn nothing.
        for (size_t size = 0; size < picture.size(); ++size)
            EXPECT_FALSE(DrawPicture(PictureBytes(picture.begin(), picture.begin() + size), canvas.Bounds()));
    }
}

TEST(Pictures, CurvedFiguresCoverWhatTheyShould)
{
    // The samples are taken from a canvas of 40 by 40: near the middle, in the very corner, and
    // two columns in from the right edge. True means black.
    const struct {
        const char* opcodes;
        bool centre, corner, rightEdge;
    } cases[] = {
        {"51 0000 0000 0028 0028", true, false, true},
        {"07 0003 0003 50 0000 0000 0028 0028", false, false, true},
        {"0B 0010 0010 41 0000 0000 0028 0028", true, false, true},
        {"61 0000 0000 0028 0028 00B4 00B4", false, false, false},
        {"63 0000 0000 0028 0028 0000 00B4", true, false, true},
    };
    for (const auto& figure : cases) {
        Canvas canvas(40, 40);
        EXPECT_TRUE(DrawPicture(FromHex(std::string("0000 0000 0000 0028 0028 1101") + figure.opcodes + "FF"),
                                canvas.Bounds()));
        // Column 22 is just right of the middle, which tells one half of a figure from the other:
        // the fourth case leaves it white and the fifth covers it.
        EXPECT_EQ(canvas.At(22, 20) == 0, figure.centre) << figure.opcodes;
        EXPECT_EQ(canvas.At(0, 0) == 0, figure.corner) << figure.opcodes;
        EXPECT_EQ(canvas.At(38, 20) == 0, figure.rightEdge) << figure.opcodes;
    }
}

TEST(Pictures, DamagedBytesDrawOnlyInsideTheDestination)
{
    std::vector<PictureBytes> seeds{Record(kSceneBounds, test::DrawScene)};
    for (const std::string& hex : kHandBuilt)
        seeds.push_back(FromHex(hex));
    Canvas canvas(60, 60);
    const Rect destination = MakeRect(10, 10, 50, 50);
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (size_t round = 0; round < 3000; ++round) {
        PictureBytes picture = seeds[round % seeds.size()];
        for (int damage = 0; damage < 3; ++damage)
            picture[random() % picture.size()] = uint8_t(random());
        // The result is ignored, since a damaged picture may still play to its end. What counts is
        // that nothing is drawn in the border of 10 pixels round the destination; ink from all
        // rounds gathers on the one canvas and is checked at the end.
        DrawPicture(picture, destination);
    }
    EXPECT_TRUE((canvas.Inked() - destination).IsEmpty());
}

TEST(Pictures, FilesAreImportedByTheirContents)
{
    const test::TemporaryFolder folder;
    Canvas original(320, 200);
    test::DrawScene();
    // The name has no extension, so only the contents can show that this is a PNG.
    ASSERT_TRUE(SavePortAsPNG(original.Port(), folder / "scene"));
    PictureBytes picture;
    ASSERT_EQ(GraphicsImportGetAsPicture(folder / "scene", picture), PictureImport::Done);
    Canvas played(320, 200);
    EXPECT_TRUE(DrawPicture(picture, GetPictureFrame(picture)));
    EXPECT_TRUE(played.Pixels() == original.Pixels());

    const PictureBytes stored = FromHex(kHandBuilt[0]);
    // The 512 zero bytes put in front are dropped, and the picture comes back byte for byte as it
    // was stored.
    EXPECT_EQ(ImportPicture(ByteWriter().Zeros(512).Bytes(stored).Data(), picture), PictureImport::Done);
    EXPECT_EQ(picture, stored);

    // At 600 bytes the text is longer than such a lead of 512, so its length alone doesn't rule it
    // out. The other two names are a file that isn't there and the folder itself.
    test::WriteFile(folder / "notes", std::string(600, 'n'));
    for (const char* name : {"notes", "missing", "."})
        EXPECT_EQ(GraphicsImportGetAsPicture(folder / name, picture), PictureImport::Unreadable) << name;

    // A bitmap whose header leads its decoder to ask for 343 GB is refused, without the machine being asked.
    const std::vector<uint8_t> greedy = {0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x36, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x37, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02, 0x00,
                                         0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x11,
                                         0x00, 0x00, 0x11, 0x00, 0xff, 0x11, 0x11, 0x11, 0x21, 0x11, 0x11, 0x11, 0x11,
                                         0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00};
    // Any result other than Done will do, as the test doesn't settle which kind of failure is
    // reported.
    EXPECT_NE(ImportPicture(greedy, picture), PictureImport::Done);
}
