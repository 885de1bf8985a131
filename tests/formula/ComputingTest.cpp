#include "core/memory/VMemoryMgr.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "formula/evaluation/FormulaEvaluator.h"
#include "model/SheetTypes.h"
#include "system/resources/VMemResFile.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/formula/FormulaCellTest.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

using ComputingTest = FormulaCellTest;

constexpr int16_t kRuntimeErrorTexts = 12275;
constexpr int16_t kErrorWord = 31;
constexpr int16_t kDivisionByZero = 5;
constexpr int16_t kCircularReference = 10;

/// A string list of `count` items, empty but for those given, which are ASCII.
std::string StringList(int16_t count, const std::map<int16_t, std::string_view>& items)
{
    std::string list{char(count >> 8), char(count)};
    for (int16_t index = 1; index <= count; ++index) {
        const auto item = items.find(index);
        const std::string_view text = item == items.end() ? "" : item->second;
        list += char(text.size());
        list += text;
    }
    return list;
}

struct ErrorWords {
    std::string_view error;
    std::string_view division;
    std::string_view circle;
};

void SetErrorWords(VResourceFile& file, const ErrorWords& words)
{
    const std::string messages = StringList(kErrorWord, {{kErrorWord, words.error}});
    const std::string runtime =
        StringList(kCircularReference, {{kDivisionByZero, words.division}, {kCircularReference, words.circle}});
    file.DeleteResource(kStringListResource, kSheetMessages);
    file.DeleteResource(kStringListResource, kRuntimeErrorTexts);
    file.CreateResource(kStringListResource, kSheetMessages, nullptr, messages.data(), int32_t(messages.size()));
    file.CreateResource(kStringListResource, kRuntimeErrorTexts, nullptr, runtime.data(), int32_t(runtime.size()));
}

std::string ShownAt(tbTabulon& sheet, tbCell cell)
{
    VText text;
    sheet.GetCellString(text, cell.fColumn, cell.fRow);
    return text.ToUTF8();
}

TEST_F(ComputingTest, OnlyWhatIsReadIsComputedAndOnlyOnce)
{
    int calls = 0;
    data.language.Methods().Define("Tick", [&](auto) { return workbench::Value(double(++calls)); });
    Enter("A1", "=Tick");
    Enter("A2", "=A1*10");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Number("A2") + Number("A1"), 11);
    Enter("F9", "1");
    Enter("F9", "2");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Number("A2"), 20);
}

TEST_F(ComputingTest, ArithmeticOnCellsGivesWhatTheFullEvaluationGives)
{
    // Each formula beside the same one inside an If, which no short road takes.
    const std::pair<const char*, const char*> cells[] = {
        {"A1", "3"},     {"A2", "0"},    {"A3", "x"},         {"A5", "True"},  {"A6", "=1/0"},
        {"A7", "=A1*2"}, {"A8", "=A3"},  {"A9", "1E300"},     {"A10", "-0.5"}, {"A11", "=1+"},
        {"A12", "=A4"},  {"A13", "=A5"}, {"A14", "=-A10*A2"}, {"A15", "=A14"}};
    for (const auto& [cell, text] : cells)
        Enter(cell, text);
    const char* const texts[] = {"apple", "Apple", "appl@", "caf\u00e9", "cafe", "\u03a9", "\u03c9x", "APPLE"};
    int32_t textRow = 1;
    for (const char* text : texts) {
        VText value;
        value.FromUTF8(text);
        sheet.SetCellValue(5, textRow++, std::make_unique<VText>(value));
    }
    const char* const formulas[] = {"A1*A2+A1",   "A1/A2",
                                    "A2/A1",      "A4+1",
                                    "A1-A4",      "A4*A1",
                                    "A4/A1",      "A3*2",
                                    "A3+A3",      "A5+1",
                                    "A6+1",       "A1+A6",
                                    "A7+A7*A1",   "A8+1",
                                    "A9*A9",      "A9*A9-A9*A9",
                                    "0-A2",       "A10*A2",
                                    "A1/A10/A10", "A11+1",
                                    "A12+1",      "A13+1",
                                    "A14",        "A15-A14",
                                    "A2-A14",     "(A1+A1)*(A1-A10)/(A1*2+A10)-A1",
                                    "1+2*3-4/5",  "A7",
                                    "A1<A2",      "A1>=A1",
                                    "A1*2>A7",    "A7=A1*2",
                                    "A9<>A9*2",   "A1=A3",
                                    "A3>A1",      "A4=A1",
                                    "A5=A5",      "A6<A1",
                                    "1<2",        "E1=E2",
                                    "E1<E2",      "E2<E1",
                                    "E1<>E5",     "E4>E5",
                                    "E4=E5",      "E1=E3",
                                    "E3=E1",      "E6<E1",
                                    "E6>=E7",     "E7<E6",
                                    "E1<E1",      "E8=E1",
                                    "E1>A3",      "A3<=E1",
                                    "E1=A1",      "A1<E9"};
    int32_t row = 1;
    for (const char* formula : formulas) {
        const std::string c = "C" + std::to_string(row);
        const std::string d = "D" + std::to_string(row++);
        Enter(c.c_str(), std::string("=") + formula);
        Enter(d.c_str(), std::string("=If(True;") + formula + ";0)");
        EXPECT_EQ(Shown(c.c_str()), Shown(d.c_str())) << formula;
    }
    Enter("A1", "5");
    EXPECT_EQ(Number("C13"), 60);
}

