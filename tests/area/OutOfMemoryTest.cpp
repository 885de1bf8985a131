// Commands whose result would not fit in memory are refused before they change anything, and a command in which an
// allocation fails part-way leaves the document as it was and the process usable.
#include "area/tbPackage.h"
#include "core/memory/VMemoryMgr.h"
#include "core/values/VArrayNumbers.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "model/tbTabulon.h"
#include "platform/memory/Handles.h"
#include "platform/memory/Room.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FullHandleTable.h"
#include "tests/support/area/AreaTest.h"
#include "wire/Commands.h"

#include <chrono>

namespace {

class OutOfMemory : public AreaTest {
protected:
    OutOfMemory()
    {
        Run(R"(
            area = zivu.NewOffscreenArea()
            zivu.SetCellReal(area, 1, 1, 5)
            zivu.SetCellString(area, 2, 1, "=A1*2")
            zivu.SetCellString(area, 3, 2, "kept")
            zivu.SetCellReal(area, 8, 9, 7)
            zivu.SetRangeProperty(area, 2, 1, 2, 2, 3, 1)
            zivu.SetRangeBorder(area, 1, 1, 3, 2)
            zivu.SelectRange(area, 1, 1, 3, 2, 0)
            cells = zivu.CopyToBlob(area)
            function state()
                zivu.SelectRange(area, 1, 1, 60, 30, 0)
                return zivu.CopyToBlob(area)
            end
            before = state()
        )");
    }
    ~OutOfMemory() override { platform::SetRoomToAllocate(-1); }

    static int32_t LastError()
    {
        int32_t code = 0;
        VText message;
        tbPackage::Get().tbGetLastError(0, code, message);
        return code;
    }
};

TEST_F(OutOfMemory, APasteThatWouldNotFitIsRefusedBeforeAnythingChanges)
{
    platform::SetRoomToAllocate(64 << 20);
    Run(R"(
        zivu.SelectRange(area, 1, 1, 1, 1, 0)
        local one = zivu.CopyToBlob(area)
        zivu.SelectAll(area, 0)
        fails(18, zivu.PasteFromBlob, area, one, 1, 1, 1, 1)
        assert(zivu.IsAllSelected(area) ~= 0, "the selection changed")
        assert(state() == before, "the refused paste changed the cells")
        zivu.SelectRange(area, 4, 4, 9, 7, 0)
        zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)
        equal(zivu.GetCellReal(area, 7, 6), 5)
        equal(zivu.GetCellReal(area, 8, 6), 10)
    )");
}

// A fill over the whole sheet walks only the lanes that hold something, and one whose copies would not fit is
// refused before anything changes. Before, a fill right over the largest sheet visited each of its 2^28 rows.
TEST_F(OutOfMemory, FillsOverTheWholeSheetCostWhatItHolds)
{
    platform::SetRoomToAllocate(64 << 20);
    Run(R"(
        zivu.SelectAll(area, 0)
        zivu.ExecuteCommand(area, 135)
        equal({zivu.GetCellReal(area, 2048, 1), zivu.GetCellString(area, 2048, 1), zivu.GetCellValueKind(area, 8, 9)},
              {5, "", 0})
        equal(zivu.GetRangeProperty(area, 2048, 1, 2048, 1, 3), 0)

        local last = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, last)
        zivu.SetCellReal(area, 1, last, 7)
        zivu.SelectAll(area, 0)
        zivu.ExecuteCommand(area, 135)
        equal({zivu.GetCellReal(area, 2048, last), zivu.GetCellReal(area, 1000, 1)}, {7, 5})
        before = state()
        zivu.SelectAll(area, 0)
        fails(18, zivu.ExecuteCommand, area, 134)
        equal({zivu.GetCellValueKind(area, 1, 2), zivu.GetCellReal(area, 1, last)}, {0, 7})
        assert(state() == before, "the refused fill changed the cells")
    )");
}

