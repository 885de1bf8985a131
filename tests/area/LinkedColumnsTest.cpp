// Linked columns as a user of the language sees them: fields of a selection, host arrays and host methods, shown in
// the sheet, written back, sorted, and followed when the host changes them.
#include "core/values/VDate.h"
#include "core/values/VScalars.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/cells/tbCellData.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "platform/windows/Screen.h"
#include "system/clipboard/VClipScrap.h"
#include "tests/support/area/AreaTest.h"
#include "ui/docking/VToolBar.h"
#include "wire/SelectionRequest.h"

#include <chrono>
#include <cmath>

namespace {

using namespace test;

class LinkedColumns : public AreaTest {
protected:
    // Gives each test five orders, all selected, and an empty window named area. Totals run from
    // 10 to 50 in the order of the customers' names, so a value tells which record it came from.
    // The sheet pointer is taken only after the script has made the window.
    LinkedColumns()
    {
        Run(R"lua(
            qx.sql[[CREATE TABLE Orders (Customer VARCHAR(20), Total REAL, Paid BOOLEAN);
                    INSERT INTO Orders VALUES ('Ada', 10, 1), ('Bob', 20, 0), ('Cy', 30, 1), ('Di', 40, 0), ('Ed', 50, 1)]]
            orders = qx.table("Orders")
            qx.select("Orders")
            area = qx.window{}
        )lua");
        sheet = AreaOf("area").GetTabulon();
    }

    // Gives the cell's text as UTF-8. The result of GetCellString is not looked at, so a cell
    // without text gives an empty string and not a failure.
    std::string Text(int32_t column, int32_t row)
    {
        VText text;
        sheet->GetCellString(text, column, row);
        return text.ToUTF8();
    }

    // Gives NaN when the cell has no number. NaN equals nothing, itself included, so a missing
    // number fails any EXPECT_EQ instead of passing as 0.
    double Number(int32_t column, int32_t row)
    {
        double number = NAN;
        return sheet->GetCellReal(number, column, row) ? number : NAN;
    }

    /// Notes the rows that each request of the selection's fields asks for.
    std::shared_ptr<std::vector<std::pair<int32_t, int32_t>>> WatchRequests()
    {
        // The inner Register call runs first, while the capture is built, and hands over the
        // handler in place until then. The new handler notes first and count and passes the block
        // on, so the host still answers. The list is shared with the handler, which can therefore
        // outlive the caller's copy.
        auto requests = std::make_shared<std::vector<std::pair<int32_t, int32_t>>>();
        bench->host.Register(
            wire::kSelectionToArrays,
            [requests, serve = bench->host.Register(wire::kSelectionToArrays, nullptr)](wire::EngineBlock& block) {
                const auto* request = static_cast<const wire::SelectionRequest*>(block.handle);
                requests->emplace_back(request->first, request->count);
                serve(block);
            });
        return requests;
    }

    // Lets the sheet and the event loop catch up after a change in the host. Tests call it before
    // they read rows that must have followed a new selection or array, and before they count
    // requests.
    void Settle()
    {
        sheet->CheckRedraw();
        bench->loop.Settle();
    }

    /// The middle of a tool bar's box for the command on the screen, as "x, y" for a script.
    std::string BoxOnScreen(int32_t command)
    {
        // The first tool bar that has a place for the command wins. When none has, the failure is
        // recorded and a well-formed point is still returned, so the script built from it can be
        // parsed.
        for (const VToolBar* bar : AreaOf("area").GetToolBars())
            if (const std::optional<VRect> place = BoxPlaceOnScreen(*bar, command))
                return MiddleForScript(*place);
        ADD_FAILURE() << "no box for " << command;
        return "0, 0";
    }

    /// What the cell looks like on the screen.
    std::vector<uint32_t> PixelsOf(int32_t column, int32_t row) const
    {
        // Collects the pixels row by row, without the right and bottom edges. Comparing two such
        // lists compares the number of pixels too, so cells of different sizes never count as
        // equal unless their areas agree.
        const VRect place = CellPlaceOnScreen(*sheet, column, row);
        std::vector<uint32_t> pixels;
        for (int32_t y = place.GetTop(); y < place.GetBottom(); ++y) {
            for (int32_t x = place.GetLeft(); x < place.GetRight(); ++x)
                pixels.push_back(platform::GetScreenPixel(platform::MakePoint(x, y)));
        }
        return pixels;
    }

    // Points into the window that area named when it was read, and is not owned here. A test that
    // gives area a new window has to read it again.
    tbTabulon* sheet;
};

// Two columns and five records go in at column 1, row 2, so the text at column 4, row 3 ends at
// column 6, row 8. The sum over B2:B6 is 10 + 20 + 30 + 40 + 50 = 150.
TEST_F(LinkedColumns, FieldColumnsShowTheSelectionAndTheRowsBelowFollowIt)
{
    Run(R"lua(
        zivu.SetCellString(area, 4, 3, "below")
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellFormula(area, 5, 1, "=SUM(B2:B6)")
    )lua");
    EXPECT_EQ(sheet->GetFirstLinkedRow(), 2);
    EXPECT_EQ(sheet->GetLinkedRowsCount(), 5);
    EXPECT_EQ(Text(1, 2), "Ada");
    EXPECT_EQ(Number(2, 6), 50);
    EXPECT_EQ(Text(6, 8), "below");
    EXPECT_FALSE(sheet->IsLinkedRangeCell(1, 7));
    EXPECT_EQ(Number(5, 1), 150);

    Run("qx.select('Orders', {2, 3})");
    Settle();
    // Only Bob and Cy remain, so three rows leave, the text moves from row 8 to row 5 and the sum
    // is 20 + 30 = 50.
    EXPECT_EQ(sheet->GetLinkedRowsCount(), 2);
    EXPECT_EQ(Text(1, 2), "Bob");
    EXPECT_EQ(Text(6, 5), "below");
    EXPECT_EQ(Number(5, 1), 50);

    Run("qx.select('Orders')");
    Settle();
    // The formula's band shrank with the rows, and stays so: the rows come back after its end.
    EXPECT_EQ(Text(6, 8), "below");
    // The formula kept the two rows that it had shrunk to. They now show Ada and Bob, which makes
    // 10 + 20 = 30.
    EXPECT_EQ(Number(5, 1), 30);
}

// Linked rows start at row 1 here, so sheet row and record number agree. Record 1 is made the
// current one on purpose: the edit in row 4 must reach record 4 and leave record 1 at 10, while
// the locked record 3 keeps its 30.
TEST_F(LinkedColumns, AnEditSavesTheRowsRecordAndLeavesALockedOneAlone)
{
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})
        qx.record("Orders", 1)
        qx.lock("Orders", 3)
    )lua");
    sheet->SetCellValue(2, 4, std::make_unique<VReal>(44));
    EXPECT_TRUE(sheet->GetLinkedColumn(2)->IsLocked(*sheet, 3, *sheet->GetLinkedRange()));
    sheet->SetCellValue(2, 3, std::make_unique<VReal>(33));
    Run(R"lua(
        equal(qx.sql("SELECT Total FROM Orders ORDER BY rowid")[4].Total, 44)
        equal(qx.sql("SELECT Total FROM Orders ORDER BY rowid")[3].Total, 30)
        equal(qx.sql("SELECT Total FROM Orders ORDER BY rowid")[1].Total, 10)
    )lua");
    EXPECT_EQ(Number(2, 4), 44);
}

