// SYLK both ways with an unrelated spreadsheet program, which is only ever run: what one side computes, the other
// computes too.
#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VScalars.h"
#include "persistence/sylk/SylkFormat.h"
#include "tests/support/Paths.h"
#include "tests/support/persistence/StreamTest.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* kPeer = "/usr/bin/ssconvert";

class SylkPeerTest : public StreamTest {
protected:
    void SetUp() override
    {
        if (std::system((std::string("test -x ") + kPeer).c_str()) != 0)
            GTEST_SKIP() << "the peer is not installed";
    }

    /// Converts a file by its extensions; false when the peer fails. `recalc` has the peer compute every formula
    /// instead of showing the values written beside them.
    static bool Convert(const std::string& from, const std::string& to, bool recalc = false)
    {
        const std::string command =
            std::string(kPeer) + (recalc ? " --recalc" : "") + " '" + from + "' '" + to + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    /// The cells of a file of comma-separated values, by row.
    static std::vector<std::vector<std::string>> ReadCsv(const std::string& path)
    {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(test::ReadFile(path));
        for (std::string line; std::getline(lines, line);) {
            auto& row = rows.emplace_back();
            std::string cell;
            bool quoted = false;
            for (const char character : line) {
                if (character == '"')
                    quoted = !quoted;
                else if (character == ',' && !quoted)
                    row.push_back(std::exchange(cell, {}));
                else
                    cell += character;
            }
            row.push_back(cell);
        }
        return rows;
    }

    void FillSheet()
    {
        Fill("A1", "1.5,2");
        sheet.SetCellValue(3, 1, std::make_unique<VBoolean>(true));
        sheet.SetCellValue(4, 1, std::make_unique<VText>("hello"));
        sheet.SetCellValue(1, 2, std::make_unique<VDate>(DateBlock{15, 3, 2001}));
        Enter("B2", "=A1*B1");
        Enter("C2", "=$A$1+B1*10");
        Enter("D2", "=SUM(A1:B1)-$B$1");
        Enter("A3", "=A2+1");
        Enter("B3", "=B2+$C$2");
        // Functions that SYLK has no name for, and an operator that plain text has no character for.
        Enter("A4", "=Round(A1*3;0)");
        Enter("B4", "=Not(A1>B1)");
        Enter("C4", "=A1<>B1");
        Enter("D4", "=Length(D1)");
        Enter("E4", "=Pi*2");
    }

    test::TemporaryFolder folder;
};

TEST_F(SylkPeerTest, ThePeerComputesWhatWeWrite)
{
    FillSheet();
    test::WriteFile(folder / "ours.slk", Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); }));
    ASSERT_TRUE(Convert(folder / "ours.slk", folder / "theirs.csv"));
    const auto rows = ReadCsv(folder / "theirs.csv");
    ASSERT_GE(rows.size(), 3u);
    ASSERT_GE(rows[1].size(), 4u);
    EXPECT_EQ(rows[0][0], "1.5");
    EXPECT_EQ(rows[0][1], "2");
    EXPECT_EQ(rows[0][2], "TRUE");
    EXPECT_EQ(rows[0][3], "hello");
    EXPECT_EQ(rows[1][0], "2001/03/15") << "a date, which the peer writes in its own way";
    EXPECT_EQ(rows[1][1], "3");
    EXPECT_EQ(rows[1][2], "21.5");
    EXPECT_EQ(rows[1][3], "1.5");
    EXPECT_EQ(std::stod(rows[2][1]), 24.5);
    // A date and a number make a date on both sides.
    DateBlock next{};
    sheet.GetCellValue(1, 3)->ToDate(next);
    EXPECT_EQ(next, (DateBlock{16, 3, 2001}));
    EXPECT_EQ(rows[2][0], "2001/03/16");
}

