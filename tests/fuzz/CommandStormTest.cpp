// Language commands with extreme arguments, and clicks, drags, wheels and keys, in a seeded random order, while
// callbacks call commands again. Nothing may crash, hang or trouble a sanitizer, and each area's document must still
// save, load and save again to the same bytes. The callbacks of one step run a bounded number of statements, and a
// print that goes on for a hundred pages is stopped with Escape, as a person would: the time goes to the product.
//
// A batch of statements that goes on for longer than its budget is a hang, or a command whose cost follows the sheet's
// size rather than what it holds: the run stops and leaves the batch on standard error. A process that grows past its
// bound of resident memory has let a command build what it should have refused before it began.
//
// ZIVU_STORM_SEED and ZIVU_STORM_STEPS make a longer run by hand; with ZIVU_STORM_ECHO set, each statement is written
// to standard error before it runs, so that a run that dies leaves the statement that killed it, and ZIVU_STORM_KEEP
// names a file for the document that the storm leaves (empty when the area was closed). ZIVU_STORM_BATCH_SECONDS and
// ZIVU_STORM_MOST_MB change the budget of a batch and the bound of resident memory. ZIVU_STORM_SCRIPT names a file for
// the whole storm as one script, which `zivu run FILE FOLDER` plays again outside the test, to be cut down by hand; it
// is written as the storm goes, so that it holds the batch under way when the process dies. ZIVU_STORM_SHEET starts the
// storm on the largest sheet ("largest") or the widest ("widest").
#include "platform/events/Events.h"
#include "platform/printing/PrintSession.h"
#include "tests/support/area/AreaTest.h"
#include "wire/Commands.h"
#include "workbench/faces/PrintFaces.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <sys/resource.h>
#include <thread>
#include <tuple>
#include <vector>

namespace {

class Storm {
public:
    explicit Storm(uint32_t seed)
        : fRandom(seed)
    {
    }

    /// One statement of Lua, which catches the command's error.
    std::string Statement()
    {
        if (Chance(5))
            return Input();
        const wire::CommandSignature* command = &Pick(wire::kCommands);
        while (IsResize(*command))
            command = &Pick(wire::kCommands);
        fSizing = command->name == std::string_view("SetDocumentProperty");
        std::vector<std::string> names, arguments;
        std::istringstream parameters(command->parameters);
        for (std::string parameter; std::getline(parameters, parameter, ',');) {
            std::istringstream words(parameter);
            std::string first, type, name;
            words >> first;
            if (first == "out")
                continue;
            if (first == "inout")
                words >> type;
            else
                type = first;
            words >> name;
            names.push_back(name);
            arguments.push_back(Argument(type, name));
        }
        if (Chance(3))
            Reach(command->name, names, arguments);
        std::string call = "pcall(zivu." + std::string(command->name);
        for (const std::string& argument : arguments)
            call += ", " + argument;
        return call + ")";
    }

private:
    /// New areas take their size from the options, and the storm keeps to the default sheets that it starts with,
    /// which its far places reach: Select All, whole lines and the last cell.
    static bool IsResize(const wire::CommandSignature& command)
    {
        return command.name == std::string_view("SetOption");
    }