// Each column has a field of another type, and each entry is given as text, as a user would type
// it. A refused entry must return false, raise one alert and leave the shown value alone.
TEST_F(LinkedColumns, AnEntryThatTheFieldCantHoldIsRefusedAndTheRecordKeepsItsValue)
{
    Run(R"lua(
        qx.sql[[CREATE TABLE Stock (Name VARCHAR(20), Count INTEGER, Small SMALLINT, Price REAL, Due DATE, At TIME,
                                    Open BOOLEAN);
                INSERT INTO Stock VALUES ('nut', 7, 3, 1.5, NULL, NULL, 0)]]
        stock = qx.table("Stock")
        qx.select("Stock")
        zivu.AddLinkedFieldColumns(area, stock, {stock, stock, stock, stock, stock, stock, stock},
                                   {1, 2, 3, 4, 5, 6, 7}, {})
    )lua");
    ASSERT_EQ(sheet->GetLinkedRowsCount(), 1);
    // The text typed into one column of the only linked row, and whether the field is expected to
    // take it.
    struct Case {
        int32_t column;
        const char* typed;
        bool taken;
    };
    // Entries that look like numbers are refused too when they don't fit: 3000000000 is above
    // 2147483647, 40000 is above 32767, and 1.5 is not whole. 31/02/2026 has the form of a date
    // but names no day. The cases share one record, so a refusal is compared with whatever the
    // last accepted entry left.
    const Case cases[] = {
        {2, "abc", false},   {2, "12abc", false}, {2, "3000000000", false}, {2, "12:30", false},
        {2, "41", true},     {3, "40000", false}, {3, "1.5", false},        {3, "-5", true},
        {4, "cheap", false}, {4, "2.25", true},   {5, "31/02/2026", false}, {5, "soon", false},
        {6, "12:75", false}, {6, "12", false},    {6, "10:30", true},       {7, "maybe", false},
        {7, "1", true},      {1, "bolt", true},
    };
    for (const auto& [column, typed, taken] : cases) {
        const std::string before = Text(column, 1);
        // Taking the alerts before the entry leaves only those that the entry itself raises for
        // the comparison below.
        Run("qx.alerts()");
        const bool entered = sheet->SetCellValue(column, 1, std::make_unique<VText>(typed));
        EXPECT_EQ(entered, taken) << typed;
        if (taken) {
            Run("equal(qx.alerts(), {})");
        } else {
            Run("equal(qx.alerts(), {'The linked field or array is of another type, and keeps its value.'})");
            EXPECT_EQ(Text(column, 1), before) << typed;
        }
    }
    // The record must hold the last accepted entry of each column, which shows that the accepted
    // ones reached the host and that no refused one did.
    Run(R"lua(
        local record = qx.sql("SELECT * FROM Stock")[1]
        equal({record.Name, record.Count, record.Small, record.Price, record.At, record.Open},
              {"bolt", 41, -5, 2.25, "10:30:00", 1})
    )lua");
    // A date field takes a date.
    EXPECT_TRUE(sheet->SetCellValue(5, 1, std::make_unique<VDate>(DateBlock{3, 4, 2026})));
    // The date block is filled day first: {3, 4, 2026} comes back as day 3 of month 4.
    Run("equal(zivu.GetCellDate(area, 5, 1), {year = 2026, month = 4, day = 3})");
}

// Holds an array column, and a single cell bound to a field, to the rule for field columns. The
// same refusal reaches the caller in two ways: as an error number when a script command asked for
// the change, and as an alert when the sheet was changed directly or from the window.
TEST_F(LinkedColumns, ArraysAndFieldCellsRefuseWhatTheyCantHoldToo)
{
    Run(R"lua(
        qx.set("scores", {1.0, 2.0})
        zivu.AddLinkedArrayColumns(area, {"scores"})
        qx.sql[[CREATE TABLE Stock (Count INTEGER); INSERT INTO Stock VALUES (7)]]
        stock = qx.table("Stock")
        qx.select("Stock")
        zivu.SetCellField(area, 4, 1, stock, 1)
        -- Through a command, the refusal is the command's error, and the record keeps its value.
        fails(83, zivu.SetCellString, area, 4, 1, "seven")
        equal(qx.sql("SELECT Count FROM Stock")[1].Count, 7)
        zivu.SetCellString(area, 4, 1, "8")
        equal(zivu.GetCellReal(area, 4, 1), 8)
        -- Without a current record nothing can take the value.
        qx.select("Stock", {})
        fails(80, zivu.SetCellString, area, 4, 1, "9")
    )lua");
    // This goes to the sheet without a command around it, so it returns false and raises an alert.
    // The array must still read {1, 2}.
    EXPECT_FALSE(sheet->SetCellValue(1, 2, std::make_unique<VText>("two")));
    Run(R"lua(
        equal(qx.get("scores"), {1, 2})
        equal(qx.alerts(), {"The linked field or array is of another type, and keeps its value."})
    )lua");

    // Copied cells don't go under the linked rows: the records would have been emptied for them, and the cells hidden.
    Run(R"lua(
        zivu.SetCellReal(area, 3, 1, 9)
        zivu.SelectRange(area, 3, 1, 3, 1, 0)
        local copied = zivu.CopyToBlob(area)
        zivu.SelectRange(area, 1, 1, 1, 1, 0)
        fails(62, zivu.PasteFromBlob, area, copied, 1, 1, 1, 1)
        equal(qx.get("scores"), {1, 2})
        zivu.SelectRange(area, 3, 1, 3, 1, 0)
    )lua");
    // The same cells by the window's copy and paste. Where PasteFromBlob failed with error 62,
    // this road shows an alert, and no cell may be left stored under the linked one.
    ASSERT_TRUE(sheet->DoCopy(true, true));
    Run("zivu.SelectRange(area, 1, 1, 1, 1, 0)");
    sheet->DoPaste();
    EXPECT_EQ(sheet->GetCellData(1, 1), nullptr);
    Run(R"lua(
        equal(qx.get("scores"), {1, 2})
        equal(qx.alerts(), {"The cell belongs to a linked column. Change its array or field instead."})
    )lua");

    // A pasted text is held to the same rule, and a refusal pastes none of its fields.
    gScrap->EmptyData();
    // The return splits the text over rows 1 and 2. The 5 would fit the first element, but "many"
    // doesn't fit the second, so the array must keep 1 as well as 2: all the fields are checked
    // before one is written.
    gScrap->PutText(VText("5\rmany"));
    Run("zivu.SelectRange(area, 1, 1, 1, 1, 0)");
    sheet->DoPaste();
    Run(R"lua(
        equal(qx.get("scores"), {1, 2})
        equal(qx.alerts(), {"The linked field or array is of another type, and keeps its value."})
    )lua");
}

