// An array that can't have the room that it needs throws std::bad_alloc and stays as it was, with its sync group: it
// never passes for the whole array with elements left out.
#include "core/values/VArrays.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/core/CoreTest.h"

#include <functional>
#include <new>
#include <string>

namespace {

using ArraysWithoutMemory = CoreTest;

/// A string array and a long array in one sync group, each exactly full, and a real array on its own.
struct Arrays {
    explicit Arrays(bool sorted)
    {
        for (const char* letter : {"c", "a", "b"})
            names.AppendString(VText(letter));
        const int32_t longs[] = {3, 1, 2};
        numbers.FromLongs(longs, 3);
        numbers.SynchronizeWith(&names);
        const double reals[] = {0.5, 1.5};
        measures.FromReals(reals, 2);
        names.SetCurrent(2);
        names.SetAutoSort(sorted);
    }

    /// Everything that a caller can see.
    std::string Seen() const
    {
        std::string seen;
        for (const VArrayValue* array : std::initializer_list<const VArrayValue*>{&names, &numbers, &measures}) {
            seen += std::to_string(array->GetCount()) + "@" + std::to_string(array->GetCurrent()) + ":";
            for (int32_t position = 1; position <= array->GetCount(); ++position) {
                if (array != &names)
                    seen += std::to_string(array->GetReal(position)) + ",";
                else if (const VString* name = names.GetVString(position))
                    seen += name->ToUTF8() + ",";
                else
                    seen += "-,";
            }
            seen += " ";
        }
        return seen;
    }

    VArrayString names;
    VArrayLong numbers;
    VArrayReal measures;
};

// Each allocation of each change fails in turn, until the change meets none: a failure throws and changes nothing,
// and a change that didn't fail is whole. The sanitizer sees that no element is written past the storage.
TEST_F(ArraysWithoutMemory, AChangeIsWholeOrThrowsAndChangesNothing)
{
    const std::vector<double> manyReals(200, 2.5);
    struct Change {
        const char* name;
        std::function<void(Arrays&)> change;
        bool sorted = false;
    };
    const Change changes[] = {
        {"count", [](Arrays& arrays) { arrays.numbers.SetCount(40); }},
        {"insert", [](Arrays& arrays) { arrays.names.Insert(2, 30); }},
        {"append", [](Arrays& arrays) { arrays.measures.AppendReal(7); }},
        {"append to a group", [](Arrays& arrays) { arrays.numbers.AppendLong(9, true); }},
        {"append a string to a group", [](Arrays& arrays) { arrays.names.AppendString(VText("a longer text"), true); }},
        {"append sorted", [](Arrays& arrays) { arrays.names.AppendString(VText("aa"), true); }, true},
        {"append reals", [&](Arrays& arrays) { arrays.measures.AppendReals(manyReals.data(), 200); }},
        {"replace longs", [](Arrays& arrays) { arrays.numbers.FromLongs(std::vector<int32_t>(50, 4).data(), 50); }},
        {"copy",
         [](Arrays& arrays) {
             VArrayString other;
             for (const char* letter : {"x", "y", "z", "w"})
                 other.AppendString(VText(letter));
             arrays.names.Copy(&other);
         }},
        {"sort a group", [](Arrays& arrays) { arrays.names.Sort(); }},
        {"assign",
         [](Arrays& arrays) {
             VArrayString other;
             other.AppendString(VText("read"));
             arrays.names = other;
         }},
    };
    for (const auto& [name, change, sorted] : changes) {
        SCOPED_TRACE(name);
        Arrays whole(sorted);
        change(whole);
        const std::string expected = whole.Seen();
        int64_t failures = 0;
        for (int64_t attempt = 0;; ++attempt) {
            Arrays arrays(sorted);
            const std::string before = arrays.Seen();
            bool threw = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    change(arrays);
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                failed = failing.HasFailed();
            }
            const bool sound = arrays.Seen() == (threw ? before : expected) && threw == failed;
            EXPECT_TRUE(sound) << "allocation " << attempt << (threw ? " threw: " : ": ") << arrays.Seen();
            failures += failed;
            if (!failed || !sound)
                break;
        }
        EXPECT_GT(failures, 0);
    }
}

// A count beyond the largest storage is refused as memory that can't be had; only a locked array keeps its count
// without a word, as its lock promises, and stores nothing past its elements.
TEST_F(ArraysWithoutMemory, ACountBeyondTheStorageIsRefusedAndALockedArrayKeepsItsElements)
{
    VArrayReal reals;
    reals.AppendReal(1);
    EXPECT_THROW(reals.SetCount(INT32_MAX / 4), std::bad_alloc);
    EXPECT_THROW(reals.Insert(1, INT32_MAX - 1), std::bad_alloc);
    EXPECT_THROW(reals.Insert(1, INT32_MAX), std::bad_alloc);
    EXPECT_THROW(reals.AppendReals(&reals.Items()[0], INT32_MAX), std::bad_alloc);
    EXPECT_THROW(VArrayReal(INT32_MAX / 2), std::bad_alloc);
    EXPECT_EQ(reals.GetCount(), 1);

    void* data = reals.GetLockedData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reals.AppendReal(2), 2);
    reals.SetCount(5);
    EXPECT_EQ(reals.GetCount(), 1);
    EXPECT_EQ(reals.GetReal(1), 1);
    reals.UnlockData();
    EXPECT_EQ(reals.AppendReal(3), 2);
    EXPECT_EQ(reals.GetReal(2), 3);
}

} // namespace
