/*
 * Packs UTF-16 text into one block whose character width is picked from an or of all units, and
 * reads it back through views that widen bytes where UTF-16 is wanted. Make lays out the block and
 * its tagged address, the constructors fill it, and the destructor works out the same size again
 * from shape and length to choose between pool and heap. GetChars hands out a TextChars that
 * points into the block, so it must not outlive the PackedText. Copying out, converting and
 * streaming are done by TextChars, which leaves the characters as they are.
 */
#include "core/strings/PackedText.h"

#include "core/intl/ConversionTable.h"
#include "core/intl/VIntlMgr.h"
#include "core/memory/BlockPool.h"
#include "core/streams/VStream.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "core/values/ValueTypes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr char16_t kFirstNonAscii = 0x80;
constexpr char16_t kFirstWide = 0x100;
/// Narrow characters up to this many are widened on the stack where UTF-16 is wanted.
constexpr int32_t kWidenedRun = 512;

/// Units and bytes go in blocks of this many, through arrays of their own, which the compiler handles whole.
constexpr size_t kBlock = 16;

/// An or of every unit, which tells the shape.
char16_t AllBits(std::u16string_view units)
{
    // Four units go into each word, and the folding at the end puts the four lanes together,
    // whatever the byte order. The result may be larger than any single unit, but as the bounds
    // 0x80 and 0x100 are powers of two, it is below them just when all units are.
    uint64_t all = 0;
    size_t at = 0;
    for (; units.size() - at >= 4; at += 4) {
        uint64_t word;
        std::memcpy(&word, units.data() + at, sizeof word);
        all |= word;
    }
    for (; at < units.size(); ++at)
        all |= units[at];
    return static_cast<char16_t>(all | all >> 16 | all >> 32 | all >> 48);
}

template <class From, class To>
void CopyUnitsAs(const From* source, size_t count, To* target)
{
    size_t at = 0;
    for (; count - at >= kBlock; at += kBlock) {
        From in[kBlock];
        To out[kBlock];
        std::memcpy(in, source + at, sizeof in);
        for (size_t index = 0; index < kBlock; ++index)
            out[index] = static_cast<To>(in[index]);
        std::memcpy(target + at, out, sizeof out);
    }
    for (; at < count; ++at)
        target[at] = static_cast<To>(source[at]);
}

void Widen(std::string_view bytes, char16_t* target)
{
    // Read as unsigned, the byte 0xE9 becomes U+00E9; a signed char would turn it into 0xFFE9.
    CopyUnitsAs(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), target);
}

/// As `VString::AppendBytesTo` does it for a UTF-16 string.
void AppendConverted(std::string& bytes, std::u16string_view units, CharSet set)
{
    const size_t start = bytes.size();
    // Space for the largest outcome is made first, reckoned in 64 bits, and the part not written
    // is cut off again.
    const int64_t room = static_cast<int64_t>(units.size()) * ConversionTable::kMaxCharSize;
    bytes.resize(start + static_cast<size_t>(room));
    const int32_t written = ConvertText(TextSpan(units), set, bytes.data() + start,
                                        static_cast<int32_t>(std::min<int64_t>(room, VString::kMaxLength)));
    bytes.resize(start + static_cast<size_t>(written));
}

} // namespace

// Only the length is filled in here; the characters are left to the caller. A length of 0 gives no
// block.
PackedText PackedText::Make(Shape shape, int32_t length)
{
    PackedText text;
    if (length <= 0)
        return text;
    // Three characters take 4 + 3 = 7 bytes when narrow and 4 + 6 = 10 when wide. BlockSize must
    // give the same number, or the destructor could return the block to the wrong place.
    const std::size_t size = sizeof(Length) + static_cast<std::size_t>(length) * (shape == kWide ? 2 : 1);
    void* block = size <= BlockPool::kLargestBlock ? BlockPool::Shared().Take(size) : ::operator new(size);
    std::memcpy(block, &length, sizeof length);
    // The shape goes into the two low bits, which are free as long as blocks are aligned to 4
    // bytes.
    text.fBlock = reinterpret_cast<uintptr_t>(block) | shape;
    return text;
}

