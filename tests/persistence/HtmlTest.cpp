/*
 * Checks the HTML page that a sheet writes, from a single cell to pages too large for a file. A
 * typical test lays values, styles and edges on the fixture's sheet, writes it into a string, and
 * compares the whole page or searches it for fragments. An export reads the sheet as it stands, so
 * everything has to be laid before it, and a test that changes the sheet exports again. The
 * too-large cases write to a counting sink instead, which gives them the error and the byte count.
 * Ranges are left column, top row, right column, bottom row, counted from one.
 */
#include "core/streams/VStream.h"
#include "core/strings/HtmlNames.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "model/SheetTypes.h"
#include "model/borders/tbEdgeList.h"
#include "model/ranges/tbRangeList.h"
#include "persistence/html/HtmlWriter.h"
#include "tests/support/persistence/CountingSink.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "wire/EngineBlock.h"
#include "wire/Selectors.h"

#include <functional>

namespace {

class HtmlTest : public StreamTest {
protected:
    // With exportRanges set, the page holds the ranges added to GetExportRanges instead of the
    // whole sheet. Nothing is cached: each call writes the page anew.
    std::string Export(bool exportRanges = false)
    {
        return Written([&](VStream& stream) { sheet.WriteHtmlDocument(&stream, exportRanges); });
    }