    bool Chance(int outOf) { return std::uniform_int_distribution(1, outOf)(fRandom) == 1; }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<size_t>(0, N - 1)(fRandom)];
    }
    std::string Small() { return std::to_string(std::uniform_int_distribution(1, 12)(fRandom)); }

    std::string Argument(const std::string& type, const std::string& name)
    {
        static constexpr const char* kLongs[] = {
            "0", "-1", "1", "2", "3", "0x7FFFFFFF", "-0x80000000", "area", "stale", "other", "65536", "65535", "2048"};
        static constexpr const char* kIntegers[] = {"0", "-1", "1", "2", "32767", "-32768", "255"};
        static constexpr const char* kReals[] = {"0", "-1", "2.5", "1e308", "-1e308", "0/0", "1/0", "-0.0"};
        static constexpr const char* kStrings[] = {"''",      "'=A1*2+B2'", "('x'):rep(300)", "'é€\\0z'",
                                                   "'Storm'", "'Missing'",  "'=Sum(A1:C9'",   "'12.5'",
                                                   "'#p/#P'", "'Total'"};
        static constexpr const char* kDates[] = {"{year=0,month=0,day=0}", "{year=2026,month=2,day=30}",
                                                 "{year=-1,month=13,day=99}", "{year=2026,month=3,day=14}"};
        static constexpr const char* kBlobs[] = {"''", "document", "'\\0\\16\\0\\0\\0\\0\\0\\2\\0\\2\\0\\17\\2\\255'",
                                                 "('\\255'):rep(64)", "'TABR\\0\\0\\0\\9'"};
        static constexpr const char* kArrays[] = {"{}", "{1, 2, 3}", "{'a', '', '=A1'}", "{0x7FFFFFFF, -1, 0}", "{0}"};
        static constexpr const char* kPaths[] = {"folder .. '/storm.qtb'", "folder .. '/storm.slk'", "''",
                                                 "folder .. '/missing/no.qtb'", "folder"};
        // A sheet may be given no lines, more than it can have, or the most that it can have, which the far places
        // then reach.
        static constexpr const char* kLineCounts[] = {"0",          "-1",          "1",          "3",
                                                      "0x7FFFFFFF", "-0x80000000", "0x10000000", "0x0FFFFFFF"};
        if (fSizing && name == "value")
            return Chance(3) ? Small() : Pick(kLineCounts);
        if (type == "long" || type == "integer")
            return Chance(3) ? Small() : type == "long" ? Pick(kLongs) : Pick(kIntegers);
        if (type == "real")
            return Chance(3) ? Small() : Pick(kReals);
        if (type == "text" && name == "path")
            return Pick(kPaths);
        if (type == "string" || type == "text")
            return Pick(kStrings);
        if (type == "date")
            return Pick(kDates);
        if (type == "blob" || type == "picture")
            return Pick(kBlobs);
        return Pick(kArrays);
    }

    /// Gives the place that a command names a far reach: the whole sheet, as Select All gives it or by its size,
    /// whole columns and rows, the last ones, a block to the end and the far corner. The sheet's size is read when the
    /// statement runs, since the storm changes it. The menu's and tool bars' commands are run by their numbers too.
    void Reach(std::string_view command, const std::vector<std::string>& names, std::vector<std::string>& arguments)
    {
        const auto at = [&](std::string_view name) -> std::string* {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == name)
                    return &arguments[i];
            return nullptr;
        };
        const std::string columns = "last(0)", rows = "last(1)", end = "0x7FFFFFFF";
        const std::string column = Small(), row = Small();
        using Box = std::array<std::string, 4>;
        const Box boxes[] = {{"1", "1", end, end},           {"1", "1", columns, rows}, {column, "1", column, end},
                             {column, "1", Small(), rows},   {"1", row, end, row},      {"1", row, columns, Small()},
                             {columns, "1", columns, end},   {"1", rows, end, rows},    {column, row, end, end},
                             {columns, rows, columns, rows}, {columns, rows, "1", "1"}, {"1", "1", columns, "1"}};
        const Box& box = Pick(boxes);
        const bool lists = at("lefts") != nullptr;
        std::string* corners[] = {at(lists ? "lefts" : "left"), at(lists ? "tops" : "top"),
                                  at(lists ? "rights" : "right"), at(lists ? "bottoms" : "bottom")};
        if (corners[0] && corners[1] && corners[2] && corners[3]) {
            for (size_t i = 0; i < 4; ++i)
                *corners[i] = lists ? "{" + box[i] + ", 2}" : box[i];
            return;
        }
        const bool ofColumns = command.find("Column") != std::string_view::npos;
        const std::string& lines = ofColumns ? columns : rows;
        std::string* first = at("first") ? at("first") : at(ofColumns ? "column" : "row");
        std::string* last = at("last") ? at("last") : at("count");
        if (first && last) {
            const std::pair<std::string, std::string> spans[] = {{"1", end},   {"1", lines},   {lines, lines},
                                                                 {lines, "1"}, {Small(), end}, {"2", lines}};
            std::tie(*first, *last) = Pick(spans);
            return;
        }
        std::string* x = at("column");
        std::string* y = at("row");
        if (x && y) {
            const std::pair<std::string, std::string> cells[] = {
                {columns, rows}, {"1", rows}, {columns, "1"}, {columns, Small()}, {Small(), rows}};
            std::tie(*x, *y) = Pick(cells);
            return;
        }
        if (std::string* number = at("command"); number && command == "ExecuteCommand")
            *number = std::to_string(std::uniform_int_distribution(1, 235)(fRandom));
    }

    /// Points stray a little beyond the window.
    std::string Point()
    {
        return std::to_string(std::uniform_int_distribution(-5, 605)(fRandom)) + ", "
               + std::to_string(std::uniform_int_distribution(-5, 405)(fRandom));
    }

    std::string Input()
    {
        static constexpr const char* kKeys[] = {"return", "tab",      "escape",     "delete", "backspace", "left",
                                                "down",   "pagedown", "end",        "ctrl+z", "ctrl+x",    "ctrl+v",
                                                "ctrl+c", "ctrl+a",   "shift+down", "ctrl+b", "home"};
        static constexpr const char* kTexts[] = {"'12'", "'=A1+'", "'=Sum(A1:B4)'", "'abc'", "'é'"};
        switch (std::uniform_int_distribution(0, 5)(fRandom)) {
        case 0: return "pcall(qx.click, " + Point() + ")";
        case 1: return "pcall(qx.doubleclick, " + Point() + ")";
        case 2: return "pcall(qx.drag, " + Point() + ", " + Point() + ")";
        case 3: return "pcall(qx.wheel, " + std::string(Chance(2) ? "-3" : "5") + ")";
        case 4: return "pcall(qx.type, " + std::string(Pick(kTexts)) + ")";
        default: return "pcall(qx.key, '" + std::string(Pick(kKeys)) + "')";
        }
    }

    std::mt19937 fRandom;
    bool fSizing = false;
};

