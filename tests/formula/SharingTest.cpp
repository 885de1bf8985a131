// Formulas that name the same rows from different cells share their tokens, and behave as each would alone.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "tests/support/formula/FormulaCellTest.h"

#include <cmath>
#include <random>

namespace {

// Fixture that builds a column of formulas mixing a fixed row with a moving one, and turns
// formulas into bytes, so that one using shared tokens can be compared with one parsed alone.
class SharingTest : public FormulaCellTest {
protected:
    /// In column B: each row's formula reads the first row and the row above.
    void EnterColumn(int32_t lastRow)
    {
        for (int32_t row = 1; row <= lastRow; ++row) {
            const std::string cell = std::to_string(row);
            // Column A holds three times the row number, so a sum that reads a wrong row gives a
            // wrong value too.
            Enter(("A" + cell).c_str(), std::to_string(row * 3));
            if (row > 1)
                Enter(("B" + cell).c_str(), "=A1+A" + std::to_string(row - 1));
        }
    }

    tbCellFormula& FormulaAt(int32_t column, int32_t row)
    {
        // The caller has to name a cell that holds a formula: neither an empty cell nor another
        // kind of content is checked for.
        return static_cast<tbCellFormula&>(*sheet.GetCellData(column, row));
    }

    static std::vector<uint8_t> Stored(const tbCellFormula& formula)
    {
        VHandleStream stream;
        stream.OpenWriting();
        formula.ToStream(&stream);
        // After writing, the position is the number of bytes written. It is taken before the
        // stream closes.
        const int32_t size = stream.GetPos();
        stream.CloseWriting();
        std::vector<uint8_t> bytes(size);
        // The lock is a temporary that lasts to the end of this statement, so the data stays put
        // during the copy and the handle is free again when it is disposed of below.
        std::memcpy(bytes.data(), VHandleLock(stream.GetHandle()).GetData(), size);
        gMemory->DisposeHandle(stream.GetHandle());
        return bytes;
    }

