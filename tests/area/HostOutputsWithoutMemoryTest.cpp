// What a command hands the host goes into the host's own variables, as the host's language passes them: a command
// that fails part-way, for want of memory, leaves every one of them as it was, and one that succeeds fills them all.
#include "area/tbPackage.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"
#include "wire/Commands.h"
#include "wire/DropInfoBlock.h"
#include "workbench/data/Array.h"

#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

using wire::TypeKind;
using workbench::Value;

// The data that a test starts an array variable from. HostCall passes both members to Array::Make,
// so each call gets an array of its own and this one stays as it was.
struct HostArray {
    TypeKind type;
    std::vector<Value> elements;
};

/// The arrays that the host holds before each command, by name.
const std::map<std::string, HostArray>& Arrays()
{
    // Built once, at the first call, and only read afterwards. The old arrays differ in length as
    // well as in content, so a command that resized one and then failed shows in HostCall::Look as
    // surely as one that overwrote an element. For GetSelectedRanges the four start with 3, 1, 2
    // and 0 elements.
    static const std::map<std::string, HostArray> arrays = {
        {"texts",
         {TypeKind::kTextArray, {std::string("keep"), std::string("these"), std::string("old"), std::string("texts")}}},
        {"strings", {TypeKind::kStringArray, {std::string("old"), std::string("names")}}},
        {"reals", {TypeKind::kRealArray, {7.5, 8.5}}},
        {"longs", {TypeKind::kLongintArray, {int32_t(7), int32_t(8), int32_t(9)}}},
        {"longs2", {TypeKind::kLongintArray, {int32_t(17)}}},
        {"longs3", {TypeKind::kLongintArray, {int32_t(27), int32_t(28)}}},
        {"longs4", {TypeKind::kLongintArray, {}}},
        {"booleans", {TypeKind::kBooleanArray, {true, false, true, true}}},
        {"dates", {TypeKind::kDateArray, {wire::DateBlock{3, 4, 1999}}}},
    };
    return arrays;
}

// One row of the table. `command` is looked up in the wire's list of commands, while `name` tells
// rows of the same command apart: CellsToArray stands in five of them. The arguments follow the
// order of the command's parameters, and there may not be more of them than parameters, or
// HostCall's constructor throws.
struct Command {
    const char* name;
    const char* command;
    /// "area", a number, "@name" for one of the host's arrays, or "$" for a variable of the parameter's own type.
    std::vector<std::string> arguments;
};

const Command kCommands[] = {
    {"CellsToTexts", "CellsToArray", {"area", "1", "1", "1", "@texts", "3"}},
    {"CellsToStrings", "CellsToArray", {"area", "0", "1", "1", "@strings", "3"}},
    {"CellsToReals", "CellsToArray", {"area", "1", "2", "1", "@reals", "3"}},
    {"CellsToDates", "CellsToArray", {"area", "1", "3", "1", "@dates", "2"}},
    {"CellsToBooleans", "CellsToArray", {"area", "1", "2", "1", "@booleans", "2"}},
    {"GetCellNames", "GetCellNames", {"area", "@longs", "@longs2", "@texts"}},
    {"GetSelectedRanges", "GetSelectedRanges", {"area", "@longs", "@longs2", "@longs3", "@longs4"}},
    {"GetStyleSheetList", "GetStyleSheetList", {"area", "@longs", "@texts"}},
    {"GetFontNameList", "GetFontNameList", {"area", "@longs", "@strings"}},
    {"GetCustomFormatList", "GetCustomFormatList", {"area", "@longs", "@texts"}},
    {"GetInputFilterList", "GetInputFilterList", {"area", "@longs", "@texts"}},
    {"GetDragSignatures", "GetDragSignatures", {"area", "@texts"}},
    {"GetDropSignatures", "GetDropSignatures", {"area", "@strings"}},
    {"GetAllowedVariables", "GetAllowedVariables", {"area", "@texts"}},
    {"GetAllowedMethods", "GetAllowedMethods", {"area", "@texts"}},
    {"GetAllowedCommands", "GetAllowedCommands", {"area", "@longs"}},
    {"GetAllowedCommandNames", "GetAllowedCommands", {"area", "@texts"}},
    {"GetDragSource", "GetDragSource", {"area", "$", "@texts"}},
    {"GetDocumentInfo", "GetDocumentInfo", {"area", "$", "$", "$", "$", "$", "$", "$", "$", "$"}},
};

