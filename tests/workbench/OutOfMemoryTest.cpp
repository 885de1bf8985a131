// The workbench when allocations fail part-way through a command: every handle made for the command goes back, and a
// failed command still reaches the error method.
#include "platform/files/Files.h"
#include "platform/memory/Handles.h"
#include "platform/windows/Windows.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/workbench/LuaTest.h"
#include "wire/SelectionRequest.h"
#include "wire/TextRoutines.h"
#include "workbench/events/HostWindow.h"
#include "workbench/forms/Form.h"
#include "workbench/host/DataServices.h"
#include "workbench/host/Host.h"
#include "workbench/plugin/ResFileScope.h"

#include <fstream>
#include <new>
#include <optional>
#include <vector>

namespace {

using test::LeaksNothing;

std::vector<std::string> Texts(const workbench::Array& array)
{
    std::vector<std::string> texts;
    for (const workbench::Value& value : array.Elements())
        texts.push_back(workbench::ToText(value));
    return texts;
}

class OutOfMemory : public LuaTest {
protected:
    OutOfMemory()
    {
        Run(R"(
            area = zivu.NewOffscreenArea()
            cells = string.rep("cells", 200)
            caught = 0
            qx.method("Caught", function(area, code, text) caught = caught + 1 end)
        )");
    }

    /// Runs the script with each allocation failing in turn, from the first until a run meets no failure, and
    /// answers how many runs met one. A run may end in a Lua error.
    int64_t FailEachAllocation(const std::string& source)
    {
        for (int64_t attempt = 0;; ++attempt) {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText(source);
            } catch (const workbench::ScriptError&) {
            }
            if (!failing.HasFailed())
                return attempt;
        }
    }
};

// A handle whose record can't be had is null, and its block goes back with it. Before, the block stayed allocated
// for good and the failure escaped as an exception.
TEST_F(OutOfMemory, AHandleWithoutRoomForItsRecordIsNullAndTakesNothing)
{
    for (int64_t attempt = 0; attempt < 2; ++attempt) {
        const test::FailingAllocations failing(attempt);
        platform::Handle handle = platform::NewHandleClear(1000);
        EXPECT_EQ(handle == nullptr, failing.HasFailed());
        if (!handle) {
            EXPECT_EQ(platform::MemError(), platform::memFullErr);
        }
        platform::DisposeHandle(handle);
    }
    EXPECT_TRUE(LeaksNothing());
}

// The BLOB of a command whose later argument is refused goes back, whichever allocation fails.
TEST_F(OutOfMemory, TheBlobOfARefusedCommandGoesBack)
{
    Run("pasted = 0");
    EXPECT_GT(FailEachAllocation("if pcall(zivu.PasteFromBlob, area, cells, 'not a number') then pasted = 1 end"), 0);
    Run("equal(pasted, 0)");
    EXPECT_TRUE(LeaksNothing());
}

// The error method is called with blocks of its arguments, which go back however the call ends; once memory is
// there again, a failed command reaches the method as before.
TEST_F(OutOfMemory, TheErrorMethodsBlocksGoBackAndItIsReachedAgain)
{
    Run("zivu.SetErrorCallback('Caught')");
    EXPECT_GT(FailEachAllocation("pcall(zivu.SetCellReal, area, 0, 1, 5)"), 0);
    EXPECT_TRUE(LeaksNothing());
    Run(R"(
        local before = caught
        zivu.SetCellReal(area, 0, 1, 5)
        equal(caught, before + 1)
        zivu.SetCellReal(area, 1, 1, 5)
        equal(zivu.GetCellReal(area, 1, 1), 5)
    )");
}

