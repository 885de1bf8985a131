// A value that is copied is copied whole, or the copy throws std::bad_alloc: no copy passes for the value with part of
// its data left out.
#include "core/values/VBlob.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/core/CoreTest.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

using ClonesWithoutMemory = CoreTest;

std::string BytesOf(const VBlob& blob)
{
    const char* data = blob.LockAndGetData();
    return data ? std::string(data, static_cast<size_t>(blob.GetLength())) : std::string();
}

// Each allocation of the making and of the copying fails in turn, until none does.
TEST_F(ClonesWithoutMemory, ABlobIsWholeOrNotMadeAtAll)
{
    const std::string bytes(300, 'q');
    const VBlob original(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(BytesOf(original), bytes);
    int64_t refusals = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        std::unique_ptr<VValue> clone;
        std::unique_ptr<VBlob> made;
        bool failed = false;
        bool threw = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                made = std::make_unique<VBlob>(bytes.data(), static_cast<int32_t>(bytes.size()));
                clone = original.Clone();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            failed = failing.HasFailed();
        }
        EXPECT_EQ(threw, failed);
        refusals += threw;
        if (made) {
            EXPECT_TRUE(BytesOf(*made) == bytes) << "a BLOB made short";
        }
        if (clone) {
            ASSERT_EQ(clone->GetValueKind(), kValueBlob);
            EXPECT_TRUE(BytesOf(static_cast<const VBlob&>(*clone)) == bytes) << "a short copy";
        }
        if (!failed)
            break;
    }
    EXPECT_GT(refusals, 1);
    EXPECT_EQ(BytesOf(static_cast<const VBlob&>(*VBlob().Clone())), "");
}

} // namespace
