// How the plug-in's work grows with the sheet, driven through its entry point from a script, as the host drives it.
// Each round runs a case at both sizes in turn and takes the ratio of their times; a row of the table is the median
// of the rounds. Every round checks its answer. Times are the process's CPU time, which other work on the machine
// disturbs less than the clock on the wall.
#include "bench/BenchTable.h"
#include "tests/support/area/AreaTest.h"

#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/tbTabulon.h"
#include "platform/graphics/Ports.h"
#include "workbench/areas/Area.h"

#include <cairo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int32_t kColumns = 20;
constexpr int kTurns = 3;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// A workbench whose script keeps its globals from one call to the next. A Lua error ends the benchmark.
class Host : public test::AreaTest {
public:
    void TestBody() override {}

    using AreaTest::AreaOf;

    void Run(std::string_view source) { script->RunText(source); }

    /// The CPU seconds that the source takes.
    double Time(std::string_view source)
    {
        const double start = CpuSeconds();
        Run(source);
        return CpuSeconds() - start;
    }

    workbench::Area& WindowArea(size_t window) { return *script->windows.at(window)->OpenAreas().front(); }
};

// The sheets. `Fill(area, rows)` enters numbers that are in no order, so that sorting has work to do; `Value` says
// what it entered in a cell. A variant decorates a sheet before it is filled, and may name a cell that formulas use.
constexpr std::string_view kSheets = R"lua(
    columns = 20
    function Value(column, row) return ((row * 7919 + column * 104729) % 1000003) / 4 end
    function Fill(area, rows)
        local set = zivu.SetCellReal
        for row = 1, rows do
            for column = 1, columns do set(area, column, row, ((row * 7919 + column * 104729) % 1000003) / 4) end
        end
    end
    function Decorate(area)
        if variant == "styled" then
            zivu.SetBordersStyle(area, 15, 1, 0x00884422)
            for k = 0, 9999 do
                local column, row = 1 + (k % 10) * 2, 1 + (k // 10) * 3
                zivu.SetRangeProperty(area, column, row, column, row + 1, 11, 0x00EEDDCC)
                zivu.SetRangeBorder(area, column + 1, row + 1, column + 1, row + 2)
            end
        elseif variant == "named" then
            zivu.SetCellName(area, 2, 2, "Anchor", 1)
            zivu.SetCellFormula(area, columns + 3, 1, "=Anchor*2")
        end
    end
    function Expect(actual, expected, what)
        if actual ~= expected then
            error(string.format("%s: expected %s, got %s", what, tostring(expected), tostring(actual)), 2)
        end
    end
    function ExpectSheet(area, rows, what)
        Expect(zivu.GetCellReal(area, columns, rows), Value(columns, rows), what)
        Expect(zivu.GetCellReal(area, 1, 1), Value(1, 1), what)
    end
    function ReadFile(path)
        local file = assert(io.open(path, "rb"))
        local bytes = file:read("a")
        file:close()
        return bytes
    end
    function Lines(bytes)
        local count = 0
        for _ in bytes:gmatch("[\r\n]") do count = count + 1 end
        return count
    end
    sheets = {}
)lua";

/// One operation on a sheet of numbers that `S` holds for the size at hand: `S.area` is filled, `S.other` is a second
/// area, `S.rows` its rows and `S.turn` counts the runs. `prepare` and `check` are not timed.
struct Operation {
    const char* name;
    const char* prepare;
    const char* measure;
    const char* check;
};