    /// The first cell's tag and content, from "<td" to its line break.
    std::string FirstCell()
    {
        const std::string page = Export();
        const size_t start = page.find("<td");
        // A page without a cell gives an empty string, so a test that searches it fails on its
        // expectation rather than on a bad position. The cut excludes the line break itself.
        return start == std::string::npos ? "" : page.substr(start, page.find("\r\n", start) - start);
    }
};

// The exact-bytes test puts this before its table, and the empty document has to equal it, so a
// change to the head shows in both.
constexpr std::string_view kHead =
    "<html>\r\n<head>\r\n<meta http-equiv=Content-Type content=\"text/html; "
    "charset=windows-1252\">\r\n<meta name=Generator content=\"Di Zivu\"></head><body>\r\n";

TEST_F(HtmlTest, WritesTheExactBytesOfASmallTable)
{
    // A comma starts the next column and a semicolon the next row: A1 holds the text with markup,
    // B1 holds 42, A2 stays empty and B2 holds x.
    Fill("A1", "a<b & c,42;,x");
    test::Restyle(sheet, {1, 1, 1, 1}, [](tbStyle& style) {
        style.GetFont().SetSize(12);
        style.GetFont().GetFace().SetBold(kFlagOn);
    });
    // A row edge lies on top of the row it names, here row 3 in columns 1 to 2, which is the line
    // under row 2.
    sheet.GetEdgeList().AddRangeRowEdge({1, 3, 2, 3}, tbEdge(TBEdgeStyle::kSolid2, MakeRGBLong(255, 0, 0)));
    // The measures come from the sheet, so the expected bytes hold whatever its default column
    // width and row height are.
    const std::string width = std::to_string(sheet.GetColWidth(1, false));
    const std::string height = std::to_string(sheet.GetRowHeight(1, false));
    // The border under row 2 makes row 3 printable: its cells show it as their top.
    const std::string first = "<td width=" + width + " height=" + height + " bgcolor=white valign=\"bottom\"";
    // Only the first cell of a row carries the height; the cells after it give their width alone.
    const std::string next = "<td width=" + width + " bgcolor=white valign=\"bottom\"";
    const std::string left = "><p align=\"left\"><font face='Arial' size=";
    const std::string border = " style= \"border-top: 2 solid red;\"";
    // Two kinds of empty cell differ here: A2, without a border, has nothing between its font
    // tags, while the bordered cells of row 3 hold &nbsp;. A1 has size 3 from its 12 points, and
    // the unstyled cells have size 4.
    EXPECT_EQ(Export(), std::string(kHead) + "<table cellpadding=0 cellspacing=0 border=0 cols=2>\r\n<tr>\r\n" + first
                            + left + "3 color=black><b>a&lt;b &amp; c</b></font></p></td>\r\n" + next + left
                            + "4 color=black>42</font></p></td>\r\n</tr>\r\n<tr>\r\n" + first + left
                            + "4 color=black></font></p></td>\r\n" + next + left
                            + "4 color=black>x</font></p></td>\r\n</tr>\r\n<tr>\r\n" + first + border + left
                            + "4 color=black>&nbsp;</font></p></td>\r\n" + next + border + left
                            + "4 color=black>&nbsp;</font></p></td>\r\n</tr>\r\n</table>\r\n</body></html>");
}

TEST_F(HtmlTest, EachCellShowsItsStringEscapedAndEachFontItsName)
{
    // Values and results of every kind in rows of their own formats, texts beyond ASCII or with a zero in them,
    // a number that the host spells beyond ASCII, and fonts that change from cell to cell.
    host.Register(wire::kFormatReal, [](wire::EngineBlock& block) {
        // Byte 0xA5 is the bullet in Mac Roman, so a 7 spelled by the host has to reach the page
        // as 7&bull;, which is checked at the end.
        block.string.Assign(block.real == 7 ? std::string("7\xA5") : std::to_string(block.real));
    });
    const std::vector<std::function<void(tbFormat&)>> formats = FormatsOfEveryKind();
    const uint16_t fonts[] = {sheet.AddFontName(VText(std::u16string_view(u"Caf\u00E9"))),
                              sheet.AddFontName(VText("O'Neil <Mono>"))};
    constexpr int32_t kColumns = 11;
    for (int32_t row = 1; row <= std::ssize(formats); ++row) {
        const std::string at = std::to_string(row);
        Fill(("A" + at).c_str(), "TRUE,FALSE,2.5,7,a<b&c");
        sheet.SetCellValue(6, row, std::make_unique<VText>(std::u16string_view(u"caf\u00E9 \u20AC")));
        // The length is given because the zero unit would otherwise end the text after "ab"; with
        // it the cell holds all five units.
        sheet.SetCellValue(7, row, std::make_unique<VText>(std::u16string_view(u"ab\0cd", 5)));
        for (const auto& [cell, formula] : {std::pair{"H", "=A#"}, {"I", "=C#>1"}, {"J", "=C#/4"}, {"K", "=1/0"}}) {
            std::string text = formula;
            // The # stands for the row, so in row 3 the formula "=C#/4" becomes "=C3/4" and reads
            // the 2.5 of its own row.
            std::ranges::replace(text, '#', at[0]);
            Enter((cell + at).c_str(), text);
        }
        test::Restyle(sheet, {1, row, kColumns, row}, [&](tbStyle& style) { formats[row - 1](style.GetFormat()); });
        // Only odd columns get a named font, so the font changes at every cell. Within a row they
        // share one, since an odd column plus the row has the same parity throughout: row 1 takes
        // fonts[0], row 2 takes fonts[1].
        for (int32_t column = 1; column <= kColumns; column += 2)
            test::Restyle(sheet, {column, row, column, row},
                          [&](tbStyle& style) { style.GetFont().SetFontID(fonts[(column + row) % 2]); });
    }
    // Each character as the page escapes it, one at a time.
    const auto escaped = [](const VString& text, bool inQuotes) {
        std::string out;
        const ConvertedText converted(text, CharSet::kUTF16);
        const std::u16string_view units = converted->Units();
        for (size_t at = 0, taken = 1; at < units.size(); at += taken) {
            // The step is set back for each character because the apostrophe branch doesn't set
            // it, and a step left from a longer character would skip text.
            taken = 1;
            // The page puts font names between single quotes, so an apostrophe would end the
            // attribute there. In cell text it stays as it is.
            if (inQuotes && units[at] == u'\'') {
                out += "&#39;";
            } else {
                // The name is a length byte followed by that many characters, not a
                // zero-terminated string.
                const uint8_t* name = GetHtmlNameAt(units.substr(at), taken);
                out.append(reinterpret_cast<const char*>(name + 1), name[0]);
            }
        }
        return out;
    };
    const std::string page = Export();
    // The position only moves forward, so cells must appear row by row and left to right; a
    // fragment from an earlier cell can't satisfy a later one.
    size_t at = 0;
    for (int32_t row = 1; row <= std::ssize(formats); ++row) {
        for (int32_t column = 1; column <= kColumns; ++column) {
            VText shown;
            sheet.GetCellString(shown, column, row);
            VText font;
            sheet.GetFontName(column % 2 == 1 ? fonts[(column + row) % 2] : 0, font);
            // Even columns match on the opening of the tag alone, whatever font name follows.
            const std::string face = column % 2 == 1 ? "<font face='" + escaped(font, true) + "'" : "<font face='";
            at = page.find(face, at);
            // This has to stop the test, since the searches below start from this position.
            ASSERT_NE(at, std::string::npos) << row << ", " << column << ": " << face;
            // The first > after the face ends the tag, because a > inside a font name such as
            // O'Neil <Mono> is written as &gt;.
            const size_t start = page.find('>', at) + 1;
            at = page.find("</font>", start);
            EXPECT_EQ(page.substr(start, at - start), escaped(shown, false)) << row << ", " << column;
        }
    }
    // The loop builds its expected text with GetHtmlNameAt, so these two checks pin down spellings
    // that don't depend on it.
    EXPECT_NE(page.find(">7&bull;<"), std::string::npos);
    EXPECT_NE(page.find("caf&eacute; &euro;"), std::string::npos);
}

TEST_F(HtmlTest, AnEmptyDocumentEndsAfterItsHead)
{
    // The page has neither a table nor the closing body and html tags that follow one.
    EXPECT_EQ(Export(), kHead);
}

TEST_F(HtmlTest, TextFullOfMarkupIsEscaped)
{
    sheet.SetCellValue(1, 1, std::make_unique<VText>("<script>alert('x')</script>\"&"));
    // Written as it is, this name would close the face attribute at its first apostrophe and begin
    // a new attribute.
    const uint16_t font = sheet.AddFontName(VText("Bad' onmouseover='x"));
    test::Restyle(sheet, {1, 1, 1, 1}, [&](tbStyle& style) { style.GetFont().SetFontID(font); });
    const std::string cell = FirstCell();
    EXPECT_EQ(cell.find("<script"), std::string::npos);
    // The apostrophes around x stay plain in the text, while those of the font name below become
    // &#39;.
    EXPECT_NE(cell.find("&lt;script&gt;alert('x')&lt;/script&gt;&quot;&amp;"), std::string::npos);
    EXPECT_NE(cell.find("face='Bad&#39; onmouseover=&#39;x'"), std::string::npos);
}

TEST_F(HtmlTest, ACharacterBeyondSixteenBitsIsOneReference)
{
    // A reference to either half of a pair names no character, and readers drop it or the whole cell.
    sheet.SetCellValue(1, 1, std::make_unique<VText>(std::u16string_view(u"x\U0001F600y")));
    // The literal is split because a hex escape takes every hex digit after it: in one piece,
    // \xD83D would swallow the b.
    sheet.SetCellValue(2, 1,
                       std::make_unique<VText>(std::u16string_view(u"a\xD83D"
                                                                   u"b\xDE00")));
    const std::string page = Export();
    // The pair D83D DE00 makes U+1F600, which is 128512 in decimal. A half without its partner
    // becomes 65533, the replacement character U+FFFD.
    EXPECT_NE(page.find(">x&#128512;y<"), std::string::npos) << page;
    EXPECT_NE(page.find(">a&#65533;b&#65533;<"), std::string::npos) << page;
}

TEST_F(HtmlTest, CellsCarryAlignmentColoursAndBorders)
{
    Fill("A1", "x");
    test::Restyle(sheet, {1, 1, 1, 1}, [](tbStyle& style) {
        style.GetAlignment().SetAll(tbAlignment::kRight, tbAlignment::kBottom, tbAlignment::kNoRotation);
        style.GetFont().GetFace().SetItalic(kFlagOn);
        style.GetFont().GetFace().SetUnderline(kFlagOn);
    });
    test::Colour(sheet, {1, 1, 1, 1}, 0x123456, 0x123456);
    // A column edge lies on the left of the column it names, so the one at column 1 shows as A1's
    // border-left.
    sheet.GetEdgeList().AddRangeColumnEdge({1, 1, 1, 1}, tbEdge(TBEdgeStyle::kDouble, MakeRGBLong(0, 0, 255)));
    // The comparison starts at bgcolor to leave out the width and height, which depend on the
    // sheet's defaults.
    EXPECT_EQ(FirstCell().substr(FirstCell().find(" bgcolor")),
              " bgcolor=\"#123456\" valign=\"bottom\" style= \"border-left: double blue;\">"
              "<p align=\"right\"><font face='Arial' size=4 color=black><i><u>x</u></i></font></p></td>");
}

TEST_F(HtmlTest, SizesAndEdgesByTheirTables)
{
    // Pairs of points and HTML size. 8 and 9 lie on either side of one step, 24 and 25 on either
    // side of another, and 25 gives the largest size listed, 7.
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {8, 1}, {9, 2}, {12, 3}, {14, 4}, {18, 5}, {24, 6}, {25, 7}};
    for (const auto& [points, size] : sizes)
        EXPECT_EQ(HtmlWriter::HtmlSizeOf(points), size) << points;
    // A quarter-point line is written as wide as a one-point line, a double line gives no width,
    // and the style for no edge leaves just the colour.
    const std::pair<TBEdgeStyle, const char*> edges[] = {{TBEdgeStyle::kSolid1, "1 solid black;"},
                                                         {TBEdgeStyle::kQuarterPoint, "1 solid black;"},
                                                         {TBEdgeStyle::kSolid6, "6 solid black;"},
                                                         {TBEdgeStyle::kDoubleWidest, "double black;"},
                                                         {TBEdgeStyle::kNone, "black;"}};
    for (const auto& [style, text] : edges) {
        // AppendEdge adds to what the string holds, so each case needs a fresh one.
        std::string out;
        HtmlWriter::AppendEdge(tbEdge(style, 0), out);
        EXPECT_EQ(out, text);
    }
}

