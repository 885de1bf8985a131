// Variables and arrays through the bridge.
#include "core/values/VArrays.h"
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VPointer.h"
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "host/requests/HostSorts.h"
#include "tests/support/host/HostTest.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using workbench::Value;

constexpr EngineVarRange kByPrefix = EngineVarRange::kByPrefix;

// Puts arrays straight into the host's variables and reads them back there without gEngine, so a
// test compares what the engine does with what the host really holds.
class VariablesTest : public HostTest {
protected:
    // Gives back the block that data.variables holds under the name, so what the engine writes
    // into it shows up in TextsOf.
    VariableBlock& MakeArray(const char* name, TypeKind type, std::vector<Value> elements)
    {
        data.variables.Adopt(name, workbench::Array::Make(type, elements));
        return *data.variables.Find(name);
    }

    // A semicolon follows each element, so an empty array gives "" while an array of one empty
    // text gives ";".
    std::string TextsOf(const char* name)
    {
        std::string texts;
        for (const Value& element : data.variables.FindArray(name)->Elements())
            texts += workbench::ToText(element) + ';';
        return texts;
    }
};

TEST_F(VariablesTest, APrefixDecidesTheScope)
{
    using enum EngineVarRange;
    // Each row holds the name, the range asked for, the scope expected and the name left over. A
    // lone "<" is no prefix and stays in the name, and a range given outright leaves "$v"
    // untouched.
    const std::tuple<const char*, EngineVarRange, EngineVarRange, const char*> cases[] = {
        {"\xD7v", kByPrefix, kInterprocess, "v"},
        {"<>v", kByPrefix, kInterprocess, "v"},
        {"$v", kByPrefix, kLocal, "v"},
        {"<", kByPrefix, kProcess, "<"},
        {"", kByPrefix, kProcess, ""},
        {"$v", kInterprocess, kInterprocess, "$v"},
    };
    for (const auto& [name, given, scope, bare] : cases) {
        wire::String255 result;
        EXPECT_EQ(VEngine::SetVarName(result, VText(name), given), scope) << name;
        EXPECT_EQ(result.As<std::string>(), bare);
    }
}

TEST_F(VariablesTest, ScalarsGoThereAndBack)
{
    // Writes under a plain and an interprocess name, then compares kind and content with what is
    // read. A failed ASSERT leaves just this lambda, so the later checks still run.
    const auto check = [](const VValue& value, const VValue& expected) {
        for (const VText name : {"v", "<>w"}) {
            ASSERT_TRUE(gEngine->SetVariable(value, name, kByPrefix));
            const auto read = gEngine->GetVariable(name, kByPrefix);
            EXPECT_EQ(read->GetValueKind(), expected.GetValueKind());
            EXPECT_EQ(read->CompareTo(expected, true), 0) << value.GetValueKind();
        }
    };
    check(VBoolean(true), VBoolean(true));
    // A word comes back as a long, so the kind may change on the way while the number may not.
    check(VWord(-3), VLong(-3));
    check(VReal(0.1), VReal(0.1));
    check(VHour(90000), VHour(90000));
    check(VDate({1, 2, 2003}), VDate({1, 2, 2003}));
    // A scalar text is cut to 255 characters, here from 300.
    check(VText(std::u16string(300, u'é')), VText(std::u16string(255, u'é')));
    // The checks wrote "<>w". Without the prefix the name means a process variable, and none was
    // set.
    EXPECT_FALSE(gEngine->GetVariable(VText("w"), kByPrefix));

    ASSERT_TRUE(gEngine->SetVariable(VPictData("picture", 7), VText("p"), kByPrefix));
    EXPECT_EQ(dynamic_cast<VPictData&>(*gEngine->GetVariable(VText("p"), kByPrefix)).GetSize(), 7);
    // The pointer replaces the picture that p held, so one variable can change its type from write
    // to write.
    ASSERT_TRUE(gEngine->SetVariable(VPointer(VText("v"), -1, EngineVarRange::kProcess), VText("p"), kByPrefix));
    EXPECT_EQ(std::get<PointerBlock>(data.variables.Get("p")).variable.name.As<std::string>(), "v");

    // Counts the host calls from here on. The blob, and the picture meant for a local variable,
    // must be refused before kSetProcessVariable is reached.
    const auto writes = CountCalls(wire::kSetProcessVariable);
    EXPECT_FALSE(gEngine->SetVariable(VBlob("x", 1), VText("v"), kByPrefix));
    EXPECT_FALSE(gEngine->SetVariable(VPictData("picture", 7), VText("$v"), kByPrefix));
    EXPECT_EQ(*writes, 0);
}

