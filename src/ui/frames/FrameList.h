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
    struct Entries {
        std::map<uint64_t, T*> byRank;
        std::unordered_map<const T*, uint64_t> ranks;
        uint64_t lastRank = 0;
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
        const uint64_t rank = fEntries->lastRank + 1;
        const auto placed = fEntries->byRank.emplace_hint(fEntries->byRank.end(), rank, element);
        try {
            fEntries->ranks.emplace(element, rank);
        } catch (...) {
            fEntries->byRank.erase(placed);
            throw;
        }
        fEntries->lastRank = rank;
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
    uint64_t RankOf(const T* element) const
    {
        if (!fEntries)
            return 0;
        const auto found = fEntries->ranks.find(element);
        return found == fEntries->ranks.end() ? 0 : found->second;
    }

    std::shared_ptr<Entries> fEntries;
};
