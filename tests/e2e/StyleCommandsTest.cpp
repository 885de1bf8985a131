// The commands for style properties, the lists that styles refer to, colours and the document as a whole.
#include "tests/support/workbench/LuaTest.h"

namespace {

// Gives each test a new sheet, along with a short way to read a property back from a range.
struct StyleCommandsTest : LuaTest {
    StyleCommandsTest()
    {
        // Left and top default to 1 and are filled in first, since right and bottom fall back on
        // them: range(7) reads property 7 of cell (1, 1), and range(100, 7) reads property 100 of
        // (7, 1). MAX is past the end of the sheet and means up to its last column or row.
        Run(R"(
            area = zivu.NewOffscreenArea()
            MAX = 0x7FFFFFFF
            function range(property, left, top, right, bottom)
                left, top = left or 1, top or 1
                return zivu.GetRangeProperty(area, left, top, right or left, bottom or top, property)
            end
        )");
    }
};

// The same numbers from 0 to 33 work on ranges, cells and style sheets. Sizes, 100 and 101, belong
// to ranges only, which is why a style sheet refuses 100.
TEST_F(StyleCommandsTest, EveryPropertyGoesInAndComesBackOnARangeACellAndAStyleSheet)
{
    // The font, format, filter and style sheet are made first because properties refer to them by
    // id, and unknown ids are refused. The table starts at [0], so each position is a property
    // number. Properties 22 to 28 are the single bits of the face in 21: the loop stores 5 there,
    // then sets 23, 24, 26 and 28 to 1 and the others to 0, which leaves 2 + 4 + 16 + 64 = 86. An
    // id of 0x10000 more than a real one is refused, not cut to 16 bits.
    Run(R"(
        local font = zivu.AddFontName(area, "Serif Book")
        local format = zivu.AddCustomFormat(area, "0.000")
        local filter = zivu.AddInputFilter(area, "&9")
        local sheet = zivu.AddStyleSheet(area, "Totals")
        local values = {[0] = 1, 0, 1, 255, sheet, filter, format, 12, format, 21, 6, 0x0000FF, 0x00FF00, 0x112233,
                        0x808080, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, font, 253, 5, 0, 1, 1, 0, 1, 0, 1, 3, 2, 3, 1, 1}
        for property = 0, 33 do
            zivu.SetRangeProperty(area, 2, 2, 3, 4, property, values[property])
            zivu.SetCellProperty(area, 6, 6, property, values[property])
            zivu.SetStyleSheetProperty(area, sheet, property, values[property])
        end
        -- The attributes were set one by one after the whole face, so the face reads what they left.
        values[21] = 2 + 4 + 16 + 64
        for property = 0, 33 do
            local expected = values[property]
            equal({range(property, 2, 2, 3, 4), zivu.GetCellProperty(area, 6, 6, property),
                   zivu.GetStyleSheetProperty(area, sheet, property)}, {expected, expected, expected})
        end
        equal(range(19, 3, 4, 3, 4), font)
        fails(28, zivu.SetRangeProperty, area, 1, 1, 1, 1, 34, 0)
        fails(28, range, 102)
        fails(60, range, 0, 0)
        fails(61, zivu.SetRangeProperty, area, 1, 0, 1, 1, 0, 0)
        fails(49, zivu.GetStyleSheetProperty, area, sheet + 1, 0)
        fails(49, zivu.GetStyleSheetProperty, area, 0x10000 + sheet, 0)
        fails(28, zivu.SetStyleSheetProperty, area, sheet, 100, 0)
    )");
}

// Good values go in before the bad ones, so that reading them back shows whether a refused call
// wrote anything.
TEST_F(StyleCommandsTest, BadValuesGiveTheirErrorsAndChangeNothing)
{
    // Each entry is error, property, value, and is tried on a cell and on style sheet 65535, the
    // one a cell has when none is set: setting property 4 to 0 reads back as 65535. Property 6
    // takes custom formats only, so it refuses the 12 that property 7 accepts. A face of 255 means
    // unset: its single attributes then read 2, while the face itself reads 0. Of 0x105 only the
    // low byte counts, 5 = 1 + 4, which turns on 22 and 24. A range whose cells differ answers -1.
    Run(R"(
        local custom = zivu.AddCustomFormat(area, "#,##0")
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 7, 12)
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 6, custom)
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 20, 9)
        local bad = {{50, 6, 12}, {50, 7, 19}, {50, 8, 255}, {44, 9, 22}, {45, 10, 7}, {47, 0, 2}, {47, 32, 3},
                     {49, 4, 7}, {51, 5, 3}, {52, 19, 4}, {52, 19, 0x10000}, {5, 20, 254}, {5, 20, 0},
                     {40, 29, 4}, {40, 30, 0}, {41, 31, 4}}
        for _, case in ipairs(bad) do
            fails(case[1], zivu.SetRangeProperty, area, 1, 1, 1, 1, case[2], case[3])
            fails(case[1], zivu.SetStyleSheetProperty, area, 65535, case[2], case[3])
        end
        fails(5, zivu.SetRangeProperty, area, 1, 1, 1, 1, 100, 32001)
        fails(5, zivu.SetRangeProperty, area, 1, 1, 1, 1, 101, -1)
        equal({range(7), range(6), range(20)}, {12, custom, 9})

        -- Unset values read raw; an unset vertical alignment of 0 reads as the top.
        local sheet = zivu.AddStyleSheet(area, "Loose")
        zivu.SetStyleSheetProperty(area, sheet, 21, 255)
        local function sheetValue(property) return zivu.GetStyleSheetProperty(area, sheet, property) end
        equal({sheetValue(22), sheetValue(28), sheetValue(21), sheetValue(20), sheetValue(30)}, {2, 2, 0, 255, 255})
        zivu.SetStyleSheetProperty(area, sheet, 21, 0x105)
        equal({sheetValue(22), sheetValue(23), sheetValue(24), sheetValue(21)}, {1, 0, 1, 5})
        zivu.SetRangeProperty(area, 2, 2, 2, 2, 4, 0)
        equal(range(4, 2, 2), 65535)
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 13, 0x0000FF)
        zivu.SetRangeProperty(area, 1, 2, 1, 2, 13, 0x00FF00)
        equal(range(13, 1, 1, 1, 2), -1)
        equal(zivu.GetStyleID(area, 0), 0)
        equal({zivu.GetFontID(area, 1), zivu.GetFormatID(area, 1), zivu.GetFilterID(area, 1)}, {0, 0, 0})
    )");
}

