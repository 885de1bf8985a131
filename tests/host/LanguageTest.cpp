// Methods, lines and stored references of the host's language, and its reports.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VBlob.h"
#include "core/values/VScalars.h"
#include "host/language/VEngineCallback.h"
#include "host/language/VEngineObject.h"
#include "host/requests/VEngineReport.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace {

using workbench::Value;

using LanguageTest = HostTest;

// A missing value gives "(null)", so it can't be mistaken for an empty value, which gives an empty
// text.
std::string TextOf(const std::unique_ptr<VValue>& value)
{
    VText text = "(null)";
    if (value)
        value->ToString(text);
    return text.ToUTF8();
}

std::string ExpressionOf(const VEngineObject& object)
{
    VText text;
    object.GetExpression(text);
    return text.ToUTF8();
}

/// A reference read from what `write` stores, and the stream's error.
template <class Write>
std::pair<std::unique_ptr<VEngineObject>, VError> ReadBack(const Write& write, CpuKind order = kCpuNative)
{
    VHandle handle;
    VHandleStream out(&handle);
    out.OpenWriting();
    // The second argument sets the byte order of what is written, so kCpuSwapped stands for data
    // from a machine of the other order.
    out.SetCpuKind(kCpuNative, order);
    write(out);
    out.CloseWriting();

    VHandleStream in(&handle);
    in.OpenReading();
    // The object reads itself in its constructor, so the stream's error is known only after this
    // line.
    auto object = std::make_unique<VEngineObject>(&in);
    const VError error = in.CloseReading();
    // The bytes go before the object is used, so the object must have taken over what it needs
    // from them.
    gMemory->DisposeHandle(handle);
    return {std::move(object), error};
}

/// The earlier stored form of an expression.
void WriteEarlierForm(VStream& out, const char* expression, int16_t formatCode, const char* displayFormat)
{
    const platform::OwnedHandle tokens = gEngine->Tokenize(VText(expression));
    // The tag tells the reader which form follows. The token size must come before the tokens, as
    // it says how many bytes to read.
    out.PutLong(FourCC("4OBJ"));
    out.PutLong(0);
    out.PutWord(formatCode);
    out.PutValue(VText(displayFormat));
    out.PutLong(platform::GetHandleSize(tokens.get()));
    out.PutBytes(*tokens, platform::GetHandleSize(tokens.get()));
}

TEST_F(LanguageTest, AMethodIsLookedUpUntilItIsFound)
{
    const auto lookUps = CountCalls(wire::kFindMethod);
    // Made before the method exists: the first run fails, and the failure must not be remembered.
    auto join = std::make_unique<VEngineCallback>(VText("Join"));
    EXPECT_FALSE(join->RunAsFunction());

    data.language.Methods().Define("Join", [&](std::span<const Value> arguments) -> Value {
        std::string text;
        for (const Value& argument : arguments)
            text += workbench::ToText(argument) + ';';
        // Called without arguments, the method destroys the callback that is running it, so
        // RunAsFunction must not touch its own members once the host returns.
        if (arguments.empty())
            join.reset();
        return text;
    });
    const VLong number(4);
    const VText word("four");
    const VBlob unconvertible("x", 1);
    // The blob can't be passed on, but an empty argument keeps its place, so "four" is still the
    // third.
    EXPECT_EQ(TextOf(join->RunAsFunction(&number, &unconvertible, &word)), "4;;four;");
    EXPECT_EQ(TextOf(join->RunAsFunction()), "");
    // One look-up fails and one succeeds; the third run uses what the second found.
    EXPECT_EQ(*lookUps, 2);

    VText name;
    // Methods are found whatever the case of the name, and the name comes back as it was defined.
    gEngine->GetUserMethodName(name, gEngine->GetUserMethodID(VText("JOIN")));
    EXPECT_EQ(name.ToUTF8(), "Join");
}

