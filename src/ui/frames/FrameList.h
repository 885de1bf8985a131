// Pointers in the order in which they were added, each at most once. Nothing scans: a sheet can hold thousands of
// controls. A walk survives any change to the list, its destruction included, and never visits a removed element.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class FrameList {
    using Order = std::map<uint64_t, T*>;
    using Ranks = std::unordered_map<const T*, uint64_t>;

    struct Entries {
        Order byRank;
        Ranks ranks;
        uint64_t lastRank = 0;
        /// Made ahead by Reserve: an addition takes these before it asks for memory.
        std::vector<typename Order::node_type> spareOrder;
        std::vector<typename Ranks::node_type> spareRanks;
    };

public:
    struct End {};

    class Walk {
    public:
        Walk(std::shared_ptr<const Entries> entries, uint64_t from, bool backward)
            : fEntries(std::move(entries))
            , fRank(from)
            , fBackward(backward)
        {
            ++*this;
        }

        Walk begin() const { return *this; }
        End end() const { return {}; }
        T* operator*() const { return fElement; }
        bool operator==(End) const { return !fElement; }

        void operator++()
        {
            fElement = nullptr;
            if (!fEntries)
                return;
            const auto& order = fEntries->byRank;
            auto next = fBackward ? order.lower_bound(fRank) : order.upper_bound(fRank);
            if (next == (fBackward ? order.begin() : order.end()))
                return;
            if (fBackward)
                --next;
            fRank = next->first;
            fElement = next->second;
        }

    private:
        std::shared_ptr<const Entries> fEntries;
        uint64_t fRank;
        T* fElement = nullptr;
        bool fBackward;
    };

    FrameList() = default;
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;
    ~FrameList() { Clear(); }

    int32_t GetCount() const { return fEntries ? static_cast<int32_t>(fEntries->ranks.size()) : 0; }
    bool IsEmpty() const { return GetCount() == 0; }
    bool Contains(const T* element) const { return RankOf(element) != 0; }

    /// Null for an empty list.
    T* First() const { return *begin(); }
    T* Last() const { return *Backward(); }

    /// At the end; an element that is there already keeps its place. Without memory the list stays as it was.
    void Add(T* element)
    {
        if (!fEntries)
            fEntries = std::make_shared<Entries>();
        if (Contains(element))
            return;
        Entries& entries = *fEntries;
        const uint64_t rank = entries.lastRank + 1;
        typename Order::iterator placed;
        if (entries.spareOrder.empty()) {
            placed = entries.byRank.emplace_hint(entries.byRank.end(), rank, element);
        } else {
            auto node = std::move(entries.spareOrder.back());
            entries.spareOrder.pop_back();
            node.key() = rank;
            node.mapped() = element;
            placed = entries.byRank.insert(entries.byRank.end(), std::move(node));
        }
        try {
            if (entries.spareRanks.empty() || !HasBucketsFor(entries.ranks, 1)) {
                entries.ranks.emplace(element, rank);
            } else {
                auto node = std::move(entries.spareRanks.back());
                entries.spareRanks.pop_back();
                node.key() = element;
                node.mapped() = rank;
                entries.ranks.insert(std::move(node));
            }
        } catch (...) {
            entries.byRank.erase(placed);
            throw;
        }
        entries.lastRank = rank;
    }

    /// Room for as many more elements, so that adding them needs no memory, as a change that must be able to put
    /// elements back requires. The room is kept until additions take it.
    void Reserve(size_t more)
    {
        if (!fEntries)
            fEntries = std::make_shared<Entries>();
        Entries& entries = *fEntries;
        entries.spareOrder.reserve(more);
        entries.spareRanks.reserve(more);
        // A node is made by an entry that no element has, and taken out again at once: no element has rank 0, and
        // none lies where the entries do.
        const auto* unused = reinterpret_cast<const T*>(&entries);
        while (entries.spareOrder.size() < more) {
            entries.byRank.emplace(0, nullptr);
            entries.spareOrder.push_back(entries.byRank.extract(0));
        }
        while (entries.spareRanks.size() < more) {
            entries.ranks.emplace(unused, 0);
            entries.spareRanks.push_back(entries.ranks.extract(unused));
        }
        const size_t needed = entries.ranks.size() + entries.spareRanks.size();
        if (!HasBucketsFor(entries.ranks, entries.spareRanks.size()))
            entries.ranks.reserve(needed);
    }

    void Remove(const T* element)
    {
        if (const uint64_t rank = RankOf(element)) {
            fEntries->byRank.erase(rank);
            fEntries->ranks.erase(element);
        }
    }

    void Clear()
    {
        if (fEntries) {
            fEntries->byRank.clear();
            fEntries->ranks.clear();
        }
    }

    Walk begin() const { return {fEntries, 0, false}; }
    End end() const { return {}; }
    Walk Backward() const { return {fEntries, UINT64_MAX, true}; }

    /// The elements after this one; none when it is not in the list.
    Walk After(const T* element) const { return {fEntries, Contains(element) ? RankOf(element) : UINT64_MAX, false}; }

    std::vector<T*> ToVector() const
    {
        std::vector<T*> elements;
        for (T* element : *this)
            elements.push_back(element);
        return elements;
    }

private:
    /// Whether so many more entries go in without a rehash, which would ask for memory.
    static bool HasBucketsFor(const Ranks& ranks, size_t more)
    {
        return static_cast<double>(ranks.size() + more)
               <= static_cast<double>(ranks.max_load_factor()) * static_cast<double>(ranks.bucket_count());
    }

    uint64_t RankOf(const T* element) const
    {
        if (!fEntries)
            return 0;
        const auto found = fEntries->ranks.find(element);
        return found == fEntries->ranks.end() ? 0 : found->second;
    }

    std::shared_ptr<Entries> fEntries;
};