TEST_F(HtmlTest, WritesEachExportRangeAsATable)
{
    Fill("A1", "1,2;3,4");
    // B2 is added before A1, so its table has to come first: ranges follow the order in which they
    // were added, not their place on the sheet.
    sheet.GetExportRanges().Add({2, 2, 2, 2});
    sheet.GetExportRanges().Add({1, 1, 1, 1});
    const std::string page = Export(true);
    EXPECT_EQ(page.find(">4<") < page.find(">1<"), true);
    // The 2 lies in B1, which neither range covers.
    EXPECT_EQ(page.find(">2<"), std::string::npos);
}

} // namespace

namespace {

TEST_F(HtmlTest, TheLastRowAndColumnShowTheEdgesBeyondThem)
{
    Fill("A1", "1,2;3,4");
    sheet.GetEdgeList().AddRangeRowEdge({1, 3, 2, 3}, tbEdge(TBEdgeStyle::kSolid2, MakeRGBLong(255, 0, 0)));
    sheet.GetEdgeList().AddRangeColumnEdge({3, 1, 3, 2}, tbEdge(TBEdgeStyle::kSolid1, 0));
    // The range ends at B2, while the edges belong to row 3 and column 3. They can show only as
    // the bottom and right borders of the last cells inside.
    sheet.GetExportRanges().Add({1, 1, 2, 2});
    const std::string page = Export(true);
    EXPECT_NE(page.find("style= \"border-right: 1 solid black;\"><p align=\"left\"><font face='Arial' size=4 "
                        "color=black>2<"),
              std::string::npos);
    // B2 is the corner and has both borders in one style attribute, right before bottom. B1 above
    // has the right one alone, and A2 below has the bottom one alone.
    EXPECT_NE(page.find("style= \"border-right: 1 solid black;border-bottom: 2 solid red;\""), std::string::npos);
    EXPECT_NE(page.find("style= \"border-bottom: 2 solid red;\"><p align=\"left\"><font face='Arial' size=4 "
                        "color=black>3<"),
              std::string::npos);
}

} // namespace