TEST_F(ComputingTest, AFailedFormulaStillPassesChangesOn)
{
    Enter("A1", "=1/B1");
    Enter("A2", "=Kind(A1)");
    for (const auto& [divisor, kind] : {std::pair{"0", "E"}, {"2", "N"}, {"0", "E"}, {"4", "N"}}) {
        Enter("B1", divisor);
        EXPECT_EQ(Shown("A2"), kind);
    }
}

TEST_F(ComputingTest, ReferencesIntoAnotherAreaFollowIt)
{
    Enter("A1", "=Other.$A$1+Sum(Other.$A$1:$A$2)");
    Enter("A2", "=A1");
    EXPECT_EQ(Shown("A2"), "Error: No such area");

    test::PlainArea& other = package.NewArea();
    package.Name(other, "Other");
    for (const char* number : {"1", "2", "3"}) {
        other.sheet->SetCellValue(1, 1, std::make_unique<VText>(number));
        EXPECT_EQ(Number("A2"), 2 * std::stod(number));
    }
    other.sheet->ClearView();
    EXPECT_EQ(Shown("A2"), "Error: No such cell");
}

TEST_F(ComputingTest, ACycleGivesItsErrorAndRecovers)
{
    Enter("A1", "=B1+1");
    Enter("B1", "=Abs(A1)");
    EXPECT_EQ(Shown("A1"), "Error: Circular reference");
    EXPECT_EQ(Shown("B1"), "Error: Circular reference");
    Enter("B1", "4");
    EXPECT_EQ(Number("A1"), 5);
}

TEST_F(ComputingTest, AFormulaThatReadsItselfFailsOnEveryRoad)
{
    Enter("C1", "1");
    Enter("D1", "2");
    // clang-format off
    const char* const readers[] = {
        "=A1+1", "=-A1", "=A1&True", "=A1>1", "=If(A1;1;2)", "=And(True;A1)", "=Or(A1;True)", "=Not(A1)",
        "=Kind(A1)", "=Empty(A1)", "=String(A1)", "=Length(A1)", "=Round(A1;0)", "=Abs(A1)", "=SubString(A1;1)",
        "=AddDate(A1;1)", "=PMT(A1;1;1)", "=Sum(A1:A2)", "=Sum(A1)", "=Average(A1)", "=Max(B1;A1:A3)",
        "=Variance(A1:A2)", "=Sum(C1;A1)", "=Find(A1;C1:C1;D1:D1)", "=Find(C1;A1:A1;D1:D1)",
        "=Find(C1;C1:C1;A1:A1)"};
    // clang-format on
    for (const char* reader : readers) {
        Enter("A1", reader);
        EXPECT_EQ(Shown("A1"), "Error: Circular reference") << reader;
    }
}

TEST_F(ComputingTest, ACycleIsWalkedOnceUntilSomethingThatItReadsChanges)
{
    int calls = 0;
    data.language.Methods().Define("Tick", [&](auto) { return workbench::Value(double(++calls)); });
    Enter("A1", "=B1+Tick");
    for (int32_t row = 1; row <= 50; ++row)
        Place(row < 50 ? "=C[0]R[1]" : "=A1", {2, row});
    Enter("C1", "=B20*2");
    for (const char* cell : {"A1", "B1", "B30", "A1", "C1", "B50"})
        EXPECT_EQ(Shown(cell), "Error: Circular reference") << cell;
    EXPECT_EQ(calls, 1);

    Enter("B35", "7");
    EXPECT_EQ(Number("C1"), 14);
    EXPECT_EQ(Number("B50"), 9);
    EXPECT_EQ(calls, 2);
}

