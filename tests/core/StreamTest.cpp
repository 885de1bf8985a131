/*
 * Checks the bytes that streams over handles and pointers produce, how they read them back and
 * which error each misuse or shortage gives. Most tests write through Written, which returns the
 * content of the handle, and read through Reader, which is open as soon as it is built. Byte order
 * follows from the pair of CPU kinds set before a stream is opened. An error sticks to the stream:
 * later reads give zero until the position is set anew, while a cancelled transfer survives even
 * that. Objects and values are tested through the same streams.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VFileError.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"

#include <numeric>

using namespace std::string_literals;

namespace {

using StreamTest = CoreTest;

// The bytes are copied while the lock is held, because the result is built before the lock goes
// out of scope. Taking the two ends instead of a C string keeps the zero bytes.
std::string ContentOf(VHandle handle)
{
    const VHandleLock lock(handle);
    return {lock.GetData(), lock.GetData() + lock.GetSize()};
}

// The target kind gives the byte order of the result. The close is expected to succeed, so a
// writer that leaves an error on the stream fails the test here even if it ignored the error
// itself.
template <class Writer>
std::string Written(Writer write, CpuKind target = kCpuNative)
{
    VHandleStream stream;
    stream.SetCpuKind(kCpuUnchanged, target);
    stream.OpenWriting();
    write(stream);
    EXPECT_EQ(stream.CloseWriting(), kNoError);
    return ContentOf(stream.GetHandle());
}

// The source kind tells the byte order of the given bytes. It is set before opening, and opening
// in the constructor lets a temporary be read in one expression.
struct Reader : VPtrStream {
    explicit Reader(const std::string& bytes, CpuKind source = kCpuNative)
        : VPtrStream(bytes.data(), bytes.size())
    {
        SetCpuKind(source, kCpuUnchanged);
        OpenReading();
    }
};

} // namespace

TEST_F(StreamTest, ValuesHaveTheirStoredFormInBothByteOrders)
{
    struct Case {
        std::unique_ptr<VValue> value;
        std::string big, little;
    };
    // Each form is a four-byte kind followed by the data, and the little form reverses each number
    // on its own, not the whole run. The date is stored as year, month, day: 2001 is 0x07D1, so it
    // reads 07 D1 00 02 00 03 or D1 07 02 00 03 00. The s suffix is needed because the forms
    // contain zeros.
    const Case cases[] = {
        {VEmpty().Clone(), "\0\0\0\0"s, "\0\0\0\0"s},
        {VBoolean(true).Clone(), "\0\0\0\1\0\1"s, "\1\0\0\0\1\0"s},
        {VWord(-2).Clone(), "\0\0\0\2\xFF\xFE"s, "\2\0\0\0\xFE\xFF"s},
        {VLong(0x01020304).Clone(), "\0\0\0\3\1\2\3\4"s, "\3\0\0\0\4\3\2\1"s},
        {VReal(1.5).Clone(), "\0\0\0\5\x3F\xF8\0\0\0\0\0\0"s, "\5\0\0\0\0\0\0\0\0\0\xF8\x3F"s},
        {VHour(3600).Clone(), "\0\0\0\6\0\0\x0E\x10"s, "\6\0\0\0\x10\x0E\0\0"s},
        {VDate({3, 2, 2001}).Clone(), "\0\0\0\7\7\xD1\0\2\0\3"s, "\7\0\0\0\xD1\7\2\0\3\0"s},
        {VLong8(0x100000002).Clone(), "\0\0\0\x0C\0\0\0\1\0\0\0\2"s, "\x0C\0\0\0\2\0\0\0\1\0\0\0"s},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.value->GetValueKind());
        // The true puts the kind in front of the data, which is what lets GetValue without an
        // argument create the right value.
        const auto write = [&](VStream& stream) { stream.PutValue(*each.value, true); };
        for (const auto& [bytes, kind] : {std::pair(each.big, kCpuNative), std::pair(each.little, kCpuSwapped)}) {
            EXPECT_EQ(Written(write, kind), bytes);
            const auto read = Reader(bytes, kind).GetValue();
            ASSERT_TRUE(read);
            // Written again in native order, the value must give the big form whichever order it
            // was read from.
            EXPECT_EQ(Written([&](VStream& stream) { stream.PutValue(*read, true); }), each.big);

            // One byte less is enough to run out in each case; for the empty value it is the kind
            // itself that is cut.
            const std::string cut = bytes.substr(0, bytes.size() - 1);
            Reader truncated(cut, kind);
            truncated.GetValue();
            EXPECT_EQ(truncated.GetLastError(), kErrEndOfData);
        }
    }
}

TEST_F(StreamTest, AKindWithoutAStoredFormIsReportedAndLeavesTheStreamSound)
{
    VBlob blob("ab", 2);
    // Nothing is written on refusal, not even the kind, and the close inside Written still
    // succeeds.
    EXPECT_EQ(Written([&](VStream& stream) { EXPECT_EQ(stream.PutValue(blob, true), kErrNotImplemented); }), "");

    // The ten bytes are the numbers 9 and 100, then a two-byte boolean. Reading into the blob
    // consumes nothing, the next two calls take one number each as a kind and give no value, and
    // the flag then reads 0x0100, which counts as true. Had a refusal consumed more or left an
    // error, the flag would fail.
    const std::string bytes = "\0\0\0\x09\0\0\0\x64\1\0"s;
    Reader stream(bytes);
    EXPECT_EQ(stream.GetValue(blob), kErrNotImplemented);
    EXPECT_FALSE(stream.GetValue());
    EXPECT_FALSE(stream.GetValue());
    VBoolean flag;
    EXPECT_EQ(stream.GetValue(flag), kNoError);
    EXPECT_TRUE(flag.GetBoolean());
}

TEST_F(StreamTest, AViewWithoutStorageWritesZeroAndSkips)
{
    // Neither view has memory behind it, yet each keeps its size in the stream: two bytes for the
    // boolean and six for the date make the eight zeros, and reading moves on by the same amount.
    VBoolInMem flag(nullptr, false);
    VDateInMem date(nullptr, false);
    const std::string bytes = Written([&](VStream& stream) {
        stream.PutValue(flag);
        stream.PutValue(date);
    });
    EXPECT_EQ(bytes, std::string(8, 0));
    Reader stream(bytes);
    stream.GetValue(flag);
    stream.GetValue(date);
    EXPECT_EQ(stream.GetPos(), 8);
    EXPECT_EQ(stream.GetValue(flag), kErrEndOfData);
}

TEST_F(StreamTest, RealsOf68KDataTakeTenBytes)
{
    const double reals[] = {1, -2.5};
    const std::string bytes = Written([&](VStream& stream) { stream.PutReals(reals, 2); }, kCpu68K);
    // The ten bytes are an extended real: sign and exponent in two bytes, then a mantissa with its
    // leading one written out. For -2.5, which is -1.25 times 2, they start with C0 00 and A0.
    EXPECT_EQ(bytes, "\x3F\xFF\x80\0\0\0\0\0\0\0\xC0\0\xA0\0\0\0\0\0\0\0"s);
    Reader stream(bytes, kCpu68K);
    EXPECT_EQ(stream.GetReal(), 1);
    EXPECT_EQ(stream.GetReal(), -2.5);
    EXPECT_EQ(stream.GetReal(), 0);
    EXPECT_EQ(stream.GetLastError(), kErrEndOfData);
}

TEST_F(StreamTest, AShortArrayReadDeliversItsWholeItemsAndSticks)
{
    std::vector<int32_t> longs(1000);
    std::iota(longs.begin(), longs.end(), 1);
    // A thousand longs take 4000 bytes; cutting two leaves 999 whole ones and half of the last.
    const std::string bytes = Written([&](VStream& stream) { stream.PutLongs(longs.data(), 1000); }).substr(0, 3998);
    Reader stream(bytes);
    std::vector<int32_t> read(1000);
    // The count goes in as the number wanted and comes back as the number of whole items
    // delivered.
    int32_t count = 1000;
    EXPECT_EQ(stream.GetLongs(read.data(), &count), kErrEndOfData);
    EXPECT_EQ(count, 999);
    EXPECT_TRUE(std::equal(read.begin(), read.end() - 1, longs.begin()));

    EXPECT_EQ(stream.GetByte(), 0);
    // Moving the position clears the error. The short read had gone to the end at 3998, so six
    // back is 3992, where the long 999 starts.
    EXPECT_EQ(stream.SetPosByOffset(-6), kNoError);
    // Finds answer a position counted from 1, and 0 when nothing matches. The word 0x03E7 lies at
    // offset 3994, hence 3995; of the long 1000 only two bytes are left. Neither search moves the
    // position, as the read of 999 shows.
    EXPECT_EQ(stream.FindWord(999), 3995);
    EXPECT_EQ(stream.FindLong(1000), 0);
    EXPECT_EQ(stream.GetLong(), 999);
}

TEST_F(StreamTest, OnlyOneIntelKindSwaps)
{
    const std::tuple<CpuKind, CpuKind, bool> cases[] = {
        {kCpuIntel, kCpuPowerPC, true}, {kCpuPowerPC, kCpuIntel, true},    {kCpuIntel, kCpuIntel, false},
        {kCpu68K, kCpuPowerPC, false},  {kCpuPowerPC, kCpuPowerPC, false}, {kCpu68K, kCpuIntel, true},
    };
    for (const auto& [source, target, swapped] : cases) {
        VHandleStream stream;
        // Beginning with another pair shows that the second call replaces both kinds.
        stream.SetCpuKind(kCpuSwapped, kCpuSwapped);
        stream.SetCpuKind(source, target);
        EXPECT_EQ(stream.IsSwapped(), swapped) << source << " " << target;
        // Unchanged keeps the source set before, and native is resolved to the actual kind, so
        // reading the pair back gives PowerPC.
        stream.SetCpuKind(kCpuUnchanged, kCpuNative);
        CpuKind kept, native;
        stream.GetCpuKind(kept, native);
        EXPECT_EQ(std::pair(kept, native), std::pair(source, kCpuPowerPC));
    }

    // Swapped words of a short array read are usable: they are reversed like whole ones.
    const int32_t written[] = {1, 2};
    const std::string bytes = "\1\0\0\0\2\0\0\0\3\0"s;
    EXPECT_EQ(Written([&](VStream& stream) { stream.PutLongs(written, 2); }, kCpuIntel), bytes.substr(0, 8));
    Reader stream(bytes, kCpuIntel);
    int32_t longs[3] = {};
    int32_t count = 3;
    EXPECT_EQ(stream.GetLongs(longs, &count), kErrEndOfData);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::vector(longs, longs + 2), std::vector({1, 2}));
}

TEST_F(StreamTest, APointerStreamIsReadOnlyAndClosesQuietly)
{
    const std::string bytes = "\0\0\0\1\0"s;
    Reader stream(bytes);
    // Read-only takes precedence here, although the stream is already open for reading.
    EXPECT_EQ(stream.OpenWriting(), kErrReadOnly);
    EXPECT_EQ(stream.PutData("x", 1), kErrReadOnly);
    EXPECT_EQ(stream.SetSize(1), kErrReadOnly);
    EXPECT_EQ(stream.CloseWriting(), kErrReadOnly);
    EXPECT_EQ(stream.OpenReading(), kErrAlreadyOpen);
    EXPECT_EQ(stream.FindLong(1), 1);
    EXPECT_EQ(stream.FindByte(1), 4);
    EXPECT_EQ(stream.SetPos(6), kErrEndOfData);
    EXPECT_EQ(stream.GetByte(), 0);
    EXPECT_EQ(stream.SetPos(3), kNoError);
    // The failed move past the five bytes made the next read give zero; the move to 3 cleared
    // that, and the bytes 01 00 there read as 0x100.
    EXPECT_EQ(stream.GetWord(), 0x100);
    EXPECT_EQ(stream.GetLong(), 0);
    // Its own close answers 0 after running out of data; the object hooks report the 200 themselves.
    EXPECT_EQ(stream.CloseReading(), kNoError);
    EXPECT_EQ(stream.GetLastError(), kErrNotOpen);
    EXPECT_EQ(stream.GetPos(), -1);
}

TEST_F(StreamTest, AHandleStreamSizesItsStorageOnRequest)
{
    VHandle handle = nullptr;
    // The null handle is replaced by a new one, and the value goes in without its kind.
    EXPECT_EQ(VLong(7).WriteToHandle(&handle), kNoError);
    EXPECT_EQ(ContentOf(handle), "\0\0\0\7"s) << "a new handle holds exactly what was written";

    VHandleStream stream(&handle);
    EXPECT_EQ(stream.SetSize(10), kErrNotOpen);
    stream.OpenReading();
    EXPECT_EQ(stream.SetSize(10), kErrCannotWrite);
    // Closing for the wrong direction is refused and leaves the stream open, so the proper close
    // must still follow.
    EXPECT_EQ(stream.CloseWriting(), kErrCannotWrite);
    stream.CloseReading();

    stream.OpenWriting();
    stream.SetPos(2);
    EXPECT_EQ(stream.SetSize(10), kNoError);
    // The request enlarges the handle to ten bytes, while the stream's own size stays at the four
    // bytes of content and the position at 2.
    EXPECT_EQ(std::pair(stream.GetPos(), stream.GetSize()), std::pair(2, 4));
    EXPECT_EQ(gMemory->GetHandleSize(handle), 10u);
    stream.PutWord(0x0102);
    // With false the handle keeps the ten bytes requested, so six zeros follow the four bytes of
    // content.
    EXPECT_EQ(stream.CloseWriting(false), kNoError);
    EXPECT_EQ(ContentOf(handle), "\0\0\1\2"s + std::string(6, 0));
    gMemory->DisposeHandle(handle);
}

TEST_F(StreamTest, AbsurdCountsAndPositionsAreRefused)
{
    const std::string bytes(16, 'x');
    int32_t longs[4];
    // Four times 0x40000001 is 0x100000004, which in 32 bits would wrap to 4 and look harmless.
    // Such a count and a negative one must both be refused before any transfer, and a read reports
    // zero items.
    for (int32_t count : {-1, 0x40000001}) {
        VHandleStream writer;
        writer.OpenWriting();
        EXPECT_EQ(writer.PutLongs(longs, count), kErrCannotGrow);
        EXPECT_EQ(Reader(bytes).GetLongs(longs, &count), kErrEndOfData);
        EXPECT_EQ(count, 0);
    }
    EXPECT_TRUE(Reader(bytes).ExpectBytes(16));
    EXPECT_FALSE(Reader(bytes).ExpectBytes(17));

    VHandleStream writer;
    writer.OpenWriting();
    // Four bytes from here would wrap around to position 2.
    writer.SetPos(0xFFFFFFFE);
    EXPECT_EQ(writer.PutLong(1), kErrCannotGrow);
    EXPECT_EQ(writer.GetPos(), -1);
}

TEST_F(StreamTest, WritingOverwritesWithoutShorteningAndZeroesGaps)
{
    VHandle handle = gMemory->NewHandle("abcdef", 6);
    // 0x5859 is the letters XY, so only the first two of the six bytes change and the rest remain.
    EXPECT_EQ(VWord(0x5859).WriteToHandle(&handle), kNoError);
    EXPECT_EQ(ContentOf(handle), "XYcdef");

    gMemory->SetHandleSize(handle, 2);
    VHandleStream stream(&handle);
    EXPECT_EQ(stream.PutByte(1), kErrNotOpen);
    stream.OpenWriting();
    EXPECT_EQ(stream.OpenReading(), kErrAlreadyOpen);
    // The open stream holds the handle locked, so a second one cannot open it for writing.
    EXPECT_EQ(VHandleStream(&handle).OpenWriting(), kErrLocked);
    EXPECT_EQ(stream.CloseReading(), kErrCannotRead);
    // The content ends at 2, so the two bytes up to 4 are filled with zeros. The two hex bytes
    // then take four characters.
    stream.SetPos(4);
    stream.PutHexBytes("\x0A\xFF", 2);
    stream.CloseWriting();
    EXPECT_EQ(ContentOf(handle), "XY\0\0"s + "0AFF");
}

TEST_F(StreamTest, AWatcherCancelsAndTheHandleIsStillUnlocked)
{
    struct : VStreamWatcher {
        bool CancelsTransfer(uint32_t byteCount) override { return byteCount > 2; }
    } watcher;
    VHandleStream stream;
    stream.SetWatcher(&watcher);
    stream.OpenWriting();
    EXPECT_EQ(stream.PutWord(1), kNoError);
    EXPECT_EQ(stream.PutLong(1), kErrCancelled);
    // Unlike running out of data, a cancellation is not cleared by setting the position, and the
    // close reports it again while still unlocking the handle.
    EXPECT_EQ(stream.SetPos(0), kErrCancelled);
    EXPECT_EQ(stream.CloseWriting(), kErrCancelled);
    EXPECT_FALSE(gMemory->IsLocked(stream.GetHandle()));
    // Only two bytes were accepted, yet the handle is larger: a cancelled close does not trim it
    // to the content.
    EXPECT_GT(gMemory->GetHandleSize(stream.GetHandle()), 2u);
}

TEST_F(StreamTest, ObjectsReportMissingData)
{
    VLong value;
    // A null handle and an empty one give the same error; two bytes can be locked but are too few
    // for a long.
    EXPECT_EQ(value.ReadFromHandle(nullptr), kErrCannotLock);
    EXPECT_EQ(value.ReadFromHandle(gMemory->NewHandle()), kErrCannotLock);
    EXPECT_EQ(value.ReadFromHandle(gMemory->NewHandle("ab", 2)), kErrEndOfData);

    // This object ignores the stream's error and returns success, so the shortage with three bytes
    // is reported by ReadFromPtr itself, from the stream.
    struct : VObject {
        VError ReadFromStream(VStream* stream, OSType) override
        {
            stream->GetLong();
            return kNoError;
        }
    } careless;
    EXPECT_EQ(careless.ReadFromPtr("abcd", 4), kNoError);
    EXPECT_EQ(careless.ReadFromPtr("abcd", 3), kErrEndOfData);
}

TEST_F(StreamTest, SystemErrorsAreTranslatedAndLogged)
{
    VFileErrorStack stack;
    // Zero is no error and adds nothing to the stack, and the call without a stack only
    // translates. That leaves two entries, numbered from 1 with the oldest first; a number beyond
    // the count gives null.
    EXPECT_EQ(MapFileError(0, &stack), kNoError);
    EXPECT_EQ(MapFileError(-5000), kErrLocked);
    EXPECT_EQ(MapFileError(-37, &stack), kErrUnknown);
    EXPECT_EQ(MapFileError(-43, &stack), kErrNotFound);
    ASSERT_EQ(stack.GetCount(), 2);
    EXPECT_EQ(stack.GetFileError(2)->GetFullDescription().ToUTF8(), "OSErr =-43");
    EXPECT_EQ(stack.GetFileError(1)->GetOSError(), -37);
    EXPECT_EQ(stack.GetFileError(3), nullptr);
}