TEST_F(VariablesTest, SystemVariablesAreNamedByTheHost)
{
    gEngine->SetVariableOK(true);
    gEngine->SetVariableDocument(VText("Boot:a"));
    gEngine->SetEngineVariable(EngineVariable::kKeyCode, VLong(13));
    EXPECT_EQ(workbench::ToLong(data.variables.Get("OK")), 1);
    EXPECT_EQ(workbench::ToText(data.variables.Get("Document")), "Boot:a");
    EXPECT_EQ(workbench::ToLong(data.variables.Get("KeyCode")), 13);
}

TEST_F(VariablesTest, ArraysBecomeValuesAndFillArraysOfTheirType)
{
    using enum TypeKind;
    // The values reach past easy limits: 70000 does not fit in 16 bits, the text of 400 characters
    // is longer than the 255 a scalar text keeps, and nine booleans do not fit in the bits of one
    // byte. The last row is an array without elements.
    const std::pair<TypeKind, std::vector<Value>> cases[] = {
        {kRealArray, {1.5, -2.25}},
        {kIntegerArray, {1, -2, 3}},
        {kLongintArray, {70000, -2}},
        {kTextArray, {std::string(400, 't'), std::string()}},
        {kStringArray, {std::string("one"), std::string("two")}},
        {kBooleanArray, {true, false, true, true, false, false, false, true, true}},
        {kRealArray, {}},
    };
    for (const auto& [type, elements] : cases) {
        // The current element is 1 for a filled array and 0 for the empty one, so it points at an
        // element that exists or at none.
        MakeArray("from", type, elements).array.current = !elements.empty();
        const auto value = gEngine->GetVariable(VText("from"), kByPrefix);
        EXPECT_EQ(value->GetValueKind(), VEngine::ValueKindFromTypeKind(type));

        // The target starts with five elements, so filling it must shrink it to two, three or none
        // and grow it to nine.
        VariableBlock& filled = MakeArray("to", type, std::vector<Value>(5, 1));
        gEngine->VariableFromValue(*value, filled);
        EXPECT_EQ(TextsOf("to"), TextsOf("from"));
        EXPECT_EQ(filled.array.current, !elements.empty());

        // A variable that is no array yet takes its type from the value. Its block is looked up
        // again after Set instead of going through the earlier reference.
        data.variables.Set("to", {});
        gEngine->VariableFromValue(*value, *data.variables.Find("to"));
        EXPECT_EQ(TextsOf("to"), TextsOf("from"));
    }
}

TEST_F(VariablesTest, TakingOverUsesUpTheHandles)
{
    VariableBlock& pictures = MakeArray("a", TypeKind::kPictureArray, {workbench::Picture{"abc"}});
    // With true the value takes the picture out of the array, so the second conversion finds
    // nothing at element 1. The returned value lives until the end of the full expression, and the
    // size is read within it.
    EXPECT_EQ(dynamic_cast<VArrayImage&>(*VEngine::VariableToValue(pictures, true)).GetVImage(1)->GetSize(), 3);
    EXPECT_EQ(dynamic_cast<VArrayImage&>(*VEngine::VariableToValue(pictures)).GetVImage(1), nullptr);

    VariableBlock blob = workbench::MakeBlock(workbench::Blob{"bytes"});
    EXPECT_EQ(dynamic_cast<VBlob&>(*VEngine::VariableToValue(blob, true)).GetLength(), 5);
    // The value now owns the bytes. The block must not keep the handle, or two owners would hold
    // the same memory.
    EXPECT_EQ(blob.blob.handle, nullptr);

    MakeArray("d", TypeKind::kDateArray, {DateBlock{4, 5, 2006}});
    DateBlock date{};
    // The second argument picks the element of the array value, counted from 1.
    gEngine->GetVariable(VText("d"), kByPrefix)->ToDate(date, 1);
    EXPECT_EQ(date, (DateBlock{4, 5, 2006}));
}

TEST_F(VariablesTest, StringsAreCutToTheirSlots)
{
    VariableBlock array{};
    array.type = TypeKind::kStringArray;
    // Gives the array one slot before two strings arrive, so the first goes into a slot that
    // exists and the second needs a new one.
    VEngine::SetArrayCount(array, 1);
    VArrayString strings(2);
    strings.FromString(VText(std::u16string(200, u'a')), 1);
    strings.FromString(VText(std::u16string(20, u'b')), 2);
    gEngine->VariableFromValue(strings, array);

    const auto read = VEngine::VariableToValue(array);
    // Of the 200 characters 79 are left, while the second slot has room for 31, more than its 20
    // characters need. Slots of one array can thus differ in length.
    EXPECT_EQ(dynamic_cast<VArrayString&>(*read).GetVString(1)->ToUTF8(), std::string(79, 'a'));
    EXPECT_EQ(dynamic_cast<VArrayString&>(*read).GetVString(2)->GetMaxLength(), 31);
    // This block is a local and not in data.variables, so its storage is released by hand.
    gEngine->ClearVariable(array);
}

