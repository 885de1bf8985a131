// How a failed command reaches the host: the error method or else the alert, the last error, and an empty result.
#include "area/tbPackage.h"
#include "core/memory/VMemoryMgr.h"
#include "model/LanguageError.h"
#include "model/UserCommands.h"
#include "model/tbTabulon.h"
#include "system/resources/VMemResFile.h"
#include "system/resources/VResourceFile.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/area/AreaTest.h"
#include "wire/Commands.h"

#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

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

// When memory runs out, the resources may not give a text any more, as the alert's own text needs memory. Before, the
// memory error's alert and error method then had its code alone.
TEST_F(ErrorRoad, TheMemoryErrorIsToldWithItsTextWhenTheResourcesCantGiveIt)
{
    const std::string text = tbPackage::GetErrorText(TBLanguageErrorKind::kOutOfMemory).ToBytes();
    ASSERT_FALSE(text.empty());
    const VHandle block = gMemory->NewHandle(0u);
    std::vector<std::string> told;
    {
        VMemResFile none(block, true);
        VResourceFile* const own = std::exchange(gResFile, &none);
        for (const char* road : {"zivu.SetErrorCallback('')", "zivu.SetErrorCallback('Caught')"}) {
            Run(road);
            bool failed = true;
            for (int64_t first = 0; failed && !HasFailure(); ++first) {
                Run("errors = {}");
                // Copied, an error shares its text: nothing is allocated while allocations fail.
                std::optional<workbench::ScriptError> error;
                {
                    const test::FailingAllocations failing(first);
                    try {
                        script->RunText("zivu.SetCellString(area, 2, 1, 'a text')");
                    } catch (const workbench::ScriptError& raised) {
                        error.emplace(raised);
                    } catch (const std::bad_alloc&) {
                    }
                    failed = failing.HasFailed();
                }
                Run("local last = errors[#errors]; caught = last and last[2] == 18 and 'Error: 18 ' .. last[3] or ''");
                Run("qx.set('Caught', caught)");
                for (const std::string& message : {std::string(error ? error->what() : ""),
                                                   workbench::ToText(bench->data.variables.Get("Caught"))}) {
                    if (const size_t at = message.find("Error: 18"); at != std::string::npos)
                        told.push_back(message.substr(at));
                }
            }
        }
        gResFile = own;
    }
    gMemory->DisposeHandle(block);
    EXPECT_FALSE(told.empty());
    for (const std::string& message : told)
        EXPECT_EQ(message, "Error: 18 " + text);
}

// What the host's alert said, kept where no memory is needed, since the allocations around it fail.
wire::String255 gAlert{};
int gAlertCount = 0;

// A command whose own allocation fails, and then the two after it, those of the alert: the host still learns the
// code, from the alert or the error method, from the last error and from its area's, and the cell stays as it was.
// Before, the failing alert was lost at the entry point and the command looked as if it had succeeded.
TEST_F(ErrorRoad, AFailureStaysOneWhenItsAlertHasNoMemoryEither)
{
    tbPackage& package = tbPackage::Get();
    const auto lastError = [&package](AreaRef where) {
        int32_t code = 0;
        VText text;
        package.tbGetLastError(where, code, text);
        return code;
    };
    AreaRef area = AreaOf("area").GetAreaRef();
    const std::string_view value = "a text long enough to be held apart from its cell";
    wire::String255 text{};
    text.Assign(value);

    struct Case {
        int32_t column;
        bool method;
    };
    for (const Case& each : {Case{1, false}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(testing::Message() << "column " << each.column << (each.method ? ", error method" : ""));
        Run(each.method ? R"(zivu.SetErrorCallback("Caught"))" : R"(zivu.SetErrorCallback(""))");
        auto script = bench->host.Register(wire::kAlert, [](wire::EngineBlock& block) {
            gAlert = *wire::ToPointer<wire::String255>(block.param1);
            ++gAlertCount;
        });
        int32_t column = each.column;
        int32_t row = 1;
        void* parameters[] = {&area, &column, &row, &text};
        int failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            Run("errors = {}");
            gAlertCount = 0;
            gAlert = {};
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt, 0, 0);
                bench->plugIn.CallCommand(wire::CommandNumber("SetCellString"), parameters, nullptr);
                failed = failing.HasFailed();
            }
            const int32_t code = lastError(0);
            const int32_t expected = each.column == 0 ? 60 : 18;
            if (code == 0) {
                EXPECT_EQ(gAlertCount, 0);
                Run("equal(zivu.GetCellString(area, 1, 1), '" + std::string(value) + "'); equal(#errors, 0)");
            } else {
                ++failures;
                EXPECT_EQ(code, expected);
                EXPECT_EQ(lastError(area), expected);
                const std::string told = gAlert.As<std::string>();
                if (gAlertCount == 1)
                    EXPECT_TRUE(told.starts_with("Error: " + std::to_string(expected))) << told;
                else
                    Run("equal(#errors, 1); equal(errors[1][2], " + std::to_string(expected) + ")");
                Run("equal(zivu.GetCellReal(area, 1, 1), 7)");
            }
            Run("zivu.SetCellReal(area, 1, 1, 7)");
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
        bench->host.Register(wire::kAlert, std::move(script));
    }
}

