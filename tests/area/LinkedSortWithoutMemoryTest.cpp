// Sorting the linked rows by a header: the host sorts its arrays, and a command that has had them sorted is never
// reported as failed; one that is reported as failed leaves them as they were.
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"

#include <string>

namespace {

// Sorts two host arrays linked as columns while allocations fail one after another, once for each
// combination of style-moving settings in the table. The fixture links the arrays and keeps their
// starting order in a script global; the test records the sorted order, then compares the arrays
// after each attempt with one or the other, depending on the error that the script raised.
struct Sort {
    const char* name;
    bool cellStylesMove;
    bool rowStylesMove;
};

const Sort kSorts[] = {
    {"WithoutTheLooks", false, false},
    {"WithTheLooksOfTheRows", false, true},
    {"WithTheLooksOfTheCells", true, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing case would print the parameter as raw bytes.
void PrintTo(const Sort& sort, std::ostream* out)
{
    *out << sort.name;
}

class LinkedSortWithoutMemory : public test::WindowWithoutMemory, public testing::WithParamInterface<Sort> {
protected:
    LinkedSortWithoutMemory()
    {
        sheet->SetHeaderSort(TBHeaderSort::kOnClick);
        sheet->SetCellStyleMoveWithData(GetParam().cellStylesMove);
        sheet->SetRowStyleMoveWithData(GetParam().rowStylesMove);
        // The functions and hostBefore are script globals, so that the later runs can use them.
        Run(R"lua(
            function reset()
                qx.set("names", {"d", "b", "e", "a", "c", "f"})
                qx.set("scores", {4.0, 2.0, 5.0, 1.0, 3.0, 6.0})
            end
            reset()
            zivu.AddLinkedArrayColumns(area, {"names", "scores"})
            zivu.SetCellString(area, 3, 3, "beside")
            zivu.SetCellProperty(area, 3, 3, 22, 1)
            function arrays() return table.concat(qx.get("names"), ",") .. ";" .. table.concat(qx.get("scores"), ",") end
            hostBefore = arrays()
        )lua");
    }
};

// Each allocation fails in turn, until the sort meets none.
TEST_P(LinkedSortWithoutMemory, IsReportedAsFailedOnlyWithTheArraysAsTheyWere)
{
    // This sort meets no failing allocation and gives the order to expect: the names go from
    // d,b,e,a,c,f to a,b,c,d,e,f.
    Run("zivu.SortColumn(area, 2, 2); hostAfter = arrays(); assert(hostAfter ~= hostBefore, 'nothing was sorted')");
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // The second reset undoes the sort before it, so each attempt starts from hostBefore.
        Run("reset(); zivu.SortColumn(area, 2, 3); reset(); qx.wait(1)");
        std::string error;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("zivu.SortColumn(area, 2, 2)");
            } catch (const workbench::ScriptError& caught) {
                error = caught.what();
            }
            // Read inside the block, while the guard still exists; the checks below run after it
            // is gone.
            failed = failing.HasFailed();
        }
        failures += failed;
        SCOPED_TRACE(error);
        if (error.find("Error: ") != std::string::npos)
            Run("assert(arrays() == hostBefore, 'the sort was reported as failed, and the host sorted its arrays')");
        else if (error.empty())
            Run("assert(arrays() == hostAfter, 'the sort succeeded, and the host did not sort') qx.wait(1) "
                "equal({zivu.GetCellString(area, 1, 1), zivu.GetCellReal(area, 2, 6)}, {'a', 6})");
        if (!failed)
            break;
    }
    // Without this the test would pass even if no allocation had ever failed.
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Sorts, LinkedSortWithoutMemory, testing::ValuesIn(kSorts),
                         [](const testing::TestParamInfo<Sort>& info) { return std::string(info.param.name); });

} // namespace