const Operation kOperations[] = {
    {"saving", "", "zivu.SaveDocument(S.area, qx.path(S.file), 0, 1, 0)",
     "Expect(#ReadFile(S.file) > S.rows * columns * 8, true, 'saved bytes')"},
    {"loading", "", "zivu.OpenDocument(S.other, qx.path(S.file), 0)", "ExpectSheet(S.other, S.rows, 'loaded')"},
    {"exporting text", "", "zivu.ExportDocument(S.area, qx.path(S.file .. '.txt'), 1, 1)",
     "Expect(Lines(ReadFile(S.file .. '.txt')) >= S.rows, true, 'exported lines')"},
    {"exporting SYLK", "", "zivu.ExportDocument(S.area, qx.path(S.file .. '.slk'), 1, 2)",
     "Expect(select(2, ReadFile(S.file .. '.slk'):gsub('C;', '')) >= S.rows * columns - 1, true, 'SYLK cells')"},
    {"exporting HTML", "", "zivu.ExportDocument(S.area, qx.path(S.file .. '.html'), 1, 3)",
     "Expect(select(2, ReadFile(S.file .. '.html'):gsub('<tr', '')) >= S.rows, true, 'HTML rows')"},
    {"copying", "zivu.SelectRange(S.area, 1, 1, columns, S.rows, 0)", "S.blob = zivu.CopyToBlob(S.area)",
     "Expect(#S.blob > S.rows * columns * 8, true, 'copied bytes')"},
    {"pasting", "zivu.SelectAll(S.other, 0); zivu.Clear(S.other, 1, 1, 1, 1); zivu.SelectCell(S.other, 1, 1, 0)",
     "zivu.PasteFromBlob(S.other, S.blob, 1, 1, 1, 1)", "ExpectSheet(S.other, S.rows, 'pasted')"},
    {"sorting", "S.key = 2 + S.turn % (columns - 1)", "zivu.SortOne(S.area, 1, 1, columns, S.rows, 1, S.key, 0)",
     R"lua(
        local get, previous = zivu.GetCellReal, -1
        for row = 1, S.rows do
            local value = get(S.area, S.key, row)
            if value < previous then error("sorted: row " .. row .. " is out of order") end
            previous = value
        end
     )lua"},
};

/// A sheet of texts whose every other row the replacements turn from one word to the other and back, so that what
/// they select is many ranges apart; or one of formulas that all use one input cell, which is changed before the
/// total of all of them is read.
constexpr std::string_view kOtherSheets = R"lua(
    function FillTexts(area, rows)
        local set = zivu.SetCellText
        for row = 1, rows do
            local text = (row % 2 == 0 and "item " or "other ") .. row
            for column = 1, columns do set(area, column, row, text) end
        end
    end
    function FillFormulas(area, rows, input)
        zivu.SetCellReal(area, columns + 2, 1, 1)
        local set = zivu.SetCellFormula
        for row = 1, rows do
            zivu.SetCellReal(area, 1, row, row)
            for column = 2, columns do set(area, column, row, "=A" .. row .. "*" .. input .. "+" .. column) end
        end
        set(area, columns + 1, 1, "=Sum(A1:" .. string.char(64 + columns) .. rows .. ")")
    end
    function FormulaTotal(rows, rate)
        local firsts = rows * (rows + 1) / 2
        local others = (columns - 1) * rate * firsts + rows * ((columns * (columns + 1)) / 2 - 1)
        return firsts + others
    end
)lua";

constexpr std::array<int32_t, 2> kRowsHalfAndMillion = {25'000, 50'000};
constexpr double kGrowthGoal = 2.5;
constexpr double kStepGoal = 2.0;
constexpr double kRepaintGoal = 3.0;
constexpr double kNumberCellGoal = 100;

/// The ratios of the rounds, or why the case has none.
struct Rounds {
    std::vector<double> ratios;
    std::string wrong;
};

/// Runs the rounds; an exception, from a check or a script, ends them and becomes the row's note.
template <class Round>
Rounds RunRounds(int usual, Round round)
{
    Rounds rounds;
    try {
        for (int turn = 0; turn < BenchRounds(usual); ++turn)
            rounds.ratios.push_back(round());
    } catch (const std::exception& error) {
        rounds.wrong = error.what();
    }
    return rounds;
}

void AddRow(BenchTable& table, std::string what, const Rounds& rounds, double goal)
{
    const bool answered = rounds.wrong.empty();
    table.Add({std::move(what), answered ? Median(rounds.ratios) : std::nullopt, goal, answered, rounds.wrong});
}

/// A workbench with the sheets' functions, and the variant's name in `variant`.
std::unique_ptr<Host> MakeHost(const std::string& variant)
{
    auto host = std::make_unique<Host>();
    host->Run(kSheets);
    host->Run(kOtherSheets);
    host->Run("variant = '" + variant + "'");
    return host;
}

/// The process's CPU seconds in its own code and in the kernel, and the pages that it touched first.
struct Usage {
    double user;
    double kernel;
    long pageFaults;

    static Usage Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_minflt};
    }
};

/// With ZIVU_BENCH_USAGE set, each measure of a growth round tells on the standard error how its time divides between
/// the process and the kernel, and how many pages it touched for the first time: blocks that the allocator maps anew
/// on each call cost the kernel a fault for each page.
void ReportUsage(std::string_view measure, int32_t cells, const Usage& before, const Usage& after)
{
    if (!std::getenv("ZIVU_BENCH_USAGE"))
        return;
    std::fprintf(stderr, "%8d cells: user %.3f s, kernel %.3f s, %ld page faults: %.*s\n", cells,
                 after.user - before.user, after.kernel - before.kernel, after.pageFaults - before.pageFaults,
                 int(std::min<size_t>(measure.size(), 60)), measure.data());
}