// A method that the host reports failed gives no result, whatever its result block holds: here the host fails after
// the method has written its result, as a host does whose method raises an error once it has set it. Before, the
// block was read all the same and the half-done call passed for one that gave "half".
TEST_F(LanguageTest, AMethodThatFailsGivesNoResult)
{
    data.language.Methods().Define("Half", [](auto) { return Value(std::string("half")); });
    // Registering null hands over the handler in place, so the new one can serve the call as usual
    // and only then mark it failed.
    host.Register(wire::kCallMethod, [serve = host.Register(wire::kCallMethod, nullptr)](wire::EngineBlock& block) {
        serve(block);
        block.error = workbench::kFailed;
    });
    VEngineCallback half(VText("Half"));
    EXPECT_EQ(TextOf(half.RunAsFunction()), "(null)");
    half.RunAsProcedure();
}

TEST_F(LanguageTest, ALineGivesAValueAnEmptyValueOrNothing)
{
    data.language.Methods().Define("Nothing", [](auto) { return Value(); });
    EXPECT_EQ(TextOf(gEngine->Execute(VText("\"a\"+\"b\""))), "ab");
    // A method that gives nothing still yields an object, of the empty kind; only a line that
    // can't be run gives a null pointer.
    EXPECT_EQ(gEngine->Execute(VText("Nothing"))->GetValueKind(), kValueEmpty);
    EXPECT_FALSE(gEngine->Execute(VText("1 +")));
}

TEST_F(LanguageTest, ReferencesSurviveAStream)
{
    data.database.Execute("CREATE TABLE A (x REAL); CREATE TABLE B (y REAL, z REAL); INSERT INTO B VALUES (1, 2)");
    // The record of B is made current, or the field would have no value to give below.
    gEngine->GotoRecordInSelection(2, 1);
    data.tables.UseVirtualStructure(true);
    data.variables.Set("v", 20);

    const auto field = ReadBack([](VStream& out) { VEngineObject(1, 1, true).WriteToStream(&out); }).first;
    // The numbers 1, 1 come out as the second field of the second table, the one that
    // GotoRecordInSelection calls 2.
    EXPECT_EQ(ExpressionOf(*field), "[B]z");
    EXPECT_EQ(field->RunAndGetValue()->GetReal(), 2);

    const auto swaps = CountCalls(wire::kSwapTokens);
    for (const CpuKind order : {kCpuNative, kCpuSwapped}) {
        const auto sum = ReadBack([](VStream& out) { VEngineObject(VText("v+1")).WriteToStream(&out); }, order).first;
        EXPECT_EQ(ExpressionOf(*sum), "v+1");
        EXPECT_EQ(sum->RunAndGetValue()->GetLong(), 21);
    }
    // Of the two rounds only the swapped one asks the host to turn its tokens round; a second swap
    // would undo the first.
    EXPECT_EQ(*swaps, 1);
}

TEST_F(LanguageTest, ValuesTakeTheReferencesFormat)
{
    data.variables.Set("time", workbench::Time{3723});
    data.variables.Set("date", DateBlock{2, 1, 2003});
    VText hour;
    VText date;
    // The expected texts are made with formats 3 and 7, which the cases below store as 203 for a
    // time and 107 for a date.
    hour.AppendHour(3723, HourFormat{3});
    date.AppendDate({2, 1, 2003}, DateFormat{7});
    const std::tuple<const char*, int16_t, const char*, std::string> cases[] = {
        {"1=1", 0, "Yes;No", "Yes"},      {"1=2", 0, "Yes;No", "No"},
        {"1=1", 0, "Yes", "Yes"},         {"1=2", 0, "Yes", ""},
        {"5/2", 0, "0.00", "2.50"},       {"\"12\"", 0, "#-#", "1-2"},
        {"time", 203, "", hour.ToUTF8()}, {"date", 107, "", date.ToUTF8()},
    };
    for (const auto& [expression, code, format, expected] : cases) {
        // The stream is left open in the binding, so ReadBack can pass it in while the rest of the
        // case is already fixed.
        const auto write = std::bind(WriteEarlierForm, std::placeholders::_1, expression, code, format);
        EXPECT_EQ(TextOf(ReadBack(write).first->RunAndGetValue()), expected) << expression;
    }
}

