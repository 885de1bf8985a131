#include "tests/fuzz/FuzzInput.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "graphics/images/PictureImport.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/pictures/VPicture.h"
#include "graphics/printing/VPrintSession.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "persistence/DocumentKinds.h"
#include "platform/time/Clock.h"
#include "sheetview/printing/PagePicture.h"
#include "sheetview/printing/Paper.h"
#include "sheetview/printing/PrintPages.h"
#include "system/files/VFile.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace {

using enum InputKind;

constexpr std::array kNames{
    std::pair{kNative, "native"},   std::pair{kEarlier, "earlier"},     std::pair{kCellStream, "cellstream"},
    std::pair{kSylk, "sylk"},       std::pair{kText, "text"},           std::pair{kFormula, "formula"},
    std::pair{kPicture, "picture"}, std::pair{kPrintSettings, "print"},
};

/// Formulas and pastes find these cells filled.
void FillNeighbours(tbTabulon& sheet)
{
    test::Type(sheet, 1, 1, "12");
    test::Type(sheet, 2, 1, "-3.5");
    test::Type(sheet, 1, 2, "text");
    test::Type(sheet, 2, 2, "2026-03-14");
    test::Type(sheet, 1, 3, "TRUE");
}

/// A failure here is the fault that the run looks for: it stops with the reason.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

std::string Save(tbTabulon& sheet)
{
    VHandle handle;
    VHandleStream stream(&handle);
    stream.OpenWriting();
    sheet.WriteTabulDocument(&stream);
    if (stream.GetLastError() != kNoError)
        Fail("the document doesn't save");
    stream.CloseWriting(true);
    const VHandleLock bytes(handle);
    std::string saved(static_cast<const char*>(bytes.GetData()), bytes.GetSize());
    gMemory->DisposeHandle(handle);
    return saved;
}

/// What the area saves once it has loaded the document.
std::string SaveAfterLoad(tbTabulon& sheet, const std::string& saved)
{
    VPtrStream stream(saved.data(), static_cast<int32_t>(saved.size()));
    stream.OpenReading();
    try {
        sheet.ReadTabulDocument(&stream);
    } catch (TBLanguageErrorKind) {
        Fail("a saved document doesn't load");
    }
    sheet.ComputeNow(true);
    return Save(sheet);
}

/// Where the exports go: it keeps only a count, and fails as a full disk does once the export passes 4 MB, so that a
/// writer must stop soon after a failure, and a page of millions of cells of their own is written in part, well
/// within the budget also in a debug build on a busy machine.
class ExportSink final : public VStream {
public:
    static constexpr uint32_t kRoom = 4u << 20;

    VError OpenReading() override { return fError = kErrCannotRead; }
    VError OpenWriting() override
    {
        fSize = 0;
        return fError = kNoError;
    }
    VError CloseReading() override { return kNoError; }
    VError CloseWriting(bool) override { return fError; }
    VError PutData(const void*, uint32_t count) override
    {
        if (fError != kNoError)
            return fError;
        if (count > kRoom - fSize)
            return Fail(kErrCannotGrow);
        fSize += count;
        return kNoError;
    }
    VError GetData(void*, uint32_t* count) override
    {
        *count = 0;
        return kErrCannotRead;
    }
    int32_t GetSize() override { return static_cast<int32_t>(fSize); }
    int32_t GetPos() override { return static_cast<int32_t>(fSize); }
    VError SetSize(uint32_t size) override
    {
        fSize = std::min(size, kRoom);
        return kNoError;
    }
    VError SetPos(uint32_t position) override { return position <= fSize ? kNoError : Fail(kErrCannotGrow); }
    int32_t FindByte(char) override { return 0; }
    int32_t FindWord(int16_t) override { return 0; }
    int32_t FindLong(int32_t) override { return 0; }

private:
    uint32_t fSize = 0;
};

/// An export or a printed page costs what the document holds, or stops at a failure: one that takes longer than
/// this is a fault, however large the sheet.
constexpr auto kBudget = std::chrono::seconds(10);

/// Runs `work`, and stops the run when it takes longer than the budget.
template <class Work>
void WithinBudget(const char* what, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    if (std::chrono::steady_clock::now() - start > kBudget) {
        std::fprintf(stderr, "fuzz: %s took longer than its budget\n", what);
        Fail("the product is too slow");
    }
}

/// The exports must write whatever the document holds, within their budget.
void Export(tbTabulon& sheet)
{
    const auto exportTo = [&](const char* kind, auto write) {
        WithinBudget(kind, [&] {
            ExportSink stream;
            stream.OpenWriting();
            write(stream);
            stream.CloseWriting(true);
        });
    };
    exportTo("the SYLK export", [&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); });
    exportTo("the text export", [&](VStream& stream) { sheet.WriteTextDocument(&stream, false); });
    exportTo("the HTML export", [&](VStream& stream) { sheet.WriteHtmlDocument(&stream, false); });
}

/// The cells with content, and the first and last printed pages, as the screen and the printer would show them. The
/// pages are cut as the printer would, whatever the print ranges reach, and the last page holds the farthest cells.
void Paint(tbTabulon& sheet)
{
    int32_t column = 1, row = 1;
    sheet.GetLastPrintableCell(column, row);
    VOffscreenPainter painter(160, 120);
    painter.DrawVPicture(VPicture(sheet.GetRangeImage({1, 1, column, row})));
    WithinBudget("printing", [&] {
        const PrintPages pages(sheet, Paper::Of(sheet.GetPrintSession()), false);
        for (const int32_t page : {1, pages.GetPageCount()}) {
            if (const auto picture = pages.RenderPage(page))
                picture->Draw(painter, {0, 0, picture->GetWidth(), picture->GetHeight()});
        }
    });
}