TEST_F(LinkedColumns, TypingWhatAFieldCantTakeInTheWindowShowsWhyAndKeepsTheRecord)
{
    Run(R"lua(
        qx.sql[[CREATE TABLE Stock (Count INTEGER); INSERT INTO Stock VALUES (7)]]
        stock = qx.table("Stock")
        qx.select("Stock")
        zivu.AddLinkedFieldColumns(area, stock, {stock}, {1}, {})
        zivu.SetCellField(area, 3, 4, stock, 1)
    )lua");
    Settle();
    // Clicks the cell at its place on the screen, types, ends with return and plays the events, so
    // the entry takes the user's road through the window. The place is worked out at each call,
    // because the cells may have moved since the last one.
    const auto typeInto = [&](int32_t column, int32_t row, const std::string& text) {
        Run("qx.click(" + CellOnScreen(*sheet, column, row) + "); qx.type('" + text
            + "'); qx.key('return'); qx.play()");
    };
    typeInto(1, 1, "seven");
    Run(R"lua(
        equal(qx.alerts(), {"The linked field or array is of another type, and keeps its value."})
        equal(qx.sql("SELECT Count FROM Stock")[1].Count, 7)
    )lua");
    EXPECT_EQ(Number(1, 1), 7);
    typeInto(1, 1, "70");
    Run("equal(qx.sql('SELECT Count FROM Stock')[1].Count, 70)");

    // A field cell whose table has no current record says so, where the text used to vanish. The empty selection took
    // the linked row away, and the cell moved up with the rows below.
    Run("qx.select('Stock', {})");
    Settle();
    ASSERT_TRUE(sheet->GetCellData(3, 3) && sheet->GetCellData(3, 3)->IsAField());
    typeInto(3, 3, "5");
    Run(R"lua(
        equal(qx.alerts(), {"The table has no current record."})
        equal(qx.sql("SELECT Count FROM Stock")[1].Count, 70)
    )lua");
}

// A table of 100000 records makes it plain when more is read than a pane shows. Customer i is
// named "C" and i and has the total i, so a cell's content tells its record.
TEST_F(LinkedColumns, TwoPanesAskTheHostOnceForEachGap)
{
    Run(R"lua(
        qx.sql[[DELETE FROM Orders;
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
                INSERT INTO Orders SELECT 'C' || i, i, i % 2 FROM n]]
        qx.select("Orders")
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})
    )lua");
    ASSERT_EQ(sheet->GetLinkedRowsCount(), 100000);
    ASSERT_TRUE(sheet->DoSplit(true, 1, 120, false, false));
    // The watch starts before the first Settle, so the requests of the first paint are counted as
    // well.
    const auto requests = WatchRequests();
    Settle();
    ASSERT_FALSE(requests->empty());
    for (const auto& [first, count] : *requests)
        EXPECT_LT(count, 60) << "only what a pane shows is read";
    // Each of the two panes may ask once at the most.
    const size_t afterFirstPaint = requests->size();
    EXPECT_LE(afterFirstPaint, 2u);

    // The second pane goes far down: one request for what it shows then.
    sheet->Scroll(0, sheet->GetRowTop(50000, true), 1, 2, RedrawMode::kNone, true);
    Settle();
    // Exactly one request more, although the pane jumped over some 50000 rows: the rows between
    // are not read.
    ASSERT_EQ(requests->size(), afterFirstPaint + 1);
    const auto [farFirst, farCount] = requests->back();
    EXPECT_GE(farFirst, 49990);
    EXPECT_EQ(Text(1, farFirst), "C" + std::to_string(farFirst));

    // A few rows further: only the rows that came into view are asked for.
    sheet->Scroll(0, sheet->GetRowHeight(1, true) * 3, 1, 2, RedrawMode::kNone, true);
    Settle();
    ASSERT_EQ(requests->size(), afterFirstPaint + 2);
    // The new request starts right behind the block held already. If that block was 20 rows from
    // 49998, the next begins at 50018. Three rows came into view, and the limit of 4 leaves room
    // for one more.
    EXPECT_EQ(requests->back().first, farFirst + farCount);
    EXPECT_LE(requests->back().second, 4);

    // What a pane holds is read without a request; an edit goes to the row's own record.
    const int32_t shown = farFirst + 10;
    const size_t before = requests->size();
    EXPECT_EQ(Number(2, shown), shown);
    EXPECT_EQ(requests->size(), before);
    sheet->SetCellValue(2, shown, std::make_unique<VReal>(7));
    Run("equal(qx.sql('SELECT Total FROM Orders WHERE Customer = ?', 'C" + std::to_string(shown) + "')[1].Total, 7)");
    EXPECT_EQ(Number(2, shown), 7);
}