// Texts and arrays go between the language and the plug-in, each allocation failing in turn: a step either does what
// it says or fails with an error, and what is read back is what was last written whole. Before, a text or an element
// whose handle could not be had arrived empty, and the command that stored or returned it was reported as done.
TEST_F(OutOfMemory, TextsAndArraysArriveWholeOrTheStepFails)
{
    Run(R"(
        wrong = {}
        attempt = 0
        function check(what, expected, ok, got)
            local same, message = pcall(equal, got, expected)
            if ok and not same then wrong[#wrong + 1] = what .. " " .. attempt .. ": " .. message end
        end
        qx.sql[[CREATE TABLE Visits (Who VARCHAR(20), Hours REAL, Note TEXT);
                INSERT INTO Visits VALUES ('Ann', 1.5, 'first'), ('Bo', 2, NULL), ('Cy', 3, NULL)]]
        visits = qx.table("Visits")
        qx.select("Visits")
        qx.record("Visits", 1)
        qx.method("Echo", function(text) return text end)
        lastText, lastTexts, lastReals, lastField, lastFields = "", {"", "", ""}, {0, 0}, {"", "", ""}, {0, 0, 0}
        lastVariable, lastList = "", {"", ""}
        qx.set("vText", "")
        qx.set("vList", {kind = "text", "", ""})
        zivu.SetCellVariable(area, 9, 1, "vText")
        zivu.SetCellField(area, 10, 1, visits, 3)
        lastPicture, lastNote, lastRecordNote, lastEcho = "", "", "first", ""
        zivu.SetCellText(area, 11, 1, "")
        zivu.SetCellFormula(area, 11, 2, '=Echo(K1)')
        linkedArea, lastLinked = zivu.NewOffscreenArea(), "p"
        qx.set("linked", {kind = "text", "p", "q"})
        zivu.AddLinkedArrayColumns(linkedArea, {"linked"})
    )");
    const char* const steps[] = {
        R"(-- the text of a cell
            attempt = attempt + 1
            local text = "text " .. attempt .. cells
            if pcall(zivu.SetCellText, area, 1, 1, text) then lastText = text end
            check("cell text", lastText, pcall(zivu.GetCellText, area, 1, 1))
        )",
        R"(-- arrays to cells and back
            attempt = attempt + 1
            local texts = {kind = "text", "a" .. attempt, "b" .. cells, "c"}
            if pcall(zivu.ArrayToCells, area, 1, 2, 1, 0, texts) then
                texts.kind = nil
                lastTexts = texts
            end
            check("text array", lastTexts, pcall(zivu.CellsToArray, area, 1, 2, 1, {kind = "text", ""}, 3))
            local reals = {attempt + 0.5, -attempt}
            if pcall(zivu.ArrayToCells, area, 1, 3, 1, 0, reals) then lastReals = reals end
            check("real array", lastReals, pcall(zivu.CellsToArray, area, 1, 3, 1, {0.0}, 2))
        )",
        R"(-- fields of the selection into cells
            attempt = attempt + 1
            if pcall(zivu.FieldToCells, area, 1, 4, 1, 0, visits, visits, 1) then lastField = {"Ann", "Bo", "Cy"} end
            check("field", lastField, pcall(zivu.CellsToArray, area, 1, 4, 1, {kind = "text", ""}, 3))
            if pcall(zivu.FieldsToCells, area, 1, {5, 6}, {1, 1}, {0, 0}, visits, {visits, visits}, {2, 1}) then
                lastFields = {1.5, 2, 3}
            end
            check("fields", lastFields, pcall(zivu.CellsToArray, area, 1, 5, 1, {0.0}, 3))
        )",
        R"(-- variables, and a cell that shows one
            attempt = attempt + 1
            local text = "variable " .. attempt .. cells
            if pcall(qx.set, "vText", text) then lastVariable = text end
            check("variable", lastVariable, pcall(qx.get, "vText"))
            check("cell of a variable", lastVariable, pcall(zivu.GetCellText, area, 9, 1))
            local list = {kind = "text", "x" .. attempt, cells}
            if pcall(qx.set, "vList", list) then
                list.kind = nil
                lastList = list
            end
            check("array variable", lastList, pcall(qx.get, "vList"))
        )",
        R"(-- a picture, and the note of the document, which comes back through a parameter
            attempt = attempt + 1
            local picture = "\0\16\0\0\0\0\0\2\0\2\0\17\2\255\0" .. string.char(attempt % 256)
            if pcall(zivu.SetCellPicture, area, 1, 7, picture) then lastPicture = picture end
            check("picture", lastPicture, pcall(zivu.GetCellPicture, area, 1, 7))
            local note = "note " .. attempt .. cells
            if pcall(zivu.SetDocumentInfo, area, "title", "", "", "", note) then lastNote = note end
            check("note", lastNote, select(5, pcall(zivu.GetDocumentInfo, area)))
        )",
        R"(-- a field of the current record, and a method's result in a formula
            attempt = attempt + 1
            local note = "record " .. attempt .. cells
            if pcall(qx.setfield, "[Visits]Note", note) then lastRecordNote = note end
            check("field cell", lastRecordNote, pcall(zivu.GetCellText, area, 10, 1))
            local echo = "echo " .. attempt .. cells
            -- The method's argument is a string of 255 characters at most.
            if pcall(zivu.SetCellText, area, 11, 1, echo) then lastEcho = echo:sub(1, 255) end
            pcall(qx.wait)
            check("method result", lastEcho, pcall(zivu.GetCellText, area, 11, 2))
        )",
        R"(-- a cell of a column linked to an array, which writes the array
            attempt = attempt + 1
            local text = "linked " .. attempt .. cells
            if pcall(zivu.SetCellText, linkedArea, 1, 1, text) then lastLinked = text end
            local ok, elements = pcall(qx.get, "linked")
            check("linked array", lastLinked, ok, ok and elements[1])
            check("linked cell", lastLinked, pcall(zivu.GetCellText, linkedArea, 1, 1))
        )",
    };
    for (const char* step : steps) {
        EXPECT_GT(FailEachAllocation(step), 0) << step;
        Run(R"(
            local first = wrong[1]
            wrong = {}
            if first then error((first:gsub(cells, "<cells>"))) end
        )");
    }
    EXPECT_TRUE(LeaksNothing());
}