void ReadText(tbTabulon& sheet, VStream& stream, uint8_t flavour)
{
    constexpr std::array kinds{kTextFileKind, kMacTextKind, kWindowsTextKind, kForeignTextKind};
    sheet.ReadTextDocument(&stream, kinds[flavour % kinds.size()]);
}

/// Each line goes into a cell of its own, as if typed.
void TypeFormulas(tbTabulon& sheet, std::string_view text)
{
    FillNeighbours(sheet);
    constexpr int32_t kFirstRow = 4;
    int32_t row = kFirstRow;
    while (!text.empty() && row < kFirstRow + 16) {
        const size_t end = std::min(text.find('\n'), text.size());
        auto value = std::make_unique<VText>();
        value->FromUTF8(text.substr(0, end));
        sheet.SetCellValue(row % 2 + 1, row, std::move(value));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++row;
    }
}

void PastePicture(Session& session, tbTabulon& sheet, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return;
    const bool foreign = bytes[0] & 1;
    bytes = bytes.subspan(1);
    std::unique_ptr<VImageData> image;
    if (foreign) {
        const std::string path = session.folder / "picture";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const platform::Handle imported = QT_MacPictureFromFile(VFile(platform::FSRef(path)));
        if (!imported)
            return;
        image = std::make_unique<VPictData>();
        image->FromData(imported, true);
    } else {
        image = std::make_unique<VPictData>(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<int32_t>(bytes.size()));
    }
    VOffscreenPainter painter(64, 64);
    painter.DrawVPicture(VPicture(*image));
    sheet.PasteImage(2, 2, std::move(image));
}

void Read(Session& session, tbTabulon& sheet, InputKind kind, std::span<const uint8_t> bytes)
{
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    switch (kind) {
    case kNative:
        stream.OpenReading();
        sheet.ReadTabulDocument(&stream);
        sheet.UpdateStyleSheetList();
        break;
    case kEarlier:
        stream.OpenReading();
        sheet.ReadNumaDocument(&stream);
        break;
    case kCellStream:
        FillNeighbours(sheet);
        sheet.SelectCellRange({2, 2, 2, 2}, CellSelectionAction::kReplace, 2, 2, false);
        sheet.PasteFromStream(&stream, tbContentFlags{});
        break;
    case kSylk:
        stream.OpenReading();
        sheet.ReadSylkDocument(&stream, 1, 1, true, true);
        break;
    case kText:
        if (bytes.empty())
            break;
        stream.OpenReading();
        stream.SetPos(1);
        ReadText(sheet, stream, bytes[0]);
        break;
    case kFormula: TypeFormulas(sheet, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}); break;
    case kPicture: PastePicture(session, sheet, bytes); break;
    case kPrintSettings:
        FillNeighbours(sheet);
        stream.OpenReading();
        sheet.GetPrintSession().ReadFromStream(&stream, 0);
        break;
    }
}

} // namespace

std::string_view NameOf(InputKind kind)
{
    for (const auto& [each, name] : kNames) {
        if (each == kind)
            return name;
    }
    return {};
}

std::optional<InputKind> KindNamed(std::string_view name)
{
    for (const auto& [kind, each] : kNames) {
        if (each == name)
            return kind;
    }
    return std::nullopt;
}

Session::Session()
{
    // Two saves of one document must stamp the same moment.
    platform::UseVirtualClock(true);
    platform::SetTime({.year = 2026, .month = 3, .day = 14, .hour = 9, .minute = 26, .second = 53});
}

Session::~Session()
{
    platform::ResetClock();
}

void Session::Exercise(InputKind kind, std::span<const uint8_t> bytes)
{
    user.shown.clear();
    user.tips.clear();
    test::PlainPackage package;
    tbTabulon& sheet = *package.NewArea().sheet;
    try {
        Read(*this, sheet, kind, bytes);
    } catch (TBLanguageErrorKind) {
        // Refused, perhaps half-way: what was read must still compute, paint and save.
    }
    sheet.ComputeNow(true);
    Paint(sheet);
    Export(sheet);

    // A load may settle what the first save kept (print settings are checked against the paper, for one); after
    // that, saving and loading must change nothing. Both loads go to one area, since a formula may read the number of
    // the area that holds it.
    const std::string first = Save(sheet);
    tbTabulon& loaded = *package.NewArea().sheet;
    const std::string settled = SaveAfterLoad(loaded, first);
    const std::string again = SaveAfterLoad(loaded, settled);
    if (again != settled) {
        const auto [part, _] = std::mismatch(settled.begin(), settled.end(), again.begin(), again.end());
        std::fprintf(stderr, "fuzz: %zu bytes saved, %zu after a load; they part at byte %zd\n", settled.size(),
                     again.size(), part - settled.begin());
        if (const char* folder = std::getenv("ZIVU_FUZZ_KEEP")) {
            std::ofstream(std::string(folder) + "/saved", std::ios::binary) << settled;
            std::ofstream(std::string(folder) + "/again", std::ios::binary) << again;
        }
        Fail("a saved document loads as another");
    }
}

} // namespace fuzz
