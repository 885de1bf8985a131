/*
 * Checks how images are read, written, cloned, repaired and imported, mostly through streams over
 * short byte strings. Reading opens such a string for input and Written collects what an image
 * writes, so a test can compare bytes on both sides. Damaged input gets as much attention as good
 * input: a failed stream read must keep the old image, while a failed file import must leave an
 * invalid one with its error set.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "graphics/images/PictureImport.h"
#include "graphics/images/VImageParser.h"
#include "graphics/images/VPictData.h"
#include "graphics/images/VPixelData.h"
#include "graphics/pictures/VPicture.h"
#include "platform/base/BigEndian.h"
#include "platform/files/Paths.h"
#include "system/files/VFile.h"
#include "tests/support/Paths.h"
#include "tests/support/graphics/GraphicsTest.h"

namespace {

using namespace test;
using namespace std::string_view_literals;
using ImagesTest = GraphicsTest;

// The stream is given no handle, so it works on one of its own, which stays behind after closing
// and is disposed of here.
template <class Write>
std::string Written(Write write)
{
    VHandleStream stream;
    stream.OpenWriting();
    write(stream);
    stream.CloseWriting();
    std::string bytes;
    {
        // The lock sits in an inner block so that it is released before the handle is disposed of;
        // the bytes are copied out by then.
        const VHandleLock lock(stream.GetHandle());
        bytes = std::string_view(lock.GetData(), lock.GetSize());
    }
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

// Opens itself on construction, so a test can read from a temporary within a single expression.
struct Reading : VPtrStream {
    explicit Reading(std::string_view bytes)
        : VPtrStream(bytes.data(), bytes.size())
    {
        OpenReading();
    }
};

TEST_F(ImagesTest, StoredImagesComeBackByteForByte)
{
    // The sv suffix keeps the zero bytes. The four bytes before the data are its length, high byte
    // first: 3 for "abc", 2 for "xy", and 0 for an image without data.
    for (const std::string_view stored : {"\0\0\0\12\0\0\0\1\0\0\0\0"sv, "\0\0\0\12\0\0\0\1\0\0\0\3abc"sv,
                                          "\0\0\0\12\0\0\0\2\0\0\0\2xy"sv, "\0\0\0\12\0\0\0\2\0\0\0\0"sv}) {
        Reading stream(stored);
        const std::unique_ptr<VValue> image = stream.GetValue();
        ASSERT_TRUE(image);
        EXPECT_EQ(stream.GetLastError(), kNoError);
        // It is the clone that is written, so a clone that lost its kind or data would fail here
        // too.
        EXPECT_EQ(Written([&](VStream& out) { out.PutValue(*image->Clone(), true); }), stored);
    }
    // Differs from the stored images above in its second word, 3 instead of 1 or 2, and gives no
    // value at all.
    EXPECT_FALSE(Reading("\0\0\0\12\0\0\0\3\0\0\0\0"sv).GetValue());
}

TEST_F(ImagesTest, ALengthThatTheStreamCannotHonourIsAnError)
{
    // The lengths are -1 if taken as signed, the largest signed value, 4 where 3 bytes follow, and
    // a length field cut off after 2 bytes.
    for (const std::string_view stored :
         {"\xFF\xFF\xFF\xFFxyz"sv, "\x7F\xFF\xFF\xFFxyz"sv, "\0\0\0\4xyz"sv, "\0\0"sv}) {
        for (const ImageKind kind : {ImageKind::kPict, ImageKind::kEmf}) {
            const auto image = NewImageFromImageKind(kind);
            // Earlier contents show that a failed read leaves the image untouched and doesn't
            // clear or half fill it.
            image->FromBytes("old", 3);
            Reading stream(stored);
            EXPECT_NE(image->ReadFromStream(&stream), kNoError);
            EXPECT_NE(stream.GetLastError(), kNoError);
            EXPECT_EQ(platform::HandleText(image->GetData()), "old");
        }
    }
}

TEST_F(ImagesTest, TheHexFormEndsAtItsTerminatorOrWithTheData)
{
    VPictData image;
    // The first text has a line break between bytes and digits after the terminator; the second
    // breaks within a byte, uses small letters and has no terminator; the third ends in a lone
    // digit, which is dropped.
    for (const std::string_view text : {"00\r\nAB}FF", "0\n0ab", "00AB7"}) {
        Reading stream(text);
        image.ReadHexa(&stream, '}');
        EXPECT_EQ(Written([&](VStream& out) { image.DumpHexa(&out); }), "00AB") << text;
    }
}

TEST_F(ImagesTest, RepairLowersOnlyAnImpossibleComponentSize)
{
    ByteWriter writer;
    // The words and zeros add up to 104 bytes, and the value 16 under test is the last word, at
    // offset 102.
    writer.Zeros(12).U16(0x02FF).Zeros(26).U16(1).U16(10).Zeros(8).U16(1).U16(10).Zeros(8).U16(0x9A).Zeros(36).U16(16);
    const auto bytes = writer.Take();
    // Each shorter prefix, the empty one and the one that cuts the last word in half included,
    // must come back unchanged. Only the full 104 bytes have their last byte lowered from 16 to 8.
    for (size_t size = 0; size <= bytes.size(); ++size) {
        const platform::OwnedHandle picture(platform::NewHandleFrom(bytes.data(), size));
        FastRepairPicture(picture.get());
        auto expected = std::vector(bytes.begin(), bytes.begin() + size);
        if (size == bytes.size())
            expected.back() = 8;
        EXPECT_TRUE(std::ranges::equal(platform::HandleBytes(picture.get()), expected)) << size;
    }
}

TEST_F(ImagesTest, APictureFileIsImportedOrLeavesAnError)
{
    const TemporaryFolder folder;
    // Both files are declared as JPEG, though the good one is a PNG: the import must not depend on
    // the declared type.
    const auto fileAt = [&](const char* name) {
        return VFile(VText(platform::NativePathToColon(folder / name)), FourCC("JPEG"));
    };
    VOffscreenPainter original(12, 7), copy(12, 7);
    original.SetFillColor(MakeRGBLong(10, 120, 200));
    original.FillVRect(2, 1, 5, 3);
    platform::SavePortAsPNG(original.GetPort(), folder / "good.png");
    WriteFile(folder / "bad.jpg", "no picture");

    VPictData image;
    image.FromFile(fileAt("good.png"));
    copy.DrawVPicture(VPicture(image));
    EXPECT_TRUE(PixelsOf(copy) == PixelsOf(original));
    // The image still holds the good picture here, so the failure has to invalidate it as well as
    // set the error.
    image.FromFile(fileAt("bad.jpg"));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetLastError(), kErrCannotImportPicture);
}

TEST_F(ImagesTest, APixelImageClonesItsPixels)
{
    const uint8_t pixels[] = {1, 2, 3, 4};
    // The handle gets a copy of this record alone, whose address still points at the local array.
    // A clone that copied just the record would share that address, which the test rules out.
    const platform::PixMap map{pixels, 2, platform::MakeRect(0, 0, 2, 2), 8};
    const platform::OwnedHandle handle(platform::NewHandleFrom(&map, sizeof map));
    VPixelData image;
    image.FromData(handle.get(), false);
    const auto clone = image.CloneImage();
    const auto* copy = reinterpret_cast<const platform::PixMap*>(*clone->GetData());
    EXPECT_EQ(clone->GetHeight(), 2);
    EXPECT_NE(copy->baseAddr, pixels);
    EXPECT_EQ(copy->baseAddr[3], 4);
}

TEST_F(ImagesTest, OnlyThePictParserStarts)
{
    VPtrStream stream("data", 4);
    const auto parser = NewImageParserFromImageKind(ImageKind::kQuickTime, &stream, true);
    EXPECT_EQ(parser->StartParsing(), kNoError);
    // A second start without a stop is refused; after StopParsing the same parser starts again.
    EXPECT_EQ(parser->StartParsing(), kErrAlreadyOpen);
    parser->StopParsing();
    EXPECT_EQ(parser->StartParsing(), kNoError);
    EXPECT_EQ(NewImageParserFromImageKind(ImageKind::kGif, &stream, true)->StartParsing(), kErrNotImplemented);
}

} // namespace