TEST_F(ComputingTest, AFailureOfComputingIsKeptUntilSomethingThatItReadsChanges)
{
    int calls = 0;
    data.language.Methods().Define("Tick", [&](auto) { return workbench::Value(double(++calls)); });
    Enter("B1", "0");
    // Kept: the failures of computing with what the cells hold, and of formulas that read only those.
    const std::pair<const char*, const char*> kept[] = {{"=1/B1", "Error: Division by zero"},
                                                        {"=SquareRoot(B1-1)", "Error: Value out of range"},
                                                        {"=A1+1", "Error: Division by zero"},
                                                        {"=Sum(A1;A3)", "Error: Division by zero"},
                                                        {"=Sum(A1:A3)", "0"},
                                                        {"=Sum(C[0]R[-9]:C[0]R[1])", "Error: No such cell"},
                                                        // Until the next change, as its result would be.
                                                        {"=Tick/B1", "Error: Division by zero"},
                                                        {"=A7*2", "Error: Division by zero"},
                                                        // Until the next change, or an area's opening under that name.
                                                        {"=Nowhere.$A$1*2", "Error: No such area"},
                                                        {"=A9+1", "Error: No such area"}};
    int32_t row = 1;
    for (const auto& [formula, shown] : kept)
        Place(formula, {1, row++});
    const auto showAll = [&] {
        int32_t at = 1;
        for (const auto& [formula, shown] : kept)
            EXPECT_EQ(Shown(("A" + std::to_string(at++)).c_str()), shown) << formula;
    };
    showAll();
    uint64_t before = FormulaEvaluator::GetEvaluationCount();
    showAll();
    EXPECT_EQ(FormulaEvaluator::GetEvaluationCount() - before, 0);
    EXPECT_EQ(calls, 1);

    Enter("B1", "5");
    EXPECT_EQ(Number("A3"), 1.2);
    EXPECT_EQ(Number("A2"), 2);
    Enter("B1", "0");
    before = FormulaEvaluator::GetEvaluationCount();
    showAll();
    EXPECT_EQ(FormulaEvaluator::GetEvaluationCount() - before, 10);
    EXPECT_EQ(calls, 2);
    // Computing everything again asks the host again.
    sheet.ComputeNow(true);
    EXPECT_EQ(calls, 3);

    // While the marks wait, a failure is computed at each request, as it was.
    sheet.SetComputeNow(false);
    Enter("B1", "4");
    EXPECT_EQ(Number("A1"), 0.25);
    sheet.SetComputeNow(true);
    EXPECT_EQ(Number("A3"), 1.25);
}

