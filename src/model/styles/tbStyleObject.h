// A style that cells and undo records share, and the ways of holding one.
#pragma once

#include "core/VObject.h"
#include "model/styles/tbStyle.h"

#include <utility>

/// Never changes: a cell's style is changed by giving the cell another object.
class tbStyleObject : public VObject {
public:
    /// Starts with one reference, its maker's.
    explicit tbStyleObject(const tbStyle& style)
        : fStyle(style)
    {
    }
    tbStyleObject(const tbStyleObject&) = delete;

    const tbStyle& GetStyle() const { return fStyle; }

    /// Both answer the new count. The last release deletes the object.
    int32_t Retain() { return ++fRefCount; }
    int32_t Release();
    /// The same for a pointer that may be null, which answers 0.
    static int32_t Retain(tbStyleObject* object) { return object ? object->Retain() : 0; }
    static int32_t Release(tbStyleObject* object) { return object ? object->Release() : 0; }

private:
    tbStyle fStyle;
    int32_t fRefCount = 1;
};

/// Owns one reference to a style object, or none. It is as small as a pointer, and converts to one.
class tbStyleRef {
public:
    tbStyleRef() = default;
    /// Retains the object.
    tbStyleRef(tbStyleObject* object)
        : fObject(object)
    {
        tbStyleObject::Retain(object);
    }
    /// Makes a new object.
    explicit tbStyleRef(const tbStyle& style)
        : fObject(new tbStyleObject(style))
    {
    }
    tbStyleRef(const tbStyleRef& other)
        : tbStyleRef(other.fObject)
    {
    }
    tbStyleRef& operator=(tbStyleRef other)
    {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ~tbStyleRef() { tbStyleObject::Release(fObject); }

    operator tbStyleObject*() const { return fObject; }
    tbStyleObject* operator->() const { return fObject; }

private:
    tbStyleObject* fObject = nullptr;
};

/// One cell's own style, as undo saves it. The record looks after its reference.
struct tbStyleCell {
    int32_t fColumn = 0;
    int32_t fRow = 0;
    tbStyleRef fStyle;
};

template <class T>
class VArrayListOf;

using tbStyleObjectList = VArrayListOf<tbStyleRef>;
using tbStyleCellList = VArrayListOf<tbStyleCell>;