TEST_F(LinkedColumns, ArraysShowWriteBackAndSortTogether)
{
    // Header sorting has to be on before SetSortColumn is used below, since it is what lets linked
    // rows be sorted.
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    // The braces in "grid{row}" are evaluated, and with row at 2 the third column shows {30, 10,
    // 20}, the second array of the grid.
    Run(R"lua(
        qx.set("names", {"b", "c", "a"})
        qx.set("scores", {2.0, 3.0, 1.0})
        qx.set("grid", {{1.0, 2.0, 3.0}, {30.0, 10.0, 20.0}})
        qx.set("row", 2)
        zivu.AddLinkedArrayColumns(area, {"names", "scores", "grid{row}"})
    )lua");
    ASSERT_EQ(sheet->GetLinkedRowsCount(), 3);
    EXPECT_EQ(sheet->GetLinkedRangeKind(), 2);
    EXPECT_EQ(Text(1, 1), "b");
    EXPECT_EQ(Number(3, 1), 30);

    sheet->SetCellValue(2, 2, std::make_unique<VReal>(7));
    Run("equal(qx.get('scores'), {2, 7, 1})");

    tbStyle style;
    style.GetFont().SetSize(20);
    // The style goes on the score in row 3, beside the name "a". Sorting by name brings that row
    // to the top, and the style has to go with it.
    sheet->SetOwnStyle(2, 3, tbStyleRef(style));
    ASSERT_TRUE(sheet->SetSortColumn(1, true));
    // Rows 3, 1, 2 become 1, 2, 3 in every array: scores {2, 7, 1} turn into {1, 2, 7} and grid[2]
    // from {30, 10, 20} into {20, 30, 10}. An array left out of the sort would pair values with
    // the wrong names.
    Run(R"lua(
        equal(qx.get("names"), {"a", "b", "c"})
        equal(qx.get("scores"), {1, 2, 7})
        equal(qx.get("grid")[2], {20, 30, 10})
    )lua");
    EXPECT_EQ(Text(1, 1), "a");
    EXPECT_EQ(Number(3, 3), 10);
    ASSERT_TRUE(sheet->GetCellData(2, 1) && sheet->GetCellData(2, 1)->GetStyle());
    EXPECT_FALSE(sheet->GetCellData(2, 3) && sheet->GetCellData(2, 3)->GetStyle());

    // A change in the host shows, and the braces are evaluated again.
    Run("qx.set('row', 1); qx.set('grid', {{4.0, 5.0, 6.0}, {0.0, 0.0, 0.0}})");
    Settle();
    EXPECT_EQ(Number(3, 2), 5);

    // The looks that move with the rows are looked for in the columns that hold cells, however many the sheet has.
    Run("zivu.SetDocumentProperty(area, 0, 0x0FFFFFFF)");
    // Timed because a search through each of the 0x0FFFFFFF columns would take far longer than the
    // half second allowed. The descending order also takes the styled row from 1 to 3.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(sheet->SetSortColumn(1, false));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 0.5);
    EXPECT_EQ(Text(1, 1), "c");
    ASSERT_TRUE(sheet->GetCellData(2, 3) && sheet->GetCellData(2, 3)->GetStyle());
}

// The rows of linked columns are the sheet's own, so a sheet near its largest size shows only the records that find a
// row: it once grew past that size as the array grew, and its last cells and names fell off.
TEST_F(LinkedColumns, ASheetNearItsLargestShowsTheRecordsThatFit)
{
    // Three items push the last row from largest - 5 to largest - 2. Ten items would need seven
    // rows more, but only two are left, so rows 10 to 14 show the first five and row 15 stays
    // empty. The named cell ends on the last row with its 9, and the formula, moved one column on,
    // still gives 18.
    Run(R"lua(
        local largest = 0x0FFFFFFF
        zivu.SetDocumentProperty(area, 1, largest - 5)
        zivu.SetCellReal(area, 1, largest - 5, 9)
        zivu.SetCellName(area, 1, largest - 5, "far", 1)
        zivu.SetCellFormula(area, 3, 1, "=far*2")
        qx.set("items", {1.0, 2.0, 3.0})
        zivu.InsertLinkedArrayColumns(area, 2, 10, {"items"})
        equal({zivu.GetDocumentProperty(area, 1), zivu.GetCellReal(area, 1, largest - 2)}, {largest - 2, 9})
        qx.set("items", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0})
        qx.wait(2)
        equal({zivu.GetDocumentProperty(area, 1), zivu.GetCellReal(area, 1, largest), zivu.GetCellName(area, 1, largest)},
              {largest, 9, "far"})
        equal({zivu.GetCellReal(area, 2, 14), zivu.GetCellReal(area, 2, 15), zivu.GetCellReal(area, 4, 1)}, {5, 0, 18})
    )lua");
}

// The second column has table 0 and a method in place of a field. The method gets the first row,
// the count and the name of an array to fill. One call must cover all five rows.
TEST_F(LinkedColumns, ACallbackColumnsMethodRunsOnceForEachBlock)
{
    Run(R"lua(
        calls = {}
        qx.method("Doubled", function(area, column, kind, array, first, count)
            calls[#calls + 1] = {column, kind, first, count}
            local values = {}
            for i = 1, count do values[i] = (first + i - 1) * 2.0 end
            qx.set(array, values)
        end)
        zivu.AddLinkedFieldColumns(area, orders, {orders, 0}, {1, 1}, {"", "Doubled"})
    )lua");
    Settle();
    // Column 2, kind 1, five rows from row 1. Row 3 then shows 3 * 2 = 6, beside the record of Cy.
    Run("equal(calls, {{2, 1, 1, 5}})");
    EXPECT_EQ(Number(2, 3), 6);
    EXPECT_EQ(Text(1, 3), "Cy");
    // The sum 2 + 4 + 6 + 8 + 10 = 30 is made from the values held already, so the number of calls
    // stays at 1.
    Run(R"lua(
        zivu.SetCellFormula(area, 4, 1, "=SUM(B1:B5)")
        equal(zivu.GetCellReal(area, 4, 1), 30)
        equal(#calls, 1)
        equal(qx.get("__TB_XR__"), {})
    )lua");
}

// The method removes the very columns whose values are being read. Whoever called it must not go
// on using the range or the column after it returns.
TEST_F(LinkedColumns, AMethodThatClearsTheColumnsWhileTheyLoadLeavesNothingDangling)
{
    Run(R"lua(
        qx.method("Clearing", function(area, column, kind, array, first, count)
            zivu.ClearLinkedColumns(area, 1, 2)
            qx.set(array, {1.0, 2.0})
        end)
        zivu.AddLinkedFieldColumns(area, orders, {orders, 0}, {1, 1}, {"", "Clearing"})
    )lua");
    // Reading a cell starts the load and so calls the method in the middle of GetCellValue. What
    // value comes back is left open; the read has to return, and the linked range has to be gone.
    const std::unique_ptr<VValue> value = sheet->GetCellValue(2, 1);
    Settle();
    EXPECT_EQ(sheet->GetLinkedRange(), nullptr);
}

// Goes through wrong arguments one by one, each with the error number that it must give: arrays of
// lengths 2 and 3 together, a table or field that doesn't exist, lists of unequal length, counts
// and columns of 0. The later calls run over a band that is in place, where a refusal must leave
// the band as it is.
TEST_F(LinkedColumns, CommandsCheckBeforeTheyChangeAnything)
{
    Run(R"lua(
        qx.set("short", {1.0, 2.0})
        qx.set("long", {1.0, 2.0, 3.0})
        qx.set("pointers", {1.0})
        fails(9, zivu.AddLinkedArrayColumns, area, {1, 2})
        fails(60, zivu.AddLinkedArrayColumns, area, {})
        fails(6, zivu.AddLinkedArrayColumns, area, {"nothing"})
        fails(11, zivu.AddLinkedArrayColumns, area, {"short", "long"})
        fails(76, zivu.AddLinkedFieldColumns, area, 99, {orders}, {1}, {})
        fails(8, zivu.AddLinkedFieldColumns, area, orders, {"a"}, {1}, {})
        fails(11, zivu.AddLinkedFieldColumns, area, orders, {orders, orders}, {1}, {})
        fails(75, zivu.AddLinkedFieldColumns, area, orders, {orders}, {9}, {})
        fails(74, zivu.AddLinkedFieldColumns, area, orders, {0}, {7}, {"M"})
        fails(9, zivu.AddLinkedFieldColumns, area, orders, {0}, {1}, {})
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders}, {1}, {})
        fails(72, zivu.InsertLinkedFieldColumns, area, 1, 5, orders, {orders}, {2}, {})
        fails(64, zivu.InsertLinkedFieldColumns, area, 1, 2, orders, {}, {}, {})
        fails(60, zivu.ClearLinkedColumns, area, 1, 0)
        fails(60, zivu.ClearLinkedColumns, area, 0, 1)
        -- Arrays replace the field columns only once they have passed their checks.
        fails(11, zivu.AddLinkedArrayColumns, area, {"short", "long"})
        equal(zivu.GetCellField(area, 1, 2), orders)
        zivu.AddLinkedArrayColumns(area, {"long"})
    )lua");
    // The last command replaced the field columns with an array of three elements, so both the
    // kind of the range and its row count have changed.
    EXPECT_EQ(sheet->GetLinkedRangeKind(), 2);
    EXPECT_EQ(sheet->GetLinkedRowsCount(), 3);
    // An area without linked columns is accepted, and there is simply nothing to synchronize.
    Run("zivu.SynchronizeLinkedColumns(zivu.NewOffscreenArea())");
}