// A fill or a paste stores a copy of what its source cell holds in every cell that it reaches: one whose copies of a
// long text would not fit is refused before anything changes, whether it is filled down or right, pasted from the
// clipboard or from a BLOB, once or in tiles. Before, only the cells were counted, and such a fill ran the process
// out of memory.
TEST_F(OutOfMemory, FillsAndPastesOfALongTextCountWhatEachCopyHolds)
{
    platform::SetRoomToAllocate(32 << 20);
    Run(R"(
        local long = ("x"):rep(32000)
        zivu.SetCellText(area, 20, 1, long)
        zivu.SetCellFormula(area, 21, 1, "=\"" .. ("y"):rep(240) .. "\"")
        before = state()
        local function copy(column)
            zivu.SelectRange(area, column, 1, column, 1, 0)
            return zivu.CopyToBlob(area)
        end
        local text, formula = copy(20), copy(21)
        local refused = {
            function() zivu.SelectRange(area, 20, 1, 20, 2000, 0); zivu.ExecuteCommand(area, 134) end,
            function() zivu.SelectRange(area, 20, 1, 2048, 1, 0); zivu.ExecuteCommand(area, 135) end,
            function() zivu.SelectRange(area, 20, 1, 21, 2000, 0); zivu.ExecuteCommand(area, 134) end,
            function() zivu.SelectRange(area, 20, 1, 20, 1, 0); zivu.ExecuteCommand(area, 4)
                       zivu.SelectRange(area, 22, 1, 22, 2000, 0); zivu.ExecuteCommand(area, 5) end,
            function() zivu.SelectRange(area, 22, 1, 22, 2000, 0); zivu.PasteFromBlob(area, text, 1, 1, 1, 1) end,
            function() zivu.SelectRange(area, 22, 1, 23, 65535, 0); zivu.PasteFromBlob(area, formula, 1, 1, 1, 1) end,
        }
        for index, command in ipairs(refused) do
            local ok, error = pcall(command)
            assert(not ok and error:find("^Error: 18 "), "command " .. index .. " was not refused: " .. tostring(error))
            assert(state() == before, "refused command " .. index .. " changed the cells")
        end

        -- What fits is done.
        zivu.SelectRange(area, 20, 1, 21, 100, 0)
        zivu.ExecuteCommand(area, 134)
        local shown = #zivu.GetCellText(area, 20, 1)
        equal({#zivu.GetCellText(area, 20, 100), zivu.GetCellText(area, 21, 100)}, {shown, ("y"):rep(240)})
        zivu.SelectRange(area, 22, 1, 22, 100, 0)
        zivu.PasteFromBlob(area, text, 1, 1, 1, 1)
        equal(#zivu.GetCellText(area, 22, 100), shown)
    )");
}

// A block that holds nothing lays nothing in its tiles: pasted over the whole of the largest sheet, it only clears
// the cells under it, for the kinds pasted. Before, the paste visited each of its 2^39 tiles, for 47 minutes.
TEST_F(OutOfMemory, AnEmptyBlockPastedOverTheWholeSheetCostsWhatTheSheetHolds)
{
    platform::SetRoomToAllocate(64 << 20);
    Run(R"(
        last = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, last)
        zivu.SetCellReal(area, 2048, last, 7)
        zivu.SetCellReal(area, 5, last, 3)
        zivu.SelectRange(area, 40, 40, 40, 40, 0)
        zivu.ExecuteCommand(area, 4)
        empty = zivu.CopyToBlob(area)
        zivu.SelectAll(area, 0)
    )");
    const auto start = std::chrono::steady_clock::now();
    Run("zivu.PasteFromBlob(area, empty, 1, 0, 0, 0)");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    Run(R"(
        equal({zivu.GetCellValueKind(area, 1, 1), zivu.GetCellValueKind(area, 3, 2), zivu.GetCellValueKind(area, 2048, last),
               zivu.GetCellValueKind(area, 5, last)}, {0, 0, 0, 0})
        equal(zivu.GetRangeProperty(area, 2, 1, 2, 1, 3), 1)
        zivu.SetCellReal(area, 9, 9, 1)
        zivu.SelectAll(area, 0)
        zivu.Paste(area, 5, -32768, -32768, -1)
        equal({zivu.GetCellValueKind(area, 9, 9), zivu.GetRangeProperty(area, 2, 1, 2, 1, 3)}, {0, 0})
    )");
}

// Columns and rows that take a size or a visibility together are held as one run, and so are their undo: over the
// rest of the largest sheet each change costs little, in little room. Each took a record a line, so that with
// room for few they were refused, and before that each took 20 s to run out of memory, half done. The default size
// walks only the lines with a record or a size of their own; it walked all of them, 3.5 s each on the largest sheet.
TEST_F(OutOfMemory, SizesOverTheRestOfTheLargestSheetTakeLittleRoom)
{
    platform::SetRoomToAllocate(64 << 20);
    Run(R"lua(
        local last = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, last)
        zivu.InsertSylkData(area, "ID;P\r\nB;Y2;X" .. last .. "\r\nC;Y1;X1;K5\r\nF;W2 " .. last .. " 20\r\nE\r\n")
        equal(zivu.GetDocumentProperty(area, 0), last)
        assert(zivu.GetColumnWidth(area, 2) ~= zivu.GetColumnWidth(area, 1), "the columns took the width")
        equal(zivu.GetColumnWidth(area, last), zivu.GetColumnWidth(area, 2))
        zivu.SetDocumentProperty(area, 0, 60)
        zivu.SetDocumentProperty(area, 1, last)
        before = state()

        local standard = zivu.GetRowHeight(area, 0)
        local function heights()
            return {zivu.GetRowHeight(area, 1), zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, last)}
        end
        zivu.SetRowsHeight(area, 2, last, 30)
        equal(heights(), {standard, 30, 30})
        zivu.SetRangeProperty(area, 1, 2, 3, last, 101, 0)
        equal(heights(), {standard, 0, 0})
        zivu.SetRowsHeight(area, 2, last, standard)
        zivu.SelectRows(area, 2, last, 0)
        zivu.ExecuteCommand(area, 181)
        equal(heights(), {standard, 0, 0})
        zivu.ExecuteCommand(area, 1)
        equal(heights(), {standard, standard, standard})
        assert(state() == before, "a change of sizes changed the cells")

        -- A fit changes only the rows that hold something or have a height of their own.
        local before, sized = state(), heights()
        zivu.SelectRows(area, 2, last, 0)
        zivu.ExecuteCommand(area, 177)
        equal(heights(), sized)
        assert(state() == before, "a fit of the rows changed the cells")
        zivu.SetRowsHeight(area, 2, 9, 30)
        equal({zivu.GetRowHeight(area, 9), zivu.GetRowHeight(area, 10)}, {30, zivu.GetRowHeight(area, 0)})

        -- The default size changes only the lines with a record, and costs what those are.
        local standard = zivu.GetRowHeight(area, 0)
        zivu.SelectRows(area, 3, 4, 0)
        zivu.ExecuteCommand(area, 181)
        zivu.SelectRows(area, 2, last, 0)
        zivu.ExecuteCommand(area, 182)
        equal({zivu.GetRowHeight(area, 3), zivu.GetRowHeight(area, 5)}, {30, 30})
        zivu.ExecuteCommand(area, 178)
        equal({zivu.GetRowHeight(area, 3), zivu.GetRowHeight(area, 9), zivu.GetRowHeight(area, last)},
              {standard, standard, standard})
        zivu.ExecuteCommand(area, 1)
        equal({zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, 9)}, {30, 30})
        zivu.SetRangeProperty(area, 1, 2, 3, last, 101, standard)
        equal(zivu.GetRowHeight(area, 9), standard)
        zivu.SetRowsHeight(area, 2, 9, 30)
        zivu.SetRowsHeight(area, 2, last, standard)
        equal(zivu.GetRowHeight(area, 9), standard)
    )lua");
}

