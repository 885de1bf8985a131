// How a failed command reaches the host: the error method or else the alert, the last error, and an empty result.
#include "tests/support/area/AreaTest.h"

namespace {

class ErrorRoad : public AreaTest {
protected:
    ErrorRoad()
    {
        Run(R"(
            area = zivu.NewOffscreenArea()
            zivu.SetCellReal(area, 1, 1, 7)
            errors = {}
            qx.method("Caught", function(area, code, text) errors[#errors + 1] = {area, code, text} end))");
    }
};

TEST_F(ErrorRoad, TheErrorMethodTakesTheAlertsPlaceAndTheCellStaysAsItWas)
{
    Run(R"(
        zivu.SetErrorCallback("Caught")
        equal(zivu.GetErrorCallback(), "Caught")
        zivu.SetCellReal(area + 1, 1, 1, 5)
        zivu.SetCellReal(area, 0, 1, 5)
        zivu.SetCellString(area, 1, 0, "x")
        zivu.SetCellFormula(area, 1, 1, "1+1")
        equal(zivu.GetCellString(area, 1, 65536), "")
        equal(zivu.GetCellReal(area, 1, 1), 7)
        equal(#qx.alerts(), 0)
        local areas, codes = {}, {}
        for i, caught in ipairs(errors) do
            areas[i], codes[i] = caught[1], caught[2]
            assert(#caught[3] > 0)
        end
        equal(areas, {0, area, area, area, area})
        equal(codes, {14, 60, 61, 66, 61})

        zivu.SetErrorCallback("")
        equal(zivu.GetErrorCallback(), "")
        fails(60, zivu.SetCellReal, area, 0, 1, 5)
        equal(#errors, 5)
    )");
}

TEST_F(ErrorRoad, TheLastErrorLastsUntilTheNextCommand)
{
    Run(R"(
        fails(61, zivu.GetCellReal, area, 1, 0)
        local code, text = zivu.GetLastError(0)
        equal(code, 61)
        assert(#text > 0 and #text <= 80)
        equal({zivu.GetLastError(area)}, {61, text})
        equal({zivu.GetLastError(0)}, {61, text})
        zivu.GetCellReal(area, 1, 1)
        equal({zivu.GetLastError(0)}, {0, ""})
        equal({zivu.GetLastError(area)}, {0, ""})

        fails(14, zivu.GetCellReal, area + 1, 1, 1)
        equal(zivu.GetLastError(0), 14)
        equal(zivu.GetLastError(area + 1), 14)
    )");
}

} // namespace
