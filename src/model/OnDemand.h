// A member that is made on first use.
#pragma once

#include <memory>

/// `T` has to be complete only where the member is used. A class can so hold state that a higher folder declares.
template <class T>
class OnDemand {
public:
    T& operator*() const
    {
        if (!fObject)
            fObject = std::make_shared<T>();
        return *fObject;
    }
    T* operator->() const { return &**this; }

    /// Null while nobody has used it.
    T* IfMade() const { return fObject.get(); }
    /// The next use starts afresh.
    void Reset() { fObject.reset(); }

private:
    mutable std::shared_ptr<T> fObject;
};