// Word wrap on an area that fits its rows measures the rows that hold something and those of a height of their own;
// every other row needs what an empty row needs. Down a column of the largest sheet it measured each of the 2^28
// rows, 3.2 s in the release build. With a default height below an empty row's need, each row took a height of its
// own: on the largest sheet it ran for 46 s until memory ran out, and later was refused with 18. The rows that hold
// nothing now grow together, as one run.
TEST_F(OutOfMemory, WordWrapDownTheLargestSheetMeasuresTheRowsThatHoldSomething)
{
    platform::SetRoomToAllocate(64 << 20);
    Run(R"(
        last = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, last)
        zivu.SetColumnsWidth(area, 4, 4, 40)
        zivu.SetCellText(area, 4, last, "a text that wraps onto lines of its own")
        zivu.SetRowsHeight(area, 7, 7, 3)
        standard = zivu.GetRowHeight(area, 0)
    )");
    const auto start = std::chrono::steady_clock::now();
    Run("zivu.SetRangeProperty(area, 4, 1, 4, last, 33, 1)");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    Run(R"(
        assert(zivu.GetRowHeight(area, last) > standard, "the row of the wrapped text grew")
        equal({zivu.GetRowHeight(area, 7), zivu.GetRowHeight(area, 8), zivu.GetRowHeight(area, last - 1)},
              {standard, standard, standard})

        -- Below a default height that is too small, every row grows, in the room that is left.
        zivu.SetRangeProperty(area, 4, 1, 4, last, 33, 0)
        zivu.SetRowsHeight(area, 0, 0, 5)
        zivu.SetRowsHeight(area, 9, 9, 3)
        zivu.SetRangeProperty(area, 4, 1, 4, last - 1, 33, 1)
        equal({zivu.GetRowHeight(area, 2), zivu.GetRowHeight(area, 9), zivu.GetRowHeight(area, last - 1),
               zivu.GetRowHeight(area, 0)}, {standard, standard, standard, 5})
        assert(zivu.GetRowHeight(area, last) > standard, "the row of the wrapped text kept its height")
    )");
    EXPECT_LT(AreaOf("area").GetTabulon()->GetRowAxis().GetRunCount(), 10);
}