// A folder is looked through, for its list or for the scratch files that a killed save leaves in it, with each
// allocation failing in turn: a failure is an exception, and the process goes on. Before, the process ended: the
// standard library's iterator over a folder may not throw, and aborts when memory runs out.
TEST_F(OutOfMemory, AFolderIsLookedThroughOrTheLookFails)
{
    for (const char* name : {"a.txt", "b.txt", ".hidden"})
        std::ofstream(folder / name) << name;
    const platform::FSRef place(folder / "a.txt");
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                platform::RemoveStaleScratch(place);
                EXPECT_GE(platform::ListFolder(platform::FSRef(folder.Path())).size(), 2u);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        if (!failed || HasFailure())
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(LeaksNothing());
}

// A window of the host's own is made with its platform window, in the event loop, or not at all. Before, a window
// whose port could not be had was made without one, and stayed in the loop's list after it was gone: a dialog whose
// form failed later on read freed memory at the next event.
TEST_F(OutOfMemory, AHostWindowIsMadeWholeOrNotAtAll)
{
    struct Plain : workbench::HostWindow {
        using HostWindow::HostWindow;
    };
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        std::unique_ptr<Plain> window;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                window = std::make_unique<Plain>(bench->loop, platform::WindowClass::kMovableModal, 0,
                                                 platform::MakeRect(0, 0, 200, 100));
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        if (window) {
            EXPECT_TRUE(window->IsOpen()) << attempt;
        }
        window.reset();
        // The loop goes over the windows that it holds.
        bench->loop.Settle();
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(LeaksNothing());
}

// A window of the host's whose painting runs out of memory is painted again at the next update, and the round that
// failed goes on: a dialog's step that was under way is taken. Before, the failure left the loop and the window
// counted as being painted for ever after, so that it was never painted again.
TEST_F(OutOfMemory, AWindowThatCantBePaintedIsPaintedLater)
{
    struct Failing : workbench::HostWindow {
        using HostWindow::HostWindow;
        void OnUpdate() override
        {
            ++paintings;
            if (paintings == 1)
                throw std::bad_alloc();
        }
        int paintings = 0;
    };
    Failing window(bench->loop, platform::WindowClass::kMovableModal, 0, platform::MakeRect(0, 0, 200, 100));
    window.Show();
    platform::InvalWindowRect(window.GetWindow(), platform::GetWindowPortBounds(window.GetWindow()));
    EXPECT_NO_THROW(bench->loop.UpdateWindows());
    EXPECT_EQ(window.paintings, 2) << "the window is painted again";
    platform::InvalWindowRect(window.GetWindow(), platform::GetWindowPortBounds(window.GetWindow()));
    bench->loop.UpdateWindows();
    EXPECT_EQ(window.paintings, 3);
}

