// A print when memory runs out: the job makes its whole file, or fails for want of memory and leaves no file and no
// draft. It never tells the user to look at the file's folder and the free space.
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <filesystem>
#include <new>
#include <string>

namespace {

struct PrintRoad {
    const char* name;
    /// Lua: prints the area, the document's job to the file `path`.
    const char* print;
};

const PrintRoad kPrintRoads[] = {
    {"Print", "zivu.Print(area)"},
    {"PrintFormulas", "zivu.PrintFormulas(area)"},
};

void PrintTo(const PrintRoad& road, std::ostream* out)
{
    *out << road.name;
}

class PrintWithoutMemory : public AreaTest, public testing::WithParamInterface<PrintRoad> {
protected:
    PrintWithoutMemory()
    {
        Run(R"lua(
            area = zivu.NewOffscreenArea()
            for row = 1, 80 do
                zivu.SetCellString(area, 1, row, "pear " .. row)
                zivu.SetCellFormula(area, 2, row, "=" .. row .. "*3")
            end
            zivu.SetPrintHeader(area, 1, "Page #p of #P")
            path = qx.path(folder .. "/job.pdf")
        )lua");
    }

    /// The files of the jobs, and the drafts of their files, in the folder: those to a file and those to the printer.
    int CountJobFiles() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename();
            count += name.ends_with(".pdf") || name.starts_with(".print-");
        }
        return count;
    }

    void RemoveJobFiles() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().extension() == ".pdf")
                std::filesystem::remove(entry.path());
        }
    }
};

// Before, a print session that memory couldn't make failed the job with error 19, and a job whose drawing ran out of
// memory left the pages that it had made as its file.
TEST_P(PrintWithoutMemory, FailsForWantOfMemoryAndLeavesNoFile)
{
    const std::string print = std::string("zivu.SetPrintProperty(area, 24, 6, path) ") + GetParam().print;
    Run(print);
    ASSERT_EQ(CountJobFiles(), 1);
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        RemoveJobFiles();
        std::string raised;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(print);
            } catch (const workbench::ScriptError& error) {
                raised = error.what();
            } catch (const std::bad_alloc&) {
                raised = "not enough memory";
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        if (raised.empty()) {
            EXPECT_EQ(CountJobFiles(), 1);
        } else {
            EXPECT_EQ(CountJobFiles(), 0) << raised;
            EXPECT_TRUE(raised.find("Error: 18 ") != std::string::npos
                        || raised.find("not enough memory") != std::string::npos)
                << raised;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PrintWithoutMemory, testing::ValuesIn(kPrintRoads),
                         [](const testing::TestParamInfo<PrintRoad>& info) { return std::string(info.param.name); });

} // namespace
