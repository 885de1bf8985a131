// The document: its checks, the road of a value, cells that show host data, and event callbacks.
#include "core/values/VArrayString.h"
#include "core/values/VScalars.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellLinked.h"
#include "model/cells/tbHeader.h"
#include "model/names/tbCellNameList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "tests/support/model/SheetTest.h"

#include <cmath>

using test::ErrorOf;
using Error = TBLanguageErrorKind;

namespace {

// Sheet tests whose event methods write down their calls, so that a test can compare who was
// called, with what and in which order.
struct DocumentTest : SheetTest {
    /// Defines a method that notes its name, the event, the column and the row, and answers `result`.
    void Listen(const char* name, workbench::Value result = {})
    {
        // The method runs after Listen has returned, so it holds copies of the name pointer and
        // the result. The pointer must stay valid that long, as a literal does, and the fixture
        // must outlive the method because calls is reached through this.
        data.language.Methods().Define(name, [=, this](std::span<const workbench::Value> arguments) {
            EXPECT_EQ(workbench::ToLong(arguments[0]), static_cast<int32_t>(area.reference));
            calls += name;
            // Argument 0 is the area, checked above. Argument 2 is left out of the note.
            for (const size_t index : {1, 3, 4})
                calls += ' ' + workbench::ToText(arguments[index]);
            calls += ';';
            return result;
        });
    }

    // Gives the cell a style of its own that makes whatever is typed there a text, even digits.
    void ForceText(int32_t column, int32_t row)
    {
        tbStyle style;
        style.GetFormat().SetTextFormatForcing(kFlagOn);
        sheet.SetOwnStyle(column, row, tbStyleRef(style));
    }

    // Grows by one entry per call, such as "Own 6 2 3;" for event 6 at column 2, row 3.
    std::string calls;
};

} // namespace

TEST_F(DocumentTest, ChecksThrowAndNameTheArea)
{
    // An open bound is accepted for a column alone and for the far end of a range, but not for a
    // single cell, as the kBadColumn for CheckCell shows. The last valid cell is column 2048, row
    // 65535.
    EXPECT_EQ(ErrorOf([&] { sheet.CheckColumn(kOpenBound); }), Error::kNone);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckCell(2048, 65535); }), Error::kNone);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckRange(1, 5, kOpenBound, kOpenBound); }), Error::kNone);
    // Checks that pass leave no trace in the package. The failing ones below record their area
    // there.
    EXPECT_EQ(package.lastErrorArea, nullptr);

    EXPECT_EQ(ErrorOf([&] { sheet.CheckColumn(2049); }), Error::kBadColumn);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckRow(0); }), Error::kBadRow);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckCell(kOpenBound, 1); }), Error::kBadColumn);
    // When both numbers are bad the column is reported, since it is judged first. A left side
    // beyond the right one, 3 to 2, is a bad column too.
    EXPECT_EQ(ErrorOf([&] { sheet.CheckCell(0, 0); }), Error::kBadColumn);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckRange(3, 1, 2, 5); }), Error::kBadColumn);
    EXPECT_EQ(ErrorOf([&] { sheet.CheckRange(1, 1, 2, 65536); }), Error::kBadRow);
    EXPECT_EQ(sheet.GetLastError(), Error::kBadRow);
    EXPECT_EQ(package.lastErrorArea, &area);

    // Under another selector the area holds no spreadsheet, and CheckTabulon throws.
    area.selector = 2;
    EXPECT_EQ(ErrorOf([&] { sheet.CheckTabulon(); }), Error::kNotASpreadsheet);
}