/// One round: `measure` at both sizes in turn, after `prepare` and before `check`, with `S` the sheets of that
/// size. Answers the large size's time over the small one's.
double GrowthRound(Host& host, std::string_view prepare, std::string_view measure, std::string_view check)
{
    std::array<double, 2> seconds{};
    for (size_t size = 0; size < 2; ++size) {
        host.Run("S = sheets[" + std::to_string(kRowsHalfAndMillion[size]) + "]; S.turn = S.turn + 1; "
                 + std::string(prepare));
        const Usage before = Usage::Now();
        seconds[size] = host.Time(measure);
        ReportUsage(measure, kRowsHalfAndMillion[size] * kColumns, before, Usage::Now());
        host.Run(check);
    }
    return seconds[1] / seconds[0];
}

/// Every operation of the growth goal on sheets of 500,000 and 1,000,000 cells that the variant decorates.
void Grow(BenchTable& table, const std::string& variant)
{
    const std::string suffix = variant == "plain" ? "" : ", " + variant;
    const auto row = [&](const std::string& what, const Rounds& rounds) {
        AddRow(table, what + suffix + ": 1,000,000 cells over 500,000", rounds, kGrowthGoal);
    };
    std::unique_ptr<Host> host;
    try {
        host = MakeHost(variant);
        host->Run("sheets = {}; for _, rows in ipairs{25000, 50000} do sheets[rows] = {rows = rows, turn = 0,"
                  " file = folder .. '/sheet' .. rows} end");
    } catch (const std::exception& error) {
        row("every operation", {{}, error.what()});
        return;
    }

    row("filling by commands", RunRounds(3, [&] {
            return GrowthRound(*host, R"lua(
                if S.area then zivu.DeleteOffscreenArea(S.area) end
                S.area = zivu.NewOffscreenArea()
                Decorate(S.area)
            )lua",
                               "Fill(S.area, S.rows)", "ExpectSheet(S.area, S.rows, 'filled')");
        }));
    try {
        host->Run("for _, S in pairs(sheets) do S.other = zivu.NewOffscreenArea(); Decorate(S.other) end");
    } catch (const std::exception& error) {
        row("the other operations", {{}, error.what()});
        return;
    }
    for (const Operation& operation : kOperations) {
        row(operation.name,
            RunRounds(3, [&] { return GrowthRound(*host, operation.prepare, operation.measure, operation.check); }));
    }

    row("replacing a word in every other row", RunRounds(3, [&, prepared = false]() mutable {
            // Sheets of texts take the place of the numbers.
            if (!std::exchange(prepared, true)) {
                host->Run(R"lua(
                    for rows, S in pairs(sheets) do
                        zivu.DeleteOffscreenArea(S.area); zivu.DeleteOffscreenArea(S.other)
                        S.area, S.other, S.blob = zivu.NewOffscreenArea(), nil, nil
                        Decorate(S.area)
                        FillTexts(S.area, rows)
                    end
                )lua");
            }
            return GrowthRound(*host,
                               "S.from, S.to = 'item', 'part'; if S.turn % 2 == 0 then S.from, S.to = S.to, S.from end",
                               "zivu.ReplaceAll(S.area, S.from, S.to, 1, 0)",
                               "Expect(zivu.GetCellText(S.area, columns, S.rows), S.to .. ' ' .. S.rows, 'replaced')");
        }));

    row("computing", RunRounds(3, [&, prepared = false]() mutable {
            // Formulas that all use one input cell, which changes before the total of them all is read.
            if (!std::exchange(prepared, true)) {
                host->Run(R"lua(
                    local input = variant == "named" and "Rate" or "$V$1"
                    for rows, S in pairs(sheets) do
                        zivu.DeleteOffscreenArea(S.area)
                        S.area, S.turn = zivu.NewOffscreenArea(), 0
                        Decorate(S.area)
                        if variant == "named" then zivu.SetCellName(S.area, columns + 2, 1, "Rate", 1) end
                        FillFormulas(S.area, rows, input)
                    end
                )lua");
            }
            return GrowthRound(*host, "",
                               "zivu.SetCellReal(S.area, columns + 2, 1, S.turn)"
                               " S.total = zivu.GetCellReal(S.area, columns + 1, 1)",
                               "Expect(S.total, FormulaTotal(S.rows, S.turn), 'total')");
        }));
}

