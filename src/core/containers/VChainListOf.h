// Doubly linked lists and their iterator. A list knows the iterators that walk it, so any element, the current one
// included, may be removed during a walk or a range-for, and the list itself may be destroyed.
#pragma once

#include "core/containers/MergeSort.h"
#include "core/containers/VListOf.h"

#include <utility>
#include <vector>

// The list and its iterator refer to each other. An iterator enters itself in a chain that starts
// in the list and runs through the iterators, and before a node is freed the list walks that chain
// so that each iterator can step off it.
template <class T>
class VChainIteratorOf;

template <class T>
class VChainListOf : public VListOf<T> {
public:
    explicit VChainListOf(int16_t objectType = VValueMultiple::kNoObjectType)
        : VListOf<T>(objectType)
    {
    }
    // The nodes are owned through raw pointers, so a memberwise copy would have both destructors
    // free the same nodes.
    VChainListOf(const VChainListOf&) = delete;
    VChainListOf& operator=(const VChainListOf&) = delete;
    ~VChainListOf() override;

    int32_t GetCount() const override { return fCount; }
    std::unique_ptr<VIteratorOf<T>> NewIterator(int32_t position = VIteratorOf<T>::kNotStarted) const override;

    void Add(const T& element) override { AddTail(element); }
    // On an empty list `fHead` is null, which `LinkBefore` takes to mean the tail, so the first
    // element needs no special case.
    void AddHead(const T& element) override { AddUnlessRefused(element, fHead); }
    void AddTail(const T& element) override { AddUnlessRefused(element, nullptr); }
    /// Unlike an array list, appends when the position is the count.
    void AddNth(const T& element, int32_t position) override;
    /// With an absent reference both append; with a present one they ignore the unique flag.
    void AddAfter(const T& element, const T& reference) override;
    void AddBefore(const T& element, const T& reference) override;
    void SetNth(const T& element, int32_t position) override;

    T GetNth(int32_t position) const override { return ElementOf(NodeAt(position)); }
    int32_t FindPos(const T& element) const override;
    T Next(const T& element) const override;

    // A position out of range gives a null node, which `Remove` ignores; `Delete` relies on the
    // same for an element that is not held.
    void DeleteNth(int32_t position, ListDestroy mode) override { Remove(NodeAt(position), mode); }
    void Delete(const T& element, ListDestroy mode) override { Remove(NodeOf(element), mode); }
    void Destroy(ListDestroy mode) override;

    /// Takes over the other's elements, object type and unique flag. Elements held before are unlinked.
    void StealList(VChainListOf& other);
    /// A stable sort; `compare(const T&, const T&, void* userData)` answers 1 when the first belongs after the second.
    template <class Compare>
    void Sort(const Compare& compare, void* userData);

    // The iterator's `SetCurrent` compares through this. `FindPos`, `NodeOf` and the unique check
    // call `AreEqualElements` directly, so an override does not reach them.
    virtual bool EqualData(const T& first, const T& second) const { return AreEqualElements(first, second); }
    // Called by `Remove` with `kDestroy`, once the node is out of the list but before it is freed;
    // the pointer is to the element inside that node.
    virtual void DeleteData(T* /*element*/) {}

    /// A range-for yields copies of the elements.
    struct Cursor {
        // A full iterator that is attached to the list, which is what lets the loop body remove
        // elements.
        VChainIteratorOf<T> iterator;

        T operator*() const { return iterator.Current(); }
        void operator++() { iterator.Next(); }
        bool operator==(VListEnd) const { return iterator.GetPos() == 0; }
    };
    Cursor begin() const;
    VListEnd end() const { return {}; }

private:
    friend class VChainIteratorOf<T>;

    struct Node {
        Node* previous;
        Node* next;
        T element;
    };

    static T ElementOf(const Node* node) { return node ? node->element : T{}; }
    Node* NodeAt(int32_t position) const;
    Node* NodeOf(const T& element) const;
    void AddUnlessRefused(const T& element, Node* next);
    void LinkBefore(const T& element, Node* next);
    void Remove(Node* node, ListDestroy mode);

