/*
 * Runs formulas that use the host's methods, commands, variables and table fields, and lines given
 * to Eval. The fixture registers one recording function as both Note and Jot, so a test can check
 * the formula's result, the arguments that arrived and the number of calls. The tests go from
 * plain values to a sheet that restricts its calls and a method that removes formulas while they
 * are being computed.
 */
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "tests/support/formula/EvaluationTest.h"

namespace {

using workbench::Value;
using Arguments = std::span<const Value>;

class HostOperandTest : public EvaluationTest {
protected:
    HostOperandTest()
    {
        // Shared by Note and Jot, so calls counts both, while received keeps the latest call
        // alone. The argument count is returned so that "long 2" shows that two arguments arrived.
        const auto record = [this](Arguments arguments) {
            ++calls;
            received.assign(arguments.begin(), arguments.end());
            return Value(int32_t(arguments.size()));
        };
        method = data.language.Methods().Define("Note", record);
        command = data.language.Commands().Define("Jot", record);
        data.variables.Set("rate", int32_t(3));
        data.variables.Set("<>shared", std::string("all"));
    }

    int32_t method;
    int32_t command;
    int calls = 0;
    std::vector<Value> received;
};

TEST_F(HostOperandTest, MethodsVariablesFieldsAndLinesGiveTheirValues)
{
    data.database.Execute("CREATE TABLE Parts (Weight INTEGER); INSERT INTO Parts VALUES (12)");
    data.database.GoTo(1, 1);
    ExpectResults({{"=Note(A1)", "#19"},
                   {"=Note(A2)", "#19"},
                   {"=rate*2", "6"},
                   {"=<>shared", "'all'"},
                   {"=[Parts]Weight", "12"},
                   {"=Eval(\"rate+1\")", "4"},
                   {"=Eval(\"1+\")", "#24"},
                   {"=Eval(1)", "#19"},
                   {"=Note(A3;A7)", "long 2"}});
    EXPECT_EQ(std::get<double>(received.at(0)), 2.5);
    EXPECT_EQ(std::get<DateBlock>(received.at(1)).month, 3);
}

TEST_F(HostOperandTest, ATextReachesACommandAsOneArgument)
{
    // Quotes, a line break and backslashes would end or alter a quoted literal if pasted in as
    // they are. The third text has 257 characters, so the cut at 255 falls right after its
    // backslash.
    for (const std::string& text :
         {std::string("\");Note(\""), std::string("a\r\nb\\"), std::string(254, 'x') + "\\\"\""}) {
        Put("B1", VText(text.c_str()));
        EXPECT_EQ(Result("=Jot(B1;2;A5;A4;A8)"), "long 5");
        EXPECT_EQ(std::get<std::string>(received.at(0)), text.substr(0, 255));
        EXPECT_EQ(std::get<DateBlock>(received.at(2)).year, 2001);
    }
    EXPECT_EQ(calls, 3);
}

TEST_F(HostOperandTest, ARestrictedAreaRunsOnlyWhatItLists)
{
    const auto listOf = [](int32_t number) {
        auto list = std::make_unique<VArrayWord>();
        list->AppendWord(int16_t(number));
        list->AppendWord(0); // What a misspelt name leaves.
        return list;
    };
    sheet.SetNoExternalCall(true);
    ExpectResults(
        {{"=Note(1)", "#30"}, {"=Jot(1)", "#30"}, {"=rate", "#30"}, {"=<>shared", "#30"}, {"=Eval(\"Jot\")", "#30"}});
    EXPECT_EQ(calls, 0);

    auto names = std::make_unique<VArrayString>();
    names->AppendString(VText(u"◊shared"));
    sheet.SetAllowedVariables(std::move(names));
    sheet.SetAllowedMethods(listOf(method));
    sheet.SetAllowedCommands(listOf(command));
    // Being listed is not enough inside Eval: the command Jot runs and gives 0, but the method
    // Note is still refused with #30.
    ExpectResults({{"=Note(1)", "long 1"},
                   {"=Jot(1)", "long 1"},
                   {"=<>shared", "'all'"},
                   {"=rate", "#30"},
                   {"=Eval(\"Jot\")", "0"},
                   {"=Eval(\"Note(1)\")", "#30"}});
}

TEST_F(HostOperandTest, AMethodMayDestroyTheFormulasUnderWay)
{
    data.language.Methods().Define("Wipe", [this](Arguments) {
        sheet.SetCellData(2, 1, nullptr);
        sheet.SetCellData(2, 2, nullptr);
        return Value(1.0);
    });
    Place("=Wipe+1", At("B1"));
    EXPECT_EQ(Shown("B1"), "");
    Place("=Wipe+1", At("B1"));
    // B2 is itself waiting on B1 when Wipe empties both cells, so =B2+5 finds nothing there and
    // gives 5.
    Place("=Sum(B1:B1;B1)*2", At("B2"));
    EXPECT_EQ(Result("=B2+5"), "5");
}

} // namespace