PackedText::PackedText(std::u16string_view units)
{
    const auto length = static_cast<int32_t>(std::min<size_t>(units.size(), VString::kMaxLength));
    units = units.substr(0, static_cast<size_t>(length));
    const char16_t all = AllBits(units);
    PackedText made = Make(all < kFirstNonAscii ? kAscii : all < kFirstWide ? kLatin1 : kWide, length);
    if (made.GetShape() == kWide)
        std::memcpy(made.Characters(), units.data(), units.size() * 2);
    else
        CopyUnitsAs(units.data(), units.size(), reinterpret_cast<uint8_t*>(made.Characters()));
    // The block changes hands, and the 0 left behind keeps the destructor of `made` from freeing
    // it.
    fBlock = std::exchange(made.fBlock, 0);
}

// The bytes aren't tested here, so the caller must know that they are ASCII; AppendBytesTo may
// copy such a text without conversion.
PackedText PackedText::FromAscii(std::string_view bytes)
{
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), VString::kMaxLength));
    PackedText made = Make(kAscii, length);
    if (length > 0)
        std::memcpy(made.Characters(), bytes.data(), static_cast<size_t>(length));
    return made;
}

PackedText::PackedText(const PackedText& other)
{
    PackedText made = Make(other.GetShape(), other.GetLength());
    if (made.fBlock != 0)
        std::memcpy(made.Block(), other.Block(), other.BlockSize());
    fBlock = std::exchange(made.fBlock, 0);
}

PackedText::~PackedText()
{
    if (fBlock == 0)
        return;
    // The size comes from the length inside the block, so it has to be read before the block is
    // given back.
    const std::size_t size = BlockSize();
    if (size <= BlockPool::kLargestBlock)
        BlockPool::Shared().Give(Block(), size);
    else
        ::operator delete(Block());
}

std::size_t PackedText::BlockSize() const
{
    return sizeof(Length) + static_cast<std::size_t>(GetLength()) * (GetShape() == kWide ? 2 : 1);
}

int32_t PackedText::GetLength() const
{
    if (fBlock == 0)
        return 0;
    Length length;
    std::memcpy(&length, Block(), sizeof length);
    return length;
}

TextChars PackedText::GetChars() const
{
    if (fBlock == 0)
        return {};
    const auto count = static_cast<size_t>(GetLength());
    if (GetShape() == kWide)
        return TextChars(std::u16string_view(reinterpret_cast<const char16_t*>(Characters()), count));
    return TextChars(std::string_view(Characters(), count), GetShape() == kAscii);
}

// The test comes before the copy, so a unit from U+0100 up ends this with `target` untouched.
std::optional<bool> TextChars::Narrowed(std::u16string_view units, char* target)
{
    const char16_t all = AllBits(units);
    if (all >= kFirstWide)
        return std::nullopt;
    CopyUnitsAs(units.data(), units.size(), reinterpret_cast<uint8_t*>(target));
    return all < kFirstNonAscii;
}

bool TextChars::IsAscii(std::string_view bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080;
    uint64_t all = 0;
    size_t at = 0;
    // Eight bytes to a test.
    for (; bytes.size() - at >= sizeof all; at += sizeof all) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        all |= word;
    }
    for (; at < bytes.size(); ++at)
        all |= static_cast<uint8_t>(bytes[at]);
    return (all & kHighBits) == 0;
}

int32_t TextChars::LengthBeforeZero() const
{
    if (fWide) {
        const std::u16string_view units = Wide();
        // Without a zero, find answers npos, the largest number, and min turns it into the length.
        return static_cast<int32_t>(std::min(units.find(u'\0'), units.size()));
    }
    const std::string_view bytes = Narrow();
    return static_cast<int32_t>(std::min(bytes.find('\0'), bytes.size()));
}

