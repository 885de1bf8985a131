/*
 * Checks how a sheet resolves the style of a cell from its defaults, style sheets, range styles
 * and the cell's own style, and how it sums up a range as one common style. Small ranges are
 * stored in the cells and larger ones in the range style list, and several tests cross that border
 * on purpose. The fixture's helpers ask the sheet for a resolved or common style. The rest covers
 * saving and restoring styles, pasting custom formats and converting styles of another layout.
 */
#include "core/containers/VArrayListOf.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "tests/model/styles/StyleTestTools.h"
#include "tests/support/model/SheetTest.h"

#include <random>

namespace test {
namespace {

class SheetStylesTest : public SheetTest {
protected:
    tbStyle StyleAt(int32_t column, int32_t row, bool withDefaults = true)
    {
        // The odd size stands in for leftovers: GetCellStyle has to replace what the caller passes
        // in, also when the cell has no style at all.
        tbStyle style = StyleOfSize(99);
        sheet.GetCellStyle(style, column, row, withDefaults);
        return style;
    }

    tbStyle CommonStyle(const tbRange& range, bool withDefault = true)
    {
        tbStyle common;
        // Tells GetRangeStyle that `common` holds no cell's style yet, so its unset fields are not
        // mistaken for differences.
        bool first = true;
        sheet.GetRangeStyle(range, common, first, withDefault);
        return common;
    }