uint32_t Setting(const char* name, uint32_t fallback)
{
    const char* value = std::getenv(name);
    return value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

/// Ends the process when the batch under way outlasts its budget, after writing the batch to standard error: the
/// product runs on this thread, so nothing else can stop a command that doesn't end.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds budget)
        : fBudget(budget)
        , fThread([this] { Watch(); })
    {
    }
    Watchdog(const Watchdog&) = delete;

    ~Watchdog()
    {
        {
            const std::lock_guard lock(fMutex);
            fDone = true;
        }
        fWake.notify_one();
        fThread.join();
    }

    void Start(const std::string& batch)
    {
        {
            const std::lock_guard lock(fMutex);
            fBatch = batch;
            fDeadline = std::chrono::steady_clock::now() + fBudget;
            fRunning = true;
        }
        fWake.notify_one();
    }

    void Stop()
    {
        const std::lock_guard lock(fMutex);
        fRunning = false;
    }

private:
    void Watch()
    {
        std::unique_lock lock(fMutex);
        while (!fDone) {
            if (!fRunning) {
                fWake.wait(lock);
            } else if (fWake.wait_until(lock, fDeadline) == std::cv_status::timeout && fRunning
                       && std::chrono::steady_clock::now() >= fDeadline) {
                std::fprintf(stderr, "storm: a batch went on for more than %lld s:\n%s",
                             static_cast<long long>(fBudget.count()), fBatch.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const std::chrono::seconds fBudget;
    std::mutex fMutex;
    std::condition_variable fWake;
    std::string fBatch;
    std::chrono::steady_clock::time_point fDeadline;
    bool fRunning = false;
    bool fDone = false;
    std::thread fThread;
};

/// The most that the process has held in memory so far.
int64_t PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t{usage.ru_maxrss} / 1024;
}

class CommandStorm : public AreaTest {
protected:
    /// The number of pages after which the person presses Escape.
    static constexpr uint32_t kPatience = 100;

    CommandStorm()
    {
        // A sheet with something far off prints hundreds of thousands of pages, most of them empty.
        platform::InstallPrintProgress([this](const std::string& job, uint32_t pages, bool ended) {
            if (pages == kPatience && !ended)
                platform::PostEvent(platform::kKeyDownEvent,
                                    platform::MakeKeyMessage(platform::kEscapeKey, platform::kEscapeCharacter));
            return fProgress.Heard(job, pages, ended);
        });
    }

    ~CommandStorm() override { platform::InstallPrintProgress(nullptr); }

    /// From here on, what runs goes to the storm's script too, when one is asked for.
    void StartScript() { fScript = OpenScript(); }

    /// Runs the source, after adding it to the storm's script when there is one.
    void Run(const std::string& source)
    {
        if (fScript) {
            std::fputs(source.c_str(), fScript.get());
            std::fputs("\n", fScript.get());
            std::fflush(fScript.get());
        }
        AreaTest::Run(source);
    }

private:
    /// Outside the test the script has no `equal` of the tests, and a print is not stopped after a hundred pages.
    static constexpr const char* kScriptPrelude = R"(
        folder = ...
        function equal(actual, expected) end
    )";

    using File = std::unique_ptr<FILE, int (*)(FILE*)>;

    static File OpenScript()
    {
        const char* path = std::getenv("ZIVU_STORM_SCRIPT");
        File file(path ? std::fopen(path, "w") : nullptr, &std::fclose);
        if (file)
            std::fputs(kScriptPrelude, file.get());
        return file;
    }

    File fScript{nullptr, &std::fclose};
    workbench::PrintProgress fProgress{*bench};
};

TEST_F(CommandStorm, ExtremeArgumentsAndInputLeaveDocumentsThatSaveAndLoad)
{
    const uint32_t seed = Setting("ZIVU_STORM_SEED", 20261228);
    const uint32_t steps = Setting("ZIVU_STORM_STEPS", 1500);
    Storm storm(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    StartScript();

    Run(R"(
        area = qx.window{left = 0, top = 0, width = 600, height = 400}
        other = zivu.NewOffscreenArea()
        stale = zivu.NewOffscreenArea()
        zivu.DeleteOffscreenArea(stale)
        zivu.SetCellString(other, 1, 1, "=A2*2"); zivu.SetCellReal(other, 1, 2, 21)
        document = zivu.AreaToBlob(other)
        equal({zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)}, {2048, 65535})
        depth, calls, budget = 0, 0, 0
        -- The number of columns (0) or rows (1) of the area's sheet as it is now.
        function last(property)
            local known, count = pcall(zivu.GetDocumentProperty, area, property)
            return known and count or 1
        end
    )");
    // With ZIVU_STORM_SHEET set to "largest" or "widest", the area's sheet starts with the most rows or columns that a
    // sheet can have, so that every far reach of the storm lies there from the first step.
    if (const char* sheet = std::getenv("ZIVU_STORM_SHEET"))
        Run(std::string("zivu.SetDocumentProperty(area, ") + (std::string_view(sheet) == "widest" ? "0" : "1")
            + ", 0x0FFFFFFF)");
    // Every event and error calls back, and the callback runs commands of its own, which may call back again. Each
    // statement that the product hears of sends a few dozen events, so a tree of callbacks four deep grew to 436,893
    // statements in one step: each step gives its callbacks a budget.
    const bool echo = std::getenv("ZIVU_STORM_ECHO") != nullptr;
    std::string reentrant = "reentrant = {";
    for (int i = 0; i < 40; ++i) {
        const std::string statement = storm.Statement();
        const std::string shown = echo ? "io.stderr:write([==[  callback " + std::to_string(i)
                                             + " at depth ]==] .. depth .. [==[: " + statement + "\n]==]) "
                                       : "";
        reentrant += "function() " + shown + statement + " end,\n";
    }
    Run(reentrant + R"(}
        qx.method('Storm', function(...)
            if depth > 3 or budget <= 0 then return 0 end
            depth, calls, budget = depth + 1, calls + 1, budget - 1
            reentrant[calls % #reentrant + 1]()
            depth = depth - 1
            return 0
        end)
        zivu.SetErrorCallback('Storm')
        for event = 0, 40 do pcall(zivu.SetEventCallBack, area, event, 'Storm') end
    )");

    constexpr uint32_t kBatch = 25;
    constexpr int kCallbackBudget = 200;
    // A print stops after 100 pages, so that a batch that outlasts this is spending its time in one command.
    Watchdog watchdog(std::chrono::seconds(Setting("ZIVU_STORM_BATCH_SECONDS", 300)));
    // The storm's own values are small: what grows past this was built by a command from a far reach, such as a text
    // filled down a whole column, and would have grown without bound on a sheet large enough.
    const int64_t mostMB = Setting("ZIVU_STORM_MOST_MB", 2048);
    // Batches that each end in time may still spend it in one slow command again and again: a paint that walked every
    // hidden column of the widest sheet kept a storm going for 40 minutes. The whole storm has a budget too, and its
    // failure shows the slowest batch.
    const auto stormBudget = std::chrono::seconds(Setting("ZIVU_STORM_SECONDS", 1200));
    const auto stormStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration slowest{};
    std::string slowestBatch;
    for (uint32_t step = 0; step < steps; step += kBatch) {
        std::string batch, echoed;
        for (uint32_t i = 0; i < kBatch; ++i) {
            const std::string statement = "budget = " + std::to_string(kCallbackBudget) + " " + storm.Statement();
            batch += statement + "\n";
            echoed +=
                "io.stderr:write([==[" + std::to_string(step + i) + ": " + statement + "\n]==])\n" + statement + "\n";
        }
        SCOPED_TRACE(batch);
        watchdog.Start(batch);
        const auto started = std::chrono::steady_clock::now();
        Run(echo ? echoed : batch);
        const auto ended = std::chrono::steady_clock::now();
        watchdog.Stop();
        ASSERT_LE(PeakResidentMB(), mostMB) << "the process grew past its bound in this batch";
        if (ended - started > slowest) {
            slowest = ended - started;
            slowestBatch = batch;
        }
        ASSERT_LE(ended - stormStart, stormBudget)
            << "the storm went on for more than " << stormBudget.count() << " s at step " << step + kBatch
            << "; its slowest batch took " << std::chrono::duration_cast<std::chrono::seconds>(slowest).count()
            << " s:\n"
            << slowestBatch;
    }

    // A click on the window's close box, or a command, may have closed an area: only then may its document not
    // save, or when the storm made it larger than a document can be (sizes or hidden lines over most of the largest
    // sheet, a record each), which the save refuses with 17 as it must. Without the error callback, a command that
    // fails says so.
    Run(R"(
        zivu.SetErrorCallback('')
        function saved(each)
            local fine, bytes = pcall(zivu.AreaToBlob, each)
            if fine then return bytes end
            assert(tostring(bytes):find("^Error: 1[47] "), "a document doesn't save: " .. tostring(bytes))
        end
    )");
    // With ZIVU_STORM_KEEP naming a file, the area's document as the storm left it goes there, for a closer look.
    if (const char* kept = std::getenv("ZIVU_STORM_KEEP"))
        Run(std::string("local bytes = saved(area) or '' local file = assert(io.open([==[") + kept
            + "]==], 'wb')); file:write(bytes); file:close()");
    // A document that has loaded once saves the same again and again. A save stamps the time of day in the document's
    // information, so a pair that a second of the clock parts is made again from the later one.
    Run(R"(
        assert(calls > 0, "no callback ran")
        local function reload(saved)
            local copy = zivu.NewOffscreenArea()
            zivu.BlobToArea(copy, saved)
            local again = zivu.AreaToBlob(copy)
            zivu.DeleteOffscreenArea(copy)
            return again
        end
        for _, each in ipairs{area, other} do
            local bytes = saved(each)
            if bytes then
                local settled = reload(bytes)
                local again, part
                for attempt = 1, 3 do
                    again = reload(settled)
                    part = 1
                    while settled:byte(part) == again:byte(part) and part <= #settled do part = part + 1 end
                    if (#again == #settled and part > #settled) or attempt == 3 then break end
                    settled = again
                end
                equal({#again, part}, {#settled, #settled + 1})
            end
        end
    )");
}

} // namespace

/// What storms once found, each as the smallest script that showed it.
TEST_F(CommandStorm, FoundFaultsStayMended)
{
    Run(R"(
        area = qx.window{left = 0, top = 0, width = 600, height = 400}
        sylk = "ID;PZIVU\r\nC;Y1;X1;K5\r\nE\r\n"
        saved = nil
        qx.method('SaveOnKey', function() saved = zivu.AreaToBlob(area); return 0 end)
    )");
    // A key callback that ends the entry under way, and the in-cell editor with it.
    Run(R"(
        zivu.SelectRange(area, 2, 2, 2, 2, 0)
        qx.type('1')
        for event = 0, 15 do zivu.SetEventCallBack(area, event, 'SaveOnKey') end
        qx.type('23')
        equal(saved ~= nil, true)
        for event = 0, 15 do zivu.SetEventCallBack(area, event, '') end
    )");
    // A document replaced while a cell is being typed into, in a column that the new one doesn't have.
    Run(R"(
        zivu.SetDocumentProperty(area, 0, 3000)
        zivu.SelectRange(area, 2500, 2, 2500, 2, 0)
        qx.type('45')
        zivu.InsertSylkData(area, sylk)
        qx.key('down')
        equal(zivu.GetCellReal(area, 1, 1), 5)
    )");
    // New areas with more rows than a document can hold.
    Run(R"(
        zivu.SetOption(2, 3)
        zivu.SetOption(3, 0x7FFFFFFF)
        local big, copy = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
        zivu.SetOption(2, -1)
        zivu.SetOption(3, -1)
        local saved = zivu.AreaToBlob(big)
        zivu.BlobToArea(copy, saved)
        equal(zivu.AreaToBlob(copy), saved)
    )");
}
