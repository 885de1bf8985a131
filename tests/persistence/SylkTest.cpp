#include "area/tbPlugIn.h"
#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "formula/syntax/Vocabulary.h"
#include "formula/tbCellFormula.h"
#include "model/HostLanguage.h"
#include "model/UserCommands.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellValue.h"
#include "model/ranges/tbRangeList.h"
#include "model/undo/tbUndoMgr.h"
#include "persistence/ExportRanges.h"
#include "persistence/sylk/SylkFormat.h"
#include "system/resources/VResourceFile.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/persistence/GeneratedText.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "ui/commands/VCommand.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class SylkTest : public StreamTest {
protected:
    std::string Export(tbTabulon& from, bool exportRanges = false)
    {
        return Written([&](VStream& stream) { from.WriteSylkDocument(&stream, exportRanges); });
    }

    void Import(const std::string& text, int32_t columnOffset = 0, int32_t rowOffset = 0)
    {
        ReadFrom(text, [&](VStream& stream) { sheet.ReadSylkDocument(&stream, columnOffset, rowOffset, true, false); });
    }

    /// The text of the formula that a SYLK record of it alone gives at that cell of a new area.
    std::string SourceAlone(const std::string& record, int32_t column, int32_t row)
    {
        tbTabulon& alone = *package.NewArea().sheet;
        ReadFrom("ID;PQxVIEW\r" + record + "\rE\r",
                 [&](VStream& stream) { alone.ReadSylkDocument(&stream, 0, 0, true, false); });
        VText text;
        alone.GetCellData(column, row)->GetEditString(text, alone, column, row);
        return text.ToUTF8();
    }

    /// The records after the tables, with CR shown as a line feed.
    std::string Cells(tbTabulon& from, bool exportRanges = false)
    {
        std::string text = Export(from, exportRanges);
        const size_t start = text.find("\rC;");
        text = start == std::string::npos ? "" : text.substr(start + 1);
        std::ranges::replace(text, '\r', '\n');
        return text;
    }

    ValueKind KindOf(const char* cell)
    {
        const std::unique_ptr<VValue> value = sheet.GetCellValue(At(cell).fColumn, At(cell).fRow);
        return value ? value->GetValueKind() : kValueEmpty;
    }

    void FillFixture()
    {
        Fill("A1", "1,2.5,TRUE");
        sheet.SetCellValue(1, 2, std::make_unique<VText>("a;b\rc"));
        Enter("B2", "=A1*B1+$A$1");
        sheet.SetCellValue(3, 2, std::make_unique<VText>("123"), true);
        sheet.SetCellValue(1, 3, std::make_unique<VDate>(DateBlock{1, 1, 2000}));
        sheet.SetCellValue(2, 3, std::make_unique<VHour>(8 * 3600));
    }
};

// The tables: "General", the 18 built-in patterns, the 21 date and time patterns, then the fonts.
constexpr std::string_view kTables =
    "ID;PQxVIEW;N;E\rP;PGeneral\rP;P0\rP;P0.0\rP;P0.00\rP;P0.000\rP;P#,##0.00\rP;P#,##0\rP;P0%\rP;P0.0%\r"
    "P;P0.00%\rP;P#,##0;;(#,##0)\rP;P#,##0.00;;(#,##0.00)\rP;P$#,##0\rP;P$#,##0;;($#,##0)\rP;P$#,##0.00\r"
    "P;P$#,##0.00;;($#,##0.00)\rP;P+#,##0.00;;-#,##0.00;;0.00\rP;P\"Positive\";;\"Negative\";;\"Zero\"\rP;P00000\r"
    "P;Pm/d/yy\rP;Pddd, mmm d, yyyy\rP;Pdddd, mmmm d, yyyy\rP;Pmm/dd/yyyy\rP;Pmmmm d, yyyy\rP;Pmmm d, yyyy\r"
    "P;Pdddd\rP;Pd\rP;Pmmmm\rP;Pm\rP;Pyyyy\rP;Pdddd, mmmm d, yyyy h:mm AM/PM\rP;Pddd, mmm d, yyyy h:mm AM/PM\r"
    "P;Pm/d/yy h:mm:ss\rP;Pmmmm d, yyyy h:mm AM/PM\rP;Pmm/dd/yyyy h:mm:ss\rP;Ph:mm:ss\rP;Ph:mm\rP;P[h]:mm:ss\r"
    "P;P[h]:mm\rP;Ph:mm AM/PM\rP;FArial\r";

TEST_F(SylkTest, WritesTheExactBytesOfEveryKindOfValue)
{
    FillFixture();
    EXPECT_EQ(Export(sheet), std::string(kTables)
                                 + "C;X1;Y1;K1\rC;X2;K2.5\rC;X3;KTRUE\r"
                                   "C;X1;Y2;K\"a;;b\x1b =c\"\rC;X2;K3.5;ER[-1]C[-1]*R[-1]C+R1C1\rC;X3;K\"123\"\r"
                                   "F;P19;X1;Y3\rC;K36526\rF;P35;X2\rC;K0.3333333333333333\rE\r");
}