    uint16_t AddSheet(const char* name, const tbStyle& style)
    {
        const uint16_t id = sheet.AddStyleSheet(VText(name));
        sheet.SetStyleSheetStyle(id, style);
        return id;
    }
};

TEST_F(SheetStylesTest, PlainCellsAndHeadersHaveTheFixedStyles)
{
    tbStyle plain = sheet.GetDefaultStyle();
    VText font;
    sheet.GetFontName(plain.GetFont().GetFontID(), font);
    EXPECT_EQ(font.ToUTF8(), "Arial");
    EXPECT_EQ(plain.GetFont().GetSize(), 13);
    // With a base style added, the default style leaves no field unset.
    EXPECT_TRUE(StyleBasedOn(1, plain).AllSet());

    sheet.SetStyleSheetStyle(kHeaderStyleID, StyleOfSize(7));
    EXPECT_TRUE(StyleAt(3, 4) == plain);
    // Only row -1 and column -1 take the header style. Row -2 is no header and shows the default.
    EXPECT_TRUE(StyleAt(3, -2) == plain);
    EXPECT_TRUE(StyleAt(3, -1) == StyleOfSize(7));
    EXPECT_TRUE(StyleAt(-1, 4) == StyleOfSize(7));
    EXPECT_TRUE(StyleAt(3, 4, false).CanBeDeleted());
}

TEST_F(SheetStylesTest, FewCellsGetOwnStylesAndMoreARangeStyleThatShowsThrough)
{
    // Six cells are still few enough for own styles. Cells with the same style share one style
    // object, so the pointers are equal.
    sheet.AddRangeStyle({1, 1, 2, 3}, StyleOfSize(20));
    sheet.AddRangeStyle({1, 1, 1, 1}, StyleWith(tbFace::kBold));
    EXPECT_EQ(sheet.GetRangeStyleList().GetCount(), 0);
    EXPECT_EQ(sheet.GetCellData(1, 2)->GetStyle(), sheet.GetCellData(2, 3)->GetStyle());

    // Seven cells make a range style. Own styles win over range styles, so the old size 20 must
    // leave the cells it covers or it would hide the 30. Cell (1,1) keeps its bold, and (1,2) has
    // nothing left and loses its data.
    sheet.AddRangeStyle({1, 1, 1, 7}, StyleOfSize(30));
    EXPECT_EQ(sheet.GetRangeStyleList().GetCount(), 1);
    EXPECT_TRUE(sheet.GetCellData(1, 1)->GetStyle()->GetStyle() == StyleWith(tbFace::kBold));
    EXPECT_EQ(sheet.GetCellData(1, 2), nullptr);
    EXPECT_EQ(StyleAt(1, 1).GetFont().GetSize(), 30);
    EXPECT_EQ(StyleAt(2, 1).GetFont().GetSize(), 20);

    // This looks like two cells, but a range that reaches the open bound has no end and must not
    // be turned into own styles.
    sheet.AddRangeStyle({1, kOpenBound - 1, 1, kOpenBound}, StyleOfSize(20));
    EXPECT_EQ(sheet.GetCellData(1, kOpenBound - 1), nullptr);
}

TEST_F(SheetStylesTest, AStyleSheetReplacesWhatWasThere)
{
    const uint16_t inner = AddSheet("Inner", StyleWith(tbFace::kItalic));
    const uint16_t outer = AddSheet("Outer", StyleBasedOn(inner, StyleOfSize(24)));
    sheet.AddRangeStyle({1, 1, 9, 9}, StyleWith(tbFace::kBold));
    // Nine cells go to the range style list and the single cell below gets an own style, so both
    // ways of storing are tried. In both the style sheet drops the bold that was there.
    sheet.AddRangeStyle({1, 1, 1, 9}, StyleBasedOn(outer));
    sheet.AddRangeStyle({5, 5, 5, 5}, StyleBasedOn(outer));
    // No style sheet has the ID 77, so this leaves the bold in column 7 as it was.
    sheet.AddRangeStyle({7, 1, 7, 9}, StyleBasedOn(77));

    // Without defaults, the outer style sheet's own size is filled in, but not the italic of the
    // inner one it is based on.
    EXPECT_TRUE(StyleAt(1, 2, false) == StyleBasedOn(outer, StyleOfSize(24)));
    EXPECT_TRUE(StyleAt(5, 5, false) == StyleBasedOn(outer, StyleOfSize(24)));
    EXPECT_TRUE(StyleAt(7, 2, false) == StyleWith(tbFace::kBold));

    // Preparing follows the whole chain, even one that runs in a circle.
    sheet.SetStyleSheetStyle(inner, StyleBasedOn(outer, StyleWith(tbFace::kItalic)));
    const tbStyle prepared = CommonStyle({5, 5, 5, 5});
    EXPECT_EQ(prepared.GetFont().GetFace().GetItalic(), kFlagOn);
    EXPECT_EQ(prepared.GetBaseStyle(), outer);
}

TEST_F(SheetStylesTest, TheCommonStyleSeesCellsOutsideAnyRangeStyle)
{
    sheet.AddRangeStyle({1, 1, 1, 1}, StyleBasedOn(AddSheet("Large", StyleOfSize(24))));
    sheet.AddRangeStyle({3, 1, 3, sheet.GetSheetRange().GetBottom()}, StyleWith(tbFace::kBold));

    EXPECT_EQ(CommonStyle({1, 1, 1, 1}).GetFont().GetSize(), 24);
    EXPECT_EQ(CommonStyle({1, 1, 1, 1}, false).GetFont().GetSize(), 24);
    // The style ends at the sheet's last row while the question has no end. Rows beyond the sheet
    // must not count, or bold would come out as unset.
    EXPECT_EQ(CommonStyle({3, 1, 3, kOpenBound}).GetFont().GetFace().GetBold(), kFlagOn);

    const tbStyle everywhere = CommonStyle(tbRange::WholeSheet());
    // Unset means that the cells differ: (1,1) has size 24 and the others the default 13. Bold is
    // mixed in the same way, while locked is off throughout.
    EXPECT_EQ(everywhere.GetFont().GetSize(), kCodeUnset);
    EXPECT_EQ(everywhere.GetFont().GetFace().GetBold(), kFlagUnset);
    EXPECT_EQ(everywhere.GetLocked(), kFlagOff);
}

TEST_F(SheetStylesTest, TheCommonStyleSeesTheCellsThatTheIndexOfOwnStylesHolds)
{
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    const auto indexed = [&] {
        Cells cells;
        for (auto walk = tbCellDataIterator::WithOwnStyle(sheet); walk.Next();)
            cells.emplace_back(walk.GetColumn(), walk.GetRow());
        return cells;
    };
    sheet.SetCellValue(2, 2, std::make_unique<VText>("a"));
    sheet.SetCellValue(2, 3, std::make_unique<VText>("b"));
    EXPECT_EQ(CommonStyle({1, 1, 3, 3}, false).GetFont().GetSize(), kCodeUnset);
    // Cells with content but no own style must stay out of the index.
    EXPECT_EQ(indexed(), Cells{});

    sheet.AddRangeStyle({2, 2, 2, 2}, StyleOfSize(20));
    ASSERT_TRUE(sheet.GetCellData(2, 2)->GetStyle());
    EXPECT_EQ(indexed(), (Cells{{2, 2}}));
    EXPECT_EQ(CommonStyle({2, 2, 2, 2}, false).GetFont().GetSize(), 20);
    // Cell (2,3) has content but the default size, which differs from 20, so the common size is
    // unset.
    EXPECT_EQ(CommonStyle({2, 2, 2, 3}).GetFont().GetSize(), kCodeUnset);
    {
        // A copy off the sheet is no cell of it.
        const std::unique_ptr<tbCellData> copy = sheet.GetCellData(2, 2)->Clone();
        EXPECT_EQ(indexed(), (Cells{{2, 2}}));
    }
    // New content keeps the style that was there.
    sheet.SetCellData(2, 2, std::make_unique<tbCellValue>(std::make_unique<VText>("c")));
    EXPECT_EQ(CommonStyle({2, 2, 2, 2}, false).GetFont().GetSize(), 20);
    EXPECT_EQ(indexed(), (Cells{{2, 2}}));
    // Removing the cell takes its own style along, and the index must let go of it too.
    sheet.SetCellData(2, 2, nullptr);
    EXPECT_EQ(indexed(), Cells{});
    EXPECT_EQ(CommonStyle({2, 2, 2, 2}, false).GetFont().GetSize(), kCodeUnset);
}

TEST_F(SheetStylesTest, RandomStylesResolveAsInAPlainGridAndAreRestored)
{
    constexpr int32_t kSide = 24;
    std::mt19937 random(2);
    const auto pick = [&](int32_t most) { return static_cast<int32_t>(random() % most) + 1; };
    const auto anyRange = [&] {
        // A reach of 2 gives at most four cells, which get own styles, while 12 gives up to 144
        // and so range styles as well. The two kinds thus keep overlapping.
        const int32_t left = pick(kSide), top = pick(kSide), reach = pick(2) == 1 ? 2 : 12;
        return tbRange(left, top, std::min(kSide, left + pick(reach) - 1), std::min(kSide, top + pick(reach) - 1));
    };

    // The model holds one resolved style per cell, column after column: cell (3,5) is at 2 * 24 +
    // 4 = 52.
    std::vector<tbStyle> plain(kSide * kSide, sheet.GetDefaultStyle());
    const auto forEachCell = [&](const tbRange& range, auto visit) {
        for (int32_t column = range.GetLeft(); column <= range.GetRight(); ++column) {
            for (int32_t row = range.GetTop(); row <= range.GetBottom(); ++row)
                visit(plain[(column - 1) * kSide + row - 1], column, row);
        }
    };

    for (int round = 0; round < 300; ++round) {
        const tbRange range = anyRange();
        const tbStyle style =
            pick(3) == 1 ? StyleOfSize(11 + pick(3)) : StyleWith(tbFace::Attribute(pick(3)), uint8_t(pick(2) - 1));
        sheet.AddRangeStyle(range, style);
        // Only the fields set in `style` are copied, so the latest setting wins field by field, as
        // it must on the sheet.
        forEachCell(range, [&](tbStyle& cell, int32_t, int32_t) { cell.SetValidFieldsFrom(style); });

        const tbRange asked = anyRange();
        tbStyle common = StyleAt(asked.GetLeft(), asked.GetTop());
        forEachCell(asked, [&](tbStyle& cell, int32_t, int32_t) { common.CheckCommonStyle(cell); });
        ASSERT_TRUE(CommonStyle(asked) == common) << round;
    }

    // The range styles are saved in their stored form and the own styles as a list. Both are
    // needed, because the style for the whole sheet below also strips sizes from the cells.
    tbRangeStyleList stored;
    ReadHex(stored, StoredHex(sheet.GetRangeStyleList()));
    tbStyleCellList own;
    sheet.GetAllCellStyles(own);
    sheet.AddRangeStyle(tbRange::WholeSheet(), StyleOfSize(40));
    sheet.AddRangeStyle({30, 30, 30, 30}, StyleOfSize(50));
    sheet.SetRangeStyleList(stored);
    sheet.ApplyAllCellStyles(own);

    // This cell had no style when the own styles were saved, so restoring must remove it and not
    // just rewrite the saved ones.
    EXPECT_EQ(sheet.GetCellData(30, 30), nullptr);
    forEachCell({1, 1, kSide, kSide}, [&](tbStyle& cell, int32_t column, int32_t row) {
        EXPECT_TRUE(StyleAt(column, row) == cell) << column << ", " << row;
    });
}

TEST_F(SheetStylesTest, PastedFormatsAreFoundByTheirPatterns)
{
    tbCustomFormatList source;
    source.AddCustomFormat(VText("0.0 kg"));
    source.AddCustomFormat(VText("(#)"));
    sheet.AddCustomFormat(VText("yes;no"));
    sheet.AddCustomFormat(VText("0.0 kg"));

    tbFormat format;
    // IDs count from 256 in each list. The source's 256 is "0.0 kg", which the sheet has as 257,
    // and its 257 is "(#)", which the sheet lacks and adds as 258. The third number has no pattern
    // in the source and becomes unset, while the fourth passes through unchanged.
    format.SetAll(256, 257, 300, 300, 2, kFlagOn);
    sheet._PasteAndResolveCustomFormat(source, format);
    tbFormat expected;
    expected.SetAll(257, 258, kIDUnset, 300, 2, kFlagOn);
    EXPECT_TRUE(format == expected);

    sheet.SetDirtyDocument(false);
    // Deleting a format that does not exist must not mark the document as changed.
    sheet.DeleteCustomFormat(300);
    EXPECT_FALSE(sheet.IsDirtyDocument());
    sheet.DeleteCustomFormat(257);
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(SheetStylesTest, TheEarlierProductsStylesConvert)
{
    tbStyle style;
    // The font is expected under the sheet's own ID for its name, not under the number given here.
    // A back color of -1 leaves that field unset.
    style.FromNumaStyle(&sheet, {20, 14, 0x0300, 0x0000FF, -1, 0x2E, 0x8000}, {});
    EXPECT_EQ(style.GetFont().GetFontID(), sheet.FindFontName(VText("Times")));
    EXPECT_EQ(style.GetFont().GetSize(), 14);
    EXPECT_EQ(style.GetFont().GetFace().ToWord(), 0x5000);
    EXPECT_TRUE(style.GetFont().GetZeroColor() == tbColor(0x0000FF));
    EXPECT_TRUE(style.GetBackColor().CanBeDeleted());
    EXPECT_TRUE(style.GetAlignment() == tbAlignment(tbAlignment::kRight, tbAlignment::kStandard, 2));
    EXPECT_EQ(style.GetLocked(), kFlagOn);
    EXPECT_EQ(style.GetHidden(), kFlagOff);

    // `style` still holds the font from above, so converting an empty record must clear it.
    style.FromNumaStyle(&sheet, {}, {});
    EXPECT_TRUE(style.GetFont().CanBeDeleted());
}

} // namespace
} // namespace test