// Pictures show whether a style is drawn; widths and heights show whether a size reached whole
// columns and rows.
TEST_F(StyleCommandsTest, StylesTakeEffectAndSizesReachColumnsAndRows)
{
    // A size set over the whole sheet becomes the default and spares columns with a width of their
    // own: after 40 from column 2 on, a general 70 reaches column 1 alone. Width belongs to the
    // column, so giving row 1 is enough. Changing style sheet 65535 alters the drawn 5 because
    // that cell has no format of its own. The height of row 8 is read before wrapping is turned
    // on, as the row grows at that moment; row 9, at 400, has room already.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        local plain = zivu.CreatePicture(area, 1, 1, 2, 2, 0)
        -- Row 1 is odd.
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 11, 0x0000FF)
        assert(zivu.CreatePicture(area, 1, 1, 2, 2, 0) == plain)
        zivu.SetRangeProperty(area, 1, 1, 1, 1, 12, 0x0000FF)
        assert(zivu.CreatePicture(area, 1, 1, 2, 2, 0) ~= plain)
        local coloured = zivu.CreatePicture(area, 1, 1, 2, 2, 0)
        zivu.SetStyleSheetProperty(area, 65535, 7, 3)
        assert(zivu.CreatePicture(area, 1, 1, 2, 2, 0) ~= coloured)

        zivu.SetRangeProperty(area, 1, 1, MAX, MAX, 100, 90)
        equal({zivu.GetColumnWidth(area, 7), range(100, 7)}, {90, 90})
        zivu.SetRangeProperty(area, 2, 1, MAX, 1, 100, 40)
        zivu.SetRangeProperty(area, 1, 1, MAX, MAX, 100, 70)
        equal({range(100, 1), range(100, 2), range(100, zivu.GetDocumentProperty(area, 0))}, {70, 40, 40})
        zivu.SetRangeProperty(area, 1, 3, 1, 5, 101, 33)
        equal({range(101, 1, 2), range(101, 1, 3), range(101, 1, 5)}, {zivu.GetRowHeight(area, 1), 33, 33})

        -- Wrapped text makes its row taller; a row that is already taller stays as it is.
        zivu.SetCellString(area, 2, 8, string.rep("words ", 12))
        zivu.SetCellString(area, 2, 9, string.rep("words ", 12))
        zivu.SetRowsHeight(area, 9, 9, 400)
        local before = zivu.GetRowHeight(area, 8)
        zivu.SetRangeProperty(area, 1, 1, MAX, MAX, 33, 1)
        equal(range(33, 1, 1, MAX, MAX), 1)
        assert(zivu.GetRowHeight(area, 8) > before)
        equal({zivu.GetRowHeight(area, 9), zivu.GetRowHeight(area, 7)}, {400, before})
    )");
}

