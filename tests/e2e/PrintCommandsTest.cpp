// The commands of printing.
#include "tests/support/platform/Pdf.h"
#include "tests/support/workbench/LuaTest.h"

#include <filesystem>

namespace {

// A fixture for scripts that set up, run and question print jobs. Each test starts with a new area
// and the Lua helpers `set` and `get`. Area, helpers and settings are globals, so they last from
// one `Run` to the next within a test. Jobs write to files in `folder`, which the C++ side reads
// between or after the scripts.
class PrintCommands : public LuaTest {
protected:
    PrintCommands()
    {
        // `set` passes an empty name when none is given, and `get` reads `area` unless it is
        // handed another. `get` returns whatever the command returns, so a property with a name
        // gives both number and name.
        Run(R"(
            area = zivu.NewOffscreenArea()
            function set(property, value, name) zivu.SetPrintProperty(area, property, value, name or "") end
            function get(property, of) return zivu.GetPrintProperty(of or area, property, "") end)");
    }
};

TEST_F(PrintCommands, SettingsAndTextsComeBackAndBadNumbersFail)
{
    // The values differ and are read only after all are written, so a setter that touched its
    // neighbour would show. Properties 8 to 12 are switches: 7 comes back as 1. A header of 200
    // characters is cut to 80.
    Run(R"(
        for property = 0, 7 do set(property, 20 + property) end
        for property = 0, 7 do equal(get(property), 20 + property) end
        for property = 8, 12 do
            set(property, 7) equal(get(property), 1)
            set(property, 0) equal(get(property), 0)
        end
        for _, property in ipairs{-1, 22, 23, 25, 26, 30} do fails(28, set, property, 1) fails(28, get, property) end
        fails(29, set, 15, 1)
        fails(89, set, 21, 0)
        fails(89, set, 24, 3)

        for position = 1, 6 do zivu.SetPrintHeader(area, position, "text " .. position) end
        for position = 1, 6 do equal(zivu.GetPrintHeader(area, position), "text " .. position) end
        zivu.SetPrintHeader(area, 2, ("x"):rep(200))
        equal(#zivu.GetPrintHeader(area, 2), 80)
        fails(43, zivu.SetPrintHeader, area, 7, "x")
        fails(43, zivu.GetPrintHeader, area, 0)
        fails(81, zivu.Print, area)
        fails(90, zivu.BlobToPrintSettings, area, "not settings"))");
}

TEST_F(PrintCommands, SessionPropertiesComeBackAndTravelInABlob)
{
    // Out-of-range numbers are brought to the nearest limit here, not refused: 150 becomes 100 and
    // -3 becomes 1. A length is rounded to millimetres on the way in and cut to points on the way
    // out: 600 points are 211.67 mm, kept as 212, which are 600.9 points and read as 600.
    Run(R"(
        set(20, 150) equal(get(20), 100)
        set(21, 3) equal(get(21), 3)
        set(28, -3) equal(get(28), 1)
        set(29, 4) equal(get(29), 4)
        set(27, 0, "") equal({get(27)}, {0, "Di Zivu"})
        set(24, 5, "Boot:a.pdf") equal({get(24)}, {7, "Boot:a.pdf"})
        set(24, 4) equal(get(24), 4)
        equal(get(14), 790)
        set(13, 600) set(14, 700) equal(get(13), 600) equal(get(14), 700)
        -- Lengths are kept in whole millimetres: 500 points are 176 mm, which are 498 points.
        set(13, 500) equal(get(13), 498)
        set(19, 1) set(20, 50)
        local other = zivu.NewOffscreenArea()
        zivu.BlobToPrintSettings(other, zivu.PrintSettingsToBlob(area))
        for property = 13, 20 do equal(get(property, other), get(property)) end)");
}

// A margin is kept in 16 bits, and a paper takes what the page formats take: 0x7FFFFFFF read back as -1 and a width of
// 0 as the printer's own, silently. Margins that leave nothing to print on made a blank page for each row, and the
// print succeeded.
TEST_F(PrintCommands, MarginsAndPapersThatWouldBeKeptAsOthersOrLeaveNothingToPrintOnFail)
{
    // 32768 and -32769 are the first values beyond 16 bits on either side, and 32767 still passes.
    // A refused margin leaves the earlier 16 in place. In the last loop `set` accepts each margin
    // and only the print fails, so the margin goes back to 16 before the next case.
    Run(R"(
        for _, margin in ipairs{0x7FFFFFFF, 32768, -32769} do
            for property = 0, 3 do fails(89, set, property, margin) equal(get(property), 16) end
        end
        set(0, 32767) equal(get(0), 32767) set(0, -500) equal(get(0), -500) set(0, 16)
        for _, size in ipairs{0, -5, 20, 0x7FFFFFFF} do fails(89, set, 13, size) fails(89, set, 14, size) end
        equal(get(13), 612) equal(get(14), 790)

        zivu.SetCellReal(area, 1, 1, 5) zivu.SetCellText(area, 4, 40, "far")
        set(24, 6, qx.path(folder .. "/margins.pdf"))
        for _, margin in ipairs{{1, 792}, {1, 32001}, {0, 800}, {3, 780}} do
            set(margin[1], margin[2]) fails(89, zivu.Print, area) set(margin[1], 16)
        end)");
    // This has to come before the next print, which makes this same file.
    EXPECT_FALSE(std::filesystem::exists(folder / "margins.pdf"));
    // A margin of 700 on a length of 790 leaves 74 points once the opposite 16 is taken off, so
    // there is still room to print.
    Run(R"(set(1, 700) zivu.Print(area))");
    EXPECT_EQ(test::WordsOfPdf(folder / "margins.pdf"), "5 far ");
}

TEST_F(PrintCommands, TheJobsPagesGoToItsFile)
{
    // Properties 28 and 29 limit the job to page 2. The formulas are printed afterwards with the
    // same settings, and the report must still hold the values.
    Run(R"(
        for row = 1, 200 do zivu.SetCellFormula(area, 1, row, "=1000+" .. row) end
        zivu.SetPrintHeader(area, 1, "Page #p")
        set(24, 6, qx.path(folder .. "/report.pdf")) set(28, 2) set(29, 2)
        zivu.Print(area)
        zivu.PrintFormulas(area))");
    const std::string words = test::WordsOfPdf(folder / "report.pdf");
    // The header's "Page 2" comes first, then the start of a value from 1001 to 1099.
    EXPECT_TRUE(words.starts_with("Page 2 10")) << words;
    // The last "Page" is also the first, so only one page was printed.
    EXPECT_EQ(words.rfind("Page"), 0u);
}

TEST_F(PrintCommands, AFileThatCantBeMadeFailsThePrint)
{
    // Each of these destinations takes a path, and a missing folder fails them all alike.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        for _, destination in ipairs{5, 6, 7} do
            set(24, destination, qx.path(folder .. "/no such folder/report.pdf"))
            fails(19, zivu.Print, area)
        end)");
    EXPECT_FALSE(std::filesystem::exists(folder / "no such folder"));
}

// A print that a method starts while another print holds the printer, from a formula that the first one computes: the
// host refuses the printer, and the print fails with its own error, whatever its destination, while the first one
// prints. Before, a print to a file failed with 19, which tells to look at the folder and the free space, and one to
// the printer did nothing and reported success.
TEST_F(PrintCommands, APrintWhileAnotherHoldsThePrinterFailsWithItsCause)
{
    // The formula calls the method, which calls the global `inner`, replaced for each case.
    // `pcall` keeps the inner failure in `outcome`, so the method still returns 1 and the outer
    // print goes on. Removing outer.pdf first makes its presence proof of this case's print.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        outer = zivu.NewOffscreenArea()
        zivu.SetPrintProperty(outer, 24, 6, qx.path(folder .. "/outer.pdf"))
        zivu.SetCellReal(outer, 1, 2, 7)
        qx.method("Inner", function() inner() return 1 end)
        local cases = {
            {"a file", function() set(24, 6, qx.path(folder .. "/inner.pdf")) zivu.Print(area) end},
            {"the printer", function() set(24, 4) zivu.Print(area) end},
            {"the formulas", function() set(24, 6, qx.path(folder .. "/inner.pdf")) zivu.PrintFormulas(area) end},
            {"its own area", function() zivu.Print(outer) end},
        }
        for _, case in ipairs(cases) do
            local name, print = table.unpack(case)
            local outcome
            inner = function() outcome = {pcall(print)} end
            os.remove(folder .. "/outer.pdf")
            -- Computed afresh as the print paints it.
            zivu.SetCellFormula(outer, 1, 1, "=Inner")
            zivu.Print(outer)
            assert(outcome, name .. ": the inner print did not run")
            assert(not outcome[1], name .. ": the inner print succeeded")
            assert(tostring(outcome[2]):find("^Error: 92 "), name .. ": " .. tostring(outcome[2]))
            assert(io.open(folder .. "/outer.pdf"), name .. ": the outer print made no file")
        end)");
    EXPECT_FALSE(std::filesystem::exists(folder / "inner.pdf"));
}

