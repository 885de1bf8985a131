// Stored values and strings that end early or claim absurd lengths: every read ends in an error code, leaves a value
// that can be used and stored again, and never asks for the memory that the damage claims.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/core/CoreTest.h"

#include <functional>

using namespace std::string_literals;

namespace {

/// Far above what a damaged stream of a few dozen bytes may make a reader allocate.
constexpr size_t kSmallAllocation = 64 * 1024;

constexpr StringKind kStringKinds[] = {StringKind::kStr,     StringKind::kText,    StringKind::kMacStr,
                                       StringKind::kMacText, StringKind::kAnsiStr, StringKind::kAnsiText};

// Runs write on a handle stream that converts from the native order to the given one and returns a
// copy of the bytes, so damaged input starts from the stream's own output.
std::string Stored(const std::function<void(VStream&)>& write, CpuKind order)
{
    VHandleStream stream;
    stream.SetCpuKind(kCpuNative, order);
    stream.OpenWriting();
    write(stream);
    EXPECT_EQ(stream.CloseWriting(), kNoError);
    std::string bytes;
    // The lock lives only as long as this if statement, so the handle is unlocked again before it
    // is disposed of below.
    if (const VHandleLock lock(stream.GetHandle()); lock.GetData())
        bytes.assign(lock.GetData(), lock.GetSize());
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

/// An open stream over bytes of the given order.
struct Reader {
    Reader(std::string content, CpuKind order)
        : bytes(std::move(content))
    {
        // The reverse of Stored: the content's order comes first and the native one second, so
        // bytes stored in an order are read back from that same order.
        stream.SetCpuKind(order, kCpuNative);
        stream.OpenReading();
    }

    // Must stay declared before the stream, which is built from its data pointer and size: members
    // are initialised in the order of their declaration.
    std::string bytes;
    VPtrStream stream{bytes.data(), static_cast<int32_t>(bytes.size())};
};

/// Every value kind that the value reader builds, the six string kinds among them.
std::vector<std::unique_ptr<VValue>> EveryReadableValue()
{
    std::vector<std::unique_ptr<VValue>> values;
    values.push_back(std::make_unique<VEmpty>());
    values.push_back(std::make_unique<VBoolean>(true));
    values.push_back(std::make_unique<VWord>(-2));
    values.push_back(std::make_unique<VLong>(0x01020304));
    values.push_back(std::make_unique<VLong8>(-3));
    values.push_back(std::make_unique<VReal>(-1.25));
    values.push_back(std::make_unique<VHour>(86399));
    values.push_back(std::make_unique<VDate>(DateBlock{29, 2, 2024}));
    for (const StringKind kind : kStringKinds) {
        auto text = NewStringFromStringKind(kind);
        text->FromUTF8("Déjà vu, 5 €");
        values.push_back(std::move(text));
    }
    return values;
}

/// A value that came out of a damaged stream must still be sound: its text ends where its length says, and it can
/// be stored again.
void ExpectSound(const VValue& value)
{
    if (value.GetValueKind() == kValueString) {
        const auto& text = static_cast<const VString&>(value);
        const auto* chars = static_cast<const char*>(text.LockAndGetCPointer());
        EXPECT_LE(text.GetLength(), text.GetMaxLength());
        // The terminator is one character wide: with two-byte characters and a length of 3, bytes
        // 6 and 7 must both be zero.
        for (int32_t byte = 0; byte < text.GetCharSize(); ++byte)
            EXPECT_EQ(chars[text.GetLength() * text.GetCharSize() + byte], 0) << "the text lost its terminator";
    }
    const std::string again =
        Stored([&](VStream& stream) { EXPECT_EQ(stream.PutValue(value, true), kNoError); }, kCpuNative);
    // Even a value without content stores its kind, which takes four bytes.
    EXPECT_GE(again.size(), 4u);
}

using DamagedStreamTest = CoreTest;

TEST_F(DamagedStreamTest, EveryTruncationEndsInMissingData)
{
    const test::AllocationWatch watch;
    for (const auto& original : EveryReadableValue()) {
        for (const CpuKind order : {kCpuPowerPC, kCpuIntel}) {
            const std::string whole = Stored([&](VStream& stream) { stream.PutValue(*original, true); }, order);
            // Stops one byte short of the full size, since only an incomplete value has to end in
            // kErrEndOfData. The first cut, 0, reads from an empty stream.
            for (size_t cut = 0; cut < whole.size(); ++cut) {
                SCOPED_TRACE(testing::Message() << "kind " << original->GetValueKind() << ", order " << order << ", "
                                                << cut << " of " << whole.size() << " bytes");
                Reader reader(whole.substr(0, cut), order);
                const auto read = reader.stream.GetValue();
                EXPECT_EQ(reader.stream.GetLastError(), kErrEndOfData);
                // A value exists as soon as its kind is known: after four bytes, or after eight
                // for a string, whose string kind follows. A cut at 6 thus gives a VLong with its
                // content incomplete, but no string at all.
                EXPECT_EQ(read != nullptr, cut >= (original->GetValueKind() == kValueString ? 8u : 4u));
                if (read)
                    ExpectSound(*read);
            }
        }
    }
    if (test::AllocationWatch::IsAvailable()) {
        EXPECT_LT(watch.GetLargest(), kSmallAllocation);
    }
}

TEST_F(DamagedStreamTest, AbsurdLengthsAreRefusedBeforeAnythingIsAllocated)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "allocations can be watched only under the address sanitizer";
    // A length of 2 fits in the five bytes stored below even with two-byte characters, so the last
    // two cases can be refused only for their set. Doubling 0x40000000 gives 0x80000000, which an
    // int32_t can't hold, so the large lengths also try the size arithmetic.
    struct Case {
        int32_t length, set;
    };
    // Each claims more characters than the stream holds; the last two name no character set.
    const Case cases[] = {{0x7FFFFFFF, 2}, {0x7FFFFFFE, 0}, {0x40000000, 1}, {0x10000, 2}, {300, 0}, {2, 9}, {2, -1}};
    for (const StringKind kind : kStringKinds) {
        for (const CpuKind order : {kCpuPowerPC, kCpuIntel}) {
            for (const auto& [length, set] : cases) {
                SCOPED_TRACE(testing::Message() << "string kind " << int(kind) << ", order " << order << ", length "
                                                << length << ", set " << set);
                Reader reader(Stored(
                                  [&](VStream& stream) {
                                      const int32_t header[] = {kValueString, int32_t(kind), length, set};
                                      stream.PutLongs(header, 4);
                                      stream.PutBytes("ab\0cd", 5);
                                  },
                                  order),
                              order);
                // Starts only once the reader and its bytes exist, so that the largest allocation
                // measured is GetValue's own.
                const test::AllocationWatch watch;
                const auto read = reader.stream.GetValue();
                EXPECT_LT(watch.GetLargest(), kSmallAllocation);
                EXPECT_EQ(reader.stream.GetLastError(), kErrEndOfData);
                // Both kinds were readable, so a string comes back despite the error, empty rather
                // than partly filled. The assertion ends the test before a null could be
                // dereferenced.
                ASSERT_TRUE(read);
                EXPECT_EQ(static_cast<VString&>(*read).GetLength(), 0);
                ExpectSound(*read);
            }
        }
    }
}

TEST_F(DamagedStreamTest, AnUnknownKindGivesNoValueAndReadsNoFurther)
{
    struct Case {
        std::string bytes;
        int32_t position;
    };
    // The bytes are big-endian, which is why they are read as kCpuPowerPC, and the s suffix keeps
    // the zeros inside each literal. Reading stops at 4, after the unknown kind, and leaves the
    // trailing 5 alone; kind 8 takes a second long first, so its cases stop at 8.
    const Case cases[] = {
        {"\0\0\0\x04\0\0\0\x05"s, 4},           {"\0\0\0\x09\0\0\0\x05"s, 4},
        {"\0\0\0\x0B\0\0\0\x05"s, 4},           {"\0\0\0\x0D\0\0\0\x05"s, 4},
        {"\0\0\0\x63\0\0\0\x05"s, 4},           {"\0\0\0\x64\0\0\0\x05"s, 4},
        {"\x80\0\0\0\0\0\0\x05"s, 4},           {"\x7F\xFF\xFF\xFF\0\0\0\x05"s, 4},
        {"\0\0\0\x08\0\0\0\x07\0\0\0\x05"s, 8}, {"\0\0\0\x08\xFF\xFF\xFF\xFF\0\0\0\x05"s, 8},
    };
    for (const auto& [bytes, position] : cases) {
        Reader reader(bytes, kCpuPowerPC);
        EXPECT_FALSE(reader.stream.GetValue());
        // Unlike a truncation, an unknown kind sets no error, so only the null result tells the
        // caller.
        EXPECT_EQ(reader.stream.GetLastError(), kNoError);
        EXPECT_EQ(reader.stream.GetPos(), position);
    }
}

} // namespace