    Node* fHead = nullptr;
    Node* fTail = nullptr;
    int32_t fCount = 0;
    // The most recently attached iterator. Mutable because walking a const list also has to
    // register the iterator.
    mutable VChainIteratorOf<T>* fIterators = nullptr;
};

/// A chain list of pointers whose removals with `kDestroy` delete the objects. The class pointed at must be complete
/// where the list is constructed.
template <class T>
class VChainListPtrOf : public VChainListOf<T> {
public:
    void DeleteData(T* element) override { delete *element; }
};

/// Stays ended once it has passed either end. When its element is removed, `Current` is the null element and the next
/// step goes to a neighbour. Its position number is not corrected for changes to the list.
template <class T>
class VChainIteratorOf : public VIteratorOf<T> {
public:
    using VIteratorOf<T>::kNotStarted;

    VChainIteratorOf() = default;
    explicit VChainIteratorOf(const VChainListOf<T>& list) { Attach(&list); }
    // A copy has to enter the list's chain under its own address. Copying `fNextIterator` member
    // by member would leave it unregistered, and removals would not reach it.
    VChainIteratorOf(const VChainIteratorOf& other)
        : VIteratorOf<T>()
    {
        *this = other;
    }
    // Leaves the chain, or the list would go on calling `StepOff` on a dead object.
    ~VChainIteratorOf() override { Attach(nullptr); }

    VChainIteratorOf& operator=(const VChainIteratorOf& other)
    {
        // Saved first because `Attach` clears `fPlace`, and in a self-assignment that is the place
        // being copied.
        const Place place = other.fPlace;
        Attach(other.fList);
        fPlace = place;
        return *this;
    }

    // A list of another family casts to null; the iterator is then detached and its reads answer
    // the null element.
    void UseList(const VListOf<T>& list) override { Attach(dynamic_cast<const VChainListOf<T>*>(&list)); }
    T First() override { return MoveToPosition(1); }
    T Last() override { return MoveToPosition(fList ? fList->fCount : 0); }
    T Current() const override { return IsStarted() ? VChainListOf<T>::ElementOf(fPlace.node) : MoveToPosition(1); }
    int32_t GetPos() const override { return fPlace.position; }

    T Next() override
    {
        // From a gap the step goes to `after`. With A, B, C and the iterator on B at 2, deleting B
        // makes this give C and position 3, although C is now second.
        return IsStarted() ? MoveTo(fPlace.node ? fPlace.node->next : fPlace.after, fPlace.position + 1) : First();
    }

    T Previous() override
    {
        if (!IsStarted())
            return Last();
        // Kept at 1 or more because 0 means ended. If the iterator is on the first element at 1
        // and another is added before it, this reaches the new head, still at 1.
        return MoveTo(fPlace.node ? fPlace.node->previous : fPlace.before,
                      fPlace.position > 1 ? fPlace.position - 1 : 1);
    }

    /// Without a list, this and `SetPos` leave the iterator as it is.
    void SetCurrent(const T& element) override
    {
        if (!fList)
            return;
        // Searches from the first element whatever the current place is, and leaves the iterator
        // ended when nothing matches.
        First();
        while (fPlace.node && !fList->EqualData(fPlace.node->element, element))
            Next();
    }

    void SetPos(int32_t position) override
    {
        if (!fList)
            return;
        if (position == kNotStarted)
            fPlace = {};
        else
            MoveToPosition(position);
    }

private:
    friend class VChainListOf<T>;
    using Node = typename VChainListOf<T>::Node;

    /// On a node, or in the gap between `before` and `after` that a removed node has left.
    struct Place {
        int32_t position = kNotStarted;
        Node* node = nullptr;
        // Set by `StepOff` alone and cleared by the next move, so both neighbours matter only
        // while `node` is null.
        Node* before = nullptr;
        Node* after = nullptr;
    };

