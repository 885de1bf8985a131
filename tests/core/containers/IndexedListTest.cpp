/*
 * Runs VIndexedList and a std::map through the same changes and checks that they agree, then pins
 * down the list's limits, its use of memory and when it destroys objects. In the random tests an
 * entry goes in as SetNth(model[position] = object, position), which updates both sides in one
 * statement; a null object takes it out of the list, and the map erases it separately. Lookups and
 * changes are mixed because the list remembers where it last looked. The random numbers start from
 * fixed seeds, so a failing run repeats exactly.
 */
#include "core/containers/VIndexedList.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/core/Counted.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using enum ListDestroy;
using Entries = std::map<int32_t, VObject*>;
constexpr int32_t kLast = VIndexedList::kLastPosition;

// The map sorts the entries and keeps one per position, so a comparison with the result tells
// nothing about the order of the walk or about an entry given twice.
Entries Contents(const VIndexedList& list)
{
    Entries entries;
    for (const auto [position, object] : list)
        entries[position] = object;
    return entries;
}

/// Moves the entries from `first` on; a negative distance drops those that it passes over.
Entries Shifted(const Entries& entries, int32_t first, int32_t distance)
{
    Entries shifted;
    for (const auto& [position, object] : entries) {
        // With first 5 and distance -2, the entries at 5 and 6 would land at 3 and 4, before
        // first, and are dropped, while 7 moves to 5. The order stays, so the end is the right
        // hint for each insertion.
        if (position < first || position + distance >= first)
            shifted.emplace_hint(shifted.end(), position < first ? position : position + distance, object);
    }
    return shifted;
}

TEST(IndexedList, AgreesWithAMapThroughGrowthShiftsAndShrinking)
{
    std::vector<VObject> objects(97);
    std::mt19937 random(1);
    VIndexedList list;
    Entries model;
    for (int step = 0; step < 12'000; ++step) {
        // The first 3000 entries go in side by side from 9000 to 11999, the other 9000 at random
        // places from 1 to 20,000, so before, among and after them, some replacing what is there.
        const int32_t position = step < 3000 ? 9000 + step : 1 + random() % 20'000;
        list.SetNth(model[position] = &objects[step % objects.size()], position);
        // Looking up near the last change, as most lookups do.
        const int32_t near = std::max(1, position + static_cast<int32_t>(random() % 5) - 2);
        // The map is asked with contains first, because its operator[] would put an empty entry
        // into the model.
        ASSERT_EQ(list.GetNth(near), model.contains(near) ? model[near] : nullptr) << near;
    }
    for (int round = 0; !model.empty(); ++round) {
        const int32_t span = model.rbegin()->first;
        for (int probe = 0; probe < 40; ++probe) {
            const int32_t position = 1 + random() % (span + 1);
            const auto after = model.upper_bound(position);
            // The two bounds differ exactly when the position itself has an entry, so together
            // they give the expected answers of GetNth, Next and Previous.
            const auto notBefore = model.lower_bound(position);
            int32_t next = position, previous = position;
            ASSERT_EQ(list.GetNth(position), after != notBefore ? notBefore->second : nullptr);
            ASSERT_EQ(list.Next(next), after != model.end() ? after->second : nullptr);
            ASSERT_EQ(next, after != model.end() ? after->first : position);
            list.Previous(previous);
            ASSERT_EQ(previous, notBefore != model.begin() ? std::prev(notBefore)->first : position);
            list.SetNth(nullptr, position);
            model.erase(position);
        }
        // Every seventh round starts at 1 and so touches all the entries. One round in three makes
        // room for 1 to 300 places, the others take out 1 to 900, so the list shrinks until the
        // loop can end.
        const int32_t first = round % 7 == 0 ? 1 : 1 + random() % span;
        const int32_t distance = round % 3 == 0 ? 1 + random() % 300 : -1 - static_cast<int32_t>(random() % 900);
        if (distance > 0)
            list.Insert(first, distance);
        else
            list.Remove(first, -distance, kUnlink);
        model = Shifted(model, first, distance);
        ASSERT_EQ(list.GetCount(), std::ssize(model));
        ASSERT_TRUE(Contents(round % 20 == 0 ? VIndexedList(list) : list) == model) << "round " << round;
    }
}