// Ranges may cover the linked rows, a part of them, and plain or empty cells around them. Each
// function has to join the host's values with the sheet's own.
TEST_F(LinkedColumns, RangeFunctionsTakeTheLinkedBandWholeOrInPartWithTheCellsAround)
{
    struct Case {
        const char* formula;
        double expected;
    };
    // Writes each formula into column 9, one row below the other, clear of the ranges that are
    // read. The window is looked up by its script name, so the same helper serves both windows.
    const auto expect = [&](const std::string& area, const std::vector<Case>& cases) {
        tbTabulon* view = AreaOf(area).GetTabulon();
        int32_t row = 1;
        for (const auto& [formula, expected] : cases) {
            Run("zivu.SetCellFormula(" + area + ", 9, " + std::to_string(row) + ", [[" + formula + "]])");
            double result = NAN;
            EXPECT_TRUE(view->GetCellReal(result, 9, row)) << formula;
            EXPECT_DOUBLE_EQ(result, expected) << formula;
            ++row;
        }
    };
    // An array band in rows 1 to 4 of column A, a plain number below it.
    Run(R"lua(
        qx.set("scores", {4.0, 1.0, 7.0, 2.0})
        zivu.AddLinkedArrayColumns(area, {"scores"})
        zivu.SetCellReal(area, 1, 6, 10)
    )lua");
    ASSERT_EQ(sheet->GetLinkedRowsCount(), 4);
    // Row 5 is empty and is not counted: 4 + 1 + 7 + 2 + 10 = 24, and 24 / 5 = 4.8. The variance
    // divides by the number of values: the mean of the four is 3.5, the squares add up to 21, and
    // 21 / 4 = 5.25.
    expect("area", {{"=Sum(A1:A6)", 24},
                    {"=Average(A1:A6)", 4.8},
                    {"=Min(A2:A6)", 1},
                    {"=Max(A3:A4)", 7},
                    {"=Max(A1:A9)", 10},
                    {"=Variance(A1:A4)", 5.25},
                    {"=Standard deviation(A1:A4)", std::sqrt(5.25)}});

    // A field band in rows 2 to 6 of column B: part of the selection is asked for with a request of its own.
    Run(R"lua(
        fields = qx.window{}
        zivu.InsertLinkedFieldColumns(fields, 1, 2, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellReal(fields, 2, 1, 100)
    )lua");
    ASSERT_EQ(AreaOf("fields").GetTabulon()->GetLinkedRowsCount(), 5);
    // B1 holds a plain 100, so the sum is 100 + 150 = 250. B4:B9 has only 30, 40 and 50 in it,
    // which average 40. The squares around the mean 30 add up to 1000, and 1000 / 5 = 200.
    expect("fields", {{"=Sum(B1:B6)", 250},
                      {"=Min(B3:B4)", 20},
                      {"=Max(B2:B5)", 40},
                      {"=Average(B4:B9)", 40},
                      {"=Variance(B2:B6)", 200},
                      {"=Standard deviation(B3:B4)", 5}});
}

// The selection runs from row 2 to row 5 while the arrays end at row 3, so it covers linked cells
// and a plain one. Linked elements can't be removed and become "" or 0, whereas the plain cell
// loses its value altogether. One undo must restore both, the host's arrays included.
TEST_F(LinkedColumns, ClearingValuesEmptiesTheHostsElementsAndUndoWritesThemBack)
{
    Run(R"lua(
        qx.set("names", {"a", "b", "c"})
        qx.set("scores", {1.0, 2.0, 3.0})
        zivu.AddLinkedArrayColumns(area, {"names", "scores"})
        zivu.SetCellReal(area, 2, 5, 9)
        zivu.SelectRange(area, 1, 2, 2, 5, 0)
        zivu.Clear(area, 1, 0, 0, 0)
        equal(qx.get("names"), {"a", "", ""})
        equal(qx.get("scores"), {1, 0, 0})
        equal(zivu.GetCellValueKind(area, 2, 5), 0)
        zivu.ExecuteCommand(area, 1)
        equal(qx.get("names"), {"a", "b", "c"})
        equal(qx.get("scores"), {1, 2, 3})
        equal(zivu.GetCellReal(area, 2, 5), 9)
    )lua");
}

// Only row 1 is selected, so the second record has to keep its 8. The values are read once
// straight after the clearing and again after a synchronization, so the sheet and the record must
// agree that text is empty, numbers are 0 and the date is blank.
TEST_F(LinkedColumns, ClearingLinkedFieldsEmptiesTheirRecordsAsShown)
{
    Run(R"lua(
        qx.sql[[CREATE TABLE Stock (Name VARCHAR(20), Count INTEGER, Due DATE, Open BOOLEAN, Kept INTEGER);
                INSERT INTO Stock VALUES ('nut', 7, '2026-03-01', 1, 4), ('bolt', 8, NULL, 1, 5)]]
        stock = qx.table("Stock")
        qx.select("Stock")
        zivu.AddLinkedFieldColumns(area, stock, {stock, stock, stock, stock}, {1, 2, 3, 4}, {})
        zivu.SetCellField(area, 6, 4, stock, 5)
        zivu.SelectRange(area, 1, 1, 4, 1, 0)
        zivu.Clear(area, 1, 0, 0, 0)
        local record = qx.sql("SELECT * FROM Stock")[1]
        equal({record.Name, record.Count, record.Open}, {"", 0, 0})
        equal(zivu.GetCellReal(area, 2, 1), 0)
        equal(qx.sql("SELECT Count FROM Stock")[2].Count, 8)
        zivu.SynchronizeLinkedColumns(area)
        equal(zivu.GetCellString(area, 1, 1), "")
        equal(zivu.GetCellReal(area, 2, 1), 0)
        equal(zivu.GetCellDate(area, 3, 1), {year = 0, month = 0, day = 0})
        -- A cell bound to a field, which clears with the formulas, empties it too, for the current record.
        qx.record("Stock", 1)
        zivu.SelectRange(area, 6, 4, 6, 4, 0)
        zivu.Clear(area, 0, 1, 0, 0)
        equal(qx.getfield("[Stock]Kept"), 0)
    )lua");
}

// Removing column 2 of four leaves the fields 1, 3, 1, with the later bindings one column further
// left. The text in column 6 must not move along with them.
TEST_F(LinkedColumns, ClearingABandMovesTheBindingsAndNotTheCells)
{
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders, orders, orders}, {1, 2, 3, 1}, {})
        zivu.SetCellString(area, 6, 2, "beside")
        zivu.ClearLinkedColumns(area, 2, 1)
    )lua");
    ASSERT_TRUE(sheet->GetLinkedRange());
    EXPECT_EQ(sheet->GetLinkedRange()->GetLinkedColumns().size(), 3u);
    EXPECT_EQ(sheet->GetLinkedColumn(2)->GetField(), 3);
    EXPECT_EQ(sheet->GetLinkedColumn(3)->GetField(), 1);
    EXPECT_FALSE(sheet->IsLinkedRangeColumn(4));
    EXPECT_EQ(Text(6, 2), "beside");
    EXPECT_EQ(Text(3, 5), "Ed");

    // Once the last columns are cleared, the range itself goes, and its pointer is null from then
    // on.
    Run("zivu.ClearLinkedColumns(area, 1, 3)");
    EXPECT_EQ(sheet->GetLinkedRange(), nullptr);
    EXPECT_EQ(Text(6, 2), "");
}