TEST_F(DocumentTest, AnEntryTakesTheKindThatItReadsAs)
{
    // Each row holds what is typed, whether text is forced, and the kind and source that result. A
    // leading apostrophe or quote makes a text and is dropped, even if the quote is never closed.
    // After an apostrophe, quotes belong to the text. Forcing turns even "=1+2" into a text.
    const struct {
        const char* typed;
        bool forced;
        ValueKind kind;
        const char* source;
    } cases[] = {
        {"12", false, kValueReal, "12"},          {"12", true, kValueString, "12"},
        {"\"12\"", false, kValueString, "12"},    {"'12", false, kValueString, "12"},
        {"'\"a\"'", true, kValueString, "\"a\""}, {"\"open", false, kValueString, "open"},
        {"=1+2", true, kValueString, "=1+2"},     {"pears", false, kValueString, "pears"},
    };
    for (const auto& [typed, forced, kind, source] : cases) {
        sheet.SetCellValue(1, 1, std::make_unique<VStr<255>>(typed), forced);
        EXPECT_EQ(sheet.GetCellData(1, 1)->GetValueKind(sheet, 1, 1), kind) << typed;
        EXPECT_EQ(Source("A1"), source) << typed;
    }
    // The same characters without forcing make a formula.
    Enter("A1", "=1+2");
    EXPECT_TRUE(sheet.GetCellData(1, 1)->IsAFormula());
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(DocumentTest, ATextThatLooksLikeANumberReadsAsItselfAndIsEditedWithAnApostrophe)
{
    // Takes over the value, expects a text and hands out its characters. No value gives "".
    const auto text = [](std::unique_ptr<VValue> value) {
        EXPECT_TRUE(value && value->GetValueKind() == kValueString);
        return value ? static_cast<VString&>(*value).ToUTF8() : "";
    };
    // B1 gets its style before the entry, so 123 becomes a text there without an apostrophe.
    ForceText(2, 1);
    Enter("A1", "'123");
    Enter("B1", "123");
    Enter("C1", "\"12\"");
    // Length counts 3 for 123 and 2 for 12, which makes 5, so the apostrophe and the quotes are no
    // part of the texts.
    Enter("D1", "=Length(A1)+Length(C1)");
    EXPECT_EQ(text(sheet.GetCellValue(1, 1)), "123");
    EXPECT_EQ(text(sheet.GetCellValue(3, 1)), "12");
    EXPECT_EQ(Number("D1"), 5);

    // The editor starts with what gives the same text again when it is entered.
    EXPECT_EQ(text(sheet.GetCellEditValue(1, 1)), "'123");
    // B1's style already forces text, so its edit value needs no apostrophe. C1 was typed in
    // quotes but is edited as '12, and entering that gives 12 again.
    EXPECT_EQ(text(sheet.GetCellEditValue(2, 1)), "123");
    EXPECT_EQ(text(sheet.GetCellEditValue(3, 1)), "'12");
    sheet.SetCellValue(3, 1, sheet.GetCellEditValue(3, 1));
    EXPECT_EQ(text(sheet.GetCellValue(3, 1)), "12");
}

TEST_F(DocumentTest, EmptyingACellKeepsOnlyItsStyle)
{
    // Of the two cells just E9, column 5 and row 9, has a style. Once emptied, A1 loses its data
    // altogether while E9 keeps an empty cell to carry the style.
    ForceText(5, 9);
    for (const char* cell : {"A1", "E9"}) {
        Enter(cell, "x");
        Enter(cell, "");
    }
    EXPECT_EQ(sheet.GetCellData(1, 1), nullptr);
    ASSERT_TRUE(sheet.GetCellData(5, 9));
    EXPECT_TRUE(sheet.GetCellData(5, 9)->IsEmpty());
    EXPECT_TRUE(sheet.IsTextForced(5, 9));

    tbCell last;
    // An empty cell with a style has no value, so it does not count as the last valued cell. The
    // effective range comes back turned round, from the far corner to 1, 1, which means that no
    // cell was found.
    EXPECT_FALSE(sheet.GetLastValuedCell(last.fColumn, last.fRow));
    EXPECT_EQ(sheet.GetEffectiveRange(sheet.GetSheetRange()), tbRange(2048, 65535, 1, 1));
}

TEST_F(DocumentTest, AnAutomaticRowGrowsForAnEntryButNeverShrinks)
{
    tbStyle wrapped;
    wrapped.SetWordWrap(kFlagOn);
    // Without word wrap the long text would stay on one line and the row would have no reason to
    // grow.
    sheet.SetOwnStyle(1, 2, tbStyleRef(wrapped));
    sheet.SetAutoRowsHeight(true);
    const int32_t standard = sheet.GetRowHeight(2, false);
    Enter("A2", "a text far too long to stay on one line of so narrow a column");
    const int32_t grown = sheet.GetRowHeight(2, false);
    EXPECT_GT(grown, 2 * standard);
    Enter("A2", "short");
    // The shorter text would fit the standard height, yet the row keeps what it had grown to.
    EXPECT_EQ(sheet.GetRowHeight(2, false), grown);

    sheet.SetAutoRowsHeight(false);
    Enter("A3", "a text far too long to stay on one line of so narrow a column");
    EXPECT_EQ(sheet.GetRowHeight(3, false), standard);
}

TEST_F(DocumentTest, ExtentsAndWalksSeeOnlyTheirRange)
{
    // The range of columns 2 to 3 and rows 1 to 5 holds C2 and C5. B6 lies one row below it, and
    // A1 and D1 lie beside it.
    for (const char* cell : {"A1", "B6", "C2", "C5", "D1"})
        Enter(cell, "1");
    std::vector<tbCell> walked;
    for (tbCellDataIterator cells(sheet, {2, 1, 3, 5}); cells.Next();)
        walked.push_back({cells.GetColumn(), cells.GetRow()});
    EXPECT_EQ(walked, (std::vector<tbCell>{{3, 2}, {3, 5}}));
    // From row 2 on, B6, C2 and C5 remain, so the asked range shrinks to columns 2 to 3 and rows 2
    // to 6.
    EXPECT_EQ(sheet.GetEffectiveRange({2, 2, 900, 900}), tbRange(2, 2, 3, 6));

    tbCell last;
    EXPECT_TRUE(sheet.GetLastValuedCell(last.fColumn, last.fRow));
    // Column and row are found separately: 4 comes from D1 and 6 from B6, though D6 itself is
    // empty.
    EXPECT_EQ(last, (tbCell{4, 6}));
    const VCellRange range(1, 2, 9, 4);
    EXPECT_TRUE(sheet.GetLastValuedCell(last.fColumn, last.fRow, &range));
    EXPECT_EQ(last, (tbCell{3, 2}));
}

TEST_F(DocumentTest, LinkedCellsReadAndWriteTheHost)
{
    data.database.Execute("CREATE TABLE Items (Price REAL); INSERT INTO Items VALUES (3)");
    // The field is read from the current record, so the one row must be loaded first.
    gEngine->GotoRecordInSelection(1, 1);
    data.variables.Set("rate", 7);
    sheet.SetCellField(1, 1, 1, 1);
    sheet.SetCellVariable(2, 1, VText("rate"));
    EXPECT_EQ(Number("A1"), 3);
    EXPECT_EQ(Number("B1"), 7);
    EXPECT_EQ(Source("B1"), "7");

    // Setting a value on a linked cell passes it to the field or variable and keeps the link, with
    // one listener for each of the two cells.
    sheet.SetCellValue(1, 1, std::make_unique<VReal>(4.5));
    sheet.SetCellValue(2, 1, std::make_unique<VReal>(8.0));
    EXPECT_EQ(gEngine->GetField(1, 1)->GetReal(), 4.5);
    EXPECT_EQ(workbench::ToReal(data.variables.Get("rate")), 8);
    EXPECT_EQ(area.listeners.size(), 2u);

    // Exchanging with null takes the data out of B1 without destroying it. Once placed in C4, the
    // linked cell must report its new row. Clearing A1 then removes that cell's listener and its
    // entry among the linked cells.
    sheet.SetCellData(3, 4, sheet.ExchangeCellData(2, 1, nullptr));
    EXPECT_EQ(sheet.GetLinkedCells().back()->GetRow(), 4);
    sheet.SetCellData(1, 1, nullptr);
    EXPECT_EQ(area.listeners.size(), 1u);
    EXPECT_EQ(sheet.GetLinkedCells().size(), 1u);
}

TEST_F(DocumentTest, ARefusedVariableIsNeitherReadNorWritten)
{
    data.variables.Set("secret", 42.0);
    sheet.SetCellVariable(1, 1, VText("secret"));
    // From here a variable that is not on the allowed list is refused. The cell has no value,
    // counts as NaN, shows an error and takes no entry.
    sheet.SetNoExternalCall(true);

    EXPECT_FALSE(sheet.GetCellValue(1, 1));
    EXPECT_TRUE(std::isnan(Number("A1")));
    EXPECT_EQ(Source("A1"), "");
    EXPECT_TRUE(Shown("A1").starts_with("Error: ")) << Shown("A1");
    EXPECT_FALSE(Enter("A1", "0"));

    auto allowed = std::make_unique<VArrayString>();
    allowed->AppendString(VText("secret"));
    sheet.SetAllowedVariables(std::move(allowed));
    // With the name allowed and the entry undone, the cell shows the host's 42 again, so the
    // refused 0 never reached the variable.
    sheet.DoUndo();
    EXPECT_EQ(Shown("A1"), "42");
}

TEST_F(DocumentTest, TheAreasMethodWinsOverThePackages)
{
    Listen("Shared");
    Listen("Own", true);
    package.events[static_cast<size_t>(TBEvent::kKeyDown)] = std::make_unique<VEngineCallback>(VText("Shared"));

    sheet.SetEventCallback(TBEvent::kKeyDown, VText("Own"));
    // The result of the method becomes the answer of the call: true from Own, false from Shared,
    // which returns an empty value. The call also leaves the code of the key in the host's
    // KeyCode.
    EXPECT_TRUE(sheet.CallEventCallBack(TBEvent::kKeyDown, 2, 3, u'a', kKeyF3));
    EXPECT_EQ(workbench::ToLong(data.variables.Get("KeyCode")), -99);
    // An empty name takes the area's own method away, and the package's method answers again.
    sheet.SetEventCallback(TBEvent::kKeyDown, VText());
    EXPECT_FALSE(sheet.CallEventCallBack(TBEvent::kKeyDown, 4, 5));
    EXPECT_EQ(calls, "Own 6 2 3;Shared 6 4 5;");
}

TEST_F(DocumentTest, ChangedCellsAreReportedInOrderOutsideLanguageCalls)
{
    Listen("On");
    sheet.SetEventCallback(TBEvent::kValueChanged, VText("On"));
    // Z1 changes during a language call and never appears among the reports.
    sheet.SetLanguageCall(true);
    Enter("Z1", "unseen");
    sheet.SetLanguageCall(false);

    // Marking 3, 7 twice alike gives one report, while 3, 2 is marked with two different flags and
    // gives two. The reports go by column and then by row, so A9 comes before column 3 although it
    // changed last.
    sheet.SetCellValueChanged(3, 7, true);
    sheet.SetCellValueChanged(3, 7, true);
    sheet.SetCellValueChanged(3, 2, true);
    sheet.SetCellValueChanged(3, 2, false);
    Enter("A9", "x");
    sheet.CallEventCallBack(TBEvent::kValueChanged);
    EXPECT_EQ(calls, "On 9 1 9;On 9 3 2;On 9 3 2;On 9 3 7;");
}

TEST_F(DocumentTest, AHeaderLivesWhileItHoldsSomething)
{
    VText title;
    bool autoSort = true;
    // A column without a header still answers. 26 is Z, so 28 is AB, and autoSort is set to false
    // whatever it held before.
    sheet.GetColHeaderTitle(28, title, autoSort);
    EXPECT_EQ(title.ToUTF8(), "AB");
    EXPECT_FALSE(autoSort);

    tbColHeader& header = sheet.AddColHeader(28);
    header.SetHeaderTitle(VText("Price"));
    header.SetAutoSort(true);
    sheet.GetColHeaderTitle(28, title, autoSort);
    EXPECT_EQ(title.ToUTF8(), "Price");
    EXPECT_TRUE(autoSort);

    // The header may go once neither title nor sorting is left. After losing its title it still
    // sorts, so it must stay.
    header.ForgetHeaderTitle();
    EXPECT_FALSE(header.CanBeDeleted());
    header.SetAutoSort(false);
    EXPECT_TRUE(header.CanBeDeleted());
}

TEST_F(DocumentTest, ClearingLeavesNothingButTheDefaults)
{
    tbStyle locked;
    locked.SetLocked(kFlagOn);
    // Fills the different stores of the sheet, namely styles, a formula, a linked cell with its
    // listener and a name, so that each check after ClearView has something to miss.
    sheet.AddRangeStyle({1, 1, 500, 500}, locked);
    Enter("A1", "=B1");
    sheet.SetCellVariable(2, 1, VText("rate"));
    sheet.SetCellName(1, 1, VText("First"));
    sheet.StartIgnoring();

    sheet.ClearView();
    EXPECT_EQ(sheet.GetCellColCount(), 0);
    EXPECT_FALSE(tbCellDataIterator(sheet).First());
    EXPECT_EQ(sheet.GetCellNamesList().GetCount(), 0);
    EXPECT_EQ(sheet.GetRangeStyleList().GetCount(), 0);
    EXPECT_TRUE(area.listeners.empty());
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());

    // InitView sets up the full sheet with standard widths and the cursor at A1, and does not
    // count as a change to the document.
    sheet.InitView(kSpreadsheetSelector);
    EXPECT_EQ(sheet.GetSheetRange(), tbRange(1, 1, 2048, 65535));
    EXPECT_EQ(sheet.GetColWidth(1, false), 108);
    EXPECT_TRUE(sheet.IsCurrentCell(1, 1));
    EXPECT_FALSE(sheet.IsDirtyDocument());
}