TEST_F(SylkTest, NumbersGoOutInTheShortestFormThatReadsBack)
{
    // Whole numbers with and without zeros at their end, a few decimals and many, small and large ones, of both signs:
    // each as the standard library's shortest form, plain or with an exponent, whichever is shorter.
    // clang-format off
    std::vector<double> numbers = {1, 10, 1200, 10000, 123000, 100000, 1000000, 1230000, 999999999999999, 1e15, 1e16,
                                   126.48, 0.5, 0.0001, 0.25, 1.0 / 3, 99999.99995, 1e-44, 1e200, 5e-324, 2.5e-7,
                                   1234.5678, 4503599627370496.5, 123456789012.34};
    // clang-format on
    std::mt19937_64 random(17);
    for (int round = 0; round < 2'000; ++round)
        numbers.push_back(double(int64_t(random() % 2'000'000'001) - 1'000'000'000)
                          / std::pow(10.0, double(random() % 9)));
    int32_t row = 0;
    for (const double number : numbers) {
        sheet.SetCellValue(1, ++row, std::make_unique<VReal>(number));
        sheet.SetCellValue(1, ++row, std::make_unique<VReal>(-number));
    }
    std::istringstream records(Cells(sheet));
    row = 0;
    for (std::string record; std::getline(records, record) && record != "E";) {
        const double number = ++row % 2 == 1 ? numbers[size_t(row / 2)] : -numbers[size_t(row / 2 - 1)];
        char shortest[32];
        const std::string expected(shortest, std::to_chars(shortest, std::end(shortest), number).ptr);
        ASSERT_EQ(record.substr(record.find(";K") + 2), expected) << record;
    }
    EXPECT_EQ(row, std::ssize(numbers) * 2);
}

TEST_F(SylkTest, AnEmptyDocumentWritesOnlyItsTables)
{
    EXPECT_EQ(Export(sheet), kTables);
}

TEST_F(SylkTest, WritesEachExportRangeRowByRowWithinTheGrid)
{
    Fill("A1", "1,2,3;4,5,6;7,8,9");
    sheet.GetExportRanges().Add({2, 2, 3, kOpenBound});
    sheet.GetExportRanges().Add({1, 1, 1, 1});
    EXPECT_EQ(Cells(sheet, true), "C;X2;Y2;K5\nC;X3;K6\nC;X2;Y3;K8\nC;X3;K9\nC;X1;Y1;K1\nE\n");
    EXPECT_EQ(Cells(sheet, false).substr(0, 11), "C;X1;Y1;K1\n");
}

TEST_F(SylkTest, CustomFormatsFollowTheDatePatterns)
{
    sheet.AddCustomFormat(VText("0.0;;x"));
    const std::string text = Export(sheet);
    EXPECT_NE(text.find("P;Ph:mm AM/PM\rP;P0.0;;;;x\rP;FArial\r"), std::string::npos);
}

TEST_F(SylkTest, ReadsBackWhatItWrites)
{
    FillFixture();
    const std::string text = Export(sheet);
    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(text, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    EXPECT_EQ(Export(copy), text);
    // A date without a format comes back with the first date format.
    EXPECT_EQ(copy.GetCellValue(1, 3)->CompareTo(*sheet.GetCellValue(1, 3)), 0);
    for (const char* cell : {"A1", "B1", "C1", "A2", "B2", "C2", "B3"}) {
        VText mine, theirs;
        sheet.GetCellString(mine, At(cell).fColumn, At(cell).fRow);
        copy.GetCellString(theirs, At(cell).fColumn, At(cell).fRow);
        EXPECT_EQ(mine.ToUTF8(), theirs.ToUTF8()) << cell;
    }
}

TEST_F(SylkTest, LineFeedsOfTextsAndFormulasGoOutEscapedAndComeBack)
{
    // Each line break stands in the record as ESC, a space and a mark, so that no reader ends the record there.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"a\nb", "\"a\x1b  b\""},
        {"a\r\nb", "\"a\x1b =\x1b  b\""},
        {"\n\nx;y\n", "\"\x1b  \x1b  x;;y\x1b  \""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        sheet.SetCellValue(1, static_cast<int32_t>(i + 1), std::make_unique<VText>(cases[i].text));
    Enter("B1", "=\"p\nq\"+\"\"");
    const std::string written = Export(sheet);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    for (const auto& each : cases)
        EXPECT_NE(written.find(";K" + std::string(each.written) + "\r"), std::string::npos) << each.written;

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    for (size_t i = 0; i < std::size(cases); ++i) {
        VText text;
        copy.GetCellValue(1, static_cast<int32_t>(i + 1))->ToString(text);
        EXPECT_EQ(text.ToUTF8(), cases[i].text);
    }
    VText source;
    ASSERT_TRUE(copy.GetCellData(2, 1) && copy.GetCellData(2, 1)->IsAFormula());
    static_cast<tbCellFormula*>(copy.GetCellData(2, 1))->GetEditString(source, copy, 2, 1);
    EXPECT_EQ(source.ToUTF8(), "=\"p\nq\"+\"\"");
    EXPECT_EQ(Export(copy), written);

    // Files written before keep their line feeds raw inside the quotes, and still read.
    Import("ID;PQxVIEW;N;E\rC;X1;Y1;K\"old\nline\"\rC;X2;K2\rE\r");
    VText old;
    sheet.GetCellValue(1, 1)->ToString(old);
    EXPECT_EQ(old.ToUTF8(), "old\nline");
    EXPECT_EQ(sheet.GetCellValue(2, 1)->GetReal(), 2);
}

TEST_F(SylkTest, AFormulaThatFailsKeepsItsFormulaWithoutAValue)
{
    Enter("A1", "2");
    Enter("B1", "=Log(A1-2)");
    Enter("C1", "=A1+1");
    Enter("D1", "=E1");
    EXPECT_EQ(Cells(sheet), "C;X1;Y1;K2\nC;X2;ELN(RC[-1]-2)\nC;X3;K3;ERC[-2]+1\nC;X4;ERC[+1]\nE\n");

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(Export(sheet), [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    ASSERT_TRUE(copy.GetCellData(2, 1) && copy.GetCellData(2, 1)->IsAFormula());
    EXPECT_EQ(copy.GetCellValue(2, 1), nullptr);
    ASSERT_TRUE(copy.GetCellData(4, 1) && copy.GetCellData(4, 1)->IsAFormula());
    copy.SetCellValue(1, 1, std::make_unique<VReal>(3));
    EXPECT_EQ(copy.GetCellValue(2, 1)->GetReal(), 0);
}

// A formula that doesn't read keeps the text that it was given, and its failure. SYLK's syntax reads some of those
// texts otherwise: the commas of "=If(B2<0,1,2)" part its arguments there, so a save and a load made of it a working
// formula of another meaning, and others lost their '='. Each comes back as it was given, and fails as it did; so do
// the formulas that didn't read in another program's file.
TEST_F(SylkTest, AFormulaThatDoesNotReadComesBackAsItWasGivenAndFailsAsItDid)
{
    Enter("B2", "5");
    const char* given[] = {"=If(B2<0,1,2)", "=Missing(1)", "=B2+",         "==B2",
                           "=If(B2<0;1",    "=\"a;b\"+(",  "=Sum(B2,\r3)", "=If(B2<0,1,2);"};
    for (size_t i = 0; i < std::size(given); ++i) {
        Enter(("C" + std::to_string(i + 1)).c_str(), given[i]);
        ASSERT_EQ(Source(("C" + std::to_string(i + 1)).c_str()), given[i]);
    }
    Import("ID;POTHER\rC;X4;Y1;EBogus(1,,2)\rC;Y2;EIF(1;;2;;3)\rC;Y3;Ernd(\rE\r");
    const auto describe = [](tbTabulon& view, const char* cell) {
        const auto* formula = dynamic_cast<tbCellFormula*>(view.GetCellData(At(cell).fColumn, At(cell).fRow));
        if (!formula)
            return std::string("no formula");
        VText source, shown;
        view.GetCellData(At(cell).fColumn, At(cell).fRow)->GetEditString(source, view, At(cell).fColumn, At(cell).fRow);
        view.GetCellString(shown, At(cell).fColumn, At(cell).fRow);
        return source.ToUTF8() + " shows " + shown.ToUTF8() + ", error " + std::to_string(formula->GetLastError());
    };
    std::vector<std::string> cells;
    for (size_t row = 1; row <= std::size(given); ++row)
        cells.push_back("C" + std::to_string(row));
    for (const char* cell : {"D1", "D2", "D3"})
        cells.emplace_back(cell);
    for (const std::string& cell : cells) {
        const std::string described = describe(sheet, cell.c_str());
        ASSERT_TRUE(described.find("error ") != std::string::npos && !described.ends_with("error 0")) << described;
    }

    const std::string written = Export(sheet);
    EXPECT_NE(written.find("\rC;X3;Y1;E==If(B2<0,1,2)\r"), std::string::npos) << "as typed, after the mark";
    EXPECT_NE(written.find(";EBogus(1,,2)\r"), std::string::npos) << "as it came";
    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    for (const std::string& cell : cells)
        EXPECT_EQ(describe(copy, cell.c_str()), describe(sheet, cell.c_str())) << cell;
    double value = 0;
    EXPECT_FALSE(copy.GetCellReal(value, 3, 1)) << value;
}

TEST_F(SylkTest, EveryFunctionAndNameReadsBackFromWhatItWrites)
{
    Fill("A1", "2,3,1,4");
    sheet.SetCellName(2, 1, VText("Rate"));
    std::vector<TBToken> functions;
    for (int32_t item = 1; item <= kFunctionListLength; ++item)
        functions.push_back(static_cast<TBToken>(kFunctionTokenBase + item));
    for (size_t i = 0; i < functions.size(); ++i) {
        std::string text = "=" + VText(GetFunctionName(functions[i])).ToUTF8();
        if (const int32_t count = _CountArguments(functions[i]); count > 0) {
            const char* arguments[] = {"$A$1", "Rate", "$C$1", "$D$1"};
            text += "(";
            for (int32_t argument = 0; argument < count; ++argument)
                text += std::string(argument > 0 ? ";" : "") + arguments[argument % 4];
            text += ")";
        }
        ASSERT_TRUE(Enter(("A" + std::to_string(i + 2)).c_str(), text)) << text;
    }
    Enter("B2", "=Rate*10+If(Not(A1>5);1;0)");
    Enter("B3", "=A1<>B1");
    const std::string written = Export(sheet);
    EXPECT_NE(written.find("\rNN;NRate;ER1C2\r"), std::string::npos);
    EXPECT_NE(written.find(";KTRUE;ER[-2]C[-1]<>R[-2]C\r"), std::string::npos);
    // Functions without arguments as other programs write them.
    EXPECT_NE(written.find(";EPI()\r"), std::string::npos);
    EXPECT_NE(written.find(";ENOW()\r"), std::string::npos);

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    const auto describe = [](tbTabulon& view, int32_t column, int32_t row) {
        VText source, shown;
        if (auto* formula = dynamic_cast<tbCellFormula*>(view.GetCellData(column, row)))
            formula->GetEditString(source, view, column, row);
        view.GetCellString(shown, column, row);
        return source.ToUTF8() + " shows " + shown.ToUTF8();
    };
    for (size_t i = 0; i < functions.size(); ++i) {
        const auto row = static_cast<int32_t>(i) + 2;
        const bool changes = functions[i] == kFunctionDate || functions[i] == kFunctionHour
                             || functions[i] == kFunctionRandom || functions[i] == kFunctionPlugIn;
        std::string mine = describe(sheet, 1, row);
        std::string theirs = describe(copy, 1, row);
        if (changes) {
            mine.resize(mine.find(" shows "));
            theirs.resize(theirs.find(" shows "));
        }
        EXPECT_EQ(theirs, mine);
    }
    EXPECT_EQ(describe(copy, 2, 2), "=Rate*10+If(Not(A1>5);1;0) shows 31");
    EXPECT_EQ(describe(copy, 2, 3), describe(sheet, 2, 3));
    int32_t column = 0, row = 0;
    EXPECT_TRUE(copy.FindNamedCell(VText("Rate"), column, row));
    EXPECT_EQ(column * 100 + row, 201);
}

TEST_F(SylkTest, OperatorsThatOtherProgramsLackGoOutInTheirFormsAndComeBack)
{
    // Each formula in A2 and down; the cells that it reads hold 7, 2, true and false.
    const struct {
        const char* formula;
        const char* written;
    } cases[] = {
        {"=$C$1&$D$1", "and(R1C3,R1C4)"},
        {"=$C$1|~$D$1", "or(R1C3,not(R1C4))"},
        {"=And($C$1;$D$1)|Or($C$1;$D$1)", "or(AND(R1C3,R1C4),OR(R1C3,R1C4))"},
        {"=If($C$1&~$D$1;1;0)", "IF(and(R1C3,not(R1C4)),1,0)"},
        {"=$A$1÷$B$1", "QUOTIENT(R1C1,R1C2)"},
        {"=1+-7÷2*3", "1+QUOTIENT(-7,2)*3"},
        {"=2*3÷4", "QUOTIENT(2*3,4)"},
        {"=-$A$1\\$B$1", "-SIGN(R1C1)*MOD(ABS(TRUNC(R1C1)),ABS(TRUNC(R1C2)))"},
        {"=7.9\\-2*3", "SIGN(7.9)*MOD(ABS(TRUNC(7.9)),ABS(TRUNC(-2)))*3"},
        {"=(7\\2)^2", "(SIGN(7)*MOD(ABS(TRUNC(7)),ABS(TRUNC(2))))^2"},
        {"=2^3^2", "POWER(2,3)^2"},
        {"=-2^2*3", "-POWER(2,2)*3"},
        {"=1=-2^2", "1=-POWER(2,2)"},
        {"=3*-2^2", "3*-2^2"},
        {"=(-2)^2+2^-1", "(-2)^2+2^-1"},
        // A sign of its own that goes into an argument would there take the power after it.
        {"=20÷-3^2", "QUOTIENT(20,POWER(-3,2))"},
        {"=1+-7*3÷2", "1+QUOTIENT(-7*3,2)"},
        {"=$F$1+\" kg\"+$F$1+($F$1+$F$1)", "CONCATENATE(CONCATENATE(CONCATENATE(R1C6,\" kg\"),R1C6),(R1C6+R1C6))"},
        {"=!03/15/2001!-!12/31/1999!", "DATE(2001,3,15)-DATE(1999,12,31)"},
        {"=†12:30:15†", "TIME(12,30,15)"},
        {"=($A$1+1)*2-$B$1", "(R1C1+1)*2-R1C2"},
        // Functions under the names that other programs give them.
        {"=Length(\"abc\")+Count($A$1:$D$1)", "LEN(\"abc\")+COUNTA(R1C1:R1C4)"},
        {"=SubString(\"abcdef\";2;3)+SubString(\"abcdef\";3)", "MID(\"abcdef\",2,3)+SubString(\"abcdef\",3)"},
        {"=Variance(1;2;3;4)+Standard deviation(1;2;3;4)", "VARP(1,2,3,4)+STDEVP(1,2,3,4)"},
        {"=If(Empty($E$1);1;0)+If(Random<1;1;0)", "IF(ISBLANK(R1C5),1,0)+IF(RAND()<1,1,0)"},
        // Payments as other programs count them.
        {"=PMT(0.1;2;100.5)^2-VA1(0.1;2;100.5)", "(-pmt(0.1,2,100.5))^2-(-pv(0.1,2,100.5))"},
        {"=-(VF1(0.1;2;100.5))", "-((-fv(0.1,2,100.5)))"},
    };
    sheet.SetCellValue(1, 1, std::make_unique<VReal>(7));
    sheet.SetCellValue(2, 1, std::make_unique<VReal>(2));
    sheet.SetCellValue(3, 1, std::make_unique<VBoolean>(true));
    sheet.SetCellValue(4, 1, std::make_unique<VBoolean>(false));
    sheet.SetCellValue(6, 1, std::make_unique<VText>("x"));
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(Enter(("A" + std::to_string(i + 2)).c_str(), cases[i].formula)) << cases[i].formula;
    const std::string written = Export(sheet);

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto row = static_cast<int32_t>(i + 2);
        EXPECT_NE(written.find(";E" + std::string(cases[i].written) + "\r"), std::string::npos) << cases[i].written;
        VText mine, theirs, shownMine, shownTheirs;
        static_cast<tbCellFormula*>(sheet.GetCellData(1, row))->GetEditString(mine, sheet, 1, row);
        ASSERT_TRUE(copy.GetCellData(1, row) && copy.GetCellData(1, row)->IsAFormula()) << cases[i].formula;
        static_cast<tbCellFormula*>(copy.GetCellData(1, row))->GetEditString(theirs, copy, 1, row);
        EXPECT_EQ(theirs.ToUTF8(), mine.ToUTF8());
        sheet.GetCellString(shownMine, 1, row);
        copy.GetCellString(shownTheirs, 1, row);
        EXPECT_EQ(shownTheirs.ToUTF8(), shownMine.ToUTF8()) << cases[i].formula;
    }
    EXPECT_EQ(Export(copy), written);
}

TEST_F(SylkTest, ALineBreakInAFormulaKeepsTheRecordWhole)
{
    Enter("A1", "=\"a\rb;c\"+\"\"");
    Enter("B1", "2");
    const std::string written = Export(sheet);
    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    for (const char* cell : {"A1", "B1"}) {
        VText mine, theirs;
        sheet.GetCellString(mine, At(cell).fColumn, At(cell).fRow);
        copy.GetCellString(theirs, At(cell).fColumn, At(cell).fRow);
        EXPECT_EQ(theirs.ToUTF8(), mine.ToUTF8()) << cell;
    }
    VText source;
    ASSERT_TRUE(copy.GetCellData(1, 1) && copy.GetCellData(1, 1)->IsAFormula());
    static_cast<tbCellFormula*>(copy.GetCellData(1, 1))->GetEditString(source, copy, 1, 1);
    EXPECT_EQ(source.ToUTF8(), "=\"a\rb;c\"+\"\"");
}

TEST_F(SylkTest, LineBreaksInFormatsFontsAndNamesKeepTheirRecordsWhole)
{
    sheet.AddCustomFormat(VText("0.0\r\"a\";;b\nc"));
    sheet.AddFontName(VText("Odd\rFont;x\ny"));
    sheet.SetCellName(2, 3, VText("two\rlines\n"));
    Fill("A1", "7");
    const std::string written = Export(sheet);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    for (const char* record : {"\rP;P0.0\x1b =\"a\";;;;b\x1b  c\r", "\rP;FOdd\x1b =Font;;x\x1b  y\r",
                               "\rNN;Ntwo\x1b =lines\x1b  ;ER3C2\r", "\rC;X1;Y1;K7\rE\r"})
        EXPECT_NE(written.find(record), std::string::npos) << record;

    // The font is the second of the list, after the default one; older files have a line feed as it stands.
    const std::string defaultFont = "F;N2\rE\r";
    const struct {
        std::string file;
        const char* font;
        const char* name;
        double a1;
    } readings[] = {
        {written.substr(0, written.size() - 2) + defaultFont, "Odd\rFont;x\ny", "two\rlines\n", 7},
        {"ID;PQxVIEW;N;E\rP;FArial\rP;FOdd Font;;x\ny\rNN;Ntwo\nlines;ER3C2\rC;X1;Y1;K8\r" + defaultFont,
         "Odd Font;x\ny", "two\nlines", 8},
    };
    for (const auto& [file, font, name, a1] : readings) {
        tbTabulon& copy = *package.NewArea().sheet;
        ReadFrom(file, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
        VText read;
        EXPECT_TRUE(copy.GetFontName(copy.GetDefaultStyle().GetFont().GetFontID(), read));
        EXPECT_EQ(read.ToUTF8(), font);
        EXPECT_TRUE(copy.GetCellName(2, 3, read));
        EXPECT_EQ(read.ToUTF8(), name);
        double value = 0;
        EXPECT_TRUE(copy.GetCellReal(value, 1, 1));
        EXPECT_EQ(value, a1);
    }
}

TEST_F(SylkTest, FunctionsOfOtherProgramsThatAreOperatorsHereReadAsThem)
{
    // Parentheses come in where the operator would otherwise take other operands. Small letters stand for the
    // operators only in this product's own files.
    const struct {
        const char* written;
        const char* formula;
        const char* shown;
    } cases[] = {
        {"2*QUOTIENT(7,2)", "=2*(7÷2)", "6"},
        {"quotient(20,-3^2)+1", "=20÷(-3^2)+1", "-1"},
        {"QUOTIENT(-7,2)", "=-7÷2", "-3"},
        {"POWER(-2,2)", "=(-2)^2", "4"},
        {"1+POWER(2+1,2)%", "=1+((2+1)^2)%", "1.09"},
        {"POWER(2,POWER(1,2))", "=2^(1^2)", "2"},
        {"2^-POWER(2,2)", "=2^-(2^2)", "0.0625"},
        {"-SIGN(-7)*MOD(ABS(TRUNC(-7)),ABS(TRUNC(2)))", "=--7\\2", "1"},
        {"SIGN(-7)*MOD(ABS(TRUNC(7)),ABS(TRUNC(2)))", "9", "9"},
        {"DATE(2001,3,15)-DATE(1999,12,31)", "=!03/15/2001!-!12/31/1999!", "440"},
        {"DATE(2001,2,30)", "9", "9"},
        {"IF(TIME(18,0,0)>TIME(6,30,0),1,0)", "=If(†18:00:00†>†06:30:00†;1;0)", "1"},
        {"IF(and(TRUE,FALSE),1,0)", "=If(And(True;False);1;0)", "0"},
        {"PMT(0.1,2,100)^2", "=(-PMT(0.1;2;100))^2", "3319.95464852607"},
        {"1-PV(0.1,2,100)*2+(-FV(0.1,2,100))", "=1--VA1(0.1;2;100)*2+VF1(0.1;2;100)", "558.107438016529"},
    };
    std::string text = "ID;POTHER;N;E\r";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "C;X1;Y" + std::to_string(i + 1) + ";K9;E" + cases[i].written + "\r";
    Import(text + "E\r");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string cell = "A" + std::to_string(i + 1);
        EXPECT_EQ(Source(cell.c_str()), cases[i].formula) << cases[i].written;
        EXPECT_EQ(Shown(cell.c_str()), cases[i].shown) << cases[i].written;
    }
}

TEST_F(SylkTest, FormulasOfOtherProgramsReadInAnyCaseOrKeepTheirValues)
{
    // SYLK names in any case. Names that only this product gives its functions may mean other functions elsewhere
    // (another program's log is to base 10, its payment has the other sign), so they are read in its own files only.
    // A formula that this reader can't read keeps the value that its producer computed.
    Import("ID;POTHER;N;E\rC;Y1;X1;K2\rC;X2;K4;Eround(RC[-1]*2.2,0)\rC;X3;KFALSE;Enot(TRUE)\r"
           "C;X4;K5;Elen(\"hello!\")\rC;X5;K3;Esum(RC[-4]:RC[-3])/2\rC;X6;K\"yes\";Eif(RC[-5]>1,\"yes\",\"no\")\r"
           "C;X7;K9;E3+\rC;X8;EBogus(1)\rC;X9;K2;Elog(100)\rC;X10;K-162.745;Epmt(0.1,10,1000)\r"
           "C;X11;K6.28;Epi()*2\rC;X12;K1;Enow( )-now()+1\rC;X13;K\"2&x\";ERC[-12]&\"&x\"\rE\r");
    EXPECT_EQ(Source("B1"), "=Round(A1*2.2;0)");
    EXPECT_EQ(Shown("B1"), "4");
    EXPECT_EQ(Source("C1"), "=Not(True)");
    EXPECT_EQ(Shown("C1"), "False");
    EXPECT_EQ(Source("D1"), "=Length(\"hello!\")");
    EXPECT_EQ(Shown("E1"), "3");
    EXPECT_EQ(Source("F1"), "=If(A1>1;\"yes\";\"no\")");
    EXPECT_EQ(Number("G1"), 9);
    EXPECT_EQ(Source("I1"), "2");
    EXPECT_EQ(Source("J1"), "=-PMT(0.1;10;1000)");
    EXPECT_NEAR(Number("J1"), -162.745, 1e-3);
    EXPECT_EQ(Source("K1"), "=Pi*2");
    EXPECT_EQ(Source("L1"), "=Date-Date+1");
    EXPECT_EQ(Source("M1"), "2&x");
    // Without a value, the formula stays as its producer wrote it.
    ASSERT_TRUE(sheet.GetCellData(8, 1) && sheet.GetCellData(8, 1)->IsAFormula());

    Import("ID;PQxVIEW;N;E\rC;Y2;X1;K2;ELog(100)\rC;X2;EPMT(0.1,10,1000)\rC;X3;KFALSE;ETrue&False\rE\r");
    EXPECT_EQ(Source("A2"), "=Log(100)");
    EXPECT_EQ(Source("C2"), "=True&False");
    EXPECT_GT(Number("B2"), 0);
}

TEST_F(SylkTest, ReadsCellsAtTheirPlacesAndKinds)
{
    Import("ID;PWXL;N;E\r\nC;Y3;X2;K42\r\nC;X3;K43\r\nC;X1;Y1;N;K1\r\nC;X4;Y4;K\"a;;b\"\r\n"
           "C;X5;K'quoted'\r\nC;X6;KFALSE\r\nC;X7;K\"two\x1b :lines\"\r\nC;X8;K\"007\"\r\nE\r\n");
    EXPECT_EQ(Number("B3"), 42);
    EXPECT_EQ(Number("C3"), 43);
    EXPECT_EQ(KindOf("A1"), kValueEmpty);
    EXPECT_EQ(Shown("D4"), "a;b");
    EXPECT_EQ(Shown("E4"), "quoted");
    EXPECT_EQ(KindOf("F4"), kValueBoolean);
    EXPECT_EQ(Source("G4"), "two\rlines");
    EXPECT_EQ(KindOf("H4"), kValueString);
    EXPECT_EQ(Shown("H4"), "007");
}

TEST_F(SylkTest, PlacesOfEveryShapeMoveTheCellsThatFollow)
{
    // Digits are read up to the first non-digit, and a place without them is the offset's own line; a record without
    // a value still moves the place; the last field of a kind wins, wherever the value stands.
    Import("ID;PWXL\rC;X2z;Y3;K1\rC;X;Y3;K2\rC;Y4;X3\rC;K3\rC;X5;Y5;K\rC;K4\rC;X1;K5;X6\rC;Y6;X007;Y7;K6\r"
           "C;X1;Y8;K\"a;;b\";X2\rC;X1;Y9;K7;;8\rE\r",
           1, 1);
    const std::pair<const char*, std::string> cells[] = {{"C4", "1"}, {"A4", "2"}, {"D5", "3"},   {"F6", "4"},
                                                         {"G6", "5"}, {"H8", "6"}, {"C9", "a;b"}, {"B10", "7;8"}};
    for (const auto& [cell, shown] : cells)
        EXPECT_EQ(Shown(cell), shown) << cell;
    EXPECT_EQ(FindValuedCells(sheet, {1, 1, 20, 20}).size(), std::size(cells));
}

TEST_F(SylkTest, ACellGivenAgainReplacesTheOneThatTheFileGaveBefore)
{
    // Into an empty sheet, by rows and then back: the same place twice, a formula replaced by a text and a text by a
    // formula, and a place above the last one filled after it.
    Import("ID;PQxVIEW\rC;X1;Y1;K1\rC;X1;Y1;K2\rC;X2;Y1;ERC[-1]*3\rC;X2;Y1;K\"t\"\rC;X3;Y2;K\"u\"\rC;X3;Y2;ER1C1+1\r"
           "C;X4;Y1;ER2C3*2\rC;X3;Y1;K5\rC;X3;Y1;K6\rE\r");
    EXPECT_EQ(Grid("A1:D2"), "2,t,6,6;,,3,");
    EXPECT_EQ(FindValuedCells(sheet, {1, 1, 20, 20}).size(), 5u);
    Enter("A1", "4");
    EXPECT_EQ(Number("C2"), 5);
    EXPECT_EQ(Number("D1"), 10);
}

TEST_F(SylkTest, EachDoubledSemicolonOfATextIsOne)
{
    const std::string many(600, ';');
    Import("ID;PWXL\r\nC;Y1;X1;K\";;\"\r\nC;X2;K\"a;;;;b\"\r\nC;X3;K\"x;;;;;;\"\r\nC;X4;K\"" + many + "\"\r\nE\r\n");
    EXPECT_EQ(Shown("A1"), ";");
    EXPECT_EQ(Shown("B1"), "a;;b");
    EXPECT_EQ(Shown("C1"), "x;;;");
    EXPECT_EQ(Shown("D1"), std::string(300, ';'));
}

TEST_F(SylkTest, TextsLoseTheirQuotesAndKeepTheirKindWhateverTheirLengthAndCharacters)
{
    // Long texts of ASCII take a shorter road than the others; both read the same.
    const struct {
        std::string field;
        ValueKind kind;
        std::string shown;
    } cases[] = {
        {"\"a harbour of quiet lanterns\"", kValueString, "a harbour of quiet lanterns"},
        {"'single quotes around a long text'", kValueString, "single quotes around a long text"},
        {"\"only an opening quote, long", kValueString, "only an opening quote, long"},
        {"'only an apostrophe, long enough", kValueString, "only an apostrophe, long enough"},
        {"\"mixed quotes around it, long'", kValueString, "mixed quotes around it, long'"},
        {"no quotes at all and long", kValueString, "no quotes at all and long"},
        {"sixteen letters!", kValueString, "sixteen letters!"},
        {"fifteen letters", kValueString, "fifteen letters"},
        {"\"" + std::string(30, 't') + "\"", kValueString, std::string(30, 't')},
        {"\"" + std::string(31, 't') + "\"", kValueString, std::string(31, 't')},
        {"\"x\"", kValueString, "x"},
        {"true", kValueBoolean, "True"},
        {"TRUE", kValueBoolean, "True"},
        {"fAlSe", kValueBoolean, "False"},
        {"\"true\"", kValueString, "true"},
        {"fals", kValueString, "fals"},
        {"truer", kValueString, "truer"},
        {"\"trUE\0 after a zero\""s, kValueString, "trUE"},
        {"-minus first, and long enough", kValueString, "-minus first, and long enough"},
        {"12:30", kValueHour, "12:30:00"},
        {"\"caf\x8e, and long enough to be long\"", kValueString, "caf\xC3\xA9, and long enough to be long"},
        {"\"two\x1b :lines of a long text\"", kValueString, "two\rlines of a long text"},
        {"\"ends at a zero\0 that it holds\""s, kValueString, "ends at a zero"},
    };
    std::string file = "ID;PWXL\r\n";
    for (size_t row = 1; const auto& each : cases)
        file += "C;X1;Y" + std::to_string(row++) + ";K" + each.field + "\r\n";
    Import(file + "E\r\n");
    for (int32_t row = 1; const auto& [field, kind, shown] : cases) {
        const std::string cell = "A" + std::to_string(row++);
        EXPECT_EQ(KindOf(cell.c_str()), kind) << field;
        EXPECT_EQ(Shown(cell.c_str()), shown) << field;
    }
}

TEST_F(SylkTest, DatesAndTimesFollowTheCellFormat)
{
    // In this calendar 1900 has a 29 February, which moves every later serial by one.
    Import("ID;PQxVIEW;N;E\rF;P19;X1;Y1\rC;K36526\rF;P19;X2\rC;K61\rF;P35;X3\rC;K0.5\rF;P35;X4\rC;K0.33333\rE\r");
    const auto date = [&](const char* cell) {
        DateBlock block{};
        sheet.GetCellValue(At(cell).fColumn, At(cell).fRow)->ToDate(block);
        return block;
    };
    EXPECT_EQ(date("A1"), (DateBlock{1, 1, 2000}));
    EXPECT_EQ(date("B1"), (DateBlock{1, 3, 1900}));
    EXPECT_EQ(sheet.GetCellValue(3, 1)->GetLong(), 12 * 3600);
    EXPECT_EQ(sheet.GetCellValue(4, 1)->GetLong(), 8 * 3600) << "rounded, not cut";
}

TEST_F(SylkTest, ANumberFollowsTheFormatOfTheCellThatItReplaces)
{
    // Cells that the sheet held before, or that a format record of the file made, keep their own formats, wherever
    // they lie.
    const auto dated = [](tbStyle& style) { style.GetFormat().SetDateTimeFormat(1); };
    Fill("C3", "x");
    test::Restyle(sheet, {3, 3, 3, 3}, dated);
    Import("ID;PQxVIEW\rC;X1;Y1;K1\rC;X3;Y3;K36526\rE\r");
    EXPECT_EQ(KindOf("C3"), kValueDate);

    tbTabulon& fresh = *package.NewArea().sheet;
    ReadFrom("ID;PQxVIEW\rC;X1;Y1;K1\rF;P19;X2;Y2\rC;X2;Y2;K36526\rC;X1;Y3;K36526\rE\r",
             [&](VStream& stream) { fresh.ReadSylkDocument(&stream, 0, 0, true, true); });
    EXPECT_EQ(fresh.GetCellValue(2, 2)->GetValueKind(), kValueDate);
    EXPECT_EQ(fresh.GetCellValue(1, 3)->GetValueKind(), kValueReal);

    // A sheet without cells whose range has a style: the places that the reader knows to be empty still take it.
    tbTabulon& styled = *package.NewArea().sheet;
    test::Restyle(styled, {2, 1, 2, 4}, dated);
    ReadFrom("ID;PQxVIEW\rC;X1;Y2;K36526\rC;X2;Y2;K36526\rC;X2;Y5;K36526\rE\r",
             [&](VStream& stream) { styled.ReadSylkDocument(&stream, 0, 0, true, true); });
    EXPECT_EQ(styled.GetCellValue(1, 2)->GetValueKind(), kValueReal);
    EXPECT_EQ(styled.GetCellValue(2, 2)->GetValueKind(), kValueDate);
    EXPECT_EQ(styled.GetCellValue(2, 5)->GetValueKind(), kValueReal);
}

TEST_F(SylkTest, FormatRecordsStyleColumnsRowsAndCells)
{
    Import("ID;PWXL;N;E\rP;EHelvetica;M240;SB\rF;P2;C3\rF;FG0R;X1;Y1\rF;SDI;Y2\rF;SM1;X5;Y5\rF;M400;R6\r"
           "F;W2 3 10\rE\r");
    tbStyle column, right, italic, font;
    sheet.GetCellStyle(column, 3, 9, false);
    EXPECT_EQ(column.GetFormat().GetNumericFormat(), tbFormat::kTwoDecimals);
    sheet.GetCellStyle(right, 1, 1, false);
    EXPECT_EQ(right.GetAlignment().GetHAlignment(), tbAlignment::kRight);
    sheet.GetCellStyle(italic, 1, 2, false);
    EXPECT_EQ(italic.GetFont().GetFace().GetBold(), kFlagOn);
    EXPECT_EQ(italic.GetFont().GetFace().GetItalic(), kFlagOn);
    sheet.GetCellStyle(font, 5, 5, false);
    EXPECT_EQ(font.GetFont().GetSize(), 12);
    EXPECT_EQ(font.GetFont().GetFace().GetBold(), kFlagOn);
    VText name;
    sheet.GetFontName(font.GetFont().GetFontID(), name);
    EXPECT_EQ(name.ToUTF8(), "Helvetica");
    EXPECT_EQ(sheet.GetRowHeight(6, false), 20);
    EXPECT_EQ(sheet.GetColWidth(2, false), sheet.GetColWidth(3, false));
    EXPECT_NE(sheet.GetColWidth(2, false), sheet.GetColWidth(4, false));
}

TEST_F(SylkTest, ColoursComeFromThePaletteByIndexAndByCode)
{
    // Font entry 1 is red (index 3); shading fills with palette entry 23; zeros take code 3, green.
    Import("ID;PWXL;N;E\rP;EHelvetica;M240;L3\rF;SSM1;X2;Y2\rF;Z3\rE\r");
    tbStyle shaded;
    sheet.GetCellStyle(shaded, 2, 2, false);
    EXPECT_EQ(shaded.GetFont().GetNormalColor().GetEvenColor(), RGBLong(0x0000FF));
    EXPECT_EQ(shaded.GetBackColor().GetEvenColor(), RGBLong(0xC6C6C6));
    EXPECT_EQ(sheet.GetDefaultStyle().GetFont().GetZeroColor().GetEvenColor(), RGBLong(0x00FF00));
}

TEST_F(SylkTest, APlaceThatNoSheetHoldsRefusesTheReading)
{
    const int32_t columns = sheet.GetCellColCount();
    const int32_t rows = sheet.GetCellRowCount();
    const std::string beyond = std::to_string(int64_t{kMostSheetLines} + 1);
    // Column widths name no cell, and a reference names a place, not what lies there: neither refuses, nor grows the
    // sheet.
    Import("ID;PQxVIEW\rF;W" + beyond + " " + beyond + " 5\rC;X1;Y1;K2\rC;X2;Y1;ER" + beyond + "C1\rE\r");
    EXPECT_EQ(Number("A1"), 2);
    EXPECT_EQ(sheet.GetCellColCount(), columns);
    EXPECT_EQ(sheet.GetCellRowCount(), rows);

    using enum TBLanguageErrorKind;
    const struct Case {
        std::string records;
        TBLanguageErrorKind error;
        int32_t rowOffset = 0;
    } cases[] = {
        {"C;X1;Y" + beyond + ";K1", kBadRow},
        {"C;X" + beyond + ";Y1;K1", kBadColumn},
        // Past what a number of the sheet holds, and on the long road of a record with more fields.
        {"C;X1;Y99999999999;K1", kBadRow},
        {"C;X" + beyond + ";Y1;K1;EA1", kBadColumn},
        {"NN;Nfar;ER" + beyond + "C1", kBadRow},
        {"NN;Nfar;ER1C" + beyond, kBadColumn},
        {"F;SD;R" + beyond, kBadRow},
        {"F;SD;C" + beyond, kBadColumn},
        {"F;FD0G;X1;Y" + beyond, kBadRow},
        // The offset moves the place past the end.
        {"C;X1;Y2;K1", kBadRow, kMostSheetLines - 1},
        // A record without a value loses nothing; a place before the first line is left out, as the format has it.
        {"C;X1;Y" + beyond, kNone},
        {"C;X0;Y1;K1", kNone},
        {"C;X1;Y1;K1", kNone, kMostSheetLines - 1},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(test::ErrorOf([&] { Import("ID;PQxVIEW\r" + each.records + "\rE\r", 0, each.rowOffset); }),
                  each.error)
            << each.records;
        EXPECT_EQ(sheet.GetCellColCount(), columns) << each.records;
    }
}

TEST_F(SylkTest, WithoutBoundsTheSheetGrowsToWhatTheFileNames)
{
    const int32_t columns = sheet.GetCellColCount();
    const int32_t rows = sheet.GetCellRowCount();
    const std::string last = std::to_string(rows);
    const std::string below = std::to_string(rows + 7);
    const std::string right = std::to_string(columns + 3);
    struct Case {
        std::string records;
        int32_t columns;
        int32_t rows;
        double first; ///< What A1 shows after the reading.
    };
    const Case cases[] = {
        // A file that fits keeps the sheet as it is.
        {"C;X1;Y1;ER" + last + "C2+1\rC;X2;Y" + last + ";K41\r", columns, rows, 42},
        // A formula that refers forward, to a cell that comes later.
        {"C;X1;Y1;ER" + below + "C2*2\rC;X2;Y" + below + ";K21\r", columns, rows + 7, 42},
        // A reference alone, relative or absolute, names the place.
        {"C;X1;Y1;ER[" + std::to_string(rows + 6) + "]C+1\r", columns, rows + 7, 1},
        {"C;X1;Y1;ESUM(R2C1:R2C" + right + ")\rC;X1;Y2;K5\r", columns + 3, rows, 5},
        // The range is read before the cell that it reaches, and still reaches it after the growth.
        {"C;X1;Y1;ESUM(R" + below + "C1:R" + below + "C" + right + ")\rC;X" + right + ";Y" + below + ";K6\r",
         columns + 3, rows + 7, 6},
        // A text in quotes names nothing.
        {"C;X1;Y1;E\"R" + below + "C1\"&\"\"\r", columns, rows, NAN},
        // A cell format and a name beyond the sheet grow it too.
        {"F;P0;FD0G;X1;Y" + below + "\rC;X1;Y1;K3\r", columns, rows + 7, 3},
        {"NN;Nfar;ER" + below + "C" + right + "\rC;X1;Y1;Efar+4\r", columns + 3, rows + 7, 4},
    };
    for (const Case& test : cases) {
        sheet.SetCellColCount(columns, true);
        sheet.SetCellRowCount(rows, true);
        Import("ID;PQxVIEW\r" + test.records + "E\r");
        EXPECT_EQ(sheet.GetCellColCount(), test.columns) << test.records;
        EXPECT_EQ(sheet.GetCellRowCount(), test.rows) << test.records;
        if (std::isnan(test.first))
            EXPECT_TRUE(std::isnan(Number("A1"))) << test.records;
        else
            EXPECT_EQ(Number("A1"), test.first) << test.records;
    }
}

TEST_F(SylkTest, ALongFileWithoutBoundsKeepsEveryCellWhateverItsLineEnds)
{
    // More than one buffer of text before and after the first cell beyond the sheet, so that the reading must come
    // back to the right byte after looking ahead.
    // The first of them is a formula, whose text must outlast the look ahead, in each row the record before the value
    // that it reads.
    const int32_t rows = sheet.GetCellRowCount();
    constexpr int32_t kBefore = 12'000;
    constexpr int32_t kAfter = 18'000;
    for (const std::string_view end : {"\r", "\r\n", "\n"}) {
        sheet.SetCellRowCount(rows, true);
        std::string text = "ID;PQxVIEW" + std::string(end);
        for (int32_t row = rows - kBefore; row <= rows + kAfter; ++row) {
            if (row > rows)
                text += "C;X3;Y" + std::to_string(row) + ";ERC1*2" + std::string(end);
            text += "C;X1;Y" + std::to_string(row) + ";K" + std::to_string(row) + std::string(end);
        }
        text += "C;X2;Y1;ESUM(R" + std::to_string(rows - kBefore) + "C1:R" + std::to_string(rows + kAfter) + "C1)"
                + std::string(end) + "E" + std::string(end);
        Import(text);
        EXPECT_EQ(sheet.GetCellRowCount(), rows + kAfter);
        const double first = rows - kBefore;
        const double last = rows + kAfter;
        EXPECT_EQ(Number("B1"), (first + last) * (last - first + 1) / 2);
        EXPECT_EQ(Number(("A" + std::to_string(rows + kAfter)).c_str()), last);
        for (const int32_t row : {rows + 1, rows + kAfter})
            EXPECT_EQ(Number(("C" + std::to_string(row)).c_str()), 2.0 * row) << row;
    }
}

TEST_F(SylkTest, TheSheetGrowsToTheBoundsThatTheFileGivesAndNeverShrinks)
{
    const int32_t rows = sheet.GetCellRowCount() + 5000;
    const int32_t columns = sheet.GetCellColCount();
    const std::string far = std::to_string(rows);
    Import("ID;PQxVIEW\rB;Y" + far + ";X2;D0 0 " + std::to_string(rows - 1) + " 1\rC;X1;Y1;ER" + far + "C2*2\rC;X2;Y"
           + far + ";K21\rE\r");
    EXPECT_EQ(sheet.GetCellRowCount(), rows);
    EXPECT_EQ(sheet.GetCellColCount(), columns);
    EXPECT_EQ(Number("A1"), 42);

    Import("ID;PQxVIEW\rB;Y2;X2\rE\r");
    EXPECT_EQ(sheet.GetCellRowCount(), rows);
    Import("ID;PQxVIEW\rB;Y2147483647;X1\rE\r");
    EXPECT_EQ(sheet.GetCellRowCount(), 0x0FFFFFFF);
}

TEST_F(SylkTest, TheOffsetsMoveCellsNamesAndReferences)
{
    // Absolute references stay where they point.
    Fill("A1", "3");
    Import("ID;PQxVIEW\rC;X1;Y1;K5\rC;X2;K2;ERC[-1]*R1C1\rNN;Nfirst;ER1C1\rE\r", 3, 4);
    EXPECT_EQ(Number("D5"), 5);
    EXPECT_EQ(Source("E5"), "=D5*$A$1");
    EXPECT_EQ(Number("E5"), 15);
    int32_t column = 0, row = 0;
    ASSERT_TRUE(sheet.FindNamedCell(VText("first"), column, row));
    EXPECT_EQ((tbCell{column, row}), At("D5"));
}

TEST_F(SylkTest, TheNamesThatAReadGivesAreOneStepOfUndo)
{
    // Each name kept a copy of the whole list for its undo, so a file's names took memory by their square.
    sheet.SetCellName(1, 1, VText("before"));
    std::string text = "ID;PQxVIEW\r";
    for (int row = 1; row <= 200; ++row)
        text += "C;X2;Y" + std::to_string(row) + ";K" + std::to_string(row) + "\rNN;Nname" + std::to_string(row) + ";ER"
                + std::to_string(row) + "C2\r";
    {
        const StUndoGroup group(sheet);
        const int32_t recorded = sheet.GetUndoManager().CountGrouped();
        Import(text + "E\r");
        EXPECT_LE(sheet.GetUndoManager().CountGrouped() - recorded, 1);
    }
    int32_t column = 0, row = 0;
    EXPECT_TRUE(sheet.FindNamedCell(VText("name200"), column, row));
    sheet.DoUndo();
    EXPECT_FALSE(sheet.FindNamedCell(VText("name1"), column, row));
    EXPECT_TRUE(sheet.FindNamedCell(VText("before"), column, row));
    sheet.DoRedo();
    EXPECT_TRUE(sheet.FindNamedCell(VText("name1"), column, row));
    EXPECT_TRUE(sheet.FindNamedCell(VText("name200"), column, row));
}

TEST_F(SylkTest, ReadingMarksTheFormulasThatReadTheNewCells)
{
    Enter("B1", "=A1*2");
    EXPECT_EQ(Number("B1"), 0);
    Import("ID;PQxVIEW\rC;X1;Y1;K21\rE\r");
    EXPECT_EQ(Number("B1"), 42);
}

TEST_F(SylkTest, FormulasReadIntoAnEmptySheetFollowWhatTheyRead)
{
    // A chain, copies down a column, and a range: each is computed, then changed at its start.
    Import("ID;PQxVIEW\rC;X1;Y1;K1\rC;X2;Y1;ERC[-1]+1\rC;X3;Y1;ERC[-1]*2\rC;X1;Y2;K2\rC;X1;Y3;K3\r"
           "C;X2;Y2;ER[-1]C+RC[-1]\rC;X2;Y3;ER[-1]C+RC[-1]\rC;X4;Y1;ESUM(R1C1:R3C1)\rE\r");
    EXPECT_EQ(Grid("A1:D3"), "1,2,4,6;2,4,,;3,7,,");
    Enter("A1", "5");
    EXPECT_EQ(Grid("A1:D3"), "5,6,12,10;2,8,,;3,11,,");
    Enter("A3", "-3");
    EXPECT_EQ(Grid("B3:D3"), "5,,");
    EXPECT_EQ(Number("D1"), 4);
}

TEST_F(SylkTest, EachCopyOfAFormulaReadsAsItWouldAlone)
{
    // From column 1, C[-1] lies outside the sheet; after the name record, PI names a cell instead of the constant.
    Import("ID;PQxVIEW\rC;X2;Y1;ERC[-1]+1\rC;X2;Y2;ERC[-1]+1\rC;X1;Y1;ERC[-1]+1\rC;X1;Y2;K4\r"
           "C;X3;Y1;EPI*2\rNN;NPI;ER2C1\rC;X3;Y2;EPI*2\rE\r");
    EXPECT_EQ(Source("A1"), SourceAlone("C;X1;Y1;ERC[-1]+1", 1, 1));
    EXPECT_EQ(Source("B2"), "=A2+1");
    EXPECT_EQ(Number("B2"), 5);
    EXPECT_EQ(Source("C1"), "=Pi*2");
    EXPECT_DOUBLE_EQ(Number("C1"), 2 * M_PI);
    EXPECT_EQ(Number("C2"), 8);
}

TEST_F(SylkTest, CopiesOfFormulasTakenInTurnsReadAsTheyWouldAlone)
{
    // From row 1, R[-1] lies outside the sheet.
    Import("ID;PQxVIEW\rC;X1;Y1;K1\rC;X1;Y2;K2\rC;X1;Y3;K3\rC;X1;Y4;K4\rC;X2;Y2;ER[-1]C[-1]+1\rC;X2;Y1;ER[-1]C[-1]+1\r"
           "C;X2;Y3;ER[1]C[-1]*2\rC;X2;Y4;ER[-1]C[-1]+1\rC;X3;Y1;ER[1]C[-1]*2\rC;X3;Y2;ER[-1]C[-1]+1\rE\r");
    EXPECT_EQ(Source("B1"), SourceAlone("C;X2;Y1;ER[-1]C[-1]+1", 2, 1));
    const std::pair<const char*, const char*> copies[] = {
        {"B2", "=A1+1"}, {"B3", "=A4*2"}, {"B4", "=A3+1"}, {"C1", "=B2*2"}, {"C2", "=B1+1"}};
    for (const auto& [cell, source] : copies)
        EXPECT_EQ(Source(cell), source) << cell;
    EXPECT_EQ(Number("B4"), 4);
    EXPECT_EQ(Number("C1"), 4);
}

TEST_F(SylkTest, WithoutAnIdRecordNothingChanges)
{
    Fill("A1", "keep");
    EXPECT_EQ(test::ErrorOf([&] { Import("C;X1;Y1;K1\rE\r"); }), TBLanguageErrorKind::kNotASylkFile);
    EXPECT_EQ(Shown("A1"), "keep");
}

TEST_F(SylkTest, LinesMayEndWithLineFeedsAlone)
{
    Import("ID;PQxVIEW\nC;X1;Y1;K1\nC;X2;K\"x\"\nE\n");
    EXPECT_EQ(Grid("A1:B1"), "1,x");
}

TEST_F(SylkTest, ARecordOfATypeThatIsNotReadTakesNoRoomHoweverLong)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    constexpr int64_t kLong = 20'000'000;
    // Records of types that no pass reads, one of them longer than the blocks that the lines are read in, and in CR LF,
    // around what the reading, the look ahead that a far cell needs and the range of the data do read.
    const std::vector<std::pair<std::string, int64_t>> runs = {{"ID;P\r\nW;", 1},
                                                               {"x", kLong},
                                                               {"\r\nQ;no\r\nC;X1;Y1;K1\r\nW;", 1},
                                                               {"y", kLong},
                                                               {"\r\nC;X3;Y70000;K2\r\nE\r\n", 1}};
    test::AllocationWatch watch;
    test::GeneratedText text(runs);
    text.OpenReading();
    sheet.ReadSylkDocument(&text, 0, 0, true, false);
    EXPECT_EQ(Number("A1"), 1);
    EXPECT_EQ(Number("C70000"), 2);
    test::GeneratedText again(runs);
    again.OpenReading();
    VCellRange range;
    tbTabulon::ReadSylkDocumentDataRange(&again, range, 0, 0);
    EXPECT_EQ(range, (VCellRange{1, 1, 3, 70000}));
    EXPECT_LT(watch.GetLargest(), size_t{1} << 20) << "a record gathered whole";

    // A cell record of millions of fields is read one field at a time, and takes room for the record, not a list of
    // its fields.
    constexpr int64_t kFields = 2'000'000;
    constexpr auto kRecord = static_cast<size_t>(3 * kFields);
    test::GeneratedText many(
        {{"ID;P\rC;X2", 1}, {";Y1", kFields}, {";K5\rC;X3;Y70001", 1}, {";Y70001", kFields / 2}, {";K6\rE\r", 1}});
    many.OpenReading();
    watch.Reset();
    sheet.ReadSylkDocument(&many, 0, 0, true, false);
    EXPECT_EQ(Number("B1"), 5);
    EXPECT_EQ(Number("C70001"), 6);
    EXPECT_LT(watch.GetLargest(), 3 * kRecord) << "a list of the fields";
}

// A record that runs on past the lines' buffer is read a piece at a time, by the reading, the look ahead and the range
// of the data. Before, each gathered it whole: a format record of 6 MB held 6 MB.
TEST_F(SylkTest, EveryRecordOfMillionsOfFieldsIsReadAPieceAtATime)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    // Each record opens a file whose far cell makes the look ahead read it too, and its last field does what it says.
    const struct Case {
        const char* name;
        std::string opening, field, closing;
        std::function<bool(tbTabulon&)> done;
    } cases[] = {
        {"ID", "ID;P", ";X", "\r", [](tbTabulon&) { return true; }},
        {"format", "ID;P\rC;X3;Y70000;K2\rF;X1", ";Y1", ";SD\r",
         [](tbTabulon& view) {
             tbStyle style;
             view.GetCellStyle(style, 1, 1, false);
             return style.GetFont().GetFace().GetBold() == kFlagOn;
         }},
        {"font", "ID;P\rC;X3;Y70000;K2\rP;EHelvetica", ";SI", ";M480\rF;SM1;X1;Y1\r",
         [](tbTabulon& view) {
             tbStyle style;
             view.GetCellStyle(style, 1, 1, false);
             return style.GetFont().GetSize() == 24 && style.GetFont().GetFace().GetItalic() == kFlagOn;
         }},
        {"options", "ID;P\rC;X3;Y70000;K2\rO", ";V0", ";M\r", [](tbTabulon& view) { return !view.GetComputeNow(); }},
        {"name", "ID;P\rC;X3;Y70000;K2\rNN;Nfar;ER70000C3", ";V", "\r",
         [](tbTabulon& view) {
             VText name;
             return view.GetCellName(3, 70000, name) && name.ToUTF8() == "far";
         }},
        {"bounds", "ID;P\rB", ";Y1", ";Y70002\r", [](tbTabulon& view) { return view.GetCellRowCount() >= 70002; }},
        {"cell", "ID;P\rC;X3;Y70000;K2\rC;X1", ";Y1", ";K5\r",
         [](tbTabulon& view) {
             double five = 0;
             return view.GetCellReal(five, 1, 1) && five == 5;
         }},
    };
    for (const Case& test : cases) {
        for (const int64_t fields : {int64_t{1'000'000}, int64_t{2'000'000}}) {
            const auto record = static_cast<size_t>(int64_t(test.field.size()) * fields);
            tbTabulon& into = *package.NewArea().sheet;
            test::GeneratedText text({{test.opening, 1}, {test.field, fields}, {test.closing + "C;X1;Y2;K7\rE\r", 1}});
            text.OpenReading();
            test::AllocationWatch watch;
            into.ReadSylkDocument(&text, 0, 0, true, false);
            double seven = 0;
            EXPECT_TRUE(into.GetCellReal(seven, 1, 2) && seven == 7) << test.name << fields;
            EXPECT_TRUE(test.done(into)) << test.name << fields;
            EXPECT_LT(watch.GetMostHeld(), static_cast<int64_t>(record / 4)) << test.name << fields << ": held whole";
            text.SetPos(0);
            watch.Reset();
            VCellRange range;
            tbTabulon::ReadSylkDocumentDataRange(&text, range, 0, 0);
            EXPECT_EQ(range.GetTop(), 1) << test.name << fields;
            EXPECT_LT(watch.GetMostHeld(), static_cast<int64_t>(record / 4)) << test.name << fields << ": held whole";
        }
    }
}

// The fields of a record that runs on past the lines' buffer end where they would in the whole record, wherever a
// ';', a doubled one or three of them fall against the buffer's end, and their texts come byte for byte.
TEST_F(SylkTest, ARecordInPiecesKeepsItsFieldsWhereverTheSemicolonsFall)
{
    constexpr size_t kBuffer = 1 << 17;
    const std::string opening = "ID;P\rC;Y1;X1;K";
    for (const std::string middle : {"x;;y", "x;;;;y", "\";X3;K\"z"}) {
        for (size_t shift = 0; shift < 8; ++shift) {
            // The text starts after the opening; `middle` lies across the buffer's end, `shift` bytes before it.
            const size_t before = kBuffer - opening.size() - shift;
            const std::string text = "\"" + std::string(before - 1, 'a') + middle + std::string(200'000, 'b') + "\"";
            // From a stream read a buffer at a time; a handle's bytes are read where they lie, in one piece.
            tbTabulon& into = *package.NewArea().sheet;
            test::GeneratedText buffered({{opening + text + "\rC;X2;Y1;K7\rE\r", 1}});
            buffered.OpenReading();
            into.ReadSylkDocument(&buffered, 0, 0, true, false);
            std::string expected = text.substr(1, text.size() - 2);
            int32_t column = 1;
            if (middle.starts_with('"')) {
                // The value ends at the quote, and a place and another value follow it.
                expected = "z" + std::string(200'000, 'b');
                column = 3;
            } else {
                expected = sylk::Undouble(expected);
            }
            VText read;
            into.GetCellString(read, column, 1);
            EXPECT_TRUE(read.ToBytes() == expected) << middle << " " << shift << ": " << read.GetLength();
            double seven = 0;
            EXPECT_TRUE(into.GetCellReal(seven, 2, 1) && seven == 7) << middle << " " << shift;
        }
    }
}

// No part of a cell's text is cut, however long. A BLOB's or a handle's bytes are read where they lie, so the text is
// held once more only by its cell: a text of 6 MB was also held in the field gathered from the lines' pieces, twice
// over while that grew.
TEST_F(SylkTest, ALongTextComesWholeAndIsHeldOnceBesideItsCell)
{
    const auto lengthAt = [](tbTabulon& view, int32_t column, int32_t row) -> int64_t {
        const auto* cell = dynamic_cast<const tbCellValue*>(view.GetCellData(column, row));
        const std::optional<TextChars> text = cell ? cell->GetText() : std::nullopt;
        return text ? text->GetLength() : -1;
    };
    for (const int64_t length : {int64_t{40'000}, int64_t{6'000'000}}) {
        const std::string text(static_cast<size_t>(length), 'x');
        // The value last and alone after its places, and before them.
        for (const std::string& record : {"C;X1;Y1;K\"" + text + "\"", "C;K\"" + text + "\";X1;Y1"}) {
            const std::string data = "ID;PQxVIEW\r" + record + "\rC;X2;Y1;K7\rE\r";
            tbTabulon& into = *package.NewArea().sheet;
            std::optional<test::AllocationWatch> watch;
            ReadFrom(data, [&](VStream& stream) {
                watch.emplace();
                into.ReadSylkDocument(&stream, 0, 0, true, false);
                if (test::AllocationWatch::IsAvailable()) {
                    EXPECT_LT(watch->GetMostHeld(), length * 5 / 4) << record.substr(0, 9);
                }
                watch.reset();
            });
            EXPECT_EQ(lengthAt(into, 1, 1), length) << record.substr(0, 9);
            tbTabulon& buffered = *package.NewArea().sheet;
            test::GeneratedText stream({{data, 1}});
            stream.OpenReading();
            buffered.ReadSylkDocument(&stream, 0, 0, true, false);
            EXPECT_EQ(lengthAt(buffered, 1, 1), length) << record.substr(0, 9);
            double seven = 0;
            EXPECT_TRUE(into.GetCellReal(seven, 2, 1) && seven == 7);
            EXPECT_TRUE(buffered.GetCellReal(seven, 2, 1) && seven == 7);
        }
    }
}

TEST_F(SylkTest, FindsTheRangeThatTheDataFills)
{
    VCellRange range;
    ReadFrom("ID;P\rC;X3;Y2;K1\rF;R7;X2\rE\rC;X9;Y9;K1\r",
             [&](VStream& stream) { tbTabulon::ReadSylkDocumentDataRange(&stream, range, 1, 1); });
    EXPECT_EQ(range, (VCellRange{2, 2, 4, 8}));
}

TEST_F(SylkTest, PastingClearsTheTargetFirst)
{
    Fill("D5", "old,old;old,old");
    const VHandle text = MakeHandle("ID;PQxVIEW\rC;X1;Y1;K1\rC;X2;Y2;K2\rE\r");
    EXPECT_FALSE(sheet.PasteSylkDocument(text, 4, 5, true));
    EXPECT_EQ(Grid("D5:E6"), "1,;,2");
}

// A paste grows the rows of its target to what their cells need. A small text whose last cell lies far down measured
// each row of the target on its own: millions of measurements on the largest sheet. Rows that hold cells are measured
// alone, and each run of alike rows between them once.
TEST_F(SylkTest, APasteThatReachesFarDownGrowsItsRowsAtTheCostOfWhatTheyHold)
{
    constexpr int32_t kFar = 5'000'000;
    sheet.SetCellRowCount(kMostSheetLines, true);
    sheet.SetAutoRowsHeight(true);
    // Below what an empty row needs, so that every row of the target grows.
    sheet.SetRowHeight(6, kDefaultLine, RedrawMode::kNone);
    sheet.SetRowsHeight(40, 100, 200, false, RedrawMode::kNone);
    const VHandle text =
        MakeHandle("ID;PQxVIEW\rC;X1;Y1;K1\rC;X2;Y3;K\"two\x1b =lines\"\rC;X1;Y" + std::to_string(kFar) + ";K3\rE\r");
    const std::clock_t start = std::clock();
    EXPECT_FALSE(sheet.PasteSylkDocument(text, 2, 2, true));
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC);
    const int32_t sample[] = {1, 2, 3, 4, 5, 99, 150, 201, kFar, kFar + 1, kFar + 2};
    for (const int32_t row : sample) {
        const bool inTarget = row >= 2 && row <= kFar + 1;
        const int32_t before = row >= 100 && row <= 200 ? 40 : 6;
        const int32_t needed = sheet.GetRowMinHeight(row, 2, 3);
        EXPECT_EQ(sheet.GetRowHeight(row, false), inTarget ? std::max(before, needed) : before) << row;
    }
    EXPECT_GT(sheet.GetRowHeight(4, false), sheet.GetRowHeight(5, false)) << "the text of two lines";
    EXPECT_EQ(Grid("B2"), "1");
    EXPECT_LT(sheet.GetRowAxis().GetRunCount(), 20);
}

TEST_F(SylkTest, EveryTruncationReadsWhatCameBefore)
{
    FillFixture();
    const std::string text = Export(sheet);
    for (size_t length = 0; length <= text.size(); ++length) {
        tbTabulon& copy = *package.NewArea().sheet;
        const TBLanguageErrorKind error = test::ErrorOf([&] {
            ReadFrom(text.substr(0, length),
                     [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
        });
        EXPECT_TRUE(error == TBLanguageErrorKind::kNone || (error == TBLanguageErrorKind::kNotASylkFile && length < 3))
            << length;
    }
}

} // namespace

namespace {

TEST_F(SylkTest, NumbersAndFormulasKeepTheirOwnSeparators)
{
    // The system's separators are a comma and a point here; SYLK's are not.
    const char16_t decimal = gDecimalSeparator;
    const char16_t thousands = gThousandsSeparator;
    gDecimalSeparator = u',';
    gThousandsSeparator = u'.';
    sheet.SetCellValue(1, 1, std::make_unique<VReal>(2.5));
    sheet.SetCellValue(2, 1, std::make_unique<VHour>(6 * 3600));
    Enter("C1", "=SUM(1;2)+0,5");
    Enter("D1", "=\"a;b\"");
    const std::string cells = Cells(sheet);
    Import("ID;PQxVIEW\rC;X1;Y3;K1.25\rC;X2;K1000\rE\r");
    gDecimalSeparator = decimal;
    gThousandsSeparator = thousands;

    EXPECT_EQ(cells, "C;X1;Y1;K2.5\nF;P35;X2\nC;K0.25\nC;X3;K3.5;ESUM(1,2)+0.5\nC;X4;K\"a;;b\";E\"a;;b\"\nE\n");
    EXPECT_EQ(Number("A3"), 1.25);
    EXPECT_EQ(Number("B3"), 1000);
}

TEST(SylkFields, ARecordSplitsAtEachSemicolonThatIsNotDoubled)
{
    // Doubled semicolons before, across and after the first characters of a field, which are looked at one by one.
    for (size_t lead = 1; lead < 60; ++lead) {
        const std::string filler(lead, 'x');
        const std::string record = "C;K\"" + filler + ";;" + filler + "\";" + filler + ";;;Y2;" + filler;
        const std::vector<std::string> expected = {"C", "K\"" + filler + ";;" + filler + "\"", filler + ";;", "Y2",
                                                   filler};
        std::vector<std::string_view> fields;
        sylk::SplitFields(record, fields);
        ASSERT_EQ(std::vector<std::string>(fields.begin(), fields.end()), expected) << lead;
    }
}

TEST(SylkNumbers, ANumberReadsAsTheStandardReadingOfItsTextWouldHaveIt)
{
    // The standard reading is the oracle: every text that it takes whole, and nothing that it refuses or stops in.
    const auto standard = [](std::string_view text) -> std::optional<double> {
        if (text.starts_with('+'))
            text.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(value)
                                                                                         : std::nullopt;
    };
    // Texts between bars: plain decimals of every shape, the longest and the ones just too long, exponents, and what
    // is no number, the empty text among them.
    constexpr std::string_view kCases =
        "0|-0|+7|5.|.5|-.5|007.250|126.48|-826.24|0.1|0.000000000000001|999999999999999|"
        "99999999999999.9|1234567890123456|123456789012.3456|9007199254740993|"
        "0.30000000000000004|1e5|1.5E-3|-|.||+|1.2.3|1,5|12a| 1|--1|+-1|inf|nan|INF|-Infinity|+NaN|nan(7)|i|N|"
        "\"5\"|'5|e5|E5|x1|$5|#5";
    for (const auto part : std::views::split(kCases, '|')) {
        const std::string_view text(part.begin(), part.end());
        const std::optional<double> read = sylk::ParseNumber(text);
        const std::optional<double> expected = standard(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            EXPECT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(*expected)) << text;
        }
    }
    std::mt19937_64 random(29);
    for (int round = 0; round < 200'000; ++round) {
        // Up to 17 digits of both signs, with a point among them or without one.
        const auto digits = int64_t(random() % 100'000'000'000'000'000) * (random() % 2 ? 1 : -1);
        std::string spelt = std::to_string(digits % int64_t(std::pow(10, random() % 17 + 1)));
        if (const size_t point = random() % 19; point < spelt.size() && spelt[point] != '-')
            spelt.insert(point, 1, '.');
        ASSERT_EQ(sylk::ParseNumber(spelt), standard(spelt)) << spelt;
    }
}

} // namespace

namespace {

using SylkArea = AreaTest;

TEST_F(SylkArea, SheetOptionsShapeTheAreaAndItsMenusFollowTheData)
{
    Run("area = qx.window{title = 'Sheet'}");
    tbPlugIn& area = AreaOf("area");
    tbTabulon& view = *area.GetTabulon();
    // The area has no status bar of its own; one is given here to see the option reach it.
    new VStatusBar(&area, area.GetPainter(), gResFile, 1);
    view.ShowVScrollBars(false, false);
    const auto topOfBars = [&] { return area.GetToolBar(kStandardBarID)->GetY(); };
    const int32_t barsBelowMenus = topOfBars();
    ASSERT_TRUE(area.GetMenuBar()->IsVisible());
    ASSERT_TRUE(area.GetStatusBar()->IsVisible());
    ASSERT_FALSE(area.FindCommand(kUserGotoNamedCell)->IsEnabled());

    StreamTest::ReadFrom("ID;PQxVIEW\rC;X1;Y1;K5\rNN;Ntotal;ER1C1\rO;L;C;F;M;V0\rE\r",
                         [&](VStream& stream) { view.ReadSylkDocument(&stream, 0, 0, true, false); });
    EXPECT_FALSE(view.IsHScrollBarsVisibleToUser());
    EXPECT_TRUE(view.IsVScrollBarsVisibleToUser());
    EXPECT_FALSE(area.GetStatusBar()->IsVisible());
    EXPECT_FALSE(area.GetMenuBar()->IsVisible());
    EXPECT_FALSE(area.GetMenuBar()->IsVisibleToUser());
    EXPECT_LT(topOfBars(), barsBelowMenus) << "the tool bars take the menu bar's place";
    EXPECT_FALSE(view.GetComputeNow());

    // The menus learn of the name and the compute mode a few ticks later.
    EXPECT_EQ(area.FindCommand(kUserComputeMode)->GetLong(), 1);
    Run("qx.wait(10)");
    EXPECT_TRUE(area.FindCommand(kUserGotoNamedCell)->IsEnabled());
    EXPECT_EQ(area.FindCommand(kUserComputeMode)->GetLong(), 0);
}

} // namespace
