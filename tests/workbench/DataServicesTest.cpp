/*
 * Tests the workbench's data side in two ways: by direct calls on the members of DataServices, and
 * by selectors sent through Host::Call with an EngineBlock. The fixture makes a new Host and
 * DataServices for every test and fills the database from kShop, so no records pass from one test
 * to the next. An EngineBlock holds both the arguments and the answers of a call, and several
 * tests send the same block again, so that what one call left in it is input to the next. The test
 * of reopening makes its own hosts, because its database has to outlive the first of them.
 */
#include "workbench/host/DataServices.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/Paths.h"
#include "tests/support/workbench/ScriptedUser.h"
#include "workbench/host/Host.h"

#include <gmock/gmock.h>

using namespace workbench;
using testing::ElementsAre;
using wire::EngineBlock;
using wire::TypeKind;

namespace {

// Tables and fields are numbered from 1 in the order of creation, so Orders is table 2 and its
// Total is field 2. The tests count on these rows: customer 1 has two orders, 10.5 and 7, that
// don't stand together, and the second order has neither date nor time.
constexpr const char* kShop = R"(
    CREATE TABLE Customers (id INTEGER PRIMARY KEY, Name VARCHAR(40));
    CREATE TABLE Orders (Customer INTEGER REFERENCES Customers, Total REAL, Placed DATE, At TIME, Paid BOOLEAN);
    INSERT INTO Customers VALUES (1, 'Zoë'), (2, 'adam');
    INSERT INTO Orders VALUES (1, 10.5, '2025-03-07', '10:30:00', 1), (2, 4, NULL, NULL, 0), (1, 7, NULL, NULL, 0);)";
constexpr int16_t kOrders = 2;

std::vector<std::string> Texts(const std::vector<Value>& values)
{
    std::vector<std::string> texts;
    for (const Value& value : values)
        texts.push_back(ToText(value));
    return texts;
}

class DataServicesTest : public testing::Test {
protected:
    DataServicesTest() { fData.database.Execute(kShop); }

    std::string Line(std::string_view line)
    {
        // A refusal becomes a plain word, so one table of cases can hold results and refusals
        // alike. Any other exception leaves here and fails the test.
        try {
            return ToText(fData.language.Evaluate(line));
        } catch (const LanguageError&) {
            return "refused";
        }
    }

    // The host has to be declared before the services: they take it by reference when they are
    // made, and members are destroyed in reverse order.
    Host fHost;
    DataServices fData{fHost};
};

TEST_F(DataServicesTest, ExpressionsReachVariablesFieldsAndMethodsAndNothingElse)
{
    int calls = 0;
    fData.language.Methods().Define("Twice of", [&](auto arguments) { return ++calls, ToReal(arguments[0]) * 2; });
    // This method evaluates its own name without end. Its case ends in "refused" if the evaluator
    // bounds the depth with a LanguageError before the stack runs out.
    fData.language.Methods().Define("Again", [&](auto) { return fData.language.Evaluate("Again"); });
    fData.variables.Set("<>Rate", 0.5);
    fData.variables.Adopt("names", Array::Make(TypeKind::kTextArray, std::vector<Value>{"a", "b"}));
    // Order 2 has the total 4 and belongs to customer 2. No call positions Customers, yet
    // [customers]name is expected to give adam, the customer of this order.
    fData.database.GoTo(kOrders, 2);

    // Names are matched without regard to case, and array indexes may be expressions: NAMES{1+1}
    // is the second element, "b". With <>Rate at 0.5, the method call gives (0.5 + 1) * 2 = 3.
    // Adding 60 to a time adds seconds. The names array has two elements, so index 3 is refused.
    const std::pair<std::string, const char*> cases[] = {
        {"1 + 2 * (3 - -1)", "9"},
        {"twice OF(<>rate + 1)", "3"},
        {R"(NAMES{1+1} + "\"x\\")", "b\"x\\"},
        {"[Orders]Total <= 4", "True"},
        {"[customers]name", "adam"},
        {"!3/7/2025! < !3/8/2025!", "True"},
        {"10:30:00 + 60", "10:31:00"},
        {"names{3}", "refused"},
        {"1 + \"a\"", "refused"},
        {"Again", "refused"},
        {"os.execute(\"x\")", "refused"},
        {"Twice of(1) x:=2", "refused"},
        {std::string(5000, '('), "refused"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Line(line), expected) << line.substr(0, 40);
    // The one call is that of the valid case. The line "Twice of(1) x:=2" also names the method,
    // so the count shows that its bad tail is found before anything in it runs.
    EXPECT_EQ(calls, 1);
}