TEST_F(VariablesTest, ElementsAreConvertedAndBounded)
{
    VariableBlock& reals = MakeArray("r", TypeKind::kRealArray, {2.9, -2.9, std::nan("")});
    // Reals are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, and a NaN gives INT32_MIN. An
    // index past the end or below zero reads as 0.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {2, -2}, {3, INT32_MIN}, {4, 0}, {-1, 0}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(VEngine::GetArrayLong(reals, index), expected) << index;
    // Writing to element 4 of three must not lengthen the array, which the count at the end
    // confirms. A text does not go into an array of reals, so 2.9 stays.
    VEngine::SetArrayReal(reals, 4, 1);
    VEngine::SetArrayString(reals, 1, VText("x"));
    EXPECT_EQ(VEngine::GetArrayReal(reals, 1), 2.9);

    VariableBlock& bits = MakeArray("b", TypeKind::kBooleanArray, {true, true, true});
    // Element 2 was true before the array shrank. After growing again it must read false, so old
    // content may not reappear in new elements.
    VEngine::SetArrayCount(bits, 1);
    VEngine::SetArrayCount(bits, 20);
    EXPECT_TRUE(VEngine::GetArrayBoolean(bits, 1));
    EXPECT_FALSE(VEngine::GetArrayBoolean(bits, 2));
    // A count that cannot be met is refused and leaves the three elements in place.
    EXPECT_FALSE(VEngine::SetArrayCount(reals, INT32_MAX));
    EXPECT_EQ(VEngine::GetArrayCount(reals), 3);
}

TEST_F(VariablesTest, ArraysAreSortedTogether)
{
    MakeArray("keys", TypeKind::kLongintArray, {20, 30, 10});
    MakeArray("<>names", TypeKind::kTextArray, {std::string("b"), std::string("c"), std::string("a")});
    MakeArray("codes", TypeKind::kStringArray, {std::string("B"), std::string("C"), std::string("A")});
    MakeArray("flags", TypeKind::kBooleanArray, {false, true, false, true});
    VMultiArraySort sort;
    sort.AddArray(VText("keys"), kByPrefix, 7);
    sort.AddArray(VText("<>names"), kByPrefix, 0);
    sort.AddArray(VText("codes"), kByPrefix, 0);
    sort.AddArray(VText("flags"), kByPrefix, 0);
    VArrayLong order;
    // The keys 20, 30, 10 put the third row first, then the first and the second. The other arrays
    // are rearranged in step, so b, c, a becomes a, b, c, and order tells for each new place where
    // its row stood before.
    sort.Run(&order);
    EXPECT_EQ(TextsOf("<>names"), "a;b;c;");
    EXPECT_EQ(TextsOf("codes"), "A;B;C;");
    // The fourth element lies past the shortest array, and stays.
    EXPECT_EQ(TextsOf("flags"), "False;False;True;True;");
    EXPECT_THAT(std::vector(order.Items().begin(), order.Items().end()), ElementsAre(3, 1, 2));
}

TEST_F(VariablesTest, NotifiersTellTheirArea)
{
    // The callback captures nothing, so it notes what it hears in a static. That outlives the test
    // body and is therefore cleared at the start.
    static std::vector<intptr_t> told;
    told.clear();
    const auto callback = [](AreaRef area, const intptr_t* references, int32_t count) {
        told.push_back(area);
        told.insert(told.end(), references, references + count);
    };
    for (const intptr_t reference : {1, 2, 3})
        gEngine->AddVarChangeNotifier(77, reference, gEngine->CurrentTaskID(), callback, VText("<>v"), kByPrefix);
    // Reference 1 is removed before the change, and reference 2 is synchronized after it and so
    // counts as told already. Deliver then has just reference 3 left for area 77. Synchronizing
    // before SetVariable would not cover this change.
    gEngine->KillNotifier(77, 1);
    gEngine->SetVariable(VLong(1), VText("<>v"), kByPrefix);
    gEngine->SynchronizeNotifier(77, 2);
    data.notifiers.Deliver();
    EXPECT_THAT(told, ElementsAre(77, 3));
}

} // namespace
