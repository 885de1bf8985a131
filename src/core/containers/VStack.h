// Last-in first-out stores. Popping an empty stack answers zero or null.
#pragma once

#include "core/VObject.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class VStack : public VObject {
public:
    bool IsEmpty() const { return fItems.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(fItems.size()); }
    /// Forgets the elements; deletes nothing.
    void EmptyIt() { fItems.clear(); }
    void Push(const T& element) { fItems.push_back(element); }

    T Pop()
    {
        if (fItems.empty())
            return T{};
        T top = fItems.back();
        fItems.pop_back();
        return top;
    }

protected:
    std::vector<T> fItems;
};

using VByteStack = VStack<uint8_t>;
using VWordStack = VStack<int16_t>;
using VLongStack = VStack<int32_t>;
using VRealStack = VStack<double>;

/// Owns the objects that are on it. A null pointer counts as an entry.
class VObjectStack : public VStack<VObject*> {
public:
    VObjectStack() = default;
    VObjectStack(const VObjectStack&) = delete;
    VObjectStack& operator=(const VObjectStack&) = delete;

    ~VObjectStack() override
    {
        for (VObject* object : fItems)
            delete object;
    }

    void Push(std::unique_ptr<VObject> object) { VStack::Push(object.release()); }
    std::unique_ptr<VObject> Pop() { return std::unique_ptr<VObject>(VStack::Pop()); }
};