TEST_F(DocumentTest, ANameStaysWithTheCellThatHasItAndNamingModifiesTheDocument)
{
    // Gives the cell that has the name, or an empty tbCell if none has.
    const auto owner = [&](const char* name) {
        tbCell cell;
        return sheet.FindNamedCell(VText(name), cell.fColumn, cell.fRow) ? cell : tbCell{};
    };
    sheet.SetCellName(2, 3, VText("Total"));
    EXPECT_TRUE(sheet.IsDirtyDocument());
    sheet.SetDirtyDocument(false);
    // Names are compared without regard to case, so TOTAL is already taken. The second cell gets
    // nothing, and the document stays unmodified.
    sheet.SetCellName(4, 4, VText("TOTAL"));
    EXPECT_EQ(owner("total"), (tbCell{2, 3})) << "the name is taken, whatever its case";
    EXPECT_FALSE(sheet.IsDirtyDocument());

    sheet.GetUndoManager().Reset();
    // The cell has no name to lose, so the list keeps its one entry, but the step can still be
    // undone.
    sheet.SetCellName(4, 4, VText(""));
    EXPECT_TRUE(sheet.GetUndoManager().CanUndo()) << "an empty name records its snapshot too";
    EXPECT_EQ(sheet.GetCellNamesList().GetCount(), 1);

    // Names are counted from 1. There is no second one, so nothing is deleted, and the document is
    // still unmodified even after the empty name above.
    sheet.DeleteNthCellName(2);
    EXPECT_FALSE(sheet.IsDirtyDocument());
    sheet.DeleteNthCellName(1);
    EXPECT_TRUE(sheet.IsDirtyDocument());
    EXPECT_EQ(owner("Total"), tbCell{});
}
