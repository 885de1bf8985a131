#include "core/utilities/ResourceSwap.h"

#include "platform/base/BigEndian.h"

#include <algorithm>
#include <string_view>

ResourceSwapProc gPackageResourceSwap = nullptr;

namespace {

/// Walks a resource from its start and reverses the fields that it passes.
class Swapper {
public:
    Swapper(bool toBigEndian, std::span<uint8_t> bytes)
        : fToBigEndian(toBigEndian)
        , fBytes(bytes)
    {
    }

    bool AtEnd() const { return fPosition >= fBytes.size(); }

    Swapper& Skip(size_t count)
    {
        fPosition += count;
        return *this;
    }

    /// Passes one field per letter: W for a word, L for a long, a dot for a byte that stays.
    Swapper& Fields(std::string_view layout)
    {
        for (const char field : layout)
            Reverse(field == 'L' ? 4 : field == 'W' ? 2 : 1);
        return *this;
    }

    /// Passes a word and answers its value; 0 beyond the end.
    uint16_t Word()
    {
        const uint8_t* field = Reverse(2);
        if (!field)
            return 0;
        const auto reversed = LoadBig<uint16_t>(field);
        return fToBigEndian ? reversed : ByteSwapped(reversed);
    }

    template <class Record>
    void Repeat(int32_t count, const Record& record)
    {
        for (; count > 0 && !AtEnd(); --count)
            record();
    }

    /// A signed count, then that many records.
    template <class Record>
    void List(const Record& record)
    {
        Repeat(static_cast<int16_t>(Word()), record);
    }

    /// The same for records that are their fields between two runs of bytes that stay.
    void List(size_t before, std::string_view layout, size_t after = 0)
    {
        List([&] { Skip(before).Fields(layout).Skip(after); });
    }

    void Words(int32_t count = INT32_MAX)
    {
        Repeat(count, [this] { Word(); });
    }

    void SkipCountedText() { Skip(AtEnd() ? 0 : 1 + fBytes[fPosition]); }

private:
    const uint8_t* Reverse(size_t width)
    {
        fPosition += width;
        if (fPosition > fBytes.size())
            return nullptr;
        uint8_t* field = &fBytes[fPosition - width];
        std::reverse(field, field + width);
        return field;
    }