TEST_F(LanguageTest, DamagedReferencesAreEmpty)
{
    // Four bytes follow the size in the stream, so 5 is one too many; the negative and the largest
    // size must end the same way, with no tokens read.
    for (const int32_t tokenSize : {-1, 5, INT32_MAX}) {
        const auto [object, error] = ReadBack([=](VStream& out) {
            out.PutLong(FourCC("5OBJ"));
            out.PutBytes("\0\0\0\0\0\0", 6);
            out.PutValue(VText());
            out.PutLong(tokenSize);
            out.PutLong(0);
        });
        EXPECT_EQ(error, kErrEndOfData) << tokenSize;
        EXPECT_FALSE(object->RunAndGetValue());
    }
    // An unknown tag is no error of the stream: reading just stops there.
    EXPECT_EQ(ReadBack([](VStream& out) { out.PutLong(FourCC("WHAT")); }).second, kNoError);

    host.Register(wire::kTokenize, [](EngineBlock& block) {
        // The number is no handle. The error set beside it must keep it from being used or
        // disposed as one.
        block.param1 = 0xBAD;
        block.error = workbench::kFailed;
    });
    EXPECT_FALSE(VEngineObject(VText("1")).RunAndGetValue());
    VText formula = "old";
    // With an answer waiting, the false below comes from the failed request and not from a
    // cancelled dialog.
    user.answers = {"new"};
    EXPECT_FALSE(gEngine->EditFormula(formula, 0));
}

TEST_F(LanguageTest, AFormulaIsEditedUnlessCancelled)
{
    VText formula = "1+1";
    EXPECT_FALSE(gEngine->EditFormula(formula, 0));
    user.answers = {"2+2"};
    EXPECT_TRUE(gEngine->EditFormula(formula, 0));
    EXPECT_EQ(formula.ToUTF8(), "2+2");
    // The second dialog shows "1+1" again, so cancelling the first left the formula alone.
    EXPECT_THAT(user.shown, testing::ElementsAre("1+1", "1+1"));
}

TEST_F(LanguageTest, AnIndexInBracesIsEvaluated)
{
    data.variables.Set("i", 2);
    // With i at 2, "a{i+2}" gives 4 and the braces are cut from the name. Where no index can be
    // worked out the result is -1 and the name stays whole.
    const std::tuple<const char*, int32_t, const char*> cases[] = {
        {"a{3}", 3, "a"},     {"a{i+2}", 4, "a"}, {"a", -1, "a"},
        {"a}3{", -1, "a}3{"}, {"a{}", -1, "a{}"}, {"a{unknown}", -1, "a{unknown}"},
    };
    for (const auto& [text, index, left] : cases) {
        VText name = text;
        EXPECT_EQ(gEngine->GetArray2DIndex(name, true), index) << text;
        EXPECT_EQ(name.ToUTF8(), left);
    }
}

TEST_F(LanguageTest, AReportIsMadeOnDemandAndDisposedOnce)
{
    std::vector<std::pair<int, intptr_t>> calls;
    // Only the address of this variable matters: it passes for the definition that the host makes.
    int definition = 0;
    for (const auto selector :
         {wire::kNewReport, wire::kAddReportField, wire::kConfigureReport, wire::kDisposeReport}) {
        host.Register(selector, [&, selector](EngineBlock& block) {
            // The first request comes without a definition, and the later ones must bring back the
            // one it gave. The selector is captured by value, since the loop's variable is gone
            // when the handler runs.
            EXPECT_EQ(block.handle, selector == wire::kNewReport ? nullptr : &definition);
            block.handle = &definition;
            calls.emplace_back(selector, block.param4);
        });
    }
    {
        // The inner block ends the report's life before the calls are compared, so the disposal is
        // among them.
        VEngineReport report(1);
        report.SetRowVisible(1, false);
        report.AddField(1, 1, false, false);
        report.AddStatistics(1, 1, 4);
        EXPECT_FALSE(report.FromReportDefinition("foreign", 7));
    }
    using testing::Pair;
    // One definition serves the whole report and is disposed once; the refused foreign definition
    // adds none of these requests.
    EXPECT_THAT(calls, testing::ElementsAre(Pair(wire::kNewReport, 0), Pair(wire::kAddReportField, 0),
                                            Pair(wire::kConfigureReport, 16), Pair(wire::kDisposeReport, 0)));
}

} // namespace