// A linked column, a formula and a cell bound to a variable all become plain values: 10 * 2 = 20
// stays without its formula, and the variable's 3 without its link.
TEST_F(LinkedColumns, FreezingLeavesValuesAndNoLinks)
{
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellFormula(area, 4, 1, "=B1*2")
        qx.set("Rate", 3)
        zivu.SetCellVariable(area, 4, 2, "Rate")
    )lua");
    sheet->FreezeRefs();
    EXPECT_EQ(sheet->GetLinkedRange(), nullptr);
    EXPECT_EQ(Text(1, 5), "Ed");
    EXPECT_EQ(Number(2, 2), 20);
    EXPECT_EQ(Number(4, 1), 20);
    EXPECT_FALSE(sheet->GetCellData(4, 1)->IsAFormula());
    EXPECT_FALSE(sheet->GetCellData(4, 2)->IsLinked());
    // Both sources change after the freeze. The cell must still show 3 and not 4, and Ed must stay
    // in row 5 although the selection now has a single record.
    Run("qx.set('Rate', 4); qx.select('Orders', {1})");
    Settle();
    EXPECT_EQ(Number(4, 2), 3);
    EXPECT_EQ(Text(1, 5), "Ed");
}

// The text stands in row 8 with the five linked rows above it. Loading must not make room for
// those rows a second time, which would push the text to row 13.
TEST_F(LinkedColumns, LinkedColumnsSurviveSaveAndLoadWithTheRowsBelowInPlace)
{
    Run(R"lua(
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellString(area, 4, 8, "below")
        local document = zivu.AreaToBlob(area)
        other = qx.window{}
        zivu.BlobToArea(other, document)
        equal(zivu.GetCellString(other, 4, 8), "below")
        equal(zivu.GetCellField(other, 2, 3), orders)
    )lua");
    tbTabulon* loaded = AreaOf("other").GetTabulon();
    EXPECT_EQ(loaded->GetLinkedRowsCount(), 5);
    VText text;
    loaded->GetCellString(text, 1, 6);
    EXPECT_EQ(text.ToUTF8(), "Ed");
}

// The saved document has five linked rows in rows 2 to 6, but the rows are read from the host on
// opening. The difference in their number has to move the cells and formulas below, as a change of
// selection would in an open window.
TEST_F(LinkedColumns, ADocumentOpensOverTheHostsRowsAsTheyAreNowWithTheCellsBelowMoved)
{
    // With seven records the total goes from row 7 to 9 and the note from 9 to 11. The formula
    // keeps to its first five rows, so the new 60 and 70 are not in it. With three records the
    // total goes up to row 5, the note to 7, and the sum shrinks to 100 + 20 + 30.
    Run(R"lua(
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders, orders}, {1, 2}, {})
        zivu.SetCellString(area, 1, 7, "total")
        zivu.SetCellFormula(area, 2, 7, "=Sum(B2:B6)")
        zivu.SetCellString(area, 4, 9, "note")
        equal(zivu.GetCellReal(area, 2, 7), 150)
        saved = zivu.AreaToBlob(area)

        -- While the document is closed, the host's selection grows and a record changes.
        qx.sql[[INSERT INTO Orders VALUES ('Fay', 60, 1), ('Gus', 70, 0);
                UPDATE Orders SET Total = 100 WHERE Customer = 'Ada']]
        qx.select("Orders")
        grown = qx.window{}
        zivu.BlobToArea(grown, saved)
        equal(zivu.GetCellString(grown, 1, 8), "Gus")
        equal(zivu.GetCellString(grown, 1, 9), "total")
        equal(zivu.GetCellReal(grown, 2, 9), 100 + 20 + 30 + 40 + 50)
        equal(zivu.GetCellString(grown, 4, 11), "note")

        -- And shrinks: the rows below move up, as they do in an open document.
        qx.select("Orders", {1, 2, 3})
        shrunk = qx.window{}
        zivu.BlobToArea(shrunk, saved)
        equal(zivu.GetCellString(shrunk, 1, 4), "Cy")
        equal(zivu.GetCellString(shrunk, 1, 5), "total")
        equal(zivu.GetCellReal(shrunk, 2, 5), 100 + 20 + 30)
        equal(zivu.GetCellString(shrunk, 4, 7), "note")
    )lua");
    // The same saved document gives two windows with different row counts, because each took the
    // selection that held when it was opened.
    EXPECT_EQ(AreaOf("grown").GetTabulon()->GetLinkedRowsCount(), 7);
    EXPECT_EQ(AreaOf("shrunk").GetTabulon()->GetLinkedRowsCount(), 3);
}