// Each allocation of the paste fails in turn, from the first until the paste no longer meets one. A failure that
// the paste can do without leaves it whole; any other is reported and leaves the cells as they were. A paste of 300
// cells or more records no undo, and is put back all the same. The command is called as the host calls it.
TEST_F(OutOfMemory, AnAllocationThatFailsInAPasteLeavesTheDocumentAsItWas)
{
    tbPackage& package = tbPackage::Get();
    AreaRef area = AreaOf("area").GetAreaRef();
    package.tbSelectRange(area, 1, 1, 3, 2, 0);
    const platform::OwnedHandle blob = package.tbCopyToBlob(area);
    platform::Handle cells = blob.get();
    int16_t all = 1;
    void* parameters[] = {&area, &cells, &all, &all, &all, &all};
    Run(R"(
        document = zivu.AreaToBlob(area)
        function reset() zivu.BlobToArea(area, document) end
    )");

    for (const std::string selection : {"4, 4, 9, 7", "4, 4, 21, 21"}) {
        SCOPED_TRACE(selection);
        const std::string select = "zivu.SelectRange(area, " + selection + ", 0)\n";
        Run(select + "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1); pasted = state(); reset(); before = state()");
        int64_t refused = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            Run(select);
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    package.DoLanguageCommand(wire::CommandNumber("PasteFromBlob"), parameters, nullptr);
                } catch (const std::bad_alloc&) {
                    // Telling the host about the failure needed memory too; the entry point stops that.
                }
                failed = failing.HasFailed();
            }
            const int32_t error = LastError();
            refused += error == 18;
            Run("error = " + std::to_string(error) + R"(
                assert(error == 0 or error == 18, "error " .. error)
                assert(state() == (error == 0 and pasted or before), "the cells are neither as they were nor pasted")
                reset()
            )");
            if (!failed)
                break;
        }
        EXPECT_GT(refused, 50);
    }
}