// Lookups start from the one before: steps, second looks, jumps back and across leaves, and entries put among them.
TEST(IndexedList, LookupsInARowAgreeWithAMapInOneLeafAndInMany)
{
    std::vector<VObject> objects(31);
    for (const int32_t count : {3, 40, 5000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        VIndexedList list;
        Entries model;
        for (int step = 0; step < count; ++step) {
            const int32_t position = 2 + static_cast<int32_t>(random() % (4u * static_cast<uint32_t>(count)));
            list.SetNth(model[position] = &objects[step % objects.size()], position);
        }
        const int32_t span = model.rbegin()->first + 2;
        int32_t position = 1;
        for (int probe = 0; probe < 20'000; ++probe) {
            const auto notBefore = model.lower_bound(position);
            const auto after = model.upper_bound(position);
            switch (random() % 5) {
            case 0: {
                int32_t next = position;
                ASSERT_EQ(list.Next(next), after != model.end() ? after->second : nullptr) << count << " " << position;
                position = after != model.end() ? next : 1;
                break;
            }
            case 1:
                ASSERT_EQ(list.GetNth(position), notBefore != after ? notBefore->second : nullptr)
                    << count << " " << position;
                break;
            case 2: {
                int32_t previous = position;
                list.Previous(previous);
                ASSERT_EQ(previous, notBefore != model.begin() ? std::prev(notBefore)->first : position)
                    << count << " " << position;
                position = previous;
                break;
            }
            case 3:
                // Just before the last entry looked at, most often, so that the entries after it move up in its leaf.
                if (const int32_t put = position - static_cast<int32_t>(random() % 3); put >= 1 && random() % 4 == 0)
                    list.SetNth(model[put] = &objects[static_cast<size_t>(probe) % objects.size()], put);
                break;
            default:
                // The random choice runs from 0 to one past the last entry that the list had at
                // the start. Position 0 holds no entry and has to read as empty.
                position = random() % 2 ? static_cast<int32_t>(random() % static_cast<uint32_t>(span)) : position + 1;
            }
        }
    }
}

// Formulas that read a fixed cell and the one beside them look two places up in turn, each in a leaf of its own, while
// cells go in and out near either, in the leaf of the last lookup or in the other.
TEST(IndexedList, LookupsBackAndForthBetweenTwoPlacesAgreeWithAMap)
{
    std::vector<VObject> objects(17);
    for (const int32_t count : {50, 5000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        VIndexedList list;
        Entries model;
        for (int32_t position = 1; position <= count; position += 1 + static_cast<int32_t>(random() % 2))
            list.SetNth(model[position] = &objects[static_cast<size_t>(position) % objects.size()], position);
        int32_t fixed = 3;
        int32_t moving = count / 2;
        for (int step = 0; step < 40'000; ++step) {
            const bool atFixed = step % 2 == 0;
            const int32_t position = (atFixed ? fixed : moving) + static_cast<int32_t>(random() % 5) - 2;
            if (position < 1)
                continue;
            const auto notBefore = model.lower_bound(position);
            const auto after = model.upper_bound(position);
            // The bounds above were taken before any change, and erasing can leave them pointing
            // at an entry that is gone, so only the cases that change nothing use them.
            switch (random() % 8) {
            case 0:
                list.SetNth(model[position] = &objects[static_cast<size_t>(step) % objects.size()], position);
                break;
            case 1:
                list.SetNth(nullptr, position);
                model.erase(position);
                break;
            case 2: {
                int32_t next = position;
                ASSERT_EQ(list.Next(next), after != model.end() ? after->second : nullptr) << count << " " << step;
                break;
            }
            default:
                ASSERT_EQ(list.GetNth(position), notBefore != after ? notBefore->second : nullptr)
                    << count << " " << step;
            }
            // The moving place creeps forward and stops 40 past the original end, so entries also
            // go in after the last one.
            if (!atFixed && random() % 3 == 0)
                moving = std::min(moving + 1, count + 40);
            if (step % 5000 == 4999)
                fixed = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(count));
        }
        ASSERT_TRUE(Contents(list) == model) << count;
    }
}

// A reader looks each place up before it stores there, so entries in order arrive in the leaf of that lookup.
TEST(IndexedList, EntriesAddedInOrderAfterALookupAgreeWithAMap)
{
    std::vector<VObject> objects(13);
    for (const int32_t count : {1, 63, 64, 65, 200, 9000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        VIndexedList list;
        Entries model;
        int32_t position = 0;
        for (int32_t step = 0; step < count; ++step) {
            // Each step goes forward by at least 1, so the place is new and the lookup finds
            // nothing, and at the end the list holds exactly count entries.
            position += 1 + static_cast<int32_t>(random() % 3);
            ASSERT_EQ(list.GetNth(position), nullptr);
            list.SetNth(model[position] = &objects[static_cast<size_t>(step) % objects.size()], position);
            if (step % 1000 == 999) {
                // Shifting forgets the leaf, so that the next entry goes in from the root.
                list.Insert(position / 2, 5);
                model = Shifted(model, position / 2, 5);
                // The last entry was moved by 5 too. Without this the next one, 1 to 3 places on
                // from the old position, would land before it and no longer arrive in order.
                position += 5;
            }
        }
        ASSERT_EQ(list.GetCount(), count);
        ASSERT_TRUE(Contents(list) == model) << count;
        ASSERT_TRUE(Contents(VIndexedList(list)) == model) << count;
        for (const auto& [at, object] : model)
            ASSERT_EQ(list.GetNth(at), object) << count << " " << at;
        ASSERT_EQ(list.GetLast(), model.rbegin()->second);
    }
}

// An entry that is there already takes the new object in its leaf, which the lookups after it go on from: a walk in
// order that replaces entries, puts new ones between them and takes some out must leave what a map would hold.
TEST(IndexedList, EntriesReplacedInOrderAmongNewOnesAgreeWithAMap)
{
    std::vector<VObject> objects(11);
    for (const int32_t count : {3, 64, 130, 5000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        VIndexedList list;
        Entries model;
        for (int32_t position = 2; position <= 2 * count; position += 2)
            list.SetNth(model[position] = &objects[size_t(position) % objects.size()], position);
        // Even places are full and odd ones empty at first, so a store replaces at the former and
        // puts in a new entry at the latter. About one place in four is left alone and one in four
        // emptied.
        for (int32_t position = 1; position <= 2 * count + 1; ++position) {
            VObject* object = &objects[random() % objects.size()];
            switch (random() % 4) {
            case 0: break;
            case 1:
                list.SetNth(nullptr, position);
                model.erase(position);
                break;
            default: list.SetNth(model[position] = object, position);
            }
            ASSERT_EQ(list.GetNth(position), model.contains(position) ? model[position] : nullptr) << position;
        }
        ASSERT_EQ(list.GetCount(), std::ssize(model));
        ASSERT_TRUE(Contents(list) == model) << count;
    }
}

// A visit steps through the leaves itself; it must give what a walk by Next gives, and stop where it is told to.
TEST(IndexedList, AVisitGivesTheEntriesInOrderAndStopsWhereItIsAnsweredFalse)
{
    std::vector<VObject> objects(7);
    VObject* const stop = &objects[0];
    for (const int32_t count : {1, 64, 3000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        VIndexedList list;
        Entries model;
        for (int32_t step = 0; step < count; ++step) {
            const int32_t position = 1 + static_cast<int32_t>(random() % (3u * static_cast<uint32_t>(count)));
            list.SetNth(model[position] = &objects[random() % objects.size()], position);
        }
        for (int probe = 0; probe < 300; ++probe) {
            const int32_t from = static_cast<int32_t>(random() % (3u * static_cast<uint32_t>(count) + 2));
            const int32_t last = from + static_cast<int32_t>(random() % (static_cast<uint32_t>(count) + 1));
            std::vector<std::pair<int32_t, VObject*>> expected;
            int32_t stopped = 0;
            // The place from is left out and last is taken in, which upper_bound and the
            // comparison mirror. The entry that stops the visit is still given, and stopped stays
            // 0 when none does.
            for (auto at = model.upper_bound(from); at != model.end() && at->first <= last && !stopped; ++at) {
                expected.emplace_back(*at);
                stopped = at->second == stop ? at->first : 0;
            }
            std::vector<std::pair<int32_t, VObject*>> given;
            const int32_t answer = list.VisitAfter(from, last, [&](int32_t at, VObject* object) {
                given.emplace_back(at, object);
                return object != stop;
            });
            ASSERT_EQ(answer, stopped) << count << " " << from << " " << last;
            ASSERT_EQ(given, expected) << count << " " << from << " " << last;
            // The lookups that follow start from where the visit stopped.
            int32_t next = answer;
            // After a visit that ran to its end the answer is 0, so Next gives the first entry of
            // the list.
            const auto after = model.upper_bound(answer);
            ASSERT_EQ(list.Next(next), after != model.end() ? after->second : nullptr);
        }
    }
}

// A replacing walk gives what a visit gives and leaves each entry with the object it put there, the others as they
// were, and the lookups that follow finding them.
TEST(IndexedList, AReplacingWalkChangesOnlyTheObjectsThatItIsGiven)
{
    std::vector<VObject> objects(5);
    std::mt19937 random(3);
    VIndexedList list;
    Entries model;
    for (int32_t step = 0; step < 5000; ++step) {
        const int32_t position = 1 + static_cast<int32_t>(random() % 9000);
        list.SetNth(model[position] = &objects[0], position);
    }
    for (int probe = 0; probe < 200; ++probe) {
        const int32_t from = static_cast<int32_t>(random() % 9000);
        const int32_t last = from + static_cast<int32_t>(random() % 700);
        VObject* const other = &objects[random() % objects.size()];
        // About one walk in three gets a place to stop at. For the others kLast lies beyond the
        // entries, whose positions end at 9000, so they run on to last.
        const int32_t stopAt = random() % 3 == 0 ? from + static_cast<int32_t>(random() % 700) : kLast;
        int32_t stopped = 0;
        for (auto at = model.upper_bound(from); at != model.end() && at->first <= last && !stopped; ++at) {
            at->second = other;
            stopped = at->first >= stopAt ? at->first : 0;
        }
        // The entry where the answer is false is replaced as well: with entries at 149 and 152 and
        // stopAt 150, both get the other object and the walk answers 152.
        const int32_t answer = list.ReplaceAfter(from, last, [&](int32_t at, VObject*& object) {
            object = other;
            return at < stopAt;
        });
        ASSERT_EQ(answer, stopped) << from << " " << last;
        ASSERT_TRUE(Contents(list) == model) << from << " " << last;
        for (const int32_t position : {from, last, answer})
            ASSERT_EQ(list.GetNth(position), model.contains(position) ? model[position] : nullptr) << position;
    }
}

TEST(IndexedList, APositionBeyondTheCapacityNeverWrapsOntoAnother)
{
    VObject low, high;
    // A capacity of 255 becomes 256 places, so 257 is the first position beyond them and would
    // fall on 1 if it wrapped.
    VIndexedList list(255);
    list.SetNth(&low, 1);
    EXPECT_EQ(list.GetMaxIndex(), 256);
    EXPECT_EQ(list.GetNth(257), nullptr);
    // Were this to reach position 1, it would delete low, which lives on the stack.
    list.DeleteNth(257, kDestroy);
    list.SetNth(&high, 257);
    list.SetNth(&high, 0);
    list.SetMaxIndex(10);
    // Storing at 257 raised the capacity, and the request for 10 does not lower it. The store at 0
    // left no entry, as the contents compared below show.
    EXPECT_EQ(list.GetMaxIndex(), 65'536);

    // This moves the entry from 257 exactly to kLast. One more place would push it over the end,
    // so the next insertion is refused and changes nothing.
    EXPECT_TRUE(list.Insert(2, kLast - 257));
    EXPECT_FALSE(list.Insert(1, 1));
    EXPECT_EQ(Contents(list), (Entries{{1, &low}, {kLast, &high}}));
    EXPECT_EQ(list.GetMaxIndex(), kLast);
    EXPECT_EQ(list.FindPos(&high), kLast);
    EXPECT_EQ(VIndexedIterator(list).Last(), &high);
    // The range reaches past the last position and takes out everything from 2 on. With kUnlink
    // the objects themselves are left alone, as they must be on the stack.
    list.Remove(2, kLast, kUnlink);
    EXPECT_EQ(list.GetLast(), &low);
}

// The grid keeps each column in such a list: one with a few entries far apart takes a few small blocks, and
// renumbering the entries of a full one moves them without copying it.
TEST(IndexedList, StaysSmallWhenNearlyEmptyAndShiftsWithoutRebuilding)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer's allocator";
    VObject object;
    test::AllocationWatch watch;
    VIndexedList sparse;
    for (const int32_t position : {1, 70'000, 20'000'000, kLast})
        sparse.SetNth(&object, position);
    EXPECT_LT(watch.GetTotal(), 256u);

    VIndexedList full;
    for (int32_t position = 1; position <= 100'000; ++position)
        full.SetNth(&object, position);
    watch.Reset();
    full.Insert(2, 10);
    full.Remove(5, 10, kUnlink);
    EXPECT_EQ(watch.GetTotal(), 0u);
    // The insertion moves 2 and all after it up by 10, to 12 through 100,010. Removing 5 through
    // 14 takes out the entries at 12, 13 and 14, and the rest moves back by 10, so three are lost,
    // 4 is empty and the last is at 100,000 again.
    EXPECT_EQ(full.GetCount(), 100'000 - 3);
    EXPECT_EQ(full.GetNth(4), nullptr);
    EXPECT_EQ(full.GetNth(5), &object);
    int32_t last = kLast;
    EXPECT_EQ(full.Previous(last), &object);
    EXPECT_EQ(last, 100'000);
}

TEST(IndexedList, DeletesObjectsOnlyWhenAskedEvenDuringAWalk)
{
    int alive = 0;
    VIndexedList list(1000);
    for (const int32_t position : {3, 5, 6, 9, 12})
        list.SetNth(new test::Counted(alive), position);
    // Takes out 5 and 6 with their objects, and 9 and 12 move down to 7 and 10, which the walk
    // below relies on.
    list.Remove(5, 2, kDestroy);
    EXPECT_EQ(alive, 3);

    VIndexedIterator iterator(list);
    iterator.SetPos(3);
    iterator.Next();
    EXPECT_EQ(iterator.GetPos(), 7);
    // Deleting destroys the object but moves nothing, so the iterator stays at the empty place 7
    // and goes on from there to 10.
    list.DeleteNth(7, kDestroy);
    EXPECT_EQ(iterator.Current(), nullptr);
    EXPECT_EQ(iterator.Next(), list.GetNth(10));
    EXPECT_EQ(iterator.Next(), nullptr);
    EXPECT_EQ(iterator.Next(), nullptr);
    EXPECT_EQ(iterator.First(), list.GetNth(3));
    list.Destroy(kDestroy);
    EXPECT_EQ(alive, 0);
}

} // namespace