// The band starts in row 3, and the text below stands in row 8. Two rows inserted above make that
// 5 and 10, and one deleted makes it 4 and 9. Deleting rows 2 to 4 would take the first linked
// row, so it fails with error 86 and moves nothing.
TEST_F(LinkedColumns, RowsInsertedOrDeletedAboveTheLinkedRowsMoveThemWithTheCellsBelow)
{
    Run(R"lua(
        zivu.InsertLinkedFieldColumns(area, 1, 3, orders, {orders}, {1}, {})
        zivu.SetCellString(area, 1, 8, "below")
        zivu.SetCellString(area, 2, 3, "beside Ada")
        zivu.InsertRows(area, 1, 2)
        equal(zivu.GetCellString(area, 1, 5), "Ada")
        equal(zivu.GetCellString(area, 2, 5), "beside Ada")
        equal(zivu.GetCellString(area, 1, 10), "below")
        zivu.DeleteRows(area, 2, 1)
        equal(zivu.GetCellString(area, 1, 4), "Ada")
        equal(zivu.GetCellString(area, 1, 9), "below")
        -- A deletion that reaches into the linked rows would leave records over the cells below.
        fails(86, zivu.DeleteRows, area, 2, 3)
        equal(zivu.GetCellString(area, 1, 9), "below")
    )lua");
    // Five records from row 4 fill rows 4 to 8, so row 9 belongs to the text again.
    EXPECT_EQ(sheet->GetFirstLinkedRow(), 4);
    EXPECT_FALSE(sheet->IsLinkedRangeCell(1, 9));

    // From the menu, with whole rows selected, and back with undo.
    Run(R"lua(
        zivu.SelectRange(area, 1, 1, 0x7FFFFFFF, 2, 0)
        zivu.ExecuteCommand(area, 156)
        equal(zivu.GetCellString(area, 1, 6), "Ada")
        equal(zivu.GetCellString(area, 1, 11), "below")
        zivu.ExecuteCommand(area, 1)
        equal(zivu.GetCellString(area, 1, 4), "Ada")
        equal(zivu.GetCellString(area, 1, 9), "below")
    )lua");
    // The undo has to move the start of the band back too, and not only the cells.
    EXPECT_EQ(sheet->GetFirstLinkedRow(), 4);
}

// Linked rows take their order from the host, so a sort of cells that touches them fails with
// error 84, or has status 0 in the menu. Executing the greyed command all the same must change
// nothing.
TEST_F(LinkedColumns, SortsThatCantOrderTheLinkedRowsAreGreyedOrFail)
{
    // Column 3 counts down from 5 to 1, so its first cell tells whether a sort took place: 5 while
    // refused, 1 once the column is sorted by itself.
    Run(R"lua(
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})
        for row = 1, 5 do zivu.SetCellReal(area, 3, row, 6 - row) end
        fails(84, zivu.SortColumn, area, 2, 3)
        fails(84, zivu.SortOne, area, 1, 1, 3, 5, 1, 3, 0)
        fails(84, zivu.SortMany, area, 2, 2, 3, 4, 1, {3}, {0})
        equal(zivu.GetCellReal(area, 3, 1), 5)
        -- Cells beside the linked rows are the user's, and sort.
        zivu.SortOne(area, 3, 1, 3, 5, 1, 3, 0)
        equal(zivu.GetCellReal(area, 3, 1), 1)

        zivu.SelectRange(area, 1, 1, 3, 5, 0)
        for _, command in ipairs({131, 132, 133}) do
            equal(zivu.GetCommandStatus(area, command), 0)
        end
        zivu.ExecuteCommand(area, 133)
        equal(zivu.GetCellReal(area, 3, 1), 1)
        equal(zivu.GetCellString(area, 1, 1), "Ada")
        zivu.SelectRange(area, 3, 1, 3, 5, 0)
        equal(zivu.GetCommandStatus(area, 133), 1)
    )lua");
    // With header sorting on, the host sorts the selection.
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    // The same call that failed with error 84 above now succeeds and orders by total, largest
    // first, which brings Ed with 50 to the top.
    Run(R"lua(
        zivu.SortColumn(area, 2, 3)
        equal(zivu.GetCellString(area, 1, 1), "Ed")
    )lua");
}

// The cells compared all read "Ada", so a difference between their pixels can only come from their
// look. The test goes through tool bar, form and screen, as the look in question is what the user
// sees.
TEST_F(LinkedColumns, TheFirstLinkedRowsTakeNothingOfTheLookOfTheRowThatTheyPushDown)
{
    // A budget's title made bold from the tool bar, on its cell alone and then across its row, above a plain row of
    // the same text; the records come in from the menu, above the title.
    for (const int32_t right : {1, 8}) {
        SCOPED_TRACE(right);
        Run(R"lua(
            area = qx.window{}
            zivu.SetCellString(area, 1, 1, "Ada")
            zivu.SetCellString(area, 1, 2, "Ada")
        )lua");
        // Each pass opens a window of its own under the same name, so the pointer set by the
        // fixture has to be taken again.
        sheet = AreaOf("area").GetTabulon();
        Run("qx.drag(" + CellOnScreen(*sheet, 1, 1) + ", " + CellOnScreen(*sheet, right, 1) + ") qx.click("
            + BoxOnScreen(kUserFontBold) + ") qx.play()");
        // The form's answers are given before command 218, which uses them when it opens the form.
        // Five records push the bold title from row 1 to row 6 and the plain row from 2 to 7. The
        // selection then goes far away, so that its highlight is in none of the compared cells.
        Run(R"lua(
            qx.form.choose("listFields", "[Orders]Customer")
            qx.form.click("bAdd")
            qx.form.click("bOK")
            zivu.ExecuteCommand(area, 218)
            equal({zivu.GetCellString(area, 1, 1), zivu.GetCellString(area, 1, 6), zivu.GetCellString(area, 1, 7)},
                  {"Ada", "Ada", "Ada"})
            zivu.SelectCell(area, 12, 30, 0)
        )lua");
        Settle();
        EXPECT_NE(PixelsOf(1, 6), PixelsOf(1, 7)) << "the title keeps its bold";
        // Row 7 is the plain text and serves as the measure for the first record.
        EXPECT_EQ(PixelsOf(1, 1), PixelsOf(1, 7)) << "the first record looks as a plain cell does";
        // Column 2 is empty in both rows. In the second pass its title cell was made bold as well,
        // so the look must not have reached the new row there either.
        EXPECT_EQ(PixelsOf(2, 1), PixelsOf(2, 7));
    }
}