// Copying gathers the cells of each column apart before they join the stream, and saving grows its stream as it
// goes. With each allocation failing in turn, the command fails whole or hands over every byte, and keeps nothing.
TEST_F(OutOfMemory, ACopyOrASaveWithoutMemoryFailsWhole)
{
    platform::UseVirtualClock();
    platform::SetTime({2026, 1, 2, 3, 4, 5});
    Run(R"(
        for row = 1, 700 do
            for column = 1, 5 do zivu.SetCellReal(area, column, row, row * 10 + column) end
        end
        zivu.SetCellProperty(area, 3, 400, 20, 14)
        zivu.SelectRange(area, 1, 1, 5, 700, 0)
    )");
    tbPackage& package = tbPackage::Get();
    const AreaRef area = AreaOf("area").GetAreaRef();
    using Command = platform::OwnedHandle (tbPackage::*)(AreaRef);
    for (const Command command : {&tbPackage::tbCopyToBlob, &tbPackage::tbAreaToBlob}) {
        const platform::OwnedHandle whole = (package.*command)(area);
        const auto bytes = [](const platform::OwnedHandle& blob) {
            const std::span<const uint8_t> held = platform::HandleBytes(blob.get());
            return std::string(held.begin(), held.end());
        };
        int64_t refused = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            platform::OwnedHandle blob;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    blob = (package.*command)(area);
                } catch (...) {
                    ++refused;
                }
                failed = failing.HasFailed();
            }
            if (blob) {
                EXPECT_EQ(bytes(blob), bytes(whole));
            }
            if (!failed)
                break;
        }
        EXPECT_GT(refused, 0);
        EXPECT_TRUE(test::LeaksNothing());
    }
    platform::UseVirtualClock(false);
}

// Each allocation of a command that hands a text back fails in turn. Without the memory for the host's copy, the
// text that goes back stays as it was; before, the copy's failure ended the process.
TEST_F(OutOfMemory, ATextHandedBackWithoutMemoryStaysAsItWas)
{
    constexpr std::string_view kTitle = "The price of one unit, with tax";
    Run("zivu.SetColumnTitle(area, 2, '" + std::string(kTitle) + "')");
    tbPackage& package = tbPackage::Get();
    AreaRef area = AreaOf("area").GetAreaRef();
    int32_t column = 2;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        wire::String255 title;
        title.Assign(std::string_view("as it was"));
        void* parameters[] = {&area, &column, &title};
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                package.DoLanguageCommand(wire::CommandNumber("GetColumnTitle"), parameters, nullptr);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        const std::string handed = title.As<std::string>();
        if (!failed) {
            EXPECT_EQ(handed, kTitle);
            break;
        }
        EXPECT_TRUE(handed == "as it was" || handed == kTitle) << handed;
    }
}

// The host answers a request for fields as arrays, and the table of handles is full, with each allocation failing in
// turn: the request fails whole, and nothing of the host's answer stays allocated. Before, an answer that the table
// couldn't take was lost with its arrays.
TEST_F(OutOfMemory, FieldsOfTheSelectionThatFindNoHandleGoBack)
{
    Run(R"(
        qx.sql[[CREATE TABLE Visits (Who VARCHAR(20), Notes TEXT);
                INSERT INTO Visits VALUES ('Ann', 'early'), ('Bo', 'late')]]
        qx.select("Visits")
    )");
    VSelectionToArrayRequest request(1);
    request.AddField(1, 1);
    request.AddField(1, 2);
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        VHandle result = nullptr;
        bool failed = false;
        {
            const test::FullHandleTable full;
            const test::FailingAllocations failing(attempt);
            try {
                result = request.Run(1, 2);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        EXPECT_EQ(result != nullptr, !failed);
        VSelectionToArrayRequest::DisposeData(result);
        failures += failed;
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

// Fields of the selection are pasted as columns at the current cell while each allocation fails in turn: the host's
// answer goes back however the paste ends.
TEST_F(OutOfMemory, ImportedFieldsLeaveNothingOfTheHostsAnswer)
{
    Run(R"(
        qx.sql[[CREATE TABLE Visits (Who VARCHAR(20), Notes TEXT);
                INSERT INTO Visits VALUES ('Ann', 'early'), ('Bo', 'late')]]
        qx.select("Visits")
        zivu.SelectRange(area, 1, 1, 1, 1, 0)
    )");
    tbTabulon& sheet = *AreaOf("area").GetTabulon();
    VArrayWord tables;
    VArrayWord fields;
    for (const int16_t field : {1, 2}) {
        tables.AppendWord(1);
        fields.AppendWord(field);
    }
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                sheet.ImportFields(1, tables, fields);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        if (!failed)
            break;
    }
    Run("equal({zivu.GetCellString(area, 1, 2), zivu.GetCellString(area, 2, 2)}, {'Bo', 'late'})");
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

} // namespace