// The host's text routines, which the plug-in calls directly, with each allocation failing in turn: each makes its
// text whole, or leaves the buffer as it was and says that memory was wanting, and none throws. Before, the failure
// unwound from the host's routine into the plug-in.
TEST_F(OutOfMemory, TheTextRoutinesMakeTheirTextOrSaySo)
{
    wire::TextRoutines routines{};
    wire::EngineBlock block{};
    block.param1 = wire::ToParam(&routines);
    bench->host.Call(wire::kGetTextRoutines, block);
    ASSERT_NE(routines.takeError, nullptr);

    const wire::DateBlock date{7, 3, 2025};
    wire::String255 pattern, longPattern;
    pattern.Assign(std::string_view("#,##0.00 kg"));
    longPattern.Assign(std::string_view("the reference ###-### is ours"));
    const std::function<void(wire::String255&)> calls[] = {
        [&](wire::String255& text) { routines.dateToText(&date, &text, 3); },
        [&](wire::String255& text) { routines.timeToText(50709, &text, 3); },
        [&](wire::String255& text) { routines.applyNumericFormat(&text, &pattern); },
        [&](wire::String255& text) { routines.applyStringFormat(&text, &longPattern); },
    };
    for (const auto& call : calls) {
        wire::String255 expected;
        expected.Assign(std::string_view("1234.5"));
        call(expected);
        ASSERT_EQ(routines.takeError(), 0);
        int64_t failures = 0;
        for (int64_t attempt = 0;; ++attempt) {
            wire::String255 text;
            text.Assign(std::string_view("1234.5"));
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                EXPECT_NO_THROW(call(text)) << attempt;
                failed = failing.HasFailed();
            }
            const int16_t error = routines.takeError();
            if (error == 0) {
                EXPECT_EQ(text.As<std::string>(), expected.As<std::string>()) << attempt;
            } else {
                EXPECT_EQ(error, wire::kNoMemoryError) << attempt;
                EXPECT_EQ(text.As<std::string>(), "1234.5") << attempt;
            }
            failures += failed;
            if (!failed || HasFailure())
                break;
        }
        EXPECT_GT(failures, 0) << expected.As<std::string>();
    }
    EXPECT_TRUE(LeaksNothing());
}

// The host's answer to a request for fields as arrays, each allocation failing in turn: an error and no result, or
// the whole result. Before, a result without room for its header was written through a null handle, and arrays made
// before a later one failed stayed allocated.
TEST(HostWithoutMemory, FieldsOfASelectionComeWholeOrAsAnError)
{
    workbench::Host host;
    workbench::DataServices data(host);
    data.database.Execute("CREATE TABLE Visits (Who VARCHAR(20), Hours REAL); "
                          "INSERT INTO Visits VALUES ('Ann', 1.5), ('Bo', 2);");
    data.database.Select(1, std::nullopt);
    std::vector<std::byte> bytes(wire::SelectionRequest::SizeFor(2));
    auto* request = new (bytes.data()) wire::SelectionRequest{1, 2, 1, 2};
    request->Fields()[0] = {1, 1};
    request->Fields()[1] = {1, 2};

    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        wire::EngineBlock block{};
        block.handle = request;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            host.Call(wire::kSelectionToArrays, block);
            failed = failing.HasFailed();
        }
        failures += failed;
        if (block.error != 0) {
            EXPECT_TRUE(failed) << attempt;
            EXPECT_EQ(block.handle, nullptr) << attempt;
            continue;
        }
        auto& result = *reinterpret_cast<wire::SelectionResult*>(*workbench::AsHandle(block.handle));
        ASSERT_EQ(result.arrayCount, 2) << attempt;
        wire::ArrayBlock names{result.Arrays()[0].count, result.Arrays()[0].handle, 0};
        wire::ArrayBlock hours{result.Arrays()[1].count, result.Arrays()[1].handle, 0};
        workbench::Array who(wire::TypeKind(result.Arrays()[0].type), names);
        workbench::Array time(wire::TypeKind(result.Arrays()[1].type), hours);
        EXPECT_EQ(Texts(who), (std::vector<std::string>{"Ann", "Bo"})) << attempt;
        EXPECT_EQ(Texts(time), (std::vector<std::string>{"1.5", "2"})) << attempt;
        who.Dispose();
        time.Dispose();
        platform::DisposeHandle(workbench::AsHandle(block.handle));
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(LeaksNothing());
}

