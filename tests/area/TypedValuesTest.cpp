// What a person types into the cells of a window shows as the same value set by the language would.
#include "platform/windows/Screen.h"
#include "tests/support/area/AreaTest.h"

#include <string>
#include <vector>

namespace {

class TypedValues : public AreaTest {
protected:
    TypedValues()
    {
        Run("area = qx.window{title = 'Budget', width = 1000, height = 600}");
        sheet = AreaOf("area").GetTabulon();
    }

    /// The inside of the cell, as a person sees it.
    std::vector<uint32_t> Pixels(int32_t column, int32_t row) const
    {
        const VRect cell = CellPlaceOnScreen(*sheet, column, row);
        std::vector<uint32_t> pixels;
        for (int32_t y = cell.GetTop() + 1; y < cell.GetBottom() - 1; ++y) {
            for (int32_t x = cell.GetLeft() + 1; x < cell.GetRight() - 1; ++x)
                pixels.push_back(platform::GetScreenPixel(platform::MakePoint(x, y)));
        }
        return pixels;
    }

    tbTabulon* sheet;
};

TEST_F(TypedValues, NumbersWithAnExponentAndTheEmptyDateShowAsTheLanguageSetsThem)
{
    const struct {
        const char* typed;
        const char* set;
    } cases[] = {
        {"=1E20", "zivu.SetCellReal(area, 4, 2, 1e20)"},
        {"=1.5e3*2", "zivu.SetCellReal(area, 4, 3, 3000)"},
        {"=2E-3", "zivu.SetCellReal(area, 4, 4, 0.002)"},
    };
    std::string typing = "qx.play(function()\nqx.click(" + CellOnScreen(*sheet, 2, 2) + ")\n";
    for (const auto& [typed, set] : cases) {
        typing += "qx.type('" + std::string(typed) + "'); qx.key('return')\n";
        Run(set);
    }
    Run(typing + "end)");
    // A date that was never given shows as nothing at all.
    Run("zivu.SetCellDate(area, 2, 5, {year = 0, month = 0, day = 0}); qx.wait(10)");
    sheet->SetCurrentCell(1, 20, false, RedrawMode::kNow);
    Run("qx.wait(10)");

    // Each beside an empty cell, into which a long number may run on.
    for (int32_t row = 2; row < 5; ++row) {
        EXPECT_EQ(Pixels(2, row), Pixels(4, row)) << cases[row - 2].typed;
        EXPECT_NE(Pixels(2, row), Pixels(6, row)) << "nothing shows in row " << row;
    }
    EXPECT_EQ(Pixels(2, 5), Pixels(6, 5));
    Run("equal(zivu.GetCellValueKind(area, 2, 5), 4)");
}

} // namespace