// googletest finds this function by the type of its argument and prints a failing case by its name
// instead of by its bytes.
void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

/// The type words of the command's parameters, without "out" and "inout".
std::vector<std::string> ParameterTypes(int32_t number)
{
    // A number that isn't in the list leaves this empty, and the function then returns no types.
    // HostCall meets that at its first argument, where `fTypes.at` throws.
    std::string_view list;
    for (const wire::CommandSignature& signature : wire::kCommands) {
        if (signature.number == number)
            list = signature.parameters;
    }
    std::vector<std::string> types;
    // Cuts one parameter off the front in each round. In a list such as "longint area, out text
    // name" the first is 12 characters long and 14 are removed with the separator. The last has no
    // separator after it, so its 13 characters and 2 more would run past the end, which `std::min`
    // prevents.
    while (!list.empty()) {
        std::string_view parameter = list.substr(0, list.find(", "));
        list.remove_prefix(std::min(list.size(), parameter.size() + 2));
        if (parameter.starts_with("out ") || parameter.starts_with("inout "))
            parameter.remove_prefix(parameter.find(' ') + 1);
        // The first word is the type. A parameter of a single word is taken whole, as `find` then
        // gives `npos`.
        types.emplace_back(parameter.substr(0, parameter.find(' ')));
    }
    return types;
}

std::string Show(const Value& value)
{
    if (const auto* date = std::get_if<wire::DateBlock>(&value))
        return std::to_string(date->year) + "-" + std::to_string(date->month) + "-" + std::to_string(date->day);
    // The index of the value's alternative goes in front, so that values of different types with
    // the same text, such as a number 1 and a text "1", don't compare as equal.
    return std::to_string(value.index()) + ":" + workbench::ToText(value);
}

/// One call of a command, with the host's storage for each of its parameters.
class HostCall {
public:
    // Makes the host's storage for every argument and notes the address that the command is to
    // get. An array is passed by its whole block, a simple value by the place inside the block
    // where it lies.
    HostCall(const Command& command, int32_t area)
        : fNumber(wire::CommandNumber(command.command))
        , fTypes(ParameterTypes(fNumber))
        , fBlocks(command.arguments.size())
    {
        for (size_t index = 0; index < command.arguments.size(); ++index) {
            const std::string& argument = command.arguments[index];
            wire::VariableBlock& block = fBlocks[index];
            // Checked access: an argument without a parameter throws here instead of reading past
            // the types.
            const std::string& type = fTypes.at(index);
            if (argument.starts_with("@")) {
                const HostArray& array = Arrays().at(argument.substr(1));
                block = workbench::Array::Make(array.type, array.elements);
                fAddresses.push_back(&block);
            } else if (argument == "$") {
                fAddresses.push_back(Unchanged(type, block));
            } else {
                // Anything other than "area" has to begin with a number here, as `std::stoi`
                // throws on other text.
                block.longValue = argument == "area" ? area : std::stoi(argument);
                // A host integer is the low half of the long's place, on this machine's byte order.
                if (type == "integer")
                    block.longValue = static_cast<int16_t>(block.longValue) & 0xFFFF;
                fAddresses.push_back(&block.longValue);
            }
        }
    }
    HostCall(const HostCall&) = delete;
    // Releases what the blocks hold at the end, be it the old values or the command's results. The
    // test's check for leaks relies on it.
    ~HostCall()
    {
        for (wire::VariableBlock& block : fBlocks)
            workbench::ClearBlock(block);
    }

    // The command writes into this call's own blocks. A second run would start from the results of
    // the first, so the test makes a new HostCall for each attempt.
    void Run(workbench::PlugIn& plugIn) { plugIn.CallCommand(fNumber, fAddresses, nullptr); }