    bool IsStarted() const { return fPlace.position != kNotStarted; }
    T MoveToPosition(int32_t position) const { return MoveTo(fList ? fList->NodeAt(position) : nullptr, position); }

    T MoveTo(Node* node, int32_t position) const
    {
        // No node always means position 0 and null neighbours, so a further step finds nothing and
        // the iterator stays ended.
        fPlace = {node ? position : 0, node};
        return VChainListOf<T>::ElementOf(node);
    }

    void Attach(const VChainListOf<T>* list)
    {
        if (fList) {
            // Follows the links rather than the iterators, so that the head of the chain and a
            // later entry are unlinked alike. There is no end test: an iterator with a list must
            // be on that list's chain.
            VChainIteratorOf** link = &fList->fIterators;
            while (*link != this)
                link = &(*link)->fNextIterator;
            *link = fNextIterator;
        }
        fList = list;
        fNextIterator = list ? std::exchange(list->fIterators, this) : nullptr;
        fPlace = {};
    }

    // Must run while the leaving node's own links are still readable. `node` is cleared last,
    // since the tests before it compare against it.
    void StepOff(const Node* leaving)
    {
        // An iterator already in a gap is moved on too. With A, B, C, D and the iterator on B,
        // deleting B leaves A and C as neighbours, and deleting C then makes `after` D.
        if (fPlace.node == leaving || fPlace.before == leaving)
            fPlace.before = leaving->previous;
        if (fPlace.node == leaving || fPlace.after == leaving)
            fPlace.after = leaving->next;
        if (fPlace.node == leaving)
            fPlace.node = nullptr;
    }

    const VChainListOf<T>* fList = nullptr;
    VChainIteratorOf* fNextIterator = nullptr;
    mutable Place fPlace;
};

template <class T>
VChainListOf<T>::~VChainListOf()
{
    // Each call takes the first iterator off the chain, so the loop ends, and iterators that
    // outlive the list are left without one.
    while (fIterators)
        fIterators->Attach(nullptr);
    VChainListOf::Destroy(ListDestroy::kUnlink);
}

template <class T>
std::unique_ptr<VIteratorOf<T>> VChainListOf<T>::NewIterator(int32_t position) const
{
    auto iterator = std::make_unique<VChainIteratorOf<T>>(*this);
    iterator->SetPos(position);
    return iterator;
}

template <class T>
typename VChainListOf<T>::Cursor VChainListOf<T>::begin() const
{
    Cursor cursor{VChainIteratorOf<T>(*this)};
    // A new iterator is at `kNotStarted`, which is not the end mark 0. This step puts it on the
    // first element, or at 0 when the list is empty.
    ++cursor;
    return cursor;
}

template <class T>
void VChainListOf<T>::AddNth(const T& element, int32_t position)
{
    // With three elements, position 2 inserts before the second, while 3 appends and the new
    // element becomes the fourth. In the last branch `NodeAt` cannot be null, which would mean
    // appending.
    if (position < 2)
        AddHead(element);
    else if (position >= fCount)
        AddTail(element);
    else
        AddUnlessRefused(element, NodeAt(position));
}

template <class T>
void VChainListOf<T>::AddAfter(const T& element, const T& reference)
{
    // When the reference is the last element its `next` is null, and `LinkBefore` appends.
    if (Node* node = NodeOf(reference))
        LinkBefore(element, node->next);
    else
        AddTail(element);
}

template <class T>
void VChainListOf<T>::AddBefore(const T& element, const T& reference)
{
    if (Node* node = NodeOf(reference))
        LinkBefore(element, node);
    else
        AddTail(element);
}

template <class T>
void VChainListOf<T>::SetNth(const T& element, int32_t position)
{
    // Overwrites in place: the unique flag is not consulted and the old element is not deleted.
    if (Node* node = NodeAt(position))
        node->element = element;
}

template <class T>
int32_t VChainListOf<T>::FindPos(const T& element) const
{
    int32_t position = 1;
    for (const Node* node = fHead; node; node = node->next, ++position) {
        if (AreEqualElements(node->element, element))
            return position;
    }
    return 0;
}