TEST_F(ComputingTest, AChainThatEndsOutsideTheSheetIsWalkedOnce)
{
    // Column D from row 2 to the last row doubles the cell below it, filled down from the first; the last formula reads
    // a row beyond the sheet.
    constexpr int32_t kLength = 300;
    sheet.SetCellRowCount(kLength + 1, true);
    const std::unique_ptr<tbCellFormula> first = Parse("=C[0]R[1]*2", {4, 2});
    for (int32_t row = 2; row <= kLength + 1; ++row)
        sheet.SetCellData(4, row, first->Clone());
    const auto cell = [](int32_t row) { return "D" + std::to_string(row); };
    // Every cell in turn, from the first, as a copy or an export asks; the first round walks the chain once, and the
    // next has nothing to compute.
    const auto readAll = [&](const std::string& expected) {
        for (int round = 0; round < 2; ++round) {
            const uint64_t before = FormulaEvaluator::GetEvaluationCount();
            for (int32_t row = 2; row <= kLength + 1; ++row)
                EXPECT_EQ(Shown(cell(row).c_str()), expected) << row;
            const uint64_t most = round == 0 ? 2 * kLength : 0;
            EXPECT_LE(FormulaEvaluator::GetEvaluationCount() - before, most) << round;
        }
    };
    readAll("Error: No such cell");

    // The sheet grows: the reference keeps its place, beyond the new last row, and the chain computes once more.
    sheet.SetCellRowCount(kLength + 3, true);
    EXPECT_EQ(Source(cell(kLength + 1).c_str()), "=C[0]R[3]*2");
    readAll("Error: No such cell");

    // The last formula reads a real cell: the whole chain follows.
    Enter(cell(kLength + 1).c_str(), "=C[0]R[1]+3");
    EXPECT_EQ(Number("D2"), std::ldexp(3.0, kLength - 1));
    Enter(cell(kLength + 2).c_str(), "1");
    EXPECT_EQ(Number(cell(kLength).c_str()), 8);
    EXPECT_EQ(Number("D2"), std::ldexp(4.0, kLength - 1));

    // It shrinks over the cell that the last formula reads: that reference is gone, and so is every result, once.
    sheet.SetCellRowCount(kLength + 1, true);
    EXPECT_EQ(Source(cell(kLength + 1).c_str()), "=#REF!+3");
    const std::string gone = Shown(cell(kLength + 1).c_str());
    EXPECT_NE(gone.find("Error"), std::string::npos);
    readAll(gone);
    sheet.DoUndo();
    EXPECT_EQ(Number("D2"), std::ldexp(4.0, kLength - 1));

    // The last formula reads a name that no cell has, until one has it.
    Enter(cell(kLength + 1).c_str(), "=Price*2");
    readAll("Error: No such cell");
    Enter("A1", "5");
    sheet.SetCellName(1, 1, VText("Price"));
    EXPECT_EQ(Number("D2"), std::ldexp(10.0, kLength - 1));

    // The last formula fails to parse: the chain shows its error until it is entered again.
    Enter(cell(kLength + 1).c_str(), "=1+");
    const std::string unparsed = Shown(cell(kLength + 1).c_str());
    EXPECT_NE(unparsed.find("Error"), std::string::npos);
    readAll(unparsed);
    Enter(cell(kLength + 1).c_str(), "=1");
    EXPECT_EQ(Number("D2"), std::ldexp(1.0, kLength - 1));
}

TEST_F(ComputingTest, AChainThatEndsOnAFailureIsWalkedOnceWhileMarksWait)
{
    // Each formula doubles the one below it and adds B1; the last divides by B1. While the marks wait, a failure is
    // computed again at the first request after a change, in any area, as it was at every request; a result stands.
    const auto chain = [&](int32_t column, int32_t length) {
        for (int32_t row = 1; row < length; ++row)
            Place("=C[0]R[1]*2+$B$1", {column, row});
        Place("=1/$B$1", {column, length});
    };
    const auto readAll = [&](int32_t column, int32_t length) {
        const uint64_t before = FormulaEvaluator::GetEvaluationCount();
        for (int32_t row = 1; row <= length; ++row)
            ShownAt(sheet, {column, row});
        return FormulaEvaluator::GetEvaluationCount() - before;
    };
    Enter("B1", "0");
    sheet.SetComputeNow(false);
    for (const auto& [column, length] : {std::pair{4, 150}, std::pair{5, 300}}) {
        chain(column, length);
        EXPECT_LE(readAll(column, length), uint64_t(2 * length)) << length;
        EXPECT_EQ(readAll(column, length), 0u) << length;
        EXPECT_EQ(ShownAt(sheet, {column, 1}), "Error: Division by zero");
    }

    Enter("B1", "2");
    EXPECT_LE(readAll(5, 300), 600u);
    EXPECT_EQ(Number("E300"), 0.5);
    EXPECT_EQ(Number("E299"), 3);
    EXPECT_EQ(readAll(5, 300), 0u);
    // A change in another area is a change too.
    test::PlainArea& other = package.NewArea();
    Enter("B1", "0");
    readAll(4, 150);
    EXPECT_EQ(readAll(4, 150), 0u);
    other.sheet->SetCellValue(1, 1, std::make_unique<VReal>(1));
    EXPECT_GT(readAll(4, 150), 0u);

    // The results stand until the marks are made.
    EXPECT_EQ(Number("E300"), 0.5);
    sheet.SetComputeNow(true);
    EXPECT_EQ(ShownAt(sheet, {5, 1}), "Error: Division by zero");
    Enter("B1", "4");
    EXPECT_EQ(Number("E300"), 0.25);
}

