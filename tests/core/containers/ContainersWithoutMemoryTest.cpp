// The containers change nothing when an allocation that they need fails: what they hold, and what a lookup finds,
// stays as it was, and the container goes on working.
#include "core/VObject.h"
#include "core/containers/SparseTree.h"
#include "core/containers/VArrayListOf.h"
#include "tests/area/FailingAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

namespace {

/// Fails each allocation of `change` in turn, from the first until the change meets none, each time after `prepare`,
/// while `isAsBefore` finds that the failed attempt left everything as it was; answers how many failed.
template <class Prepare, class Change, class Check>
int64_t FailEachAllocation(const Prepare& prepare, const Change& change, const Check& isAsBefore)
{
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        prepare();
        bool threw = false;
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                change();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            failed = failing.HasFailed();
        }
        EXPECT_EQ(threw, failed) << "allocation " << attempt;
        if (!threw)
            break;
        ++failures;
        if (!isAsBefore(attempt))
            break;
    }
    return failures;
}

/// Ascending by position.
using Entries = std::vector<SparseTree::Entry>;

bool Same(const SparseTree::Entry& first, const SparseTree::Entry& second)
{
    return first.position == second.position && first.object == second.object;
}

/// Whether a walk gives the entries, and lookups find them: those near the place given, and some of the others.
bool Holds(const SparseTree& tree, const Entries& entries, int32_t near, int64_t attempt)
{
    Entries walked;
    walked.reserve(entries.size() + 1);
    for (SparseTree::Entry entry = tree.After(0); entry.object; entry = tree.After(entry.position))
        walked.push_back(entry);
    if (tree.GetCount() != std::ssize(entries) || !std::ranges::equal(walked, entries, Same)) {
        ADD_FAILURE() << "allocation " << attempt << ": " << tree.GetCount() << " entries, " << walked.size()
                      << " walked, " << entries.size() << " expected";
        return false;
    }
    constexpr int32_t kNear = 5000;
    constexpr size_t kStride = 61;
    for (size_t index = 0; index < entries.size(); ++index) {
        const SparseTree::Entry& entry = entries[index];
        if (std::abs(entry.position - near) > kNear && index % kStride != 0)
            continue;
        // Found, and found from an empty place after it.
        const bool isNextEmpty = index + 1 == entries.size() || entries[index + 1].position > entry.position + 1;
        if (!Same(tree.AtOrBefore(entry.position), entry)
            || (isNextEmpty && !Same(tree.AtOrBefore(entry.position + 1), entry))) {
            ADD_FAILURE() << "allocation " << attempt << ": position " << entry.position << " is not found";
            return false;
        }
    }
    return true;
}

// Filled in order, every node but the last of its level is full, so that an entry put in among them splits its leaf
// and each node above it, up to a new root. Each allocation of such a put fails in turn, in a tree filled afresh,
// before the first entry (which moves the lowest position of every node on the way), among them and after the last.
TEST(SparseTreeWithoutMemory, APutThatCannotSplitLeavesTheTreeAsItWas)
{
    constexpr int32_t kFull = 63;
    struct Case {
        const char* name;
        int32_t count;
        int32_t position;
    };
    const Case cases[] = {
        {"a full root, before its first entry", kFull, 1},
        {"a full root, among its entries", kFull, 31},
        {"a full leaf under a root with room", 2 * kFull, 7},
        {"full leaves under a full root, before the first entry", kFull * kFull, 1},
        {"full leaves under a full root, among them", kFull * kFull, 2001},
        {"full leaves under a full root, after the last", kFull * kFull, 2 * kFull * kFull + 1},
        {"three full levels, before the first entry", kFull * kFull * kFull, 1},
        {"three full levels, among them", kFull * kFull * kFull, kFull * kFull * kFull},
    };
    std::vector<VObject> objects(97);
    VObject added;
    for (const auto& [name, count, position] : cases) {
        SCOPED_TRACE(name);
        Entries entries;
        for (int32_t at = 2; at <= 2 * count; at += 2)
            entries.push_back({at, &objects[static_cast<size_t>(at) % objects.size()]});
        std::unique_ptr<SparseTree> tree;
        const int64_t failures = FailEachAllocation(
            [&] {
                tree = std::make_unique<SparseTree>();
                for (const SparseTree::Entry& entry : entries)
                    tree->Put(entry.position, entry.object);
                // The lookup before a put is most often near it.
                tree->AtOrBefore(position - 1);
            },
            [&] { tree->Put(position, &added); },
            [&](int64_t attempt) { return Holds(*tree, entries, position, attempt); });
        EXPECT_GT(failures, 0);
        const SparseTree::Entry put{position, &added};
        entries.insert(std::ranges::lower_bound(entries, position, {}, &SparseTree::Entry::position), put);
        EXPECT_TRUE(Holds(*tree, entries, position, -1));
        // And it goes on splitting and shifting.
        constexpr int32_t kMore = 400;
        Entries after;
        int32_t more = 3;
        for (SparseTree::Entry entry : entries) {
            for (; more < std::min(entry.position, kMore); more += 4)
                after.push_back({more, &added});
            const bool isReplaced = entry.position == more && more < kMore;
            after.push_back(isReplaced ? SparseTree::Entry{more, &added} : entry);
            more += isReplaced ? 4 : 0;
        }
        for (; more < kMore; more += 4)
            after.push_back({more, &added});
        for (more = 3; more < kMore; more += 4)
            tree->Put(more, &added);
        tree->Shift(5, 1000);
        for (SparseTree::Entry& entry : after)
            entry.position += entry.position < 5 ? 0 : 1000;
        EXPECT_TRUE(Holds(*tree, after, position, -1));
    }
    EXPECT_TRUE(test::LeaksNothing());
}

} // namespace

namespace {

// A sort asks for its memory before it moves an element; an assignment builds the copy aside.
TEST(ArrayListWithoutMemory, ASortOrAnAssignmentThatFailsLeavesTheListAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(VArrayListOf<int32_t>&)> change;
    };
    VArrayListOf<int32_t> larger;
    for (int32_t value = 0; value < 2000; ++value)
        larger.Add(value * 37 % 101);
    larger.SetUnique(true);
    const Case cases[] = {
        {"sort",
         [](VArrayListOf<int32_t>& list) {
             list.Sort([](const int32_t* first, const int32_t* second) { return *first - *second; });
         }},
        {"assign a larger list", [&](VArrayListOf<int32_t>& list) { list = larger; }},
    };
    const auto seen = [](const VArrayListOf<int32_t>& list) {
        return std::tuple(std::vector(list.Items().begin(), list.Items().end()), list.GetCapacity(), list.GetUnique());
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        VArrayListOf<int32_t> list;
        for (int32_t value = 0; value < 600; ++value)
            list.Add((value * 7919) % 1009);
        const auto before = seen(list);
        VArrayListOf<int32_t> whole(list);
        change(whole);
        const auto after = seen(whole);
        const int64_t failures = FailEachAllocation(
            [&] {
                list = VArrayListOf<int32_t>();
                for (const int32_t value : std::get<0>(before))
                    list.Add(value);
            },
            [&] { change(list); },
            [&](int64_t attempt) {
                EXPECT_TRUE(seen(list) == before) << "allocation " << attempt;
                return seen(list) == before;
            });
        EXPECT_GT(failures, 0);
        EXPECT_TRUE(seen(list) == after);
    }
}

} // namespace