TEST_F(SylkPeerTest, ThePeerComputesOurOperatorsAsWeDo)
{
    // Operators that the peer lacks or groups otherwise, and constants that it writes as functions.
    const char* formulas[] = {
        "=If($C$1&$D$1;1;0)",
        "=If($C$1|~$D$1;1;0)",
        "=If(~$C$1;1;0)",
        "=-7÷2",
        "=1+-7÷2*3",
        "=2*3÷4",
        "=-7\\2",
        "=7.9\\-2*3",
        "=-$A$1\\$B$1+1",
        "=2^3^2",
        "=-2^2*3",
        "=If(1=-2^2;1;0)",
        "=3*-2^2",
        "=(-2)^2+2^-1",
        "=20÷-3^2",
        "=1+-7*3÷2",
        "=!03/15/2001!-!12/31/1999!",
        "=If(†18:00:00†>†06:30:00†;1;0)",
        // Functions that the peer knows under other names.
        "=Length(\"abc\")+Count($A$1:$D$1)",
        "=Variance(1;2;3;4)",
        "=Standard deviation(1;2;3;4)",
        "=Length(SubString(\"abcdef\";2;3))",
        "=If(Empty($E$1);1;0)+If(Random<1;1;0)",
        "=PMT(0.1;2;100.5)-VA1(0.1;2;100.5)*2",
        "=-VF1(0.1;2;100.5)",
        "=Length(\"ab\"+\"cde\"+\"f\")",
    };
    Fill("A1", "7,2");
    sheet.SetCellValue(3, 1, std::make_unique<VBoolean>(true));
    sheet.SetCellValue(4, 1, std::make_unique<VBoolean>(false));
    for (size_t i = 0; i < std::size(formulas); ++i)
        ASSERT_TRUE(Enter(("A" + std::to_string(i + 2)).c_str(), formulas[i])) << formulas[i];
    test::WriteFile(folder / "ours.slk", Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); }));
    ASSERT_TRUE(Convert(folder / "ours.slk", folder / "theirs.csv", true));
    const auto rows = ReadCsv(folder / "theirs.csv");
    ASSERT_EQ(rows.size(), std::size(formulas) + 1);
    for (size_t i = 0; i < std::size(formulas); ++i) {
        const double mine = sheet.GetCellValue(1, static_cast<int32_t>(i + 2))->GetReal();
        const std::string& theirs = rows[i + 1][0];
        EXPECT_NEAR(std::strtod(theirs.c_str(), nullptr), mine, 1e-9) << formulas[i] << " gives " << theirs;
    }
    // And it keeps them as formulas, rather than as the values written beside them.
    ASSERT_TRUE(Convert(folder / "ours.slk", folder / "theirs.slk"));
    std::istringstream lines(test::ReadFile(folder / "theirs.slk"));
    size_t formulasKept = 0;
    for (std::string line; std::getline(lines, line);)
        formulasKept += line.starts_with("C;") && line.find(";E") != std::string::npos;
    EXPECT_EQ(formulasKept, std::size(formulas));
}

TEST_F(SylkPeerTest, ThePeerReadsTextsWithLineBreaksWhole)
{
    sheet.SetCellValue(1, 1, std::make_unique<VText>("first\nsecond"));
    sheet.SetCellValue(2, 1, std::make_unique<VText>("one\rtwo"));
    sheet.SetCellValue(3, 1, std::make_unique<VText>("after"));
    sheet.SetCellValue(1, 2, std::make_unique<VText>("below"));
    // Nor do the tables before the cells end their records at a line break: the peer finds no record that it can't
    // read, as it would in the rest of each broken one.
    sheet.AddCustomFormat(VText("0.0\r\nx"));
    sheet.AddFontName(VText("Odd\rFont\n"));
    sheet.SetCellName(3, 2, VText("Total\rx"));
    test::WriteFile(folder / "ours.slk", Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); }));
    const std::string messages = folder / "messages.txt";
    const std::string command = std::string(kPeer) + " '" + folder / "ours.slk" + "' '" + folder / "theirs.csv"
                                + "' >/dev/null 2>'" + messages + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadFile(messages).find("Unknown directive"), std::string::npos) << test::ReadFile(messages);
    const auto rows = ReadCsv(folder / "theirs.csv");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    // The peer has no line breaks in SYLK texts: it keeps what stands for one, and the rest of the text.
    EXPECT_TRUE(rows[0][0].starts_with("first") && rows[0][0].ends_with("second")) << rows[0][0];
    EXPECT_TRUE(rows[0][1].starts_with("one") && rows[0][1].ends_with("two")) << rows[0][1];
    EXPECT_EQ(rows[0][2], "after");
    EXPECT_EQ(rows[1][0], "below");
}