int32_t TextChars::CopyUnits(int32_t start, char16_t* target, int32_t count) const
{
    start = std::clamp(start, 0, fLength);
    // The start is clamped first, so the room left is never negative: of 5 characters, start 3 and
    // count 10 give 2.
    count = std::clamp(count, 0, fLength - start);
    if (fWide)
        std::memcpy(target, Units() + start, static_cast<size_t>(count) * 2);
    else
        Widen(Narrow().substr(static_cast<size_t>(start), static_cast<size_t>(count)), target);
    return count;
}

void TextChars::CopyTo(VString& target, int32_t count) const
{
    count = std::clamp(count, 0, fLength);
    // A growing UTF-16 string is filled in place; any other takes the characters as UTF-16 would come to it.
    const bool growingUnits = target.IsUnicode() && target.IsInHandle();
    const auto widenInPlace = [&] {
        target.SetNull(false);
        if (!target.SetLength(count))
            return false;
        Widen(Narrow().substr(0, static_cast<size_t>(count)), static_cast<char16_t*>(target.LockAndGetCPointer()));
        return true;
    };
    if (fWide) {
        target.FromUTF16(Wide().substr(0, static_cast<size_t>(count)));
    } else if (!growingUnits || !widenInPlace()) {
        std::u16string units(static_cast<size_t>(count), u'\0');
        Widen(Narrow().substr(0, static_cast<size_t>(count)), units.data());
        target.FromUTF16(units);
    }
}

void TextChars::AppendBytesTo(std::string& bytes, CharSet set) const
{
    // Only three sets are left after this: the string's own counts as Mac, and UTF-16 as ANSI.
    set = set == CharSet::kUTF8 ? set : set == CharSet::kMac || set == CharSet::kOwn ? CharSet::kMac : CharSet::kAnsi;
    if (fWide) {
        AppendConverted(bytes, Wide(), set);
        return;
    }
    // ASCII is its own bytes in UTF-8, and in a byte set that keeps it.
    if (fAscii && VIntlMgr::GetDefault().KeepsAscii(set)) {
        bytes += Narrow();
        return;
    }
    std::u16string units(Count(), u'\0');
    Widen(Narrow(), units.data());
    AppendConverted(bytes, units, set);
}

VError TextChars::WriteToStream(VStream& stream, OSType tag) const
{
    if (tag == kValueTag) {
        // VStream::GetValue reads these two numbers back to create the string before it reads the
        // rest.
        stream.PutLong(kValueString);
        stream.PutLong(static_cast<int32_t>(StringKind::kText));
    }
    stream.PutLong(fLength);
    // An empty text ends with its length: no character set and no closing zero follow.
    if (fLength == 0)
        return stream.GetLastError();
    stream.PutLong(static_cast<int32_t>(CharSet::kUTF16));
    if (fWide) {
        stream.PutWords(Units(), fLength);
    } else {
        // A character below U+0100 is stored as a zero byte and its own, in the order in which the stream stores
        // numbers; all of them go in one write, as the units would.
        char pairs[2 * kWidenedRun];
        std::unique_ptr<char[]> longer;
        char* stored = pairs;
        if (fLength > kWidenedRun) {
            // A failure here becomes the stream's error rather than an exception; the length and
            // the set are already written by then.
            longer.reset(new (std::nothrow) char[2 * Count()]);
            if (!longer)
                return stream.Fail(kErrMemoryFull);
            stored = longer.get();
        }
        // The place of the character's byte in its pair: 'A' is stored as 41 00 in a swapped
        // stream and as 00 41 otherwise.
        const size_t low = stream.IsSwapped() ? 0 : 1;
        const std::string_view bytes = Narrow();
        for (size_t at = 0; at < bytes.size(); ++at) {
            stored[2 * at + low] = bytes[at];
            stored[2 * at + 1 - low] = 0;
        }
        stream.PutBytes(stored, 2 * fLength);
    }
    stream.PutWord(0);
    return stream.GetLastError();
}