    /// What the host holds in every variable, as a text.
    std::string Look() const
    {
        // Inputs are included, so a command that changes one of them is noticed too. The bar
        // before each variable and the comma after each element keep lengths visible: an empty
        // array gives "|", one with a single empty element doesn't.
        std::string look;
        for (size_t index = 0; index < fBlocks.size(); ++index) {
            const wire::VariableBlock& block = fBlocks[index];
            const std::string& type = fTypes[index];
            look += "|";
            if (wire::IsAnArray(block.type)) {
                wire::VariableBlock copy = block;
                for (const Value& element : workbench::Array(copy).Elements())
                    look += Show(element) + ",";
            } else if (type == "string") {
                look += block.string.text.As<std::string>();
            } else if (type == "text") {
                look += workbench::ReadText(block.text);
            } else if (type == "date") {
                look += Show(block.date);
            } else if (type == "pointer") {
                // Reads the block the way Unchanged wrote it. The flag decides which part is
                // valid, the variable's name or the numbers of the table and field.
                const auto& pointer = reinterpret_cast<const wire::PointerBlock&>(block);
                look += pointer.isVariable
                            ? pointer.variable.name.As<std::string>()
                            : std::to_string(pointer.field.table) + "/" + std::to_string(pointer.field.field);
            } else {
                // An integer fills only the low 16 bits and is read back with its sign, so 0xFFFF
                // shows as -1 and the upper half has no say.
                look += std::to_string(type == "integer" ? static_cast<int16_t>(block.longValue) : block.longValue);
            }
        }
        return look;
    }

private:
    /// A variable of the parameter's type that holds something other than any result.
    static void* Unchanged(const std::string& type, wire::VariableBlock& block)
    {
        if (type == "string") {
            block.string.text.Assign(std::string_view("unchanged"));
            return &block.string.text;
        }
        if (type == "text") {
            // The block is marked as a text because MakeText gives it something to release, which
            // ClearBlock does later by way of the block.
            block.type = TypeKind::kText;
            block.text = workbench::MakeText("unchanged");
            return &block.text;
        }
        if (type == "date") {
            block.date = {1, 2, 1903};
            return &block.date;
        }
        if (type == "pointer") {
            // A host that runs interpreted passes the pointer block itself.
            auto& pointer = reinterpret_cast<wire::PointerBlock&>(block);
            // With the flag set, Look shows the name given below.
            pointer.isVariable = 1;
            pointer.variable.name.Assign(std::string_view("unchanged"));
            return &pointer;
        }
        // 777 fits in 16 bits, so it reads the same whether the parameter is an integer or a
        // longint.
        block.longValue = 777;
        return &block.longValue;
    }

    // The order of these members matters: fTypes is initialized from fNumber.
    int32_t fNumber;
    std::vector<std::string> fTypes;
    // Gets its full size in the constructor and must not grow afterwards, since fAddresses points
    // into its elements. A copied HostCall would point into the blocks of the other, hence the
    // deleted copy constructor.
    std::vector<wire::VariableBlock> fBlocks;
    std::vector<void*> fAddresses;
};

// Prepares an area in which the commands of the table have something to report, then offers Call
// to run one and fetch its error. Each command is a test of its own with a fresh fixture, so none
// sees what another left.
class HostOutputsWithoutMemory : public AreaTest, public testing::WithParamInterface<Command> {
protected:
    HostOutputsWithoutMemory()
    {
        // The amounts are chosen against the old arrays: five cell names meet arrays of 3, 1 and 4
        // elements, and two dates an array of one. Success therefore has to resize them, not just
        // overwrite elements.
        Run(R"lua(
            for _, name in ipairs({"Tax", "Discount", "Mark"}) do qx.method(name, function() return 0 end) end
            area = qx.window{}
            zivu.SetCellString(area, 1, 1, "first")
            zivu.SetCellReal(area, 1, 2, 1.5)
            zivu.SetCellString(area, 1, 3, "true")
            zivu.SetCellDate(area, 3, 1, {year = 2024, month = 2, day = 29})
            zivu.SetCellDate(area, 3, 2, {year = 1990, month = 7, day = 14})
            zivu.SetCellReal(area, 2, 1, 3)
            zivu.SetCellReal(area, 2, 3, 0)
            for i, name in ipairs({"Net", "Gross", "Rate", "Due", "Paid"}) do zivu.SetCellName(area, 4, i, name) end
            zivu.SelectRanges(area, {2, 4, 6}, {1, 3, 5}, {3, 5, 7}, {2, 4, 6}, 0)
            for _, name in ipairs({"note", "heading", "total"}) do zivu.AddStyleSheet(area, name) end
            for _, pattern in ipairs({"0.00 kg", "#,##0", "0%"}) do zivu.AddCustomFormat(area, pattern) end
            for _, filter in ipairs({"&9", "&A", "##"}) do zivu.AddInputFilter(area, filter) end
            zivu.AddFontName(area, "Liberation Serif")
            zivu.SetDragSignatures(area, {"A", "B", "C"})
            zivu.SetDropSignatures(area, {"D", "E"})
            zivu.SetAllowedVariables(area, {"rate", "total", "due"})
            zivu.SetAllowedMethods(area, {"Tax", "Discount"})
            zivu.SetAllowedCommands(area, {12, 7, 3})
            zivu.SetDocumentInfo(area, "Title", "Subject", "Author", "Company", "A note")
            -- The area in "Other" offers its cells under signatures; a drag of the variable offers the same.
            other = zivu.NewOffscreenArea()
            zivu.SetDragSignatures(other, {"cells", "rows", "columns"})
            qx.set("Other", other)
        )lua");
        // The handle exists only in the script, so it crosses to C++ through a process variable.
        // It must be in fArea before the drop, which names the area by it.
        Run("qx.set('AreaUnderTest', area)");
        fArea = gEngine->GetVariable(VText("AreaUnderTest"), EngineVarRange::kProcess)->GetLong();
        DropOtherOntoField();
    }