    bool fToBigEndian;
    std::span<uint8_t> fBytes;
    size_t fPosition = 0;
};

/// The size of the name fields in interface resources.
constexpr size_t kName = 32;

Swapper& FrameHeader(Swapper& swapper)
{
    return swapper.Fields("LLLLL");
}

Swapper& ControlHeader(Swapper& swapper)
{
    return FrameHeader(swapper).Skip(kName);
}

bool SwapInterfaceResource(OSType kind, Swapper& swapper)
{
    switch (kind) {
    case FourCC("XKEY"): swapper.List(0, "L.."); break;
    case FourCC("XCOM"): swapper.List(0, "L", kName); break;
    case FourCC("XCAT"): swapper.List([&] { swapper.Skip(kName).List(0, "LW"); }); break;
    case FourCC("XBUT"): ControlHeader(swapper).Fields("WW"); break;
    case FourCC("XCHK"):
    case FourCC("XRAD"): ControlHeader(swapper).Fields("W"); break;
    case FourCC("XEDT"): ControlHeader(swapper).Fields("WWW"); break;
    case FourCC("XICO"): ControlHeader(swapper).Words(); break;
    case FourCC("XDRP"): ControlHeader(swapper).Fields("WWWL..").List(0, "W", 2 * kName); break;
    case FourCC("XMBU"): ControlHeader(swapper).Fields("WWLW"); break;
    case FourCC("XCCH"): FrameHeader(swapper).Fields("WWW"); break;
    case FourCC("XKLI"): FrameHeader(swapper).Fields("W"); break;
    case FourCC("XTXT"): FrameHeader(swapper).Fields("WW"); break;
    case FourCC("XDRE"): swapper.Fields("LLW"); break;
    case FourCC("XBAR"): swapper.Fields("..LL").Skip(kName).List(0, "LW"); break;
    case FourCC("XMBA"): swapper.Fields("..LL").Skip(3 * kName).List(0, "LW"); break;
    case FourCC("XMBR"): swapper.Skip(2 * kName).Words(); break;
    case FourCC("XMNU"): swapper.Skip(kName).Fields("L").List(kName, "WWLL..W"); break;
    case FourCC("XTHM"): swapper.Skip(kName).Fields("WW").List(0, "LLW"); break;
    case FourCC("XPRO"): swapper.Skip(kName).List(0, "L"); break;
    case FourCC("XPRF"): swapper.Fields("L").List(0, "LWW"); break;
    case FourCC("TIPS"): swapper.List(0, "WW"); break;
    case FourCC("XDOK"):
    case FourCC("XIC#"):
    case FourCC("XTH#"): swapper.Words(); break;
    case FourCC("DOCK"): break;
    default: return false;
    }
    return true;
}

Swapper& FileDialogHeader(Swapper& swapper)
{
    return swapper.Fields("..WW").Skip(kName).Fields("W");
}

bool SwapSystemResource(OSType kind, Swapper& swapper)
{
    switch (kind) {
    case FourCC("XDVE"):
    case FourCC("xVER"): swapper.Fields("L"); break;
    case FourCC("FMAP"): swapper.List(0, "LLL.."); break;
    case FourCC("FGET"): FileDialogHeader(swapper).List([&] { swapper.Skip(kName).Fields("L").List(0, "L"); }); break;
    case FourCC("FPUT"): FileDialogHeader(swapper).List(kName, "LLL"); break;
    case FourCC("BLFI"): swapper.List(0, "..L"); break;
    case FourCC("4SAM"): swapper.Fields("WW"); break;
    default: return false;
    }
    return true;
}

/// These tables have 256 or 65,536 words, of which the last has never been reversed.
void SwapOldConverter(Swapper& swapper, bool hasSingleByteTable)
{
    constexpr uint16_t kDoubleByteForm = 2;
    const uint16_t form = swapper.Fields("L..W").Word();
    swapper.Fields("W").Words(form == kDoubleByteForm ? 65535 : hasSingleByteTable ? 255 : 0);
}

size_t RoundUpToEven(size_t size)
{
    return size + size % 2;
}

void SwapToUnicodeTable(Swapper& swapper)
{
    const uint16_t characterSize = swapper.Word();
    if (characterSize == 1)
        swapper.Words(256);
    else
        swapper.Repeat(swapper.Word(), [&] { swapper.Fields("W").Skip(RoundUpToEven(characterSize)); });
}

void SwapFromUnicodeTable(Swapper& swapper)
{
    const size_t entrySize = RoundUpToEven(swapper.Word());
    swapper.Repeat(swapper.Word(), [&] {
        const int32_t first = swapper.Word();
        const int32_t last = swapper.Word();
        swapper.Skip(std::max(last - first + 1, 0) * entrySize);
    });
}

bool SwapTextResource(OSType kind, Swapper& swapper)
{
    switch (kind) {
    case FourCC("XDLC"): swapper.List(0, "LWWWWWLL"); break;
    case FourCC("XDLN"): swapper.List([&] { swapper.Fields("L").SkipCountedText(); }); break;
    case FourCC("lowr"):
    case FourCC("lwra"):
    case FourCC("lwrn"):
    case FourCC("uppr"):
    case FourCC("upra"):
    case FourCC("uprn"):
    case FourCC("uset"):
    case FourCC("sort"):
    case FourCC("diac"):
    case FourCC("char"): swapper.Words(); break;
    case FourCC("MACU"):
    case FourCC("WINU"): SwapOldConverter(swapper, true); break;
    case FourCC("UMAC"):
    case FourCC("UWIN"): SwapOldConverter(swapper, false); break;
    case FourCC("macu"):
    case FourCC("winu"): SwapToUnicodeTable(swapper); break;
    case FourCC("umac"):
    case FourCC("uwin"): SwapFromUnicodeTable(swapper); break;
    default: return false;
    }
    return true;
}

} // namespace

bool SwapRsrcProc(bool toBigEndian, OSType kind, int32_t size, void* data)
{
    Swapper swapper(toBigEndian, {static_cast<uint8_t*>(data), static_cast<size_t>(std::max(size, 0))});
    return SwapInterfaceResource(kind, swapper) || SwapSystemResource(kind, swapper) || SwapTextResource(kind, swapper)
           || (gPackageResourceSwap && gPackageResourceSwap(toBigEndian, kind, size, data));
}