/// As poppler counts them.
int PagesOfPdf(const std::string& path)
{
    // If the tool can't be run or prints no page count, the text has no "Pages:" and the answer is
    // -1.
    std::string text;
    if (FILE* info = popen(("pdfinfo '" + path + "'").c_str(), "r")) {
        for (char buffer[256]; fgets(buffer, sizeof buffer, info);)
            text += buffer;
        pclose(info);
    }
    const size_t at = text.find("Pages:");
    // The 6 skips "Pages:" itself, and `atoi` passes over the blanks, so "Pages:   3" gives 3.
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

TEST_F(PrintCommands, TheSettingsOfABlobGiveAnotherAreaTheSamePaperAndPages)
{
    // `plain` keeps the default settings, to show that the ones carried over make a difference.
    Run(R"(
        local other, plain = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
        for _, each in ipairs{area, other, plain} do
            for row = 1, 150 do zivu.SetCellString(each, 6, row, "Row " .. row) end
        end
        set(19, 1) set(20, 60)
        zivu.BlobToPrintSettings(other, zivu.PrintSettingsToBlob(area))
        for name, each in pairs{first = area, second = other, plain = plain} do
            zivu.SetPrintProperty(each, 24, 6, qx.path(folder .. "/" .. name .. ".pdf"))
            zivu.Print(each)
        end)");
    const int pages = PagesOfPdf(folder / "first.pdf");
    EXPECT_EQ(PagesOfPdf(folder / "second.pdf"), pages);
    // This also fails when no pages could be counted, since both sides would then be -1.
    EXPECT_NE(PagesOfPdf(folder / "plain.pdf"), pages);
    // Equal counts could hide different page breaks, so the words are compared page by page.
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(test::WordsOfPdf(folder / "second.pdf", page), test::WordsOfPdf(folder / "first.pdf", page)) << page;
}

} // namespace
