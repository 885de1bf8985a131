/*
 * Runs the same operations on array and chain lists and pins down where their results agree and
 * where they part. Fill and Contents are the common way in and out: one empties a list and adds
 * values, the other reads them back through an iterator, so checks can compare whole vectors.
 * Positions count from 1, and 0 stands for no position. Further tests cover ownership, locking,
 * sorted insertion, walks over a changing list, and item references that move through nested
 * lists.
 */
#include "core/containers/VChainListOf.h"
#include "core/containers/VSortedListOf.h"
#include "core/containers/VStack.h"
#include "tests/support/core/Counted.h"

#include <gtest/gtest.h>

namespace {

using enum ListDestroy;
using test::Counted;
using Ints = std::vector<int>;

void Fill(VListOf<int>& list, const Ints& values)
{
    list.Destroy(kUnlink);
    for (const int value : values)
        list.Add(value);
}

Ints Contents(const VListOf<int>& list)
{
    Ints values;
    const auto iterator = list.NewIterator();
    // The end is recognised by position 0 and not by the value, since 0 can be an element: the
    // chain result {1, 2, 0} would otherwise lose its last item.
    for (int value = iterator->Next(); iterator->GetPos() != 0; value = iterator->Next())
        values.push_back(value);
    return values;
}

TEST(Lists, ArrayAndChainListsEachPlaceAdditionsTheirOwnWay)
{
    // Expected contents after one change to {1, 2, 3}. AddNth at position 3, the last item,
    // inserts before it in the array but appends in the chain. When the neighbour 7 is absent,
    // AddAfter and AddBefore use the front of the array and the end of the chain.
    struct Case {
        void (*change)(VListOf<int>&);
        Ints inArray, inChain;
    };
    // Next(7), with 7 absent, gives the first element from the array and 0 from the chain. In the
    // last row both lists turn away the second 2, but AddAfter(3, 1) still puts a duplicate 3 into
    // the chain.
    const Case cases[] = {
        {[](auto& list) { list.AddNth(9, -5); }, {9, 1, 2, 3}, {9, 1, 2, 3}},
        {[](auto& list) { list.AddNth(9, 2); }, {1, 9, 2, 3}, {1, 9, 2, 3}},
        {[](auto& list) { list.AddNth(9, 3); }, {1, 2, 9, 3}, {1, 2, 3, 9}},
        {[](auto& list) { list.AddNth(9, 10); }, {1, 2, 3, 9}, {1, 2, 3, 9}},
        {[](auto& list) { list.AddAfter(9, 7); }, {9, 1, 2, 3}, {1, 2, 3, 9}},
        {[](auto& list) { list.AddBefore(9, 7); }, {9, 1, 2, 3}, {1, 2, 3, 9}},
        {[](auto& list) { list.AddBefore(9, 3); }, {1, 2, 9, 3}, {1, 2, 9, 3}},
        {[](auto& list) { list.SetNth(list.Next(7), 3); }, {1, 2, 1}, {1, 2, 0}},
        {[](auto& list) { list.SetNth(list.Previous(1), 2); }, {1, 0, 3}, {1, 0, 3}},
        {[](auto& list) { list.DeleteNth(4, kUnlink), list.Delete(2, kUnlink); }, {1, 3}, {1, 3}},
        {[](auto& list) { list.SetUnique(true), list.Add(2), list.AddAfter(3, 1); }, {1, 2, 3}, {1, 3, 2, 3}},
    };
    for (const Case& each : cases) {
        VArrayListOf<int> array;
        VChainListOf<int> chain;
        Fill(array, {1, 2, 3});
        Fill(chain, {1, 2, 3});
        each.change(array);
        each.change(chain);
        EXPECT_EQ(Contents(array), each.inArray) << "case " << &each - cases;
        EXPECT_EQ(Contents(chain), each.inChain) << "case " << &each - cases;
    }
}

// Follows the number of living objects: three after the adds, still three once survivor is
// unlinked, two after the first destroy and one after the rest. The null element has to pass
// through Destroy as well.
template <class List>
void ExpectOnlyDestroyDeletes()
{
    int alive = 0;
    Counted survivor(alive);
    List list;
    list.Add(&survivor);
    list.Add(new Counted(alive));
    list.Add(nullptr);
    list.Add(new Counted(alive));
    list.DeleteNth(1, kUnlink);
    list.DeleteNth(1, kDestroy);
    EXPECT_EQ(alive, 2);
    list.Destroy(kDestroy);
    EXPECT_EQ(alive, 1);
    // The list now goes out of scope holding a stack object. A list destructor that deleted its
    // elements would delete something that new did not create.
    list.Add(&survivor);
}

TEST(Lists, PointerListsDeleteOnlyWhenAsked)
{
    ExpectOnlyDestroyDeletes<VArrayListPtrOf<VObject*>>();
    ExpectOnlyDestroyDeletes<VChainListPtrOf<VObject*>>();
}

TEST(ArrayList, ALockPinsTheElementsAndLimitsGrowthToTheSpareSlots)
{
    VArrayListOf<int> list;
    list.Add(7);
    // first is read again after the adds, so the elements must not move under the lock. Adds
    // succeed until the free slots run out: 7 plus ten values makes 11, and the other ten are
    // refused.
    const int* first = list.LockAndGetFirst();
    for (int value = 0; value < 20; ++value)
        list.Add(value);
    EXPECT_EQ(list.GetCount(), 11);
    EXPECT_EQ(*first, 7);
    list.Unlock();
    // No slot is free, so the store has to grow while one of its own elements is being added, and
    // the 7 must come through that. The twelfth element takes the capacity to 22.
    list.Add(list.Items()[0]);
    EXPECT_EQ(list.GetLast(), 7);
    EXPECT_EQ(list.GetCapacity(), 22);
}

TEST(ArrayList, RefusesCountsAndRangesThatMakeNoSense)
{
    VArrayListOf<int> list;
    Fill(list, {1, 2, 3, 4});
    EXPECT_FALSE(list.SetCount(-1, kUnlink));
    // 0x40000001 four-byte elements need 0x100000004 bytes, which cut to 32 bits would be just 4.
    EXPECT_FALSE(list.SetCount(0x40000001, kUnlink));
    // The second argument is a count. INT32_MAX elements from position 2 would reach past the end,
    // so nothing is deleted; adding the two numbers would also overflow int32_t. The next call
    // removes 2 and 3, and SetCount(3) then extends {1, 4} with a 0.
    list.DeleteRange(2, INT32_MAX, kUnlink);
    list.DeleteRange(2, 2, kUnlink);
    EXPECT_TRUE(list.SetCount(3, kUnlink));
    EXPECT_EQ(Contents(VArrayListOf<int>(list)), (Ints{1, 4, 0}));
}

TEST(ArrayList, PaddingDoesNotDecideEquality)
{
    struct Padded {
        char tag;
        int number;
    } stored, wanted;
    // The fills give any bytes between tag and number different values in the two objects, so a
    // bytewise comparison would tell them apart although their members are equal.
    std::memset(&stored, 0x00, sizeof stored);
    std::memset(&wanted, 0xFF, sizeof wanted);
    stored.tag = wanted.tag = 'a';
    stored.number = wanted.number = 5;
    VArrayListOf<Padded> list;
    list.Add({'a', 4});
    list.Add(stored);
    EXPECT_EQ(list.FindPos(wanted), 2);
}

TEST(SortedList, EveryWayOfStoringAddsInOrder)
{
    struct Ascending : VSortedListOf<int> {
        CompareResult CompareData(const int* a, const int* b) const override { return (*a > *b) - (*a < *b); }
        CompareResult CompareWithData(const int* element, const void* key) const override
        {
            return CompareData(element, static_cast<const int*>(key));
        }
    } list;
    list.AddHead(3);
    list.AddTail(1);
    // In a sorted list SetNth adds instead of replacing: {1, 3} becomes {1, 2, 3}. AddAfter
    // likewise ignores its neighbour and gives {1, 2, 2, 3}. Uniqueness set afterwards keeps the
    // two 2s but turns away another 3.
    list.SetNth(2, 1);
    list.AddAfter(2, 3);
    list.SetUnique(true);
    list.Add(3);
    EXPECT_EQ(Contents(list), (Ints{1, 2, 2, 3}));
    const int key = 3;
    EXPECT_EQ(list.FindWithData(&key), 4);
    EXPECT_EQ(list.FindPos(4), 0);
}

TEST(Lists, SortsAreStable)
{
    VArrayListOf<int> array;
    VChainListOf<int> chain;
    Fill(array, {31, 12, 20, 11, 30, 10});
    Fill(chain, Contents(array));
    // Both comparisons look at the tens alone, so 12, 11 and 10 count as equal and must keep their
    // order of entry. The chain's comparison answers 1 or 0 and never a negative number, so its
    // sort can learn no more than whether a belongs after b.
    array.Sort([](const int* a, const int* b) { return *a / 10 - *b / 10; });
    chain.Sort([](int a, int b, void*) { return a / 10 > b / 10 ? 1 : 0; }, nullptr);
    EXPECT_EQ(Contents(array), (Ints{12, 11, 10, 20, 31, 30}));
    EXPECT_EQ(Contents(chain), Contents(array));
}

TEST(Iterators, AnArrayIteratorRestartsAfterItsEndAndAChainIteratorStaysThere)
{
    VArrayListOf<int> array;
    VChainListOf<int> chain;
    for (VListOf<int>* list : std::initializer_list<VListOf<int>*>{&array, &chain}) {
        Fill(*list, {1, 2, 3});
        const auto iterator = list->NewIterator();
        EXPECT_EQ(iterator->Previous(), 3);
        iterator->SetCurrent(2);
        EXPECT_EQ(iterator->GetPos(), 2);
        iterator->SetPos(4);
        EXPECT_EQ(iterator->GetPos(), 0);
        iterator->SetPos(-1);
        EXPECT_EQ(iterator->Current(), 1);
        EXPECT_EQ(iterator->Previous(), 0);
        EXPECT_EQ(iterator->Last(), 3);
        EXPECT_EQ(iterator->Next(), 0);
        // The Next before this ran off the end. One more starts the array again at 1 but still
        // gets 0 from the chain.
        EXPECT_EQ(iterator->Next(), list == &array ? 1 : 0);
    }

    // Without a list the array iterator has no place, and the chain iterator stays where it was.
    VArrayIteratorOf<int> arrayless;
    VChainIteratorOf<int> chainless;
    for (VIteratorOf<int>* iterator : std::initializer_list<VIteratorOf<int>*>{&arrayless, &chainless}) {
        iterator->SetPos(1);
        iterator->SetCurrent(0);
    }
    EXPECT_EQ(arrayless.GetPos(), 0);
    EXPECT_EQ(chainless.GetPos(), VIteratorOf<int>::kNotStarted);
    EXPECT_EQ(arrayless.Next() + chainless.Next(), 0);
}

TEST(ChainList, AWalkSurvivesRemovalsAndTheListsEnd)
{
    auto list = std::make_unique<VChainListOf<int>>();
    Fill(*list, {1, 2, 3, 4, 5});
    Ints seen;
    // value is a copy, because the body still uses it after its element is gone. The walk sees 1
    // and removes 1 and 2, goes on to 3 and then to 4, where the list itself is destroyed; the
    // loop must then end without reaching 5.
    for (const int value : *list) {
        seen.push_back(value);
        list->Delete(value, kUnlink);
        list->Delete(2, kUnlink);
        if (value == 4)
            list.reset();
    }
    EXPECT_EQ(seen, (Ints{1, 3, 4}));
}

TEST(ChainList, StealingLeavesTheSourceEmptyAndUsable)
{
    VChainListOf<int> source(5), target;
    Fill(source, {1, 2});
    target.StealList(source);
    source.Add(3);
    EXPECT_EQ(Contents(target), (Ints{1, 2}));
    EXPECT_EQ(Contents(source), Ints{3});
    EXPECT_EQ(target.GetObjType(), 5);
}

TEST(ItemRef, MovesThroughSubLists)
{
    struct Tree : VArrayListOf<int> {
        std::span<const SubList> GetSubLists() const override { return subLists; }
        std::vector<SubList> subLists;
    } top, children;
    Fill(top, {1, 2, 3, 4, 5});
    Fill(children, {1, 2, 3});
    // Hangs children under item 2. Flat positions count a sub-list right after its item, so 1 to 8
    // stand for 1, 2, 21, 22, 23, 3, 4 and 5.
    top.subLists = {{2, &children}};
    EXPECT_EQ(top.GetHCount(), 8);

    using enum HLMoveSheme;
    struct Case {
        int flatStart;
        HLMoveSheme move;
        std::string_view expected; // The position at each level, and "!" when null.
    };
    const Case cases[] = {
        {2, kNextInTree, "21"},     {5, kNextInTree, "3"},        {8, kNextInTree, "5!"},
        {6, kPreviousInTree, "23"}, {3, kPreviousInTree, "2"},    {1, kPreviousInTree, "1!"},
        {5, kDeepestNext, "23!"},   {5, kNextOrClimb, "3"},       {3, kPreviousOrClimb, "1"},
        {1, kToFirstChild, "1!"},   {2, kToLastDescendant, "23"}, {4, kToParent, "2"},
        {7, kToParent, "4!"},       {4, kToFirst, "1"},           {4, kDeepestFirst, "21"},
        {4, kDeepestLast, "23"},    {1, kToItem, "5!"},           {3, kDeepestToItem, "23!"},
    };
    for (const Case& each : cases) {
        const auto moved = top.GetRoot(each.flatStart, kToFlatPosition)->Clone();
        // 9 is out of range at both levels, so kToItem stops at 5 and kDeepestToItem at 23, both
        // null. A move without a target keeps the old position and turns null, as kNextInTree does
        // from 5.
        moved->Pos(9, each.move);
        std::string path;
        for (const VItemRef* level = moved.get(); level; level = level->GetSubReference())
            path += std::to_string(level->GetPosition());
        EXPECT_EQ(moved->GetLevel(), std::ssize(path));
        EXPECT_EQ(path + (moved->NullRef() ? "!" : ""), each.expected) << "case " << &each - cases;
    }
}

TEST(ItemRef, OnAFlatListMovesOnlyWithinIt)
{
    using enum HLMoveSheme;
    VArrayListOf<int> list, empty;
    Fill(list, {1, 2, 3});
    // Position and null state are compared together because a failed move still leaves a position:
    // asking for 5 in a list of three gives 3 and null.
    const auto where = [](const std::unique_ptr<VItemRef>& reference) {
        return std::pair(reference->GetPosition(), reference->NullRef());
    };
    EXPECT_EQ(where(list.GetRoot(1, kToFlatPosition)), std::pair(1, false));
    EXPECT_EQ(where(list.GetRoot(5, kToFlatPosition)), std::pair(3, true));
    EXPECT_EQ(where(list.GetRoot(0, kToItem)), std::pair(1, true));
    EXPECT_EQ(where(list.GetRoot(-7, kDeepestToItem)), std::pair(1, true));

    // Without sub-lists, moves to a child or parent fail in place. Scheme 16 leaves both the
    // position and the null state as they were.
    const struct {
        int32_t from;
        HLMoveSheme move;
        std::pair<int32_t, bool> to;
    } moves[] = {{3, kDeepestNext, {3, true}},
                 {1, kDeepestPrevious, {1, true}},
                 {2, kNextInTree, {3, false}},
                 {2, kPreviousInTree, {1, false}},
                 {3, kNextOrClimb, {3, true}},
                 {2, kToFirstChild, {2, true}},
                 {2, kToLastDescendant, {2, true}},
                 {2, kToParent, {2, true}},
                 {3, kToFirst, {1, false}},
                 {2, kDeepestLast, {3, false}},
                 {2, static_cast<HLMoveSheme>(16), {2, false}}};
    for (const auto& [from, move, to] : moves) {
        const auto reference = list.GetRoot(from, kToItem);
        reference->Pos(99, move);
        EXPECT_EQ(where(reference), to) << "scheme " << int(move) << " from " << from;
        EXPECT_EQ(reference->GetLevel(), 1);
        EXPECT_FALSE(reference->HasSons());
    }

    // A reference that has not moved yet stands nowhere.
    const auto fresh = list.NewItemRef();
    EXPECT_EQ(std::tuple(fresh->GetPosition(), fresh->GetLevel(), fresh->NullRef(), fresh->GetSubReference()),
              std::tuple(0, 0, false, nullptr));

    // The empty list clamps to 1 and then to its count; the first and last moves don't look at the count.
    const auto reference = empty.GetRoot(1, kToFlatPosition);
    EXPECT_EQ(where(reference), std::pair(0, true));
    reference->Pos(0, kToFirst);
    EXPECT_EQ(where(reference), std::pair(1, false));
    EXPECT_EQ(empty.GetHCount(), 0);
}

TEST(ValueMultiple, AnArrayOrIndexedListHasNoReferences)
{
    // Overrides nothing but GetCount, so the other answers are those of VValueMultiple. Callers
    // must expect a null root, and CompareTo gives kNotComparable even for the object itself.
    struct Flat : VValueMultiple {
        int32_t GetCount() const override { return 4; }
    } flat;
    EXPECT_EQ(flat.GetRoot(1, HLMoveSheme::kToItem), nullptr);
    EXPECT_EQ(flat.GetHCount(), 4);
    EXPECT_EQ(flat.GetObjType(), VValueMultiple::kNoObjectType);
    EXPECT_EQ(std::tuple(flat.Clone(), flat.CanBeEvaluated(), flat.GetValueKind(), flat.CompareTo(flat)),
              std::tuple(nullptr, false, kValueEmpty, kNotComparable));
}

TEST(ObjectStack, OwnsWhatIsStillOnIt)
{
    int alive = 0;
    {
        VObjectStack stack;
        EXPECT_EQ(stack.Pop(), nullptr);
        stack.Push(std::make_unique<Counted>(alive));
        // A null entry counts like any other, so GetCount, and not a null from Pop, tells whether
        // the stack is empty.
        stack.Push(nullptr);
        stack.Push(std::make_unique<Counted>(alive));
        // The popped object belongs to a temporary and dies at the end of this statement, which
        // takes alive from 2 to 1.
        EXPECT_NE(stack.Pop(), nullptr);
        EXPECT_EQ(stack.GetCount(), 2);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
