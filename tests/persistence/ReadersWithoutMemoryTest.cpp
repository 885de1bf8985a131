// A reader that runs out of memory fails: whether operator new fails or the heap that texts and handles take their
// memory from straight, no reader answers for a document that lacks part of what it was given.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VStream.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellData.h"
#include "platform/time/Clock.h"
#include "system/files/FileKinds.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace {

/// Where the sample lies.
constexpr VCellRange kUsed(1, 1, 8, 14);

/// A way in: how a sheet writes what the reader takes, and the reading.
struct Reader {
    const char* name;
    std::function<void(tbTabulon&, VStream&)> write;
    std::function<void(tbTabulon&, VStream&)> read;
};

const Reader kReaders[] = {
    {"NativeDocument", [](tbTabulon& sheet, VStream& stream) { sheet.WriteTabulDocument(&stream); },
     [](tbTabulon& sheet, VStream& stream) { sheet.ReadTabulDocument(&stream); }},
    {"Sylk", [](tbTabulon& sheet, VStream& stream) { sheet.WriteSylkDocument(&stream, false); },
     [](tbTabulon& sheet, VStream& stream) { sheet.ReadSylkDocument(&stream, 0, 0, true, false); }},
    {"Text", [](tbTabulon& sheet, VStream& stream) { sheet.WriteTextDocument(&stream, false); },
     [](tbTabulon& sheet, VStream& stream) { sheet.ReadTextDocument(&stream, kTextFileKind); }},
    // The cell stream opens and closes a handle's stream of its own.
    {"CellStream",
     [](tbTabulon& sheet, VStream& stream) {
         const VCellRangeList used{kUsed};
         VHandle handle = nullptr;
         VHandleStream copy(&handle);
         ASSERT_EQ(sheet.CopyToStream(&copy, &used), kNoError);
         const VHandleLock bytes(handle);
         stream.PutBytes(bytes.GetData(), bytes.GetSize());
         gMemory->DisposeHandle(handle);
     },
     [](tbTabulon& sheet, VStream& stream) {
         std::string bytes(static_cast<size_t>(stream.GetBytesLeft()), '\0');
         int32_t count = static_cast<int32_t>(bytes.size());
         stream.GetBytes(bytes.data(), &count);
         VHandle handle = gMemory->NewHandle(static_cast<uint32_t>(count), 0);
         if (!handle)
             throw std::bad_alloc();
         const std::unique_ptr<VHandle, void (*)(VHandle*)> disposed(
             &handle, [](VHandle* held) { gMemory->DisposeHandle(*held); });
         std::memcpy(VHandleLock(handle).GetData(), bytes.data(), bytes.size());
         VHandleStream pasted(&handle);
         sheet.SetCurrentCell(1, 1, false, RedrawMode::kNone);
         if (sheet.PasteFromStream(&pasted, {}) != kNoError)
             throw TBLanguageErrorKind::kFailed;
     }},
};

class ReadersWithoutMemory : public StreamTest, public testing::WithParamInterface<Reader> {
protected:
    ReadersWithoutMemory()
    {
        platform::UseVirtualClock(true);
        platform::SetTime({.year = 2026, .month = 3, .day = 14, .hour = 9, .minute = 26, .second = 53});
    }
    ~ReadersWithoutMemory() override { platform::ResetClock(); }

    /// The sample, and texts of every length that a cell keeps in its own way: short, packed and long, in ASCII and
    /// beyond it, a name, a title and a cell that follows a host variable.
    void Fill()
    {
        test::FillSample(sheet);
        for (int32_t row = 1; row <= 12; ++row) {
            const std::string text = (row % 2 ? "Ünit " : "unit ") + std::string(static_cast<size_t>(row * 9), 'x');
            test::Type(sheet, 6, row, text);
            test::Type(sheet, 7, row, std::to_string(row * 1.5));
        }
        Enter("H1", "=F1&G2");
        sheet.SetCellName(8, 1, VText("joined"));
        const VText title("second");
        sheet.SetRowHeaderTitle(2, &title);
        sheet.SetCellVariable(8, 2, VText("<>rate"));
    }

    /// What the cells of the sample hold, as an editor would show it, whether they have a style of their own, and
    /// their names.
    static std::string Held(tbTabulon& from)
    {
        std::string held;
        for (int32_t column = 1; column <= kUsed.GetRight(); ++column) {
            for (int32_t row = 1; row <= kUsed.GetBottom(); ++row) {
                VText text;
                if (tbCellData* data = from.GetCellData(column, row)) {
                    data->GetEditString(text, from, column, row);
                    held += std::to_string(column) + ' ' + std::to_string(row) + (data->GetStyle() ? " styled " : " ")
                            + text.ToUTF8() + '\n';
                }
                if (from.GetCellName(column, row, text))
                    held += "named " + text.ToUTF8() + '\n';
            }
        }
        return held;
    }
};

// Each allocation of the reading fails in turn, those of the heap among them, until none does.
TEST_P(ReadersWithoutMemory, ReadsWholeOrFails)
{
    Fill();
    const std::string given = Written([&](VStream& stream) { GetParam().write(sheet, stream); });
    // Each reading replaces what the sheet held, as opening a document does.
    tbTabulon& into = *package.NewArea().sheet;
    ReadFrom(given, [&](VStream& stream) {
        into.ClearView();
        GetParam().read(into, stream);
    });
    const std::string whole = Held(into);

    int64_t refusals = 0;
    for (int64_t attempt = 0;; ++attempt) {
        bool threw = false;
        bool failed = false;
        ReadFrom(given, [&](VStream& stream) {
            into.ClearView();
            const test::FailingAllocations failing(attempt);
            const test::FailingHeap heapToo;
            try {
                GetParam().read(into, stream);
            } catch (const std::bad_alloc&) {
                threw = true;
            } catch (TBLanguageErrorKind) {
                threw = true;
            }
            failed = failing.HasFailed();
        });
        refusals += threw;
        if (!threw && Held(into) != whole) {
            ADD_FAILURE() << "read short, with allocation " << attempt << " failing";
            break;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(refusals, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadersWithoutMemory, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

} // namespace
