/*
 * Fills a sample sheet in memory and turns it into starting inputs, one list of byte strings for
 * each kind. A kind's writer puts the sheet on a stream over a memory handle, and Written copies
 * the result into a string that outlives both. The formula lines and the small bitmap are spelled
 * out here instead. Text and picture inputs get a selector byte in front, which has to agree with
 * what Session::Exercise expects.
 */
#include "tests/fuzz/Seeds.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "graphics/images/VPictData.h"
#include "graphics/printing/VPrintSession.h"
#include "model/printing/tbPrintSettings.h"
#include "platform/memory/Handles.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace fuzz {

namespace {

using enum InputKind;

// With `open` false the stream is handed to the writer as constructed: it is neither opened nor
// closed here, and `target` has no effect.
std::string Written(const std::function<void(VStream&)>& write, bool open = true, CpuKind target = kCpuNative)
{
    VHandle handle;
    VHandleStream stream(&handle);
    if (open) {
        stream.OpenWriting();
        stream.SetCpuKind(kCpuUnchanged, target);
    }
    write(stream);
    if (open)
        stream.CloseWriting(true);
    const VHandleLock bytes(handle);
    // The size is passed along because the bytes may hold zeros, at which a plain C string would
    // end.
    std::string result(static_cast<const char*>(bytes.GetData()), bytes.GetSize());
    gMemory->DisposeHandle(handle);
    return result;
}

constexpr std::string_view kFormulas = "=A1*2+B1\n"
                                       "=Sum(A1:B3;A1)/Count(A1:B2)\n"
                                       "=If(A3;\"yes\";Length(A2))\n"
                                       "=Find(A1;A1:A3;B1:B3)+Column(C1)+Row(A7:C7)\n"
                                       "=!03/07/2025!+?14:05?\n"
                                       "=$A$1+A$2+$B3+C[0]R[-1]\n"
                                       "=Max(A1:B9)^-2%\n"
                                       "=Abs(-A2)&(A1>=1)|~True\n"
                                       "=#REF!+Sum(A5:A7)\n";

/// A bitmap of 2 by 2 pixels, 24 bits each.
std::string SmallBitmap()
{
    // Explicit lengths keep the zero bytes within the literals. The parts add up to 2 + 16 + 20 +
    // 16 = 54 bytes before the pixels.
    std::string bmp = std::string("BM", 2) + std::string("\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 16)
                      + std::string("\2\0\0\0\2\0\0\0\1\0\x18\0\0\0\0\0\x10\0\0\0", 20) + std::string(16, '\0');
    // A row of two 3-byte pixels takes 6 bytes and is padded to 8, since a bitmap's rows end on a
    // 4-byte boundary; two rows make 16.
    bmp += std::string("\xff\0\0\0\xff\0\0\0\0\0\xff\xff\xff\xff\0\0", 16);
    return bmp;
}

} // namespace

std::vector<std::string> MakeSeeds(InputKind kind)
{
    test::PlainPackage package;
    tbTabulon& sheet = *package.NewArea().sheet;
    test::FillSample(sheet);
    sheet.SetCellName(3, 6, VText("Share"));
    const auto native = [&](CpuKind target) {
        return Written([&](VStream& stream) { sheet.WriteTabulDocument(&stream); }, true, target);
    };

    switch (kind) {
    case kNative: return {native(kCpuNative), native(kCpuIntel)};
    // With no seeds, a replay of this kind rests on the files in its inputs folder.
    case kEarlier: return {};
    case kCellStream:
        // The selection comes first because the copy below names no range of its own.
        sheet.SelectCellRange({1, 1, 4, 14}, CellSelectionAction::kReplace, 1, 1, false);
        return {Written([&](VStream& stream) { sheet.CopyToStream(&stream); }, false)};
    case kSylk: return {Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); })};
    case kText: {
        const std::string text = Written([&](VStream& stream) { sheet.WriteTextDocument(&stream, false); });
        // The same text goes out twice, so that two flavours of line ends are met from the start.
        return {'\0' + text, '\2' + text};
    }
    case kFormula: return {std::string(kFormulas)};
    case kPicture: {
        const std::unique_ptr<VPictData> picture = sheet.GetRangeImage({1, 1, 4, 6});
        // The first byte differs with the contents: 0 goes before the PICT, 1 before the foreign
        // bitmap.
        return {'\0' + std::string(platform::HandleText(picture->GetData())), '\1' + SmallBitmap()};
    }
    case kPrintSettings:
        sheet.GetPrinterSettings().SetHeaders(true);
        return {Written([&](VStream& stream) { sheet.GetPrintSession().WriteToStream(&stream, 0); })};
    }
    return {};
}

} // namespace fuzz