TEST_F(ErrorRoad, AScriptIsToldOfAFailureWhoseAlertTheWorkbenchCannotCopy)
{
    tbPackage& package = tbPackage::Get();
    int failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        bool raised = false;
        bool failed = false;
        {
            const test::FailingAllocations failing({attempt, 0, 0});
            try {
                script->RunText("zivu.SetCellString(area, 1, 1, 'a text long enough to be held apart from its cell')");
            } catch (const workbench::ScriptError&) {
                raised = true;
            } catch (const std::bad_alloc&) {
                raised = true; // the workbench's own memory, before or after the command
            }
            failed = failing.HasFailed();
        }
        int32_t code = 0;
        VText text;
        package.tbGetLastError(0, code, text);
        if (code != 0) {
            ++failures;
            EXPECT_TRUE(raised) << "error " << code << " reached the script as a success";
            Run("equal(zivu.GetCellReal(area, 1, 1), 7)");
        }
        Run("zivu.SetCellReal(area, 1, 1, 7)");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

// Memory runs out for good, from each allocation in turn, as a language command runs and as a person saves from the
// menu. Whatever the host is told of the memory error says it in words: the whole alert of the language command,
// and the save's text, alone or in the whole alert. Before, the command's alert had the code alone, since its text
// needed memory on the way to the host, and the save's was missing or had the code alone, since it was read from the
// resources.
TEST_F(ErrorRoad, TheMemoryErrorIsToldInWordsWhenNoMemoryIsLeft)
{
    const std::string words = tbPackage::GetErrorText(TBLanguageErrorKind::kOutOfMemory).ToBytes();
    ASSERT_FALSE(words.empty());
    std::filesystem::create_directory(folder / "documents");
    Run(R"(
        window = qx.window{width = 420, height = 240}
        for row = 1, 12 do zivu.SetCellString(window, 1, row, "a text long enough to be held apart " .. row) end
        zivu.SaveDocument(window, qx.path(folder .. "/documents/target"), 0, 1, 0)
        zivu.SetCellReal(window, 2, 2, 5)
        qx.play(function() end)
    )");
    const auto target = [this] { return test::ReadFile(folder / "documents/target"); };
    const std::string saved = target();
    AreaRef area = AreaOf("area").GetAreaRef();
    int32_t column = 1;
    int32_t row = 1;
    wire::String255 text{};
    text.Assign(std::string_view("a text long enough to be held apart from its cell"));
    void* parameters[] = {&area, &column, &row, &text};
    tbPlugIn& window = AreaOf("window");
    // As the entry point does with an area's event.
    const auto SaveAsTheMenuDoes = [&window] {
        try {
            window.DoCommand(nullptr, kUserFileSave, 0);
        } catch (...) {
            tbPackage::Get().ReportCaughtError();
        }
    };

    const struct {
        const char* name;
        std::function<void()> run;
        /// Whether the road ended as it does without a failure.
        std::function<bool()> done;
    } roads[] = {
        {"SetCellString", [&] { bench->plugIn.CallCommand(wire::CommandNumber("SetCellString"), parameters, nullptr); },
         [&] {
             int32_t code = 0;
             VText last;
             tbPackage::Get().tbGetLastError(0, code, last);
             return code == 0;
         }},
        {"Save", [&] { SaveAsTheMenuDoes(); }, [&] { return target() != saved; }},
    };
    auto script = bench->host.Register(wire::kAlert, [](wire::EngineBlock& block) {
        gAlert = *wire::ToPointer<wire::String255>(block.param1);
        ++gAlertCount;
    });
    for (const auto& [name, run, done] : roads) {
        int told = 0;
        // The save makes thousands of allocations: the later ones are sampled.
        for (int64_t attempt = 0; !HasFailure(); attempt += 1 + attempt / 4) {
            SCOPED_TRACE(std::string(name) + ", allocation " + std::to_string(attempt));
            gAlertCount = 0;
            gAlert = {};
            bool failed = false;
            bool hostsOwn = false;
            {
                const test::FailingHeap heap;
                const test::NoMemoryLeft none(attempt);
                try {
                    run();
                } catch (const std::bad_alloc&) {
                    // The stand-in's own steps before the plug-in's.
                    hostsOwn = true;
                }
                failed = none.HasFailed();
            }
            const std::string alert = gAlert.As<std::string>();
            if (gAlertCount > 0) {
                ++told;
                EXPECT_TRUE(alert == words || alert == "Error: 18\r" + words) << alert;
            } else if (!hostsOwn) {
                EXPECT_TRUE(done()) << "a failure that nobody was told of";
            }
            if (!failed)
                break;
            Run("zivu.SetCellReal(window, 2, 2, 5)");
        }
        EXPECT_GT(told, 0) << name;
    }
    bench->host.Register(wire::kAlert, std::move(script));
}

// A person's command that is refused, or fails, when no memory is left for the text of its alert: the alert tells the
// code, and the memory error in its words. Before, the text came out of the resources empty, and the host was told
// nothing at all.
TEST_F(ErrorRoad, ARefusalIsToldWhenNoMemoryIsLeftForItsText)
{
    const std::string words = tbPackage::GetErrorText(TBLanguageErrorKind::kOutOfMemory).ToBytes();
    Run("window = qx.window{width = 420, height = 240}");
    tbTabulon& sheet = *AreaOf("window").GetTabulon();
    constexpr int16_t kNoRoomForLines = 91;
    const struct {
        const char* name;
        std::function<void()> refuse;
        std::string told;
    } cases[] = {
        {"a refused insertion", [&] { sheet.ReportRefusal(TBLanguageErrorKind::kBadCount, kNoRoomForLines); },
         "Error: 64\r"},
        {"a refused entry", [&] { sheet.RefuseEntry(TBLanguageErrorKind::kLinkedCell); }, "Error: 62\r"},
        {"a print of nothing", [&] { sheet.ReportPrintError(TBLanguageErrorKind::kNothingToPrint); }, "Error: 81\r"},
        {"the memory error", [&] { sheet.ReportRefusal(TBLanguageErrorKind::kOutOfMemory); }, words},
    };
    auto script = bench->host.Register(wire::kAlert, [](wire::EngineBlock& block) {
        gAlert = *wire::ToPointer<wire::String255>(block.param1);
        ++gAlertCount;
    });
    for (const auto& [name, refuse, told] : cases) {
        gAlertCount = 0;
        gAlert = {};
        {
            const test::FailingHeap heap;
            const test::NoMemoryLeft none(0);
            try {
                refuse();
            } catch (const std::bad_alloc&) {
                // What a refusal does after its alert may find no memory either; the entry point tells that apart.
            }
        }
        EXPECT_EQ(gAlertCount, 1) << name;
        EXPECT_EQ(gAlert.As<std::string>(), told) << name;
    }
    bench->host.Register(wire::kAlert, std::move(script));
}

} // namespace