namespace {

TEST_F(HtmlTest, APageGrowsWithWhatTheSheetHolds)
{
    // One number at the far corner: every row before it is one row of the table, as high as all of them.
    sheet.SetCellValue(2048, 65535, std::make_unique<VReal>(7));
    const std::string far = Export();
    const auto& columns = sheet.GetColAxis();
    const auto& rows = sheet.GetRowAxis();
    EXPECT_LT(far.size(), 2000u);
    EXPECT_NE(far.find("cols=2048>"), std::string::npos);
    // Rows 1 to 65534 become one cell across all 2048 columns, as high as those rows together.
    EXPECT_NE(far.find("<td colspan=2048 width=" + std::to_string(columns.GetExtent(2048, false))
                       + " height=" + std::to_string(rows.GetExtent(65534, false)) + " bgcolor=white"),
              std::string::npos);
    // The last row keeps its own height; its 2047 empty cells share one tag before the cell with
    // the 7.
    EXPECT_NE(far.find("<td colspan=2047 width=" + std::to_string(columns.GetExtent(2047, false))
                       + " height=" + std::to_string(sheet.GetRowHeight(65535, false)) + " bgcolor=white"),
              std::string::npos);
    EXPECT_NE(far.find(">7</font>"), std::string::npos);

    // A colour over the whole sheet changes no shape; stripes of even and odd rows keep their rows apart.
    test::Colour(sheet, {1, 1, 2048, 65535}, 0x123456, 0x123456);
    const std::string coloured = Export();
    EXPECT_LT(coloured.size(), 2000u);
    EXPECT_NE(coloured.find("<td colspan=2048 width=" + std::to_string(columns.GetExtent(2048, false))
                            + " height=" + std::to_string(rows.GetExtent(65534, false)) + " bgcolor=\"#123456\""),
              std::string::npos);
    // The stripes cover C11:D20, with the first colour on even rows and the second on odd ones.
    test::Colour(sheet, {3, 11, 4, 20}, 0x111111, 0x222222);
    const std::string striped = Export();
    EXPECT_LT(striped.size(), 8000u);
    // Columns C and D have the same colour within a row and share a tag, so each even row counts
    // once, not twice.
    size_t stripes = 0;
    for (size_t at = striped.find("bgcolor=\"#111111\""); at != std::string::npos;
         at = striped.find("bgcolor=\"#111111\"", at + 1))
        ++stripes;
    EXPECT_EQ(stripes, 5u) << "rows 12, 14, 16, 18 and 20";
}

TEST_F(HtmlTest, APageTooLargeForAFileIsRefusedBeforeItIsWritten)
{
    // Stripes keep every row apart: over whole rows of the largest sheet, or of one with fewer rows whose page would
    // still pass 4 GB by about half, or over one column. A border over the whole sheet gives every cell its own tag.
    constexpr int32_t kFewer = 40'000'000;
    const auto stripes = [](tbTabulon& view) {
        test::Colour(view, {1, 1, 0x7FFFFFFF, 0x7FFFFFFF}, 0x111111, 0x222222);
    };
    const struct {
        const char* name;
        int32_t rows;
        std::function<void(tbTabulon&)> lay;
    } cases[] = {
        {"stripes over whole rows", kMostSheetLines, stripes},
        {"stripes over fewer rows", kFewer, stripes},
        {"stripes over one whole column", kMostSheetLines,
         [](tbTabulon& view) {
             test::Colour(view, {3, 1, 3, 0x7FFFFFFF}, 0x111111, 0x222222);
         }},
        {"a border over the whole sheet", kMostSheetLines,
         [](tbTabulon& view) {
             view.GetEdgeList().AddRangeRowEdge({1, 1, 2048, kMostSheetLines}, tbEdge(TBEdgeStyle::kSolid2, 0));
         }},
    };
    for (const auto& [name, rows, lay] : cases) {
        // Each case lays its styles on a sheet of its own, so nothing carries over from the case
        // before.
        tbTabulon& view = *package.NewArea().sheet;
        view.SetCellRowCount(rows, true);
        // The number in the last column of the last row makes the page reach the far corner, so
        // every row counts towards its size.
        view.SetCellValue(2048, rows, std::make_unique<VReal>(7));
        lay(view);
        test::CountingSink sink(64u << 20);
        sink.OpenWriting();
        view.WriteHtmlDocument(&sink, false);
        // The refusal is reported through the stream's last error, and the small size shows that
        // it came before any table was written.
        EXPECT_EQ(sink.GetLastError(), kErrTooLarge) << name;
        EXPECT_LT(sink.size, 1000u) << name << ": nothing past the head";
    }
}

TEST_F(HtmlTest, StripesOverWholeRowsOfTheDefaultSheetAreWrittenRowByRow)
{
    sheet.SetCellValue(2048, 65535, std::make_unique<VReal>(7));
    test::Colour(sheet, {1, 1, 0x7FFFFFFF, 0x7FFFFFFF}, 0x111111, 0x222222);
    const std::string page = Export();
    size_t rows = 0;
    for (size_t at = page.find("<tr>"); at != std::string::npos; at = page.find("<tr>", at + 1))
        ++rows;
    // Neighbouring rows differ in colour, so none can be joined and each has its own tag, unlike
    // the single tall row of an unstriped sheet.
    EXPECT_EQ(rows, 65535u);
    EXPECT_NE(page.find(">7</font>"), std::string::npos);
    // At under 200 bytes a row, the 2048 cells of a row can't each have a tag; those of equal
    // style have to share one.
    EXPECT_LT(page.size(), 65535u * 200);
}

// A style laid to the end of the lines, as whole columns, whole rows and the whole sheet take it, ends at the largest
// number that a line can have.
TEST_F(HtmlTest, AStyleToTheEndOfTheLinesEndsTheRowsAndColumnsOfThePage)
{
    sheet.SetCellValue(3, 5, std::make_unique<VReal>(7));
    // The right and bottom ends are the largest int32_t, so adding one to either, as for the line
    // after the range, would overflow.
    test::Colour(sheet, {1, 1, 0x7FFFFFFF, 0x7FFFFFFF}, 0x123456, 0x123456);
    const std::string page = Export();
    EXPECT_NE(page.find("bgcolor=\"#123456\""), std::string::npos);
    EXPECT_NE(page.find(">7</font>"), std::string::npos);
}

TEST_F(HtmlTest, PlainCellsSideBySideShareOneTag)
{
    // Cells with a style or a border of their own keep their own tags; a single plain cell is written as before.
    const auto& columns = sheet.GetColAxis();
    // Row 1 has 1 in A1 and 5 in E1 with three empty cells between; row 2 has only x in B2. The
    // edge below adds row 3.
    Fill("A1", "1,,,,5;,x");
    test::Colour(sheet, {3, 1, 3, 1}, 0x123456, 0x123456);
    sheet.GetEdgeList().AddRangeRowEdge({2, 3, 2, 3}, tbEdge(TBEdgeStyle::kSolid2, 0));
    const std::string page = Export();
    const std::string one = std::to_string(sheet.GetColWidth(2, false));
    // The extent up to column 5 less that up to column 2 is the width of C, D and E together.
    const std::string three = std::to_string(columns.GetExtent(5, false) - columns.GetExtent(2, false));
    // The pattern runs straight from the width to the colour, so A2 and A3 don't match, as the
    // first cell of a row also has a height. B3 doesn't match because of its border.
    const std::string empty =
        " bgcolor=white valign=\"bottom\"><p align=\"left\"><font face='Arial' size=4 color=black></font>";
    // The coloured C1 parts B1 from D1, so those two stay single, while C to E join in rows 2 and
    // 3.
    const std::pair<std::string, size_t> expected[] = {
        {"<td width=" + one + empty, 2},             // B1 and D1
        {"bgcolor=\"#123456\"", 1},                  // C1
        {"<td colspan=3 width=" + three + empty, 2}, // C2:E2 and C3:E3
        {"border-top: 2 solid", 1},                  // B3
        {"<tr>", 3},
    };
    for (const auto& [part, count] : expected) {
        size_t found = 0;
        for (size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1))
            ++found;
        EXPECT_EQ(found, count) << part;
    }
}

} // namespace