TEST_F(DataServicesTest, ASelectionSortsAndReadsAcrossItsLinks)
{
    const FieldRef fields[] = {{1, 2}, {kOrders, 2}, {kOrders, 3}, {kOrders, 4}};
    // The flag true sorts downwards. The order is Zoë 7, Zoë 10.5, adam 4, which also shows that
    // names compare without regard to case: by bytes, "adam" would come before "Zoë" in a downward
    // sort.
    const Database::SortKey keys[] = {{fields[0], true}, {fields[1], false}};
    fData.database.Sort(kOrders, keys);
    // Reading starts at position 2 of the sorted selection, so the row with 7 is passed over, and
    // the limit of 50 is more than the two rows left. The first field belongs to Customers and is
    // reached through the link of each order.
    const auto columns = fData.database.ReadColumns(kOrders, fields, 2, 50);
    // The ë comes back as the single byte 0x91, its Mac Roman code, although the SQL text holds it
    // in UTF-8. The null date and time of the last row come back as zeros, not as empty texts.
    EXPECT_THAT(Texts(columns[0]), ElementsAre("Zo\x91", "adam"));
    EXPECT_THAT(Texts(columns[1]), ElementsAre("10.5", "4"));
    EXPECT_THAT(Texts(columns[2]), ElementsAre("3/7/2025", "00/00/00"));
    EXPECT_THAT(Texts(columns[3]), ElementsAre("10:30:00", "00:00:00"));
}

TEST_F(DataServicesTest, EditsReachTheTableOnlyWhenAnUnlockedRecordIsSaved)
{
    Database& database = fData.database;
    const FieldRef total{kOrders, 2};
    database.SetLocked(kOrders, 3, true);
    // Position 1 is edited and saved, position 2 is edited without a save, and position 3 is saved
    // while locked.
    for (const auto& [position, save] : {std::pair(1, true), {2, false}, {3, true}}) {
        database.GoTo(kOrders, position);
        database.SetField(total, 99);
        // The && keeps Save from being called for position 2. For position 3 it is called and has
        // to answer false.
        EXPECT_EQ(save && database.Save(kOrders), position == 1);
    }
    // The edits of records 2 and 3 must not show here, so the column keeps 4 and 7 beside the
    // saved 99.
    EXPECT_THAT(Texts(database.ReadColumns(kOrders, {&total, 1})[0]), ElementsAre("99", "4", "7"));
}

TEST_F(DataServicesTest, VirtualNumbersLeadToTheRightTrueField)
{
    fData.tables.UseVirtualStructure(true);
    EngineBlock block{};
    block.name.Assign(std::string_view("[Orders]Total"));
    // This flag stays in the block for both calls below. The first therefore answers with virtual
    // numbers, and the second must take the numbers in the block as virtual too.
    block.param4 = wire::kVirtualNumbering;
    fHost.Call(wire::kFindTableField, block);
    // The virtual pair is (1, 4), while the true one is (2, 2). Taken as a true pair, (1, 4) would
    // point into Customers, which has two fields, so the value 10.5 below proves the translation
    // back.
    EXPECT_EQ(std::pair(block.table, block.field), (std::pair<int16_t, int16_t>(1, 4)));
    // A direct call on the database takes the true table number, whatever numbering the host's
    // callers use.
    fData.database.GoTo(kOrders, 1);
    fHost.Call(wire::kGetField, block);
    EXPECT_EQ(block.real, 10.5);
}