    /// As the host tells the area of a drop of the variable "Other" onto the field [1]2.
    void DropOtherOntoField()
    {
        // Everything not set below stays zero. That includes the flag of dropObject, which thereby
        // counts as a field, whereas dragObject is flagged as a variable.
        wire::DropInfoBlock block{};
        block.dragMarker = 7;
        block.dragProcess = 3;
        block.dragObject.isVariable = 1;
        block.dragObject.range = static_cast<uint8_t>(wire::EngineVarRange::kProcess);
        block.dragObject.variable.name.Assign(std::string_view("Other"));
        block.dragObject.variable.element = wire::kWholeVariable;
        block.dropMarker = 9;
        block.dropProcess = 4;
        block.dropRow = 5;
        block.dropArea = fArea;
        block.dropObject.field = {2, 1};
        tbPackage::Get().GetPlugIn(fArea)->GetTabulon()->DoDropInfo(block);
    }

    /// The command's error; none when it succeeded.
    TBLanguageErrorKind Call(HostCall& call)
    {
        // CallCommand's outcome isn't looked at here; the error is asked for afterwards, before
        // another command could replace it.
        call.Run(bench->plugIn);
        int32_t code = 0;
        VText message;
        tbPackage::Get().tbGetLastError(0, code, message);
        return static_cast<TBLanguageErrorKind>(code);
    }

    int32_t fArea = 0;
};

// Each allocation of the command fails in turn, until the command meets none.
TEST_P(HostOutputsWithoutMemory, AreAllWrittenOrNone)
{
    const Command& command = GetParam();
    std::string whole;
    {
        // A run without failures gives the text that every successful attempt must match.
        HostCall call(command, fArea);
        ASSERT_EQ(Call(call), TBLanguageErrorKind::kNone);
        whole = call.Look();
    }
    int64_t failures = 0;
    // Stops at the first failed expectation, so one fault isn't reported again for each later
    // allocation.
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // Made before allocations begin to fail, so that only the command is put to the test and
        // not the making of the host's variables.
        HostCall call(command, fArea);
        const std::string before = call.Look();
        TBLanguageErrorKind error = TBLanguageErrorKind::kNone;
        bool failed = false;
        {
            // Lets `attempt` allocations through before one fails. The inner scope ends this
            // before Look and the expectations, which allocate themselves.
            const test::FailingAllocations failing(attempt);
            try {
                error = Call(call);
            } catch (const std::bad_alloc&) {
                // An exception that leaves the command counts as a failure like a reported one:
                // the variables must be as before.
                error = TBLanguageErrorKind::kOutOfMemory;
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        // The error decides, not `failed`: a command may get over a failed allocation and succeed,
        // but then it must have filled every variable.
        EXPECT_EQ(call.Look(), error == TBLanguageErrorKind::kNone ? whole : before);
        if (!failed)
            break;
    }
    // Without this the test would pass even if no allocation had ever been made to fail. A command
    // with 12 allocations fails in attempts 0 to 11 and ends the loop with attempt 12.
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

// googletest requires these names to be unique and free of spaces and punctuation, which a new
// row's `name` has to respect.
INSTANTIATE_TEST_SUITE_P(Commands, HostOutputsWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
