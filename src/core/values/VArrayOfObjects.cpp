/*
 * Manages the objects whose raw pointers fill the storage of the base class. That class moves and
 * copies bytes only, so ownership is settled here: CopyElements replaces copied pointers by
 * clones, and DeleteElements deletes and nulls. Single objects enter by SetObject and leave by
 * ForgetObject.
 */
#include "core/values/VArrayOfObjects.h"

#include <utility>

VArrayOfObjects::VArrayOfObjects(const VArrayOfObjects& other)
    : VArrayValue(other)
{
    // The base has copied the other array's pointers; until they are cloned, both arrays hold the
    // same objects.
    CopyElements();
}

VArrayOfObjects::~VArrayOfObjects()
{
    // Must happen here, as a base destructor no longer reaches this class's DeleteElements.
    DeleteElements(1, GetCount());
}

void VArrayOfObjects::CopyElements()
{
    const std::span<VValue*> objects = ElementsAs<VValue*>();
    size_t copied = 0;
    try {
        for (; copied < objects.size(); ++copied) {
            if (objects[copied])
                objects[copied] = objects[copied]->Clone().release();
        }
    } catch (...) {
        // A copy that can't be made whole holds nothing: the objects after it are still the other array's.
        for (size_t position = 0; position < objects.size(); ++position) {
            // If the clone at index 2 fails, only 0 and 1 are this array's to delete.
            if (position < copied)
                delete objects[position];
            objects[position] = nullptr;
        }
        throw;
    }
}

// The range may lie in the spare capacity, where `MoveElements` can push objects.
void VArrayOfObjects::DeleteElements(int32_t position, int32_t count)
{
    for (VValue*& object : std::span(ElementsAs<VValue*>().data() + (position - 1), count))
        delete std::exchange(object, nullptr);
}

VValue* VArrayOfObjects::GetObject(int32_t index) const
{
    VValue** element = ElementAs<VValue*>(index);
    return element ? *element : nullptr;
}

std::unique_ptr<VValue> VArrayOfObjects::ForgetObject(int32_t index)
{
    VValue** element = ElementAs<VValue*>(index);
    return std::unique_ptr<VValue>(element ? std::exchange(*element, nullptr) : nullptr);
}

void VArrayOfObjects::SetObject(std::unique_ptr<VValue> object, int32_t index)
{
    VValue** element = ElementAs<VValue*>(index);
    if (!element)
        return;
    const VValue* former = std::exchange(*element, object.release());
    // Storing the object that the position already holds must not delete it.
    if (former != *element)
        delete former;
}