TEST(DatabaseFileTest, AHostileNameAndALargeBlobSurviveReopening)
{
    const test::TemporaryFolder folder;
    std::string bytes(100'000, '\0');
    // The one byte that isn't zero stands at the very end, so a copy that stopped at a zero byte
    // or lost its tail would not compare equal.
    bytes.back() = 'z';
    {
        // The inner scope destroys the first services and host before the same path is opened
        // again, so what is read below comes from the file.
        Host host;
        DataServices data(host, folder / "a.db");
        // The doubled quotes stand for single ones inside a name, so the table's name itself holds
        // a quote, a semicolon and an SQL comment. Statements built for this table have to quote
        // its name again; if they didn't, part of the name would run as SQL. The null row gives
        // GoTo a record to edit.
        data.database.Execute(R"(CREATE TABLE "x""; DROP TABLE y; --" ("a""b" BLOB); CREATE TABLE y (n);
                                 INSERT INTO "x""; DROP TABLE y; --" VALUES (NULL))");
        data.database.GoTo(1, 1);
        EXPECT_TRUE(data.database.SetField({1, 1}, Blob{bytes}) && data.database.Save(1));
    }
    Host host;
    DataServices data(host, folder / "a.db");
    data.database.GoTo(1, 1);
    EXPECT_EQ(ToBytes(*data.database.GetField({1, 1})), bytes);
    // Table y is still there, and the numbering by order of creation holds after reopening.
    EXPECT_EQ(data.database.GetStructure().FindTable("y"), 2);
}

// A report of the orders by customer, with the sum of the totals on each break row.
constexpr std::string_view kOrdersReport = "quick report 1\ncolumn 2 1 break-value\ncolumn 2 2\nstatistic 2 1 1\n";

TEST_F(DataServicesTest, AStoredReportDefinitionRunsAndIsWhatTheEditorStartsFrom)
{
    EngineBlock block{};
    block.table = kOrders;
    // On the way in, the handle field points straight at the text and param1 holds its length. On
    // the way out, the same field holds the report.
    block.handle = const_cast<char*>(kOrdersReport.data());
    block.param1 = int32_t(kOrdersReport.size());
    fHost.Call(wire::kLoadReport, block);
    ASSERT_EQ(block.error, 0);
    void* const report = block.handle;
    ASSERT_NE(report, nullptr);

    fHost.Call(wire::kRunReport, block);
    // The run answers with a handle in param1. The caller owns it, and OwnedHandle gives it back
    // at the end of the test.
    const platform::OwnedHandle text(static_cast<platform::Handle>(wire::ToPointer<void>(block.param1)));
    const std::string sylk(platform::HandleText(text.get()));
    EXPECT_NE(sylk.find(";X2;K17.5\r\n"), std::string::npos) << sylk; // 10.5 + 7 for the first customer
    EXPECT_NE(sylk.find(";X2;K4\r\n"), std::string::npos) << sylk;

    // The editor is shown the definition as it was stored; what it answers replaces the report in place.
    test::ScriptedUser user;
    fHost.SetResponder(&user);
    // There is one answer in the queue, so the second edit below finds none and counts as
    // cancelled. Cancelling clears the handle in the block but leaves the report as it was.
    user.answers.push_back("quick report 1\ncolumn 2 2\nhide -3\n");
    fHost.Call(wire::kEditReport, block);
    EXPECT_EQ(block.handle, report);
    EXPECT_EQ(user.shown.back(), kOrdersReport);
    EXPECT_EQ(fData.reports.Describe(report), "quick report 1\ncolumn 2 2\nhide -3\n");
    fHost.Call(wire::kEditReport, block); // cancelled
    EXPECT_EQ(block.handle, nullptr);
    EXPECT_EQ(fData.reports.Describe(report), "quick report 1\ncolumn 2 2\nhide -3\n");
    // The user is a local and goes before the fixture's host does, so the host must not keep a
    // pointer to it.
    fHost.SetResponder(nullptr);
}

TEST_F(DataServicesTest, AReportDefinitionThatIsForeignOrDamagedMakesNoReport)
{
    const std::string_view definitions[] = {
        "foreign",
        "quick report 2\ncolumn 2 2\n",
        "quick report 1\ncolumn 2 9\n", // no such field
        "quick report 1\ncolumn 2 x\n",
        "quick report 1\ncolumn 2 2 sideways\n",
        "quick report 1\nstatistic 2 1 -1\n",
        "quick report 1\nhide 99999999999\n",
        "quick report 1\npaint 2 2\n",
        kOrdersReport.substr(0, 10),
    };
    for (const std::string_view definition : definitions) {
        // A new block for each definition keeps an earlier error from passing for this one's. The
        // handle goes in non-null, so the null expected below has to be written by the load.
        EngineBlock block{};
        block.table = kOrders;
        block.handle = const_cast<char*>(definition.data());
        // The length has to be respected: the last definition is the first ten characters of a
        // valid text, and the rest of that text follows it in memory.
        block.param1 = int32_t(definition.size());
        fHost.Call(wire::kLoadReport, block);
        EXPECT_NE(block.error, 0) << definition;
        EXPECT_EQ(block.handle, nullptr) << definition;
    }
}

// Before, the definition was read through a stream, which takes a want of memory for the end of its text: the report
// came out with its last parts missing, and the load succeeded.
TEST_F(DataServicesTest, AReportDefinitionIsReadWholeOrTheLoadFailsForWantOfMemory)
{
    const std::string definition = "quick report 1\ncolumn 2 1 break-value repeat\ncolumn 2 2\nhide -3\n"
                                   "statistic 2 -1 1\nstatistic 2 1 17\n"
                                   "title 1 1 The customers whose orders came in this quarter\n"
                                   "title 2 -1 Every order of the quarter, whoever placed it\n";
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        EngineBlock block{};
        block.table = kOrders;
        block.handle = const_cast<char*>(definition.data());
        block.param1 = int32_t(definition.size());
        bool failed = false;
        {
            // The failing object lives for the load alone, since the checks below allocate as
            // well. Its result has to be read before it goes.
            const test::FailingAllocations failing(attempt);
            fHost.Call(wire::kLoadReport, block);
            failed = failing.HasFailed();
        }
        failures += failed;
        // Success is judged by the block, not by whether an allocation failed: a load that got
        // over a failure is accepted if its report is whole.
        if (block.error == 0) {
            ASSERT_NE(block.handle, nullptr);
            EXPECT_EQ(fData.reports.Describe(block.handle), definition);
            fHost.Call(wire::kDisposeReport, block);
        } else {
            EXPECT_EQ(block.error, kNoRoom);
            EXPECT_EQ(block.handle, nullptr);
        }
        if (!failed)
            break;
    }
    // Without a single failure met, the loop would have ended in its first round and shown nothing
    // about memory.
    EXPECT_GT(failures, 0);
}