    /// The same text parsed where no recent block resembles it.
    std::vector<uint8_t> StoredAlone(const std::string& text, tbCell cell)
    {
        // These four texts go in first to displace the recent blocks that the formula could
        // otherwise share tokens with.
        for (const char* other : {"=1", "=2", "=3", "=4"})
            Parse(other);
        return Stored(*Parse(text, cell));
    }
};

TEST_F(SharingTest, AColumnThatReadsTheFirstRowSharesOneBlockOfTokens)
{
    constexpr int32_t kRows = 40;
    EnterColumn(kRows);
    const uint16_t* shared = FormulaAt(2, 4).GetBlock().GetTokens();
    for (int32_t row = 2; row <= kRows; ++row) {
        const std::string cell = "B" + std::to_string(row);
        tbCellFormula& formula = FormulaAt(2, row);
        // Sharing is required from row 4 on. The rows before it still have to give the right text,
        // value and stored bytes.
        if (row >= 4) {
            EXPECT_EQ(formula.GetBlock().GetTokens(), shared) << row;
        }
        EXPECT_EQ(Source(cell.c_str()), "=A1+A" + std::to_string(row - 1));
        // A1 holds 3 and the row above holds three times its number: B4 gives 3 + 9 = 12.
        EXPECT_EQ(Number(cell.c_str()), 3 + (row - 1) * 3);
        // A copy has no result, as the formula parsed alone.
        EXPECT_EQ(Stored(tbCellFormula(formula)), StoredAlone("=A1+A" + std::to_string(row - 1), {2, row})) << row;
    }

    // A change of the first row reaches them all.
    Enter("A1", "100");
    for (int32_t row = 2; row <= kRows; ++row)
        EXPECT_EQ(Number(("B" + std::to_string(row)).c_str()), 100 + (row == 2 ? 100 : (row - 1) * 3)) << row;
}

TEST_F(SharingTest, SharedFormulasFollowTheSheetAndCopiesKeepTheirOffsets)
{
    EnterColumn(12);
    // A copy further down reads what lies as far from it.
    auto copy = std::make_unique<tbCellFormula>(FormulaAt(2, 9));
    sheet.SetCellData(3, 20, std::move(copy));
    // B9 reads A1 and A8, one column to the left and eight rows and one row up. From C20 the same
    // offsets lead to B12 and B19.
    EXPECT_EQ(Source("C20"), "=B12+B19");

    sheet.InsertRows(5, 2, false);
    EXPECT_EQ(Source("B11"), "=A1+A10");
    EXPECT_EQ(Source("B4"), "=A1+A3");
    EXPECT_EQ(Source("C22"), "=B14+B21");
    // B11 is the former B9. It still reads 3 from A1, and 24 from the former A8, now in A10.
    EXPECT_EQ(Number("B11"), 3 + 24);

    sheet.DelRows(1, 1, false, false);
    // Deleting the first row takes away the fixed reference but leaves the moving one, so one half
    // of the shared tokens fails while the other half just follows.
    EXPECT_EQ(Source("B10"), "=#REF!+A9");
    sheet.DoUndo();
    EXPECT_EQ(Source("B11"), "=A1+A10");
    Enter("A1", "7");
    EXPECT_EQ(Number("B11"), 7 + 24);
    // B14 was B12 before the insertion and reads 33 from the former A11. Its following of A1 must
    // have survived the undo too.
    EXPECT_EQ(Number("B14"), 7 + 33);
}

TEST_F(SharingTest, ABlockChangedInPlaceTakesWordsOfItsOwn)
{
    EnterColumn(6);
    const FormulaBlock& anchored = FormulaAt(2, 5).GetBlock();
    ASSERT_TRUE(anchored.IsAnchored());
    // One made alone is held by its formula only, and so changes in place.
    FormulaBlock plain = anchored.Plain(5);
    const uint16_t* const plainWords = plain.GetTokens();
    EXPECT_EQ(plain.GetTokensToChange(), plainWords);
    // The cast gives both pointers the same type, which the list needs. The loop covers an
    // anchored block and a plain one.
    for (const FormulaBlock* shared : {&anchored, static_cast<const FormulaBlock*>(&plain)}) {
        FormulaBlock copy = *shared;
        ASSERT_EQ(copy.GetTokens(), shared->GetTokens());
        // Asking for tokens to change while another block holds them must give the copy words of
        // its own, or a rewrite of one formula would alter the others. Asking again returns the
        // same words, since no one else holds them now.
        uint16_t* const own = copy.GetTokensToChange();
        EXPECT_NE(own, shared->GetTokens());
        EXPECT_EQ(copy.IsAnchored(), shared->IsAnchored());
        EXPECT_EQ(copy.ToStoredBytes(false, 5), shared->ToStoredBytes(false, 5));
        EXPECT_EQ(copy.GetTokensToChange(), own) << "now held alone";
    }
    EXPECT_EQ(plain.GetTokens(), plainWords);
    // The formula in the sheet still reads as before, although a copy of its block was opened for
    // change.
    EXPECT_EQ(Source("B5"), "=A1+A4");
}

// The same sheet, once with shared tokens and once with a block of its own for each formula, goes through the same
// changes and shows the same throughout.
TEST_F(SharingTest, ChangesOfTheSheetFindSharedFormulasAsTheyWouldFindThemApart)
{
    tbTabulon& apart = *package.NewArea().sheet;
    const auto enter = [](tbTabulon& area, int32_t column, int32_t row, const std::string& text) {
        auto value = std::make_unique<VText>();
        value->FromUTF8(text);
        area.SetCellValue(column, row, std::move(value), false);
    };
    constexpr int32_t kRows = 30;
    for (tbTabulon* area : {&sheet, &apart}) {
        for (int32_t row = 1; row <= kRows; ++row) {
            // The first row has none above it and reads itself instead: B1 becomes =A1+A1.
            const std::string above = std::to_string(std::max(row - 1, 1));
            // Column A runs from -3 to 7 and repeats every 11 rows, so sorting has to deal with
            // equal and negative numbers.
            const std::string texts[] = {std::to_string(row * 7 % 11 - 3), "=A1+A" + above,
                                         "=Sum(A$1:A" + std::to_string(row) + ")", "=A" + above + "*2+B1"};
            for (int32_t column = 1; column <= 4; ++column) {
                // Recent blocks that resemble nothing leave each formula of the second area a block of its own.
                for (const char* other : {"=1", "=2", "=3", "=4"}) {
                    if (area == &apart)
                        Parse(other);
                }
                enter(*area, column, row, texts[column - 1]);
            }
        }
    }
    int32_t anchored = 0;
    for (int32_t row = 1; row <= kRows; ++row) {
        // Counts rows whose formulas in both B and D are anchored. More than half must be, and
        // none of column B in the second area, or the comparison would not set shared against
        // unshared tokens.
        anchored += FormulaAt(2, row).GetAnchorRow() != 0 && FormulaAt(4, row).GetAnchorRow() != 0;
        EXPECT_EQ(static_cast<tbCellFormula&>(*apart.GetCellData(2, row)).GetAnchorRow(), 0);
    }
    EXPECT_GT(anchored, kRows / 2);

    const auto show = [](tbTabulon& area) {
        std::string all;
        // Reads eight rows past the filled ones, since insertions push content down.
        for (int32_t row = 1; row <= kRows + 8; ++row) {
            for (int32_t column = 1; column <= 4; ++column) {
                VText text;
                if (tbCellData* content = area.GetCellData(column, row))
                    content->GetEditString(text, area, column, row);
                VText shown;
                area.GetCellString(shown, column, row);
                all += text.ToUTF8() + " " + shown.ToUTF8() + "|";
            }
            all += "\n";
        }
        return all;
    };
    std::mt19937 random(5);
    const auto pick = [&](int32_t most) { return int32_t(random() % most) + 1; };
    for (int step = 0; step < 60; ++step) {
        // The random numbers are drawn once per step, before the loop over the areas, so both
        // sheets get exactly the same change.
        const int32_t choice = pick(6);
        const int32_t at = pick(kRows);
        const int32_t count = pick(3);
        const int32_t number = pick(50);
        const bool ascending = pick(2) == 1;
        for (tbTabulon* area : {&sheet, &apart}) {
            switch (choice) {
            case 1: area->InsertRows(at, count, false); break;
            case 2: area->DelRows(at, count, false, false); break;
            // Sorts up to ten rows by column A, ending at row 30 at the latest: from row 25 it
            // covers six.
            case 3: area->SortCols({1, at, 4, std::min(at + 9, kRows)}, {{{1, ascending}}}); break;
            case 4: enter(*area, 1, at, std::to_string(number)); break;
            // Takes choices 5 and 6, so about a third of the steps undo an earlier change.
            default: area->DoUndo(); break;
            }
        }
        ASSERT_EQ(show(sheet), show(apart)) << step;
    }
}

} // namespace