TEST_F(ComputingTest, AFailureFromTheHostOrBesideALinkedRangeIsKeptUntilTheNextChange)
{
    // Each chain doubles the formula below it; the last one fails.
    constexpr int32_t kLength = 200;
    const auto chain = [&](int32_t column, const char* last) {
        for (int32_t row = 1; row < kLength; ++row)
            Place("=C[0]R[1]*2", {column, row});
        Place(last, {column, kLength});
    };
    const auto errorAt = [&](int32_t column, int32_t row) {
        return static_cast<tbCellFormula*>(sheet.GetCellData(column, row))->GetLastError();
    };
    const auto readAll = [&](int32_t column) {
        const uint64_t before = FormulaEvaluator::GetEvaluationCount();
        for (int32_t row = 1; row <= kLength; ++row)
            ShownAt(sheet, {column, row});
        return FormulaEvaluator::GetEvaluationCount() - before;
    };
    int calls = 0;
    const int32_t method = data.language.Methods().Define("Weigh", [&](auto) {
        ++calls;
        return workbench::Value(2.0);
    });
    data.database.Execute(R"(
        CREATE TABLE Stock (Item VARCHAR(20), Count INTEGER);
        INSERT INTO Stock VALUES ('nails', 100), ('screws', 250);
        CREATE TABLE Parts (Weight INTEGER, Height INTEGER);
        INSERT INTO Parts VALUES (12, 3))");
    data.database.Select(1);
    data.database.Select(2);
    data.database.GoTo(2, 1);
    // The area has a linked range, one of whose cells holds a text.
    VArrayLong tables(1);
    VArrayLong fields(1);
    tables.FromLong(1, 1);
    fields.FromLong(1, 1);
    sheet.SetLinkedFieldColumns(2, 1, 1, tables, fields, nullptr); // A2 and A3
    ASSERT_NE(sheet.GetLinkedRange(), nullptr);
    sheet.SetNoExternalCall(true);
    chain(4, "=Weigh+1");
    chain(5, "=[Parts]Height+1");
    // The host drops the field that the formula reads.
    data.database.Execute("ALTER TABLE Parts DROP COLUMN Height");
    chain(6, "=$A$2*2");

    const std::pair<int32_t, int16_t> chains[] = {
        {4, kRuntimeNotAllowed}, {5, kRuntimeBadField}, {6, kRuntimeWrongKind}};
    for (const auto& [column, error] : chains) {
        EXPECT_LE(readAll(column), uint64_t(2 * kLength)) << column;
        EXPECT_EQ(readAll(column), 0u) << column;
        EXPECT_EQ(errorAt(column, 1), error) << column;
    }
    EXPECT_EQ(calls, 0);

    // The lists that allow the method mark what reads the host, and so do the linked range's changes what reads it.
    auto allowed = std::make_unique<VArrayWord>();
    allowed->AppendWord(int16_t(method));
    sheet.SetAllowedMethods(std::move(allowed));
    EXPECT_EQ(Number("D1"), std::ldexp(3.0, kLength - 1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(readAll(6), 0u);
    sheet.SetTargetsOfLinkedColumnsDirty(1, 1);
    EXPECT_GT(readAll(6), 0u);
    EXPECT_EQ(errorAt(6, 1), kRuntimeWrongKind);
    // The field is asked for again at each change, as its value would be.
    readAll(5);
    EXPECT_EQ(readAll(5), 0u);
    Enter("A1", "1");
    EXPECT_GT(readAll(5), 0u);
    EXPECT_EQ(errorAt(5, 1), kRuntimeBadField);
}

TEST_F(ComputingTest, AFormulaThatNamesAnAreaThatIsNotThereKeepsItsFailureUntilAnAreaOpensUnderThatName)
{
    // Each formula of the chain doubles the one below it; the last reads an area that isn't there yet.
    constexpr int32_t kLength = 300;
    for (int32_t row = 1; row < kLength; ++row)
        Place("=C[0]R[1]*2", {1, row});
    Place("=Later.$A$1+1", {1, kLength});
    Enter("B1", "=Kind(Later.$A$1)");
    Enter("B2", "=Later.Price");
    const auto readAll = [&] {
        const uint64_t before = FormulaEvaluator::GetEvaluationCount();
        for (int32_t row = 1; row <= kLength; ++row)
            ShownAt(sheet, {1, row});
        ShownAt(sheet, At("B1"));
        ShownAt(sheet, At("B2"));
        return FormulaEvaluator::GetEvaluationCount() - before;
    };
    const auto lastError = [&] { return static_cast<tbCellFormula*>(sheet.GetCellData(1, kLength))->GetLastError(); };
    EXPECT_EQ(Shown("A1"), "Error: No such area");
    EXPECT_EQ(Shown("B1"), "Error: No such area");
    EXPECT_EQ(Shown("B2"), "Error: No such area");
    EXPECT_LE(readAll(), uint64_t(kLength + 2));
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(readAll(), 0u) << round;

    // An area that opens under another name changes nothing.
    package.Name(package.NewArea(), "Sooner");
    EXPECT_EQ(readAll(), 0u);

    test::PlainArea& later = package.NewArea();
    later.sheet->SetCellValue(1, 1, std::make_unique<VReal>(2));
    later.sheet->SetCellName(1, 1, VText("Price"));
    package.Name(later, "Later");
    EXPECT_EQ(Number("A1"), std::ldexp(3.0, kLength - 1));
    EXPECT_EQ(Shown("B1"), "N");
    EXPECT_EQ(Number("B2"), 2);
    later.sheet->SetCellValue(1, 1, std::make_unique<VReal>(5));
    EXPECT_EQ(Number("A1"), std::ldexp(6.0, kLength - 1));
    readAll();
    EXPECT_EQ(readAll(), 0u);

    package.DeleteArea(later);
    EXPECT_EQ(Shown("A1"), "Error: No such area");
    EXPECT_EQ(Shown("B1"), "Error: No such area");
    EXPECT_GT(readAll(), 0u);
    EXPECT_EQ(readAll(), 0u);

    // The area's own lists decide whether it may read another area at all.
    sheet.SetNoExternalCall(true);
    EXPECT_EQ(Shown("A1"), "Error: Not allowed in this area");
    EXPECT_EQ(lastError(), kRuntimeNotAllowed);
    sheet.SetNoExternalCall(false);
    EXPECT_EQ(Shown("A1"), "Error: No such area");
    EXPECT_EQ(lastError(), kRuntimeUnknownArea);
}

TEST_F(ComputingTest, AFailureReadingAnotherAreaIsKeptUntilThatAreaOrThisOneChanges)
{
    test::PlainArea& other = package.NewArea();
    package.Name(other, "Other");
    other.sheet->SetCellValue(1, 1, std::make_unique<VReal>(0));
    constexpr int32_t kLength = 300;
    for (int32_t row = 1; row < kLength; ++row)
        Place("=C[0]R[1]*2", {1, row});
    Place("=1/Other.$A$1", {1, kLength});
    const auto readAll = [&] {
        const uint64_t before = FormulaEvaluator::GetEvaluationCount();
        for (int32_t row = 1; row <= kLength; ++row)
            ShownAt(sheet, {1, row});
        return FormulaEvaluator::GetEvaluationCount() - before;
    };
    EXPECT_EQ(Shown("A1"), "Error: Division by zero");
    EXPECT_LE(readAll(), uint64_t(kLength));
    EXPECT_EQ(readAll(), 0u);

    other.sheet->SetCellValue(1, 1, std::make_unique<VReal>(0.5));
    EXPECT_EQ(Number("A1"), std::ldexp(2.0, kLength - 1));
    other.sheet->SetCellValue(1, 1, std::make_unique<VReal>(0));
    EXPECT_EQ(Shown("A1"), "Error: Division by zero");
    readAll();
    EXPECT_EQ(readAll(), 0u);
    // Any change here, and the lists that allow this area to read others.
    Enter("B1", "1");
    EXPECT_GT(readAll(), 0u);
    sheet.SetNoExternalCall(true);
    EXPECT_EQ(Shown("A1"), "Error: Not allowed in this area");
    auto names = std::make_unique<VArrayString>();
    names->AppendVString(std::make_unique<VText>("Other"));
    sheet.SetAllowedVariables(std::move(names));
    EXPECT_EQ(Shown("A1"), "Error: Division by zero");
    sheet.SetNoExternalCall(false);
    package.DeleteArea(other);
    EXPECT_EQ(Shown("A1"), "Error: No such area");
}

TEST_F(ComputingTest, AnErrorDoesNotOutliveItsCause)
{
    Enter("A1", "=1+");
    Enter("A2", "=A1");
    Enter("A3", "=Price*2");
    EXPECT_EQ(Shown("A2"), Shown("A1"));
    EXPECT_EQ(Shown("A3"), "Error: No such cell");

    Enter("A1", "3");
    sheet.SetCellName(1, 2, VText("Price"));
    EXPECT_EQ(Number("A3"), 6);
    Enter("A1", "4");
    EXPECT_EQ(Number("A3"), 8);
}

TEST_F(ComputingTest, TheCallStackSetsNoLimitToAChain)
{
    constexpr int32_t kLength = 65535;
    sheet.SetCellRowCount(kLength, true);
    for (int32_t row = 2; row <= kLength; ++row)
        Place(row < 20000 ? "=Sum(C[0]R[-1];1)" : "=C[0]R[-1]+1", {1, row});
    Enter("A1", "1");
    EXPECT_EQ(Number("A65535"), kLength);
    Enter("A1", "=1/0");
    EXPECT_EQ(Shown("A65535"), "Error: Division by zero");
}

TEST_F(ComputingTest, AChainOfArithmeticGoingUpGivesWhatTheFullEvaluationGives)
{
    // Each chain goes up from row 1 to row kLength, its first formula read first, and beside it the same chain inside
    // If, which no short road takes. What lies in the chain's middle, or in the column before both of them, is given.
    constexpr int32_t kLength = 400;
    struct Chain {
        const char* formula; ///< @ stands for the cell of the column before both, in the same row.
        const char* middle;  ///< In row kLength / 2 of the chain, if not null.
        const char* aside;   ///< In the column before, in every row, if not null.
    };
    int calls = 0;
    data.language.Methods().Define("Tick", [&](auto) {
        ++calls;
        return workbench::Value(1.0);
    });
    const Chain chains[] = {
        {"C[0]R[1]+1", nullptr, nullptr},
        {"C[0]R[1]*2-C[0]R[1]+1", nullptr, nullptr},
        {"C[0]R[1]+1", "=1/0", nullptr},
        {"C[0]R[1]+1", "x", nullptr},
        {"C[0]R[1]+1", "=Abs(C[0]R[1])", nullptr},
        {"C[0]R[1]+1", "=C[0]R[1]+Tick", nullptr},
        {"C[0]R[1]+1", "=C[0]R[-7]+1", nullptr},
        {"C[0]R[1]+1", "=C[0]R[1]/0", nullptr},
        {"C[0]R[1]+@", nullptr, "5"},
        {"C[0]R[1]+@/8", nullptr, "=C[0]R[1]+1"},
        {"@+C[0]R[1]", nullptr, "=C[0]R[1]-1"},
        {"@*C[0]R[1]+1", nullptr, "=C[0]R[1]/2+C[0]R[-1]"},
        {"C[0]R[1]+@", nullptr, "x"},
    };
    const auto withAside = [](std::string formula, int32_t distance) {
        if (const size_t at = formula.find('@'); at != formula.npos)
            formula.replace(at, 1, "C[-" + std::to_string(distance) + "]R[0]");
        return formula;
    };
    int32_t aside = 1;
    for (const Chain& chain : chains) {
        const int32_t shortRoad = aside + 1;
        const int32_t full = aside + 2;
        for (int32_t row = 1; row <= kLength; ++row) {
            if (chain.middle && row == kLength / 2) {
                for (const int32_t column : {shortRoad, full}) {
                    if (chain.middle[0] == '=')
                        Place(chain.middle, {column, row});
                    else
                        sheet.SetCellValue(column, row, std::make_unique<VText>(chain.middle));
                }
            } else {
                Place("=" + withAside(chain.formula, 1), {shortRoad, row});
                Place("=If(True;" + withAside(chain.formula, 2) + ";0)", {full, row});
            }
            if (chain.aside && chain.aside[0] == '=')
                Place(chain.aside, {aside, row});
            else if (chain.aside)
                sheet.SetCellValue(aside, row, std::make_unique<VText>(chain.aside));
        }
        calls = 0;
        const std::string first = ShownAt(sheet, {shortRoad, 1});
        const int shortCalls = calls;
        EXPECT_EQ(ShownAt(sheet, {full, 1}), first) << chain.formula << " " << (chain.middle ? chain.middle : "");
        EXPECT_EQ(calls, 2 * shortCalls) << chain.formula;
        for (int32_t row = 1; row <= kLength; row += 37)
            EXPECT_EQ(ShownAt(sheet, {shortRoad, row}), ShownAt(sheet, {full, row})) << chain.formula << " row " << row;
        aside += 3;
    }
    // Not every chain fails.
    EXPECT_EQ(ShownAt(sheet, {2, 1}), std::to_string(kLength));
}

TEST_F(ComputingTest, AChainOfArithmeticGoingUpIsNotEvaluatedInFull)
{
    // Only the last formula, which reads an empty cell, is evaluated in full.
    constexpr int32_t kLength = 30000;
    for (int32_t row = 1; row <= kLength; ++row)
        Place("=C[0]R[1]+1", {1, row});
    const uint64_t before = FormulaEvaluator::GetEvaluationCount();
    EXPECT_EQ(Number("A1"), kLength);
    EXPECT_EQ(FormulaEvaluator::GetEvaluationCount() - before, 1);
    // A chain that comes back to its first formula is a cycle, which the evaluator tells.
    constexpr int32_t kCycle = 500;
    for (int32_t row = 1; row <= kCycle; ++row)
        Place(row < kCycle ? "=C[0]R[1]+1" : "=C[0]R[-" + std::to_string(kCycle - 1) + "]+1", {2, row});
    EXPECT_EQ(Shown("B1"), "Error: Circular reference");
    EXPECT_EQ(Shown("B250"), "Error: Circular reference");
}

TEST_F(ComputingTest, FailuresAndCyclesTakeNoExponentialTime)
{
    for (int32_t row = 2; row <= 90; ++row) {
        Place("=1/Sum($A$1:C[0]R[-1])", {1, row});
        Place("=Sum($B$1:$B$90)", {2, row});
        Place("=Sum(C[0]R[1]:$C$91;$C$2)", {3, row});
    }
    EXPECT_EQ(Shown("A90"), "Error: Division by zero");
    EXPECT_EQ(Shown("B90"), "Error: Circular reference");
    EXPECT_EQ(Shown("C2"), "Error: Circular reference");
}

TEST_F(ComputingTest, TheTextsOfErrorsFollowTheResources)
{
    Enter("A1", "=1/0");
    Enter("B1", "=B1+1");
    const auto shown = [&] { return Shown("A1") + " | " + Shown("B1"); };
    EXPECT_EQ(shown(), "Error: Division by zero | Error: Circular reference");

    struct Swap {
        ~Swap() { gResFile = resources; }
        VResourceFile* resources = gResFile;
    } swap;
    const VHandle block = gMemory->NewHandle();
    std::optional<VMemResFile> file(std::in_place, block, true);
    SetErrorWords(*file, {"Fehler", "Division durch null", "Zirkelbezug"});
    gResFile = &*file;
    EXPECT_EQ(shown(), "Fehler: Division durch null | Fehler: Zirkelbezug");

    // Another language's file where the first one was.
    file.emplace(block, true);
    SetErrorWords(*file, {"Erreur", "Division par zero", "Reference circulaire"});
    EXPECT_EQ(shown(), "Erreur: Division par zero | Erreur: Reference circulaire");

    // The same file with its lists replaced.
    SetErrorWords(*file, {"Fout", "Deling door nul", "Kringverwijzing"});
    EXPECT_EQ(shown(), "Fout: Deling door nul | Fout: Kringverwijzing");

    gResFile = swap.resources;
    EXPECT_EQ(shown(), "Error: Division by zero | Error: Circular reference");
    file.reset();
    gMemory->DisposeHandle(block);
}

TEST_F(ComputingTest, AFormulasBooleanIsShownInTheRoomThatTheTextHas)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer's allocator";
    Enter("A1", "=B1>1");
    Enter("B1", "2");
    Enter("A2", "=B1>3");
    EXPECT_EQ(Shown("A1") + Shown("A2"), "TrueFalse");
    VText text("a text longer than either word");
    const test::AllocationWatch watch;
    for (const int32_t row : {1, 2, 1}) {
        sheet.GetCellString(text, 1, row);
        EXPECT_EQ(text.ToUTF8(), row == 1 ? "True" : "False");
    }
    EXPECT_EQ(watch.GetTotal(), 0U);
}

} // namespace