template <class T>
T VChainListOf<T>::Next(const T& element) const
{
    const Node* node = NodeOf(element);
    return ElementOf(node ? node->next : nullptr);
}

template <class T>
void VChainListOf<T>::Destroy(ListDestroy mode)
{
    // Reads `fHead` afresh each time, because a destructor run by `Remove` may itself change the
    // list.
    while (fHead)
        Remove(fHead, mode);
}

template <class T>
void VChainListOf<T>::StealList(VChainListOf& other)
{
    // Without this test the list would unlink its own elements first and have nothing left to
    // take.
    if (&other == this)
        return;
    Destroy(ListDestroy::kUnlink);
    // The other list's iterators stay on its chain, so this list could not warn them when it
    // removes the nodes. They are ended before the nodes change hands.
    for (auto* iterator = other.fIterators; iterator; iterator = iterator->fNextIterator)
        iterator->SetPos(0);
    // This list is empty by now, so the swaps leave the other one empty.
    std::swap(fHead, other.fHead);
    std::swap(fTail, other.fTail);
    std::swap(fCount, other.fCount);
    this->SetObjType(other.GetObjType());
    this->SetUnique(other.GetUnique());
}

template <class T>
template <class Compare>
void VChainListOf<T>::Sort(const Compare& compare, void* userData)
{
    std::vector<T> elements;
    for (const Node* node = fHead; node; node = node->next)
        elements.push_back(node->element);
    MergeSort(std::span(elements),
              [&](const T& first, const T& second) { return compare(first, second, userData) == 1; });
    auto sorted = elements.begin();
    // Elements move between nodes while the links stay, so an iterator keeps its node and position
    // and sees whichever element was sorted into it.
    for (Node* node = fHead; node; node = node->next)
        node->element = *sorted++;
}

template <class T>
typename VChainListOf<T>::Node* VChainListOf<T>::NodeAt(int32_t position) const
{
    if (position < 1 || position > fCount)
        return nullptr;
    // Walks from the nearer end. Of five elements, position 2 is one step from the head and
    // position 3 is two steps from the tail.
    const bool fromHead = position <= fCount / 2;
    Node* node = fromHead ? fHead : fTail;
    for (int32_t steps = fromHead ? position - 1 : fCount - position; steps > 0; --steps)
        node = fromHead ? node->next : node->previous;
    return node;
}

template <class T>
typename VChainListOf<T>::Node* VChainListOf<T>::NodeOf(const T& element) const
{
    Node* node = fHead;
    while (node && !AreEqualElements(node->element, element))
        node = node->next;
    return node;
}

template <class T>
void VChainListOf<T>::AddUnlessRefused(const T& element, Node* next)
{
    if (!this->Refuses(element))
        LinkBefore(element, next);
}

template <class T>
void VChainListOf<T>::LinkBefore(const T& element, Node* next)
{
    // A null `next` means after the tail. In an empty list both neighbours are null, so the node
    // becomes head and tail at once.
    Node* node = new Node{next ? next->previous : fTail, next, element};
    (node->previous ? node->previous->next : fHead) = node;
    (next ? next->previous : fTail) = node;
    ++fCount;
}

template <class T>
void VChainListOf<T>::Remove(Node* node, ListDestroy mode)
{
    if (!node)
        return;
    // Frees the node on return, so it outlives the `DeleteData` call below, which gets a pointer
    // into it.
    const std::unique_ptr<Node> owned(node);
    for (auto* iterator = fIterators; iterator; iterator = iterator->fNextIterator)
        iterator->StepOff(node);
    (node == fHead ? fHead : node->previous->next) = node->next;
    (node == fTail ? fTail : node->next->previous) = node->previous;
    --fCount;
    // Comes last: links, count and iterators already agree that the element is gone, so its
    // destructor may use the list.
    if (mode == ListDestroy::kDestroy)
        DeleteData(&node->element);
}