// The five linked rows are rows 2 to 6. Script command, report and menu must all refuse to put
// whole rows inside them, and each refusal has to come before any cell has moved.
TEST_F(LinkedColumns, RowsGoInAmongTheLinkedRowsOnNoRoad)
{
    Run(R"lua(
        zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders}, {1}, {})
        zivu.SetCellString(area, 3, 3, "beside Bob")
        zivu.SetCellString(area, 1, 8, "below")
    )lua");
    // Kept so that the checks below can tell whether a refused attempt has added rows without
    // moving the cells that are looked at.
    const int32_t rows = sheet->GetCellRowCount();
    Run(R"lua(
        -- A report that would make room for itself inside the band is refused before it changes anything, beside the
        -- records as much as over them.
        for _, column in ipairs({3, 1}) do
            fails(86, zivu.ReportOne, area, column, 3, orders, orders, 1, 0, orders, 2, 1, 0, "")
            equal({zivu.GetCellString(area, 3, 3), zivu.GetCellString(area, 1, 3)}, {"beside Bob", "Bob"})
            equal(zivu.GetCellString(area, 1, 8), "below")
        end
        fails(86, zivu.InsertRows, area, 3, 1)

        -- The menu offers no more than the command allows: cells of a column of their own may shift, rows may not.
        zivu.SelectRange(area, 3, 3, 3, 3, 0)
        equal({(zivu.GetCommandStatus(area, 156)), (zivu.GetCommandStatus(area, 154))}, {0, 1})
        zivu.ExecuteCommand(area, 156)
        equal(zivu.GetCellString(area, 3, 3), "beside Bob")
        zivu.SelectRange(area, 3, 8, 3, 8, 0)
        equal((zivu.GetCommandStatus(area, 156)), 1)
    )lua");
    EXPECT_EQ(sheet->GetCellRowCount(), rows);
    EXPECT_EQ(sheet->GetFirstLinkedRow(), 2);

    // Above the band a report makes its room, and the records move down with the cells beside them.
    Run(R"lua(
        zivu.ReportOne(area, 3, 1, orders, orders, 1, 0, orders, 2, 1, 0, "")
    )lua");
    // How many rows the report inserts is not fixed here. It is taken from the new start of the
    // band, which was row 2, and the other cells must have moved by just as much: Bob from row 3
    // and the text below from row 8.
    const int32_t moved = sheet->GetFirstLinkedRow() - 2;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(Text(1, 3 + moved), "Bob");
    EXPECT_EQ(Text(3, 3 + moved), "beside Bob");
    EXPECT_EQ(Text(1, 8 + moved), "below");
}

// A load that fails halfway must give the old sheet back with the rows it had read, its sort and
// its undo. The counters in the two methods and the watched requests show whether anything was
// computed, drawn or read again.
TEST_F(LinkedColumns, ARefusedDocumentComesBackAsItWasWithoutAskingTheHostAgain)
{
    // SortColumn on linked rows needs header sorting, and the sorted order is part of what has to
    // survive.
    sheet->SetHeaderSort(TBHeaderSort::kOnClick);
    Run(R"lua(
        computed, drawn = 0, 0
        qx.method("Doubled", function(area, column, kind, array, first, count)
            computed = computed + 1
            local values = {}
            for i = 1, count do values[i] = (first + i - 1) * 2.0 end
            qx.set(array, values)
        end)
        qx.method("Logo", function() drawn = drawn + 1 end)
        zivu.AddLinkedFieldColumns(area, orders, {orders, orders, 0}, {1, 2, 1}, {"", "", "Doubled"})
        zivu.SetCellString(area, 1, 7, "below")
        zivu.AddPicture(area, "", "Logo", 0, 0)
        zivu.SortColumn(area, 2, 3)
    )lua");
    // The first load and paint have to be over before the watch starts and the counters are noted;
    // otherwise their own requests and calls would count against the refused document.
    Settle();
    ASSERT_EQ(Text(1, 1), "Ed");
    const auto requests = WatchRequests();
    // Half of a valid document is refused with error 25. Row 2 of the computed column must still
    // read 2 * 2 = 4, and Ed must still come first.
    Run(R"lua(
        zivu.SetCellString(area, 5, 9, "typed")
        before = {computed, drawn}
        assert(computed > 0 and drawn > 0)
        local whole = zivu.AreaToBlob(area)
        fails(25, zivu.BlobToArea, area, whole:sub(1, #whole // 2))
        equal({zivu.GetCellString(area, 1, 1), zivu.GetCellReal(area, 3, 2), zivu.GetCellString(area, 1, 7)},
              {"Ed", 4, "below"})
    )lua");
    // Gives the restored sheet the chance to paint, since a row that was lost would be asked for
    // only then.
    Settle();
    EXPECT_TRUE(requests->empty()) << "the rows read before come back with the sheet";
    Run("equal({computed, drawn}, before)");
    EXPECT_EQ(sheet->GetLinkedRange()->GetSortColumn(), 2);
    EXPECT_EQ(sheet->GetLinkedRowsCount(), 5);
    // And the last change can still be taken back.
    Run(R"lua(
        zivu.ExecuteCommand(area, 1)
        equal(zivu.GetCellString(area, 5, 9), "")
    )lua");

    // The sheet still listens: a change of the selection is read as before.
    Run("qx.select('Orders', {1, 2})");
    // The restored sheet has to be connected to the host still: two records remain, three rows
    // leave, and the text moves from row 7 to row 4.
    Settle();
    EXPECT_EQ(sheet->GetLinkedRowsCount(), 2);
    EXPECT_EQ(Text(1, 4), "below");
}

} // namespace
