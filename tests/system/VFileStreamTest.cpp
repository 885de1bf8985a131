/*
 * Writes and reads a file through VFileStream and compares the result with the same file seen
 * through VFile, a second stream or the disk. The fixture creates Boot:f, which leaves it open,
 * and ties one stream to it; a test that needs the stream to open the file itself closes it first.
 * Errors are checked where they arise and again at the closing call, since a buffered write may
 * fail late.
 */
#include "system/files/VFileStream.h"

#include "system/files/VFile.h"
#include "tests/support/system/SystemTest.h"

#include <cstdint>
#include <filesystem>

using platform::FileOperation;

namespace {

class VFileStreamTest : public SystemTest {
protected:
    void SetUp() override { ASSERT_EQ(fFile.Create(), kNoError); }

    void Fill(std::string_view content) { ASSERT_EQ(fFile.PutDataFix(content.data(), content.size(), 0), kNoError); }
    std::string Content() const { return test::ReadFile(fDisk / "f"); }

    // The stream works on the file by its address, so the file is declared first and outlives it.
    VFile fFile{VText("Boot:f"), FourCC("TABR")};
    VFileStream fStream{&fFile};
};

TEST_F(VFileStreamTest, AMegabyteWithPatchedPositionsReadsBack)
{
    constexpr int32_t kBlocks = 1000;
    // Lengths run from 0 to 2199: block 0 is empty, and block 60 gets 2220 % 2200 = 20 letters.
    const auto filler = [](int32_t block) { return std::string(block * 37 % 2200, char('a' + block % 26)); };
    for (const uint32_t bufferSize : {1u, 7u, 1024u, 0u, 4'000'000u}) {
        fStream.SetBufferSize(bufferSize);
        ASSERT_EQ(fStream.OpenWriting(), kNoError);
        fStream.SetSize(0);
        for (int32_t block = 0; block < kBlocks; ++block) {
            const int32_t start = fStream.GetPos();
            // The end isn't known yet, so a zero holds its place until SetPos goes back to start
            // and the real value is written. The second SetPos returns to the end, or the next
            // block would overwrite this one.
            fStream.PutLong(0);
            fStream.PutWord(int16_t(block));
            fStream.PutReal(block / 8.0);
            fStream.PutCString(filler(block).c_str());
            const int32_t end = fStream.GetPos();
            fStream.SetPos(start);
            fStream.PutLong(end);
            fStream.SetPos(end);
        }
        ASSERT_EQ(fStream.CloseWriting(), kNoError);
        ASSERT_GT(fFile.GetSize(), 1u << 20);

        fStream.SetBufferSize(bufferSize);
        ASSERT_EQ(fStream.OpenReading(), kNoError);
        for (int32_t block = 0; block < kBlocks; ++block) {
            const int32_t end = fStream.GetLong();
            ASSERT_EQ(fStream.GetWord(), block);
            ASSERT_EQ(fStream.GetReal(), block / 8.0);
            // PutCString writes no closing zero, so the length of the text comes from the patched
            // end less the fields already read.
            int32_t count = end - fStream.GetPos();
            std::string text(count, 0);
            fStream.GetBytes(text.data(), &count);
            ASSERT_EQ(text, filler(block));
        }
        EXPECT_EQ(fStream.GetBytesLeft(), 0);
        EXPECT_EQ(fStream.CloseReading(), kNoError);
    }
}

TEST_F(VFileStreamTest, ShortReadsEndWithTheEndOfData)
{
    Fill("0123456789");
    fStream.OpenReading();
    char bytes[16];
    uint32_t count = 8;
    EXPECT_EQ(fStream.GetData(bytes, &count), kNoError);
    // Only 2 of the 8 bytes are left, so count comes back as 2 along with the error.
    EXPECT_EQ(fStream.GetData(bytes, &count), kErrEndOfData);
    EXPECT_EQ(std::string(bytes, count), "89");
    EXPECT_EQ(fStream.GetPos(), 10);

    EXPECT_EQ(fStream.SetPos(0), kNoError);
    count = 16;
    EXPECT_EQ(fStream.GetData(bytes, &count), kErrEndOfData);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(fStream.GetPos(), 0);
    EXPECT_EQ(fStream.SetPos(11), kErrEndOfData);
}

TEST_F(VFileStreamTest, SizesAndGapsHoldNoStaleBytes)
{
    Fill("old content");
    fStream.OpenWriting();
    fStream.PutCString("NEW");
    // Writing starts at 0 and cuts nothing off, so the three letters replace just the first word.
    fStream.CloseWriting(true);
    EXPECT_EQ(Content(), "NEW content");

    fStream.OpenWriting();
    fStream.PutCString("abcd");
    // SetSize cuts the file to one byte but leaves the position at 4, so "e" lands there and bytes
    // 1 to 3 become zeros rather than "bcd". SetPos(7) then lengthens the file to 7.
    fStream.SetSize(1);
    fStream.PutCString("e");
    fStream.SetPos(7);
    EXPECT_EQ(fStream.CloseWriting(true), kNoError);
    EXPECT_EQ(Content(), std::string("a\0\0\0e\0\0", 7));
}

TEST_F(VFileStreamTest, ReadersSeeWhatTheOneWriterStillHolds)
{
    fStream.OpenWriting();
    fStream.PutCString("abc");
    VFileStream other(&fFile);
    EXPECT_EQ(other.OpenWriting(), kErrAlreadyOpen);
    EXPECT_EQ(fFile.GetSize(), 3u);
    char bytes[3];
    uint32_t count = 3;
    EXPECT_EQ(fFile.GetData(bytes, &count), kNoError);
    EXPECT_EQ(std::string(bytes, count), "abc");

    other.OpenReading();
    fStream.PutCString("d");
    EXPECT_EQ(other.GetULong(), FourCC("abcd"));
    fStream.CloseWriting();
    fFile.Close();
    fFile.Open(kReadAccess);
    // The stream uses the file as it is already open, here for reading only.
    EXPECT_EQ(fStream.OpenWriting(), kErrNoWriteAccess);
}

TEST_F(VFileStreamTest, EveryFailureReachesTheCaller)
{
    fFile.Close();
    for (const FileOperation operation : {FileOperation::kWrite, FileOperation::kSetSize, FileOperation::kFlush}) {
        platform::FailFileOperation(operation, platform::dskFulErr);
        ASSERT_EQ(fStream.OpenWriting(), kNoError);
        fStream.PutLong(1);
        EXPECT_EQ(fStream.CloseWriting(true), kErrCannotGrow);
        EXPECT_FALSE(fFile.IsOpen());
        platform::ClearFileFailures();
    }
    // Three failed rounds leave one entry, not three.
    EXPECT_EQ(fStream.GetFileErrorStack().GetCount(), 1);

    fStream.OpenWriting();
    fStream.PutLong(1);
    platform::FailFileOperation(FileOperation::kWrite, platform::ioErr);
    fStream.FlushOut();
    platform::ClearFileFailures();
    // The failed flush is remembered: the disk works again, but later calls still report it.
    EXPECT_EQ(fStream.SetPos(100), kErrUnknown);
    EXPECT_EQ(fStream.CloseWriting(), kErrUnknown);
}

TEST_F(VFileStreamTest, SearchesCrossBufferAndWindowEdges)
{
    Fill(std::string(1022, '.') + "ABCD" + std::string(2000, '.') + "XYZ");
    for (const uint32_t bufferSize : {16u, 1024u, 0u}) {
        fStream.SetBufferSize(bufferSize);
        fStream.OpenReading();
        fStream.GetByte();
        EXPECT_EQ(fStream.FindByte('.'), 2);
        // A find returns the offset plus one, so that 0 can mean not found: ABCD at offset 1022
        // gives 1023. The search begins at the current position, 1 here, and leaves it unchanged.
        EXPECT_EQ(fStream.FindLong(FourCC("ABCD")), 1023);
        EXPECT_EQ(fStream.FindWord('Y' << 8 | 'Z'), 3028);
        EXPECT_EQ(fStream.FindLong(FourCC("XYZ.")), 0);
        EXPECT_EQ(fStream.GetPos(), 1);
        fStream.CloseReading();
    }
    // Past the buffer the search reads windows of 64 KB; a match may span two of them.
    Fill(std::string(0xFFFF, '.') + "ABCD");
    fStream.SetBufferSize(16);
    fStream.OpenReading();
    fStream.GetByte();
    EXPECT_EQ(fStream.FindLong(FourCC("ABCD")), 0x10000);
    EXPECT_EQ(fStream.FindByte('D'), 0x10003);
    fStream.CloseReading();
}

TEST_F(VFileStreamTest, AFileOfMoreThanTwoGigabytesIsNotRead)
{
    // Its positions would pass what a stream reads, so that it would read as empty, or as its first bytes only.
    Fill("7\t8\r");
    // A stream that opens the file to read it closes it again when it refuses it.
    ASSERT_EQ(fFile.Close(), kNoError);
    // Taken as 32-bit signed numbers, these sizes would read as negative and as 8.
    for (const uintmax_t size : {uintmax_t{1} << 31, (uintmax_t{1} << 32) + 8}) {
        std::filesystem::resize_file(fDisk / "f", size);
        EXPECT_EQ(fStream.OpenReading(), kErrTooLarge) << size;
        EXPECT_FALSE(fFile.IsOpen());
    }
    std::filesystem::resize_file(fDisk / "f", (uintmax_t{1} << 31) - 1);
    ASSERT_EQ(fStream.OpenReading(), kNoError);
    EXPECT_EQ(fStream.GetSize(), INT32_MAX);
    EXPECT_EQ(fStream.GetByte(), '7');
    EXPECT_EQ(fStream.CloseReading(), kNoError);
}

} // namespace

namespace {

TEST_F(VFileStreamTest, AWriteThatWouldPassFourGigabytesSaysSo)
{
    // Not that the disk is full: the file can't be that large, wherever it goes.
    ASSERT_EQ(fStream.OpenWriting(), kNoError);
    fStream.PutLong(1);
    // 4294967293 plus 8 bytes ends past 4294967296, which is 4 GB. The error is still reported
    // when the stream is closed.
    ASSERT_EQ(fStream.SetPos(UINT32_MAX - 2), kNoError);
    EXPECT_EQ(fStream.PutData("12345678", 8), kErrTooLarge);
    EXPECT_EQ(fStream.GetLastError(), kErrTooLarge);
    EXPECT_EQ(fStream.CloseWriting(), kErrTooLarge);
}

} // namespace