// A form that is there but can't be read or sized for want of memory is no missing form and no form too small to be
// seen: opening it fails for want of memory, and it opens once memory is there. Before, it came back as no such form,
// and the plug-in's dialog ended as if it had been cancelled, saying nothing; or it came as a window of one pixel,
// which took the keys that the person typed.
TEST_F(OutOfMemory, AFormThatCantBeReadOrSizedIsNoMissingForm)
{
    const workbench::ResFileScope resources(bench->plugIn.GetResFile());
    workbench::FormVariables variables;
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        std::unique_ptr<workbench::Form> form;
        bool failed = false;
        bool refused = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                form = workbench::Form::Open(*bench, "TBAbout", variables);
            } catch (const std::bad_alloc&) {
                refused = true;
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        EXPECT_TRUE(form || (failed && refused)) << attempt;
        if (form) {
            EXPECT_GT(platform::GetWindowContentBounds(form->GetWindow()).Width(), 100) << attempt;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(workbench::Form::Open(*bench, "TBNoSuchForm", variables), nullptr);
}

// A script that fails while memory is gone ends with its own error, and its message as far as room of its own holds
// it. Before, copying the message failed, and want of memory came out in place of the script's error: a caller that
// waited for that error let it through, and a test program that reported it ended without memory for the report.
TEST_F(OutOfMemory, AScriptThatFailsWithoutMemoryEndsWithItsOwnError)
{
    const std::string longMessage(300, 'm');
    const std::string cases[] = {"error('" + longMessage + "', 0)", "error('short', 0)", "error(42, 0)",
                                 "error(2.5, 0)", "error({}, 0)"};
    const std::string_view expected[] = {std::string_view(longMessage).substr(0, 255), "short", "42", "2.5",
                                         "the script failed"};
    for (size_t index = 0; index < std::size(cases); ++index) {
        std::optional<workbench::ScriptError> error;
        {
            const test::NoMemoryLeft none(0);
            try {
                script->RunText(cases[index]);
            } catch (const workbench::ScriptError& raised) {
                error.emplace(raised);
            } catch (const std::bad_alloc&) {
            }
        }
        ASSERT_TRUE(error) << cases[index];
        EXPECT_EQ(error->what(), expected[index]);
    }
    // With memory, a long message comes whole.
    try {
        script->RunText(cases[0]);
        ADD_FAILURE() << "no error";
    } catch (const workbench::ScriptError& raised) {
        EXPECT_EQ(raised.what(), longMessage);
    }
}

// A script that ends while memory is gone leaves the areas that it opened for the workbench to close, and their
// methods refuse to run without it. Before, closing them failed in the script's end, which nothing may leave, and the
// process was ended.
TEST_F(OutOfMemory, AScriptThatEndsWithoutMemoryLeavesItsWindowsToTheWorkbench)
{
    Run(R"(
        shown = qx.window{width = 300, height = 200}
        zivu.SetCellReal(shown, 1, 1, 5)
        qx.method("Twice", function(value) return value * 2 end)
    )");
    {
        const test::NoMemoryLeft none(0);
        script.reset();
    }
    workbench::Routines& methods = bench->data.language.Methods();
    EXPECT_THROW(methods.Call(methods.NumberOf("Twice"), {}), workbench::ScriptError);
    bench->Stop();
}

} // namespace
