// The host sorts its arrays together and hands back their order. When memory runs out anywhere on the way, on either
// side of the callback, the arrays are as they were and the sort fails, or they are sorted and the order is whole.
#include "core/values/VArrayNumbers.h"
#include "host/requests/HostSorts.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>
#include <new>
#include <string>

namespace {

using testing::ElementsAre;
using workbench::Value;

class HostSortsWithoutMemory : public HostTest {
protected:
    void MakeArrays()
    {
        data.variables.Adopt("keys", workbench::Array::Make(TypeKind::kLongintArray, std::vector<Value>{20, 30, 10}));
        data.variables.Adopt(
            "names", workbench::Array::Make(TypeKind::kTextArray,
                                            std::vector<Value>{std::string("b"), std::string("c"), std::string("a")}));
    }

    std::string TextsOf(const char* name)
    {
        std::string texts;
        for (const Value& element : data.variables.FindArray(name)->Elements())
            texts += workbench::ToText(element) + ';';
        return texts;
    }
};

// Each allocation fails in turn, until the sort meets none: for an order that has no room yet, and for one with room
// for fewer elements than the host sorts, as when the arrays have grown since their rows were counted.
TEST_F(HostSortsWithoutMemory, SortTheArraysWithTheirOrderOrNotAtAll)
{
    for (const int32_t room : {0, 2}) {
        SCOPED_TRACE("room for " + std::to_string(room));
        int64_t failures = 0;
        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            MakeArrays();
            VArrayLong order;
            order.SetCount(room, true);
            VMultiArraySort sort;
            sort.AddArray(VText("keys"), EngineVarRange::kByPrefix, 1);
            sort.AddArray(VText("names"), EngineVarRange::kByPrefix, 0);
            bool refused = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    sort.Run(&order);
                } catch (const std::bad_alloc&) {
                    refused = true;
                }
                failed = failing.HasFailed();
            }
            failures += failed;
            if (refused) {
                EXPECT_EQ(TextsOf("keys"), "20;30;10;");
                EXPECT_EQ(TextsOf("names"), "b;c;a;");
            } else {
                EXPECT_EQ(TextsOf("keys"), "10;20;30;");
                EXPECT_EQ(TextsOf("names"), "a;b;c;");
                EXPECT_THAT(std::vector(order.Items().begin(), order.Items().end()), ElementsAre(3, 1, 2));
            }
            if (!failed)
                break;
        }
        EXPECT_GT(failures, 0);
    }
}

// A sort that the host refuses, for an array that it doesn't have, sorts nothing and hands back no order; it is not
// taken for a want of memory.
TEST_F(HostSortsWithoutMemory, ARefusedSortGivesNoOrder)
{
    MakeArrays();
    VArrayLong order;
    order.SetCount(3, true);
    VMultiArraySort sort;
    sort.AddArray(VText("keys"), EngineVarRange::kByPrefix, 1);
    sort.AddArray(VText("missing"), EngineVarRange::kByPrefix, 0);
    EXPECT_NO_THROW(sort.Run(&order));
    EXPECT_EQ(order.GetCount(), 0);
    EXPECT_EQ(TextsOf("keys"), "20;30;10;");
}

} // namespace
