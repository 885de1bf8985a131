/*
 * Checks how formulas are stored as blocks and records, read back, and refused when damaged. A
 * parsed formula goes through a handle stream in a chosen byte order, and its bytes go through a
 * pointer stream into a new formula, whose text and bytes are compared with the first. Other
 * records and blocks are put together word by word, to reach old versions and broken structures. A
 * bad record shows itself as a thrown error kind, a bad block as a FormulaBlock that tests false.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "formula/syntax/FormulaDecoder.h"
#include "platform/base/BigEndian.h"
#include "tests/support/formula/FormulaCellTest.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each value is cut to its low 16 bits, so negative words can be written plainly: -1000 becomes
// 0xFC18.
Bytes BigEndian(std::initializer_list<int> words)
{
    ByteWriter bytes;
    for (const int word : words)
        bytes.U16(uint16_t(word));
    return bytes.Take();
}

class FormulaRecordTest : public FormulaCellTest {
protected:
    // The text must be spelled exactly as the decoder writes it, since the round trip compares the
    // two as strings.
    static constexpr const char* kEveryOperand =
        "=If(\"é\"=Other.$A1;Sum(A1:B$2;Other.B1:C2)+1.5;!03/07/2025!+†01:02:03†+Other.Total)";

    static Bytes Write(const tbCellFormula& formula, CpuKind kind)
    {
        VHandleStream stream;
        stream.OpenWriting();
        // The first kind is the order of the data in memory, the second the order to write. It
        // must be set before ToStream, or the record would not be in the order asked for.
        stream.SetCpuKind(kCpuPowerPC, kind);
        formula.ToStream(&stream);
        const int32_t size = stream.GetPos();
        stream.CloseWriting();
        Bytes bytes(size);
        std::memcpy(bytes.data(), VHandleLock(stream.GetHandle()).GetData(), size);
        gMemory->DisposeHandle(stream.GetHandle());
        return bytes;
    }

    static std::unique_ptr<tbCellFormula> Read(Bytes record, CpuKind kind = kCpuPowerPC)
    {
        VPtrStream stream(record.data(), record.size());
        stream.OpenReading();
        stream.SetCpuKind(kind, kCpuPowerPC);
        // The tag is taken off first because the constructor starts reading after it. The check
        // for leftover bytes below then shows that the formula used up exactly its own record.
        EXPECT_EQ(stream.GetULong(), tbCellFormula::kTag);
        auto formula = std::make_unique<tbCellFormula>(3, 3, &stream);
        EXPECT_EQ(stream.GetLastError(), kNoError);
        EXPECT_EQ(stream.GetBytesLeft(), 0);
        return formula;
    }

    // An error thrown by the formula's constructor leaves Read before its last two checks, so a
    // refused record adds no failures about the stream. A record that reads through gives kNone.
    static TBLanguageErrorKind ErrorOfReading(const Bytes& record)
    {
        try {
            Read(record);
            return TBLanguageErrorKind::kNone;
        } catch (TBLanguageErrorKind error) {
            return error;
        }
    }
};

TEST_F(FormulaRecordTest, TheBlockIsStoredBigEndianFieldByField)
{
    // The first two words count the token words and the program words that follow. Here seven
    // tokens run from 1 to the closing 0, with the number 1 as the four words of a double, 0x3FF0
    // first. The two program words are the token offset 1 and the end mark -1000.
    EXPECT_EQ(Parse("=1")->GetBlock().ToStoredBytes(false), BigEndian({7, 2, 1, 772, 0x3FF0, 0, 0, 0, 0, 1, -1000}));
    EXPECT_EQ(Parse("=A$7")->GetBlock().ToStoredBytes(false),
              BigEndian({8, 2, 1, 1031, -1, -2, 0, 7, 0x0201, 0, 1, -1000}));
    // With the flag set each 16-bit word is swapped, as 1031 (0x0407) becomes 0x0704 and -2
    // becomes 0xFEFF. 0x0201 is the exception: it keeps its order, so a plain swap of the whole
    // block would spoil it.
    EXPECT_EQ(Parse("=A$7")->GetBlock().ToStoredBytes(true),
              BigEndian({0x0800, 0x0200, 0x0100, 0x0704, 0xFEFF, -1, 0x0700, 0, 0x0201, 0, 0x0100, 0x18FC}));
}

TEST_F(FormulaRecordTest, ARecordSurvivesBothByteOrders)
{
    // A text that fails to parse can survive the round trip too, as the second one shows, so
    // without this check the operands might go untested.
    ASSERT_EQ(Parse(kEveryOperand)->GetLastError(), 0);
    for (const char* text : {kEveryOperand, "=1 +* 2"}) {
        const auto formula = Parse(text);
        for (const CpuKind kind : {kCpuPowerPC, kCpuIntel}) {
            const auto copy = Read(Write(*formula, kind), kind);
            EXPECT_EQ(TextOf(*copy), text);
            const auto clone = copy->Clone();
            for (const tbCellData* cell :
                 std::initializer_list<const tbCellData*>{formula.get(), copy.get(), clone.get()})
                EXPECT_EQ(cell->GetKind(), tbCellData::Kind::kFormula);
            // Both are written in one order, so the bytes must match whichever order the copy was
            // read from.
            EXPECT_EQ(Write(*copy, kCpuPowerPC), Write(*formula, kCpuPowerPC));
        }
    }
}

TEST_F(FormulaRecordTest, VersionsDifferInWhatTheyCarry)
{
    const Bytes block = Parse("=A1")->GetBlock().ToStoredBytes(false);
    // Starts a record with what the versions share: the tag, the version and a 32-bit zero. The
    // error code and the rest are chained on by each check.
    const auto record = [](int16_t version) { return ByteWriter().U32(tbCellFormula::kTag).I16(version).I32(0); };

    EXPECT_EQ(TextOf(*Read(record(1).I32(0).I32(block.size()).Bytes(block).Data())), "=A1");
    // A refused name was kept without its mark.
    const Bytes refused = BigEndian({6, 2, 1, kTokenRefusedName, 1, 'x', 0, 0, 1, -1000});
    EXPECT_EQ(TextOf(*Read(record(1).I32(0).I32(refused.size()).Bytes(refused).Data())), "=_x");
    // With an error code, version 1 carries a value and no block, and the error is not kept: the
    // formula reads as having none. Version 2, next, stores the block after the value and keeps
    // both error and text.
    EXPECT_EQ(Read(record(1).I32(kSyntaxUnreadable).I32(kValueEmpty).Data())->GetLastError(), 0);
    const auto failed =
        Read(record(2).I32(kSyntaxTooFewOperands).I32(kValueEmpty).I32(block.size()).Bytes(block).Data());
    EXPECT_EQ(failed->GetLastError(), kSyntaxTooFewOperands);
    EXPECT_EQ(TextOf(*failed), "=A1");

    EXPECT_EQ(ErrorOfReading(record(4).Data()), TBLanguageErrorKind::kNewerVersion);
    // The size claims far more bytes than the record holds and must be refused. In the next line
    // the six bytes are all there, but six zeros are no sound block.
    EXPECT_EQ(ErrorOfReading(record(1).I32(0).I32(INT32_MAX).Bytes(block).Data()),
              TBLanguageErrorKind::kDamagedDocument);
    EXPECT_EQ(ErrorOfReading(record(1).I32(0).I32(6).Zeros(6).Data()), TBLanguageErrorKind::kDamagedDocument);
}

TEST_F(FormulaRecordTest, ADamagedBlockIsRefused)
{
    // After the two counts come the tokens, numbered from 0, then the program. Program words are
    // token offsets, or -2000 followed by a distance, counted from the distance's own place: in
    // the last block the distance 2 at index 1 leads to index 3, which is itself a distance.
    const Bytes damaged[] = {
        BigEndian({9, 2, 1, 768, 0, 1, -1000}),                  // more tokens than words
        BigEndian({3, 2, 1, 768, 768, 1, -1000}),                // no end token
        BigEndian({5, 2, 1, 771, 0xFFFF, 0, 0, 1, -1000}),       // a string that runs out
        BigEndian({3, 2, 1, 768, 0, 1, 1}),                      // no end of the program
        BigEndian({3, 2, 1, 768, 0, 3, -1000}),                  // an offset beyond the tokens
        BigEndian({5, 2, 1, 774, 771, 99, 0, 2, -1000}),         // an offset into an operand
        BigEndian({3, 3, 1, 768, 0, -2000, -1, -1000}),          // a jump back
        BigEndian({3, 3, 1, 1280, 0, 1, 2, -1000}),              // a jump past the end
        BigEndian({3, 5, 1, 768, 0, -2000, 2, -2000, 1, -1000}), // a jump onto a distance
    };
    for (const Bytes& bytes : damaged)
        EXPECT_FALSE(FormulaBlock::FromStoredBytes(bytes, false)) << &bytes - damaged;
    // An unknown token is accepted: the structure is checked, not whether each token has a
    // meaning.
    EXPECT_TRUE(FormulaBlock::FromStoredBytes(BigEndian({3, 2, 1, 9999, 0, 1, -1000}), false));

    // Whatever is accepted can be walked without leaving the block.
    const Bytes sound = Parse(kEveryOperand)->GetBlock().ToStoredBytes(false);
    // Flips one bit at a time: bit 19, for example, is mask 8 in byte 2. The damaged block must
    // either be refused or decode and store back the very bytes it was read from.
    for (size_t bit = 0; bit < 8 * sound.size(); ++bit) {
        Bytes bytes = sound;
        bytes[bit / 8] ^= 1 << bit % 8;
        if (const FormulaBlock block = FormulaBlock::FromStoredBytes(bytes, false)) {
            VText text;
            FormulaDecoder(text, {}).Decode(block.GetTokens());
            EXPECT_EQ(block.ToStoredBytes(false), bytes);
        }
    }
}

} // namespace
