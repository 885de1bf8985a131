// What a cell of each kind costs at the peak of a whole process: a script fills 1,000,000 cells of one kind and reads
// them back, and the peak resident memory of a run that fills only what the cells read is taken from its own.
#include "bench/BenchTable.h"
#include "bench/ChildProcess.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr int32_t kRows = 50'000;
constexpr int32_t kColumns = 20;
constexpr int kRounds = 3;

// `zivu run cells.lua KIND ROWS`: "numbers" fills 20 columns with numbers; "formulas" puts a number in column A and,
// to its right, 20 formulas that each add 1 to the cell on their left (=A1+1, =B1+1, ...), which are then all read;
// "inputs" puts in only the numbers of column A, and "empty" nothing. A wrong value is an error, which makes the run
// fail.
constexpr std::string_view kScript = R"lua(
    local kind, rows = arg[1], tonumber(arg[2])
    local columns = 20
    local area = zivu.NewOffscreenArea()
    local setReal, setFormula, getReal = zivu.SetCellReal, zivu.SetCellFormula, zivu.GetCellReal
    if kind == "numbers" then
        for row = 1, rows do
            for column = 1, columns do setReal(area, column, row, row * 0.5 + column) end
        end
        for row = 1, rows, 997 do
            if getReal(area, columns, row) ~= row * 0.5 + columns then error("number at row " .. row) end
        end
    elseif kind ~= "empty" then
        for row = 1, rows do setReal(area, 1, row, row) end
    end
    if kind == "formulas" then
        for row = 1, rows do
            for column = 2, columns + 1 do
                setFormula(area, column, row, "=" .. string.char(63 + column) .. row .. "+1")
            end
        end
        for row = 1, rows do
            for column = 2, columns + 1 do
                if getReal(area, column, row) ~= row + column - 1 then error("formula at row " .. row) end
            end
        end
    end
)lua";

struct Kind {
    const char* name;
    const char* what;
    double goal;
};

class CellMemory {
public:
    CellMemory() { std::ofstream(fScript, std::ios::binary) << kScript; }
    ~CellMemory() { std::filesystem::remove_all(fFolder); }

    /// The peak of the kind's run over the peak of the run that holds only the inputs, in bytes per cell.
    void Measure(BenchTable& table, const Kind& kind, const char* base)
    {
        std::vector<double> bytes;
        std::string wrong;
        for (int round = 0; round < BenchRounds(kRounds) && wrong.empty(); ++round) {
            const ChildRun filled = Run(kind.name);
            const ChildRun bare = Run(base);
            if (filled.status != 0 || bare.status != 0)
                wrong = "exit status " + std::to_string(filled.status != 0 ? filled.status : bare.status);
            bytes.push_back(double(filled.peakKiB - bare.peakKiB) * 1024.0 / (double(kRows) * kColumns));
        }
        table.Add({kind.what, wrong.empty() ? Median(bytes) : std::nullopt, kind.goal, wrong.empty(), wrong});
    }

private:
    ChildRun Run(const char* kind) const
    {
        return RunChild({fZivu, "run", fScript.string(), kind, std::to_string(kRows)});
    }

    static std::filesystem::path MakeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zivu-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("no folder for the script",
                                                    std::error_code(errno, std::generic_category()));
        return pattern;
    }

    std::filesystem::path fFolder = MakeFolder();
    std::filesystem::path fScript = fFolder / "cells.lua";
    std::string fZivu = OwnFolder() + "/zivu";
};

} // namespace

BENCH_CASE(PeakBytesOfACell)
{
    CellMemory memory;
    memory.Measure(table, {"numbers", "a number cell's bytes at the peak of a process, among 1,000,000", 100}, "empty");
    memory.Measure(table, {"formulas", "a formula cell's (=A1+1) bytes at the peak of a process, among 1,000,000", 150},
                   "inputs");
}