// A formula that doesn't read here goes out as it was typed, after a mark: the peer, which would read the commas of
// "=If(B2<0,1,2)" as separators, finds no formula to compute there, and computes the others as before.
TEST_F(SylkPeerTest, ThePeerComputesNoFormulaWhereOursDoesNotRead)
{
    Fill("A1", "5");
    Enter("B1", "=If(A1<0,1,2)");
    Enter("C1", "=Missing(1)");
    Enter("D1", "=A1*2");
    test::WriteFile(folder / "ours.slk", Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); }));
    ASSERT_TRUE(Convert(folder / "ours.slk", folder / "theirs.csv", true));
    const auto rows = ReadCsv(folder / "theirs.csv");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0], "5");
    EXPECT_EQ(rows[0][1], "");
    EXPECT_EQ(rows[0][2], "");
    EXPECT_EQ(rows[0][3], "10");
}

TEST_F(SylkPeerTest, WeComputeWhatThePeerWrites)
{
    FillSheet();
    test::WriteFile(folder / "ours.slk", Written([&](VStream& stream) { sheet.WriteSylkDocument(&stream, false); }));
    ASSERT_TRUE(Convert(folder / "ours.slk", folder / "theirs.slk"));
    const std::string theirs = test::ReadFile(folder / "theirs.slk");
    ASSERT_NE(theirs.find("ID;P"), std::string::npos);

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(theirs, [&](VStream& stream) { copy.ReadSylkDocument(&stream, 0, 0, true, false); });
    for (const char* cell : {"A1", "B1", "B2", "C2", "D2", "B3"}) {
        double mine = 0, read = 0;
        EXPECT_TRUE(sheet.GetCellReal(mine, At(cell).fColumn, At(cell).fRow)) << cell;
        EXPECT_TRUE(copy.GetCellReal(read, At(cell).fColumn, At(cell).fRow)) << cell;
        EXPECT_EQ(mine, read) << cell;
    }
    VText text;
    copy.GetCellString(text, 4, 1);
    EXPECT_EQ(text.ToUTF8(), "hello");
    // The peer reads some of these and computes them, and writes the others as values: all come back as they were.
    for (const char* cell : {"A4", "B4", "C4", "D4", "E4"}) {
        VText mine, read;
        sheet.GetCellString(mine, At(cell).fColumn, At(cell).fRow);
        copy.GetCellString(read, At(cell).fColumn, At(cell).fRow);
        EXPECT_EQ(read.ToUTF8(), mine.ToUTF8()) << cell;
    }
    EXPECT_EQ(copy.GetCellValue(3, 1)->GetValueKind(), kValueBoolean);
    EXPECT_TRUE(copy.GetCellValue(3, 1)->GetBoolean());
    // The peer keeps no date pattern, so its dates come back as their serials, and so do sums of them.
    DateBlock date{};
    sheet.GetCellValue(1, 2)->ToDate(date);
    double serial = 0;
    EXPECT_TRUE(copy.GetCellReal(serial, 1, 2));
    EXPECT_EQ(serial, *sylk::EncodeDate(date));
    EXPECT_TRUE(copy.GetCellReal(serial, 1, 3));
    EXPECT_EQ(serial, *sylk::EncodeDate(date) + 1);
}

} // namespace