// Undoing and redoing a fill down over a whole sheet of numbers, in windows of 1280 x 800 side by side, where each
// cell that the action puts back becomes the current one in turn.
constexpr std::string_view kFillWindows = R"lua(
    qx.screen(2560, 800)
    sheets = {}
    for index, rows in ipairs{25000, 50000} do
        local area = qx.window{left = (index - 1) * 1280, top = 0, width = 1280, height = 800}
        Fill(area, rows)
        sheets[rows] = {rows = rows, turn = 0, area = area}
    end
    function FillDown(S)
        zivu.SelectRange(S.area, 1, 1, columns, S.rows, 0)
        zivu.ExecuteCommand(S.area, 134)
        Expect(zivu.GetCellReal(S.area, columns, S.rows), Value(columns, 1), 'filled down')
    end
)lua";

// One step of work in a sheet of 1,000,000 cells against one of 1,000, in windows of 1280 x 800 side by side. The
// small sheet shows from its top and the large one from its middle, so that both windows are full of cells.
constexpr std::string_view kWindows = R"lua(
    qx.screen(2560, 800)
    windows = {
        {area = qx.window{left = 0, top = 0, width = 1280, height = 800}, rows = 50, first = 1},
        {area = qx.window{left = 1280, top = 0, width = 1280, height = 800}, rows = 50000, first = 25001},
    }
    for index, W in ipairs(windows) do
        Fill(W.area, W.rows)
        zivu.ScrollDocument(W.area, 1, W.first, 2)
        W.x = (index - 1) * 1280 + 400
        W.turn = 0
    end
    -- A click makes a window the active one, and its cell the current one.
    function Activate(W)
        qx.click(W.x, 300)
        local column, row = zivu.GetActiveCell(W.area)
        W.column, W.row = column, row
    end
)lua";

constexpr int kSteps = 40;

tbTabulon& SheetOf(Host& host, size_t window)
{
    return *host.AreaOf("windows[" + std::to_string(window + 1) + "].area").GetTabulon();
}

int32_t TopRowShown(Host& host, size_t window)
{
    const tbTabulon& sheet = SheetOf(host, window);
    VCellRange shown;
    sheet.GetVisibleRange(VCellView::GetCellArea(sheet.FindPane(1, 1)), shown);
    return shown.GetTop();
}

std::unique_ptr<Host> MakeWindows()
{
    auto host = MakeHost("plain");
    host->Run(kWindows);
    return host;
}

/// One round: `measure` `kSteps` times in each window in turn, after `prepare`, with `W` the window at hand and
/// `W.step` the step. Answers the large sheet's mean time over the small one's.
template <class Check>
double StepRound(Host& host, std::string_view prepare, std::string_view measure, Check check)
{
    std::array<double, 2> seconds{};
    for (size_t window = 0; window < 2; ++window) {
        host.Run("W = windows[" + std::to_string(window + 1) + "]; W.turn = W.turn + 1; " + std::string(prepare));
        for (int step = 0; step < kSteps; ++step) {
            host.Run("W.step = " + std::to_string(step));
            seconds[window] += host.Time(measure);
            check(window, step);
        }
    }
    return seconds[1] / seconds[0];
}

constexpr uint32_t kUnpainted = 0xFF00FF;

/// Paints over the whole window in a colour that the sheet never uses, so that a repaint must cover it all.
void Smear(workbench::Area& area)
{
    for (uint32_t& pixel : platform::GetPortPixels(platform::GetWindowPort(area.GetWindow())))
        pixel = kUnpainted;
}