TEST_F(DataServicesTest, NotifiersComeInOneBatchAfterTheWrites)
{
    // The callback is a plain function pointer and can't capture, so it writes to a static. That
    // outlives a run of the test and is emptied first.
    static std::vector<std::vector<intptr_t>> batches;
    batches.clear();
    const wire::NotifierCallback callback = [](wire::AreaRef, const intptr_t* references, int32_t count) {
        batches.emplace_back(references, references + count);
    };
    EngineBlock block{};
    block.handle = wire::ToPointer<void>(7);
    block.name.Assign(std::string_view("x"));
    block.table = kOrders;
    block.field = 2;
    block.param1 = wire::ToParam(callback);
    for (const auto selector : {wire::kAddVariableNotifier, wire::kAddSelectionNotifier, wire::kAddFieldNotifier}) {
        // The reference goes up before each call: 1 watches the variable, 2 the selection and 3
        // the field.
        ++block.param2;
        fHost.Call(selector, block);
    }

    fData.variables.Set("X", 1);
    fData.variables.Set("X", 2);
    fData.database.Select(kOrders, {{2}});
    // Reference 3 is synchronized before the delivery, and the batch is expected without it. The
    // two writes to X leave reference 1 in the batch once, giving {1, 2}.
    block.param1 = 3;
    fHost.Call(wire::kSynchronizeNotifier, block);
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(fData.notifiers.Deliver());
    EXPECT_FALSE(fData.notifiers.Deliver());
    EXPECT_THAT(batches, ElementsAre(ElementsAre(1, 2)));
}

TEST_F(DataServicesTest, AProcessRunsOnlyWhileTheMainOneYieldsAndItIsAwake)
{
    // The process body is a plain function pointer too, so the host and the count reach it through
    // statics, set anew for each run.
    static Host* host;
    static int steps;
    host = &fHost;
    steps = 0;
    // On the virtual clock the ten ticks of sleep pass when the test advances them, so the second
    // yield surely finds the process asleep.
    platform::UseVirtualClock();
    const wire::ProcessEntry body = [] {
        EngineBlock block{};
        ++steps;
        host->Call(wire::kGetCurrentProcess, block);
        block.param2 = 10;
        host->Call(wire::kSleepProcess, block);
        ++steps;
    };
    EngineBlock block{};
    block.handle = reinterpret_cast<void*>(body);
    fHost.Call(wire::kNewProcess, block);
    EXPECT_EQ(steps, 0);
    // The first yield runs the body up to its sleep, and the second has nothing awake to run, so
    // steps stays at 1.
    fData.processes.Yield();
    fData.processes.Yield();
    EXPECT_EQ(steps, 1);
    platform::AdvanceTicks(10);
    fData.processes.Yield();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(fData.processes.Count(), 1u);
    platform::ResetClock();
}

// Before, the main process stayed marked as the failed one, and its next yield switched to a stack that was gone.
TEST_F(DataServicesTest, AProcessThatFailsEndsAndTheMainOneGoesOn)
{
    const wire::ProcessEntry body = [] { throw std::bad_alloc(); };
    EngineBlock block{};
    block.handle = reinterpret_cast<void*>(body);
    fHost.Call(wire::kNewProcess, block);
    EXPECT_EQ(fData.processes.Count(), 2u);
    // The exception is thrown inside the process and comes out of the yield that let it run. By
    // then the process has to be gone and the main one current again.
    EXPECT_THROW(fData.processes.Yield(), std::bad_alloc);
    EXPECT_EQ(fData.processes.Current(), kMainProcess);
    EXPECT_EQ(fData.processes.Count(), 1u);
    fData.processes.Yield();
    EXPECT_EQ(fData.processes.Count(), 1u);
}

} // namespace