// Fonts, formats, filters and style sheets share a pattern of add, find, change and remove, but
// differ at the edges: adding a known font returns its id, whereas adding a known style sheet
// fails with 85. A failed search gives 0 for fonts and formats, and 65535 for style sheets.
TEST_F(StyleCommandsTest, TheFourListsHandOutIdsAndRefuseUnknownOnes)
{
    // The length operator sees only the first list returned, the ids. A removed format's id is not
    // handed out again: the next one is larger, so an old id can't come to mean a new format. A
    // style sheet may be renamed to the name it has, but not to another's. Names are cut before
    // they are compared: 60 characters become 40 in a style sheet, so adding the same 60 again is
    // a duplicate. The filter of 25 * 2 = 50 characters fits whole.
    Run(R"(
        equal({zivu.GetInputFilterList(area)}, {{}, {}})
        local builtIn = #zivu.GetFontNameList(area)
        local serif = zivu.AddFontName(area, "Serif")
        equal({zivu.AddFontName(area, "Serif"), zivu.FindFontName(area, "serif"), zivu.FindFontName(area, "Mono")},
              {serif, serif, 0})
        local ids, names = zivu.GetFontNameList(area)
        equal({#ids, ids[#ids], names[#names]}, {builtIn + 1, serif, "Serif"})
        fails(52, zivu.GetFontName, area, 0)
        fails(52, zivu.RemoveFontName, area, serif + 1)

        local format = zivu.AddCustomFormat(area, "0.0")
        assert(format >= 256)
        zivu.SetCustomFormatString(area, format, "0.00")
        equal({zivu.GetCustomFormatString(area, format), zivu.FindCustomFormat(area, "0.0")}, {"0.00", 0})
        zivu.RemoveCustomFormat(area, format)
        fails(50, zivu.GetCustomFormatString, area, format)
        assert(zivu.AddCustomFormat(area, "0.00") > format)

        local filter = zivu.AddInputFilter(area, "&A")
        zivu.SetInputFilterString(area, filter, "&9")
        equal({zivu.GetInputFilterList(area)}, {{filter}, {"&9"}})
        zivu.RemoveInputFilter(area, filter)
        fails(51, zivu.SetInputFilterString, area, filter, "&A")
        local filter2 = zivu.AddInputFilter(area, "&A")

        local first, second = zivu.AddStyleSheet(area, "Heading"), zivu.AddStyleSheet(area, "Body")
        fails(85, zivu.AddStyleSheet, area, "Heading")
        equal({zivu.FindStyleSheet(area, "Body"), zivu.FindStyleSheet(area, "Footer")}, {second, 65535})
        zivu.SetStyleSheetName(area, first, "Heading")
        fails(85, zivu.SetStyleSheetName, area, first, "Body")
        equal({zivu.GetStyleID(area, 2), zivu.GetStyleSheetName(area, first)}, {second, "Heading"})
        zivu.RemoveStyleSheet(area, first)
        fails(49, zivu.GetStyleSheetName, area, first)
        equal({zivu.GetStyleSheetList(area)}, {{second}, {"Body"}})

        -- Each list keeps 60 or 40 characters of a name, and hands back and finds what it keeps.
        local long = string.rep("x", 60)
        local font = zivu.AddFontName(area, long .. "yz")
        equal({#zivu.GetFontName(area, font), zivu.AddFontName(area, zivu.GetFontName(area, font))}, {60, font})
        zivu.SetInputFilterString(area, filter2, string.rep("&9", 25))
        equal({#zivu.GetInputFilterString(area, filter2), zivu.FindInputFilter(area, string.rep("&9", 25))},
              {50, filter2})
        local sheet = zivu.AddStyleSheet(area, long)
        equal({#zivu.GetStyleSheetName(area, sheet), zivu.FindStyleSheet(area, long)}, {40, sheet})
        fails(85, zivu.AddStyleSheet, area, long)
    )");
}

TEST_F(StyleCommandsTest, ColoursTurnIntoComponentsAndPaletteIndexes)
{
    // Red is the low byte and blue the third, so pure blue is 255 * 65536 = 16711680. Components
    // are cut to their low byte, 0x112 to 0x12, and the top byte of a colour is ignored. The loop
    // over 0 to 255 can pass only if the palette has no colour twice, or the later index would
    // come back as the earlier. A colour missing from the palette gets the index of a close one,
    // and the one halfway goes to white.
    Run(R"(
        equal({zivu.RGBToColor(255, 0, 0), zivu.RGBToColor(0, 0, 255), zivu.RGBToColor(0x112, 0, 0)},
              {255, 16711680, 0x12})
        equal({zivu.ColorToRGB(0x7F123456)}, {0x56, 0x34, 0x12})
        fails(46, zivu.IndexToColor, 256)
        fails(46, zivu.IndexToColor, -1)
        for index = 0, 255 do equal(zivu.ColorToIndex(zivu.IndexToColor(index)), index) end
        local white, grey = zivu.IndexToColor(0), zivu.IndexToColor(1)
        local between = zivu.RGBToColor(((white & 0xFF) + (grey & 0xFF)) // 2, 0xFF, 0xFF)
        equal(zivu.ColorToIndex(between), zivu.ColorToIndex(white))
    )");
}

// Properties 0 and 1 are the numbers of columns and rows, and setting them resizes the sheet.
TEST_F(StyleCommandsTest, TheDocumentAnswersItsNumberedPropertiesAndItsInformation)
{
    // Shrinking to 2 columns drops the 7 in column 3, and columns inserted later are empty. A
    // sheet may have 0 columns. Property 2 can be read but not set, which gives 29 and not the 28
    // of an unknown number. Property 4 tells whether the document has changed: 256 clears it, as
    // its low byte is 0, and writing the document information raises it to 1 again. That check has
    // to follow the clearing, or it would show nothing.
    Run(R"(
        zivu.SetCellReal(area, 3, 1, 7)
        zivu.SetDocumentProperty(area, 0, 2)
        zivu.SetDocumentProperty(area, 1, 0)
        equal({zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)}, {2, 0})
        zivu.SetDocumentProperty(area, 0, 0)
        zivu.SetDocumentProperty(area, 1, 5)
        zivu.InsertColumns(area, 1, 3)
        equal({zivu.GetDocumentProperty(area, 0), zivu.GetCellReal(area, 3, 1)}, {3, 0.0})
        for _, case in ipairs{{60, 0, -1}, {60, 0, 0x10000000}, {61, 1, -1}, {29, 2, 0}, {28, 5, 0}, {28, -1, 0}} do
            fails(case[1], zivu.SetDocumentProperty, area, case[2], case[3])
        end
        fails(28, zivu.GetDocumentProperty, area, 5)
        equal(zivu.GetDocumentProperty(area, 2), 0)

        zivu.SetDocumentProperty(area, 3, 7)
        equal({zivu.GetDocumentProperty(area, 3), zivu.GetDocumentProperty(area, 4)}, {1, 1})
        zivu.SetDocumentProperty(area, 4, 256)
        equal(zivu.GetDocumentProperty(area, 4), 0)

        zivu.SetDocumentInfo(area, "Budget", "Plans", "Ada", "Works", string.rep("n", 33000))
        local title, subject, author, company, note, created, createdAt, modified, modifiedAt =
            zivu.GetDocumentInfo(area)
        -- A text block holds 32000 bytes with its terminating zero.
        equal({title, subject, author, company, #note}, {"Budget", "Plans", "Ada", "Works", 31999})
        equal({created, createdAt}, {modified, modifiedAt})
        equal(zivu.GetDocumentProperty(area, 4), 1)
    )");
}

} // namespace