/// Every pixel was painted, and some of them are the dark ones of text.
void ExpectRepainted(workbench::Area& area)
{
    size_t dark = 0;
    for (const uint32_t pixel : platform::GetPortPixels(platform::GetWindowPort(area.GetWindow()))) {
        if ((pixel & 0xFFFFFF) == kUnpainted)
            throw std::runtime_error("a repaint left pixels unpainted");
        dark += (pixel & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && ((pixel >> 16) & 0xFF) < 0x60;
    }
    if (dark < 1000)
        throw std::runtime_error("a repaint showed no text");
}

double TimeRepaint(workbench::Area& area)
{
    Smear(area);
    const double start = CpuSeconds();
    area.Paint();
    const double seconds = CpuSeconds() - start;
    ExpectRepainted(area);
    return seconds;
}

/// What a window of cells shows, read from the sheet beforehand: the bare loop only draws.
struct ShownCells {
    struct Cell {
        double left, top, width, height;
        std::string text;
    };
    std::vector<Cell> cells;
    std::vector<Cell> headers;
};

ShownCells CellsShown(tbTabulon& sheet)
{
    const VCellScrolledView* pane = VCellView::GetCellArea(sheet.FindPane(1, 1));
    VCellRange shown;
    sheet.GetVisibleRange(pane, shown);
    constexpr double kHeaderWidth = 48;
    constexpr double kHeaderHeight = 20;
    ShownCells result;
    double top = kHeaderHeight;
    for (int32_t row = shown.GetTop(); row < shown.GetTop() + shown.GetHeight(); ++row) {
        const double height = sheet.GetRowHeight(row, true);
        result.headers.push_back({0, top, kHeaderWidth, height, std::to_string(row)});
        double left = kHeaderWidth;
        for (int32_t column = shown.GetLeft(); column < shown.GetLeft() + shown.GetWidth(); ++column) {
            const double width = sheet.GetColWidth(column, true);
            VText text;
            sheet.GetCellString(text, column, row);
            result.cells.push_back({left, top, width, height, text.ToUTF8()});
            if (row == shown.GetTop())
                result.headers.push_back({left, 0, width, kHeaderHeight, std::string(1, char('A' + column - 1))});
            left += width;
        }
        top += height;
    }
    return result;
}

/// The cells as a plain program would draw them with cairo: a background, grid lines, and each text right-aligned.
void DrawBare(cairo_t* cairo, const ShownCells& shown)
{
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_select_font_face(cairo, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 12);
    const auto draw = [&](const ShownCells::Cell& cell, bool header) {
        if (header) {
            cairo_set_source_rgb(cairo, 0.93, 0.93, 0.93);
            cairo_rectangle(cairo, cell.left, cell.top, cell.width, cell.height);
            cairo_fill(cairo);
        }
        cairo_set_source_rgb(cairo, 0.8, 0.8, 0.8);
        cairo_rectangle(cairo, cell.left + 0.5, cell.top + 0.5, cell.width, cell.height);
        cairo_stroke(cairo);
        cairo_text_extents_t extents;
        cairo_text_extents(cairo, cell.text.c_str(), &extents);
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_move_to(cairo, cell.left + cell.width - 3 - extents.x_advance, cell.top + cell.height - 4);
        cairo_show_text(cairo, cell.text.c_str());
    };
    for (const ShownCells::Cell& cell : shown.headers)
        draw(cell, true);
    for (const ShownCells::Cell& cell : shown.cells)
        draw(cell, false);
}

/// The repaint of the large sheet's window over the bare loop that draws the same cells into as many pixels.
Rounds RepaintOverCairo(Host& host)
{
    workbench::Area& area = host.WindowArea(1);
    const ShownCells shown = CellsShown(SheetOf(host, 1));
    const platform::Rect bounds = platform::GetWindowPortBounds(area.GetWindow());
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, bounds.right - bounds.left, bounds.bottom - bounds.top),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo(cairo_create(surface.get()), cairo_destroy);
    return RunRounds(3, [&] {
        double bare = 0;
        double ours = 0;
        for (int step = 0; step < kSteps; ++step) {
            const double start = CpuSeconds();
            DrawBare(cairo.get(), shown);
            cairo_surface_flush(surface.get());
            bare += CpuSeconds() - start;
            ours += TimeRepaint(area);
        }
        return ours / bare;
    });
}

size_t HeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace

