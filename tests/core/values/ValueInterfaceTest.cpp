// What every value answers, whatever its kind: the factory, the conversions that a kind lacks, and the rules that
// every scalar kind follows for the null flag, copies and the raw memory form.
#include "core/strings/VString.h"
#include "core/values/VArrayValue.h"
#include "core/values/VBigLong.h"
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"

#include <functional>
#include <set>

namespace {

/// Strings read their numbers with the separators of the system.
class ValueInterfaceTest : public CoreTest {
    PlainServices fServices;
};

TEST_F(ValueInterfaceTest, TheFactoryMakesZeroValuesThatAreNotNull)
{
    const std::set<int32_t> numeric = {2, 3, 4, 5, 101, 102, 104, 105};
    for (const int32_t kind : {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 104, 105, 106, 107}) {
        const auto value = NewValueFromValueKind(static_cast<ValueKind>(kind));
        EXPECT_EQ(value->GetValueKind(), kind);
        EXPECT_FALSE(value->IsNull()) << kind;
        EXPECT_TRUE(value->CanBeEvaluated()) << kind;
        EXPECT_EQ(value->IsNumeric(), numeric.contains(kind)) << kind;
        EXPECT_EQ(value->GetReal(), kind == kValueHour ? -1 : 0) << kind;
        EXPECT_EQ(value->IsAnArray(), kind >= kValueArrayBoolean) << kind;
        if (value->IsAnArray()) {
            EXPECT_EQ(static_cast<VArrayValue&>(*value).GetCount(), 0);
        }
    }
    EXPECT_EQ(NewValueFromValueKind(kValueBigLong)->GetSpace(), 16);
    EXPECT_EQ(static_cast<VString&>(*NewValueFromValueKind(kValueString)).GetMaxLength(), 255);
    DateBlock date{1, 1, 1};
    NewValueFromValueKind(kValueDate)->ToDate(date);
    EXPECT_EQ(date, (DateBlock{0, 0, 0}));

    for (const int32_t kind : {-1, 0, 9, 10, 11, 12, 13, 99, 103, 108, 109, 110, 1000}) {
        const auto value = NewValueFromValueKind(static_cast<ValueKind>(kind));
        EXPECT_EQ(value->GetValueKind(), kValueEmpty) << kind;
        EXPECT_TRUE(value->IsNull()) << kind;
        EXPECT_FALSE(value->CanBeEvaluated()) << kind;
    }
    EXPECT_TRUE(VLong8().IsNumeric());
    EXPECT_FALSE(VBlob().CanBeEvaluated());

    const std::pair<int32_t, int32_t> arrayToElement[] = {{100, 1}, {106, 7}, {109, 10}, {110, 0}, {99, 0}, {1, 0}};
    for (const auto& [array, element] : arrayToElement)
        EXPECT_EQ(VValue::ArrayKindToElemKind(static_cast<ValueKind>(array)), element) << array;
    const std::pair<int32_t, int32_t> elementToArray[] = {{1, 100}, {8, 107}, {10, 109}, {11, 0}, {12, 0}, {0, 0}};
    for (const auto& [element, array] : elementToArray)
        EXPECT_EQ(VValue::ElemKindToArrayKind(static_cast<ValueKind>(element)), array) << element;
}

TEST_F(ValueInterfaceTest, AKindWithoutConversionsGivesZerosAndTakesNothing)
{
    VBlob blob("\1\2\3\4", 4);

    // Every kind that converts from it reads the getters' zero defaults.
    VLong number(9);
    number.FromValue(blob);
    VReal real(9);
    real.FromValue(blob);
    VBoolean flag(true);
    flag.FromValue(blob);
    VDate date({1, 2, 2003});
    date.FromValue(blob);
    VText text = "x";
    text.FromValue(blob);
    EXPECT_EQ(std::tuple(number.GetLong(), real.GetReal(), flag.GetBoolean(), date.GetYear(), text.GetLength()),
              std::tuple(0, 0.0, false, 0, 0));
    EXPECT_FALSE(number.IsNull() || text.IsNull());

    // Handing it to another value clears that value.
    number.FromLong(9);
    number.SetNull();
    blob.ToValue(number);
    EXPECT_EQ(number.GetLong(), 0);
    EXPECT_FALSE(number.IsNull());
    text = "y";
    text.SetNull();
    blob.ToString(text);
    EXPECT_TRUE(text.IsEmpty() && !text.IsNull());
    VBigLong big(5);
    blob.ToBigLong(big);
    EXPECT_EQ(big.GetLong(), 5);

    // Its setters take nothing, and its raw form is empty.
    blob.FromLong(7);
    blob.FromString(VText("7"));
    blob.FromValue(VLong(7));
    EXPECT_EQ(blob.GetLength(), 4);
    EXPECT_FALSE(blob.IsNumeric());
    EXPECT_EQ(blob.CompareTo(blob), kNotComparable);
    char raw[4] = {};
    EXPECT_EQ(blob.WriteToPtr(raw), raw);
    EXPECT_EQ(blob.LoadFromPtr(raw), raw);
    EXPECT_EQ(blob.GetSpace(), 0);
    blob.SetDirty(true);
    EXPECT_FALSE(blob.IsDirty());

    VEmpty empty;
    empty.SetNull(false);
    empty.Clear();
    EXPECT_TRUE(empty.IsNull() && empty.Clone()->IsNull());
    EXPECT_EQ(empty.CompareTo(VLong(0)), kNotComparable);
    EXPECT_EQ(VLong(0).CompareTo(empty), 0);
}

TEST_F(ValueInterfaceTest, ScalarsKeepTheCommonRulesOfTheNullFlag)
{
    // A view over storage starts not null, whether it clears the storage or takes it as it is.
    DateBlock day{1, 2, 3};
    int16_t word = 5;
    const VDateInMem dateView(&day, false);
    const VWordInMem wordView(&word, false);
    const VWordInMem clearedView(&word, true);
    EXPECT_FALSE(dateView.IsNull() || wordView.IsNull() || clearedView.IsNull());
    EXPECT_EQ(dateView.GetYear(), 3);
    EXPECT_EQ(word, 0);

    const std::function<std::unique_ptr<VValue>()> makers[] = {
        [] { return std::make_unique<VBoolean>(true); },
        [] { return std::make_unique<VWord>(3); },
        [] { return std::make_unique<VLong>(3); },
        [] { return std::make_unique<VLong8>(3); },
        [] { return std::make_unique<VReal>(3.5); },
        [] { return std::make_unique<VHour>(3); },
        [] {
            return std::make_unique<VDate>(DateBlock{3, 4, 2005});
        },
    };
    for (const auto& make : makers) {
        const auto original = make();
        SCOPED_TRACE(testing::Message() << "kind " << original->GetValueKind());
        const auto same = [&](const VValue& value) { return value.CompareTo(*original) == 0; };

        // A setter makes the value not null.
        const auto value = make();
        value->SetNull();
        value->FromValue(*original);
        EXPECT_FALSE(value->IsNull());

        // FromValue stores the content even of a null source, and takes its null state.
        const auto nullSource = make();
        nullSource->SetNull();
        const auto target = make();
        target->Clear();
        target->FromValue(*nullSource);
        EXPECT_TRUE(target->IsNull() && same(*target));

        // A null text makes the value null and leaves the content. (An hour has the host read any text.)
        VText nullText = "12";
        nullText.SetNull();
        const auto kept = make();
        if (kept->GetValueKind() == kValueHour)
            kept->SetNull();
        else
            kept->FromString(nullText);
        EXPECT_TRUE(kept->IsNull() && same(*kept));

        // Clones and Clear are never null; ToValue leaves its target not null.
        EXPECT_FALSE(kept->Clone()->IsNull());
        EXPECT_TRUE(same(*kept->Clone()));
        const auto cleared = make();
        cleared->SetNull();
        cleared->Clear();
        EXPECT_FALSE(cleared->IsNull());
        EXPECT_FALSE(same(*cleared));
        kept->ToValue(*cleared);
        EXPECT_TRUE(!cleared->IsNull() && same(*cleared));

        // The raw form is the storage alone; loading it makes the value not null.
        std::vector<char> raw(static_cast<size_t>(original->GetSpace()) + 1, '\x55');
        EXPECT_EQ(original->WriteToPtr(raw.data() + 1), raw.data() + 1 + original->GetSpace());
        const auto loaded = make();
        loaded->Clear();
        loaded->SetNull();
        EXPECT_EQ(loaded->LoadFromPtr(raw.data() + 1), raw.data() + 1 + original->GetSpace());
        EXPECT_TRUE(!loaded->IsNull() && same(*loaded));
    }
}

} // namespace