/// What a number cell keeps: the heap that the allocator hands out for 1,000,000 of them, headers and rounding
/// included, over the count.
BENCH_CASE(GrowthNumberCellBytes)
{
    Rounds rounds;
    try {
        const std::unique_ptr<Host> host = MakeHost("plain");
        host->Run("area = zivu.NewOffscreenArea(); collectgarbage()");
        const size_t heap = HeapBytes();
        host->Run("Fill(area, 50000); collectgarbage()");
        rounds.ratios.push_back(double(HeapBytes() - heap) / (50'000.0 * kColumns));
        host->Run("ExpectSheet(area, 50000, 'filled')");
    } catch (const std::exception& error) {
        rounds.wrong = error.what();
    }
    AddRow(table, "a number cell's bytes, among 1,000,000", rounds, kNumberCellGoal);
}

BENCH_CASE(GrowthPlain)
{
    Grow(table, "plain");
}

BENCH_CASE(GrowthNamedCell)
{
    Grow(table, "named");
}

/// 10,000 range styles and 10,000 borders.
BENCH_CASE(GrowthStyled)
{
    Grow(table, "styled");
}

BENCH_CASE(GrowthSteps)
{
    std::unique_ptr<Host> host;
    try {
        host = MakeWindows();
    } catch (const std::exception& error) {
        AddRow(table, "steps in a sheet of 1,000,000 cells", {{}, error.what()}, kStepGoal);
        return;
    }
    const auto row = [&](const std::string& what, const Rounds& rounds) {
        AddRow(table, what + ": 1,000,000 cells over 1,000", rounds, kStepGoal);
    };
    row("setting one cell", RunRounds(3, [&] {
            return StepRound(*host, "", "zivu.SetCellReal(W.area, 5, W.first + 3, W.step + 0.5)",
                             [&](size_t, int step) {
                                 host->Run("Expect(zivu.GetCellReal(W.area, 5, W.first + 3), " + std::to_string(step)
                                           + " + 0.5, 'set')");
                             });
        }));
    // A key press moves the current cell down, or back up, and the window repaints what changed.
    row("a key press", RunRounds(3, [&] {
            return StepRound(*host, "Activate(W)", "qx.key(W.step % 2 == 0 and 'down' or 'up')", [&](size_t, int step) {
                host->Run("local column, row = zivu.GetActiveCell(W.area) Expect(row, W.row + "
                          + std::to_string(step % 2 == 0 ? 1 : 0) + ", 'row')");
            });
        }));
    // A notch of the wheel scrolls the window down, or back up, and it repaints.
    int32_t scrolled = 0;
    row("a scroll step", RunRounds(3, [&] {
            return StepRound(*host, "Activate(W)", "qx.wheel(W.step % 2 == 0 and -1 or 1)",
                             [&](size_t window, int step) {
                                 const int32_t top = TopRowShown(*host, window);
                                 if (step == 0)
                                     scrolled = top;
                                 else if ((step % 2 == 0) != (top == scrolled))
                                     throw std::runtime_error("the wheel did not scroll the window");
                             });
        }));
    row("a full repaint", RunRounds(3, [&] {
            std::array<double, 2> seconds{};
            for (size_t window = 0; window < 2; ++window) {
                for (int step = 0; step < kSteps; ++step)
                    seconds[window] += TimeRepaint(host->WindowArea(window));
            }
            return seconds[1] / seconds[0];
        }));
    AddRow(table, "a full repaint of 1280 x 800 over a bare cairo loop", RepaintOverCairo(*host), kRepaintGoal);
}

BENCH_CASE(GrowthUndo)
{
    const auto row = [&](const std::string& what, const Rounds& rounds) {
        AddRow(table, what + ": 1,000,000 cells over 500,000", rounds, kGrowthGoal);
    };
    std::unique_ptr<Host> host;
    try {
        host = MakeHost("plain");
        host->Run(kFillWindows);
    } catch (const std::exception& error) {
        row("undoing a fill down", {{}, error.what()});
        return;
    }
    row("undoing a fill down in a window", RunRounds(3, [&] {
            return GrowthRound(*host, "FillDown(S)", "zivu.ExecuteCommand(S.area, 1)",
                               "ExpectSheet(S.area, S.rows, 'undone')");
        }));
    row("redoing a fill down in a window", RunRounds(3, [&] {
            return GrowthRound(*host, "FillDown(S); zivu.ExecuteCommand(S.area, 1)", "zivu.ExecuteCommand(S.area, 2)",
                               "Expect(zivu.GetCellReal(S.area, columns, S.rows), Value(columns, 1), 'redone')"
                               " zivu.ExecuteCommand(S.area, 1) ExpectSheet(S.area, S.rows, 'undone again')");
        }));
    // What undoing costs against the fill that it takes back: the same cells, each of which also becomes current.
    const Rounds overFill = RunRounds(3, [&] {
        host->Run("S = sheets[50000]");
        const double fill = host->Time("FillDown(S)");
        const double undo = host->Time("zivu.ExecuteCommand(S.area, 1)");
        host->Run("ExpectSheet(S.area, S.rows, 'undone')");
        return undo / fill;
    });
    table.Add({"undoing a fill down of 1,000,000 cells in a window over the fill",
               overFill.wrong.empty() ? Median(overFill.ratios) : std::nullopt, std::nullopt, overFill.wrong.empty(),
               overFill.wrong});
}
