// The part of an object through which the host's change notifications reach it. Its address is the notifier's
// reference, and the area lists the addresses that are still alive.
#pragma once

#include "wire/Arguments.h"

class ISheetArea;
class tbLinkedRange;
class tbTabulon;

enum class LinkedDataKind { kColumn = 1, kSelection = 2, kCell = 3, kControl = 4 };

class tbLinkedData {
public:
    /// The host's data has changed. `range` is the view's linked range, or null.
    virtual void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) = 0;
    virtual void DoDisposeLinkedData(tbLinkedRange&) {}
    virtual void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) = 0;
    virtual void StopNotifying(ISheetArea* area) = 0;
    virtual LinkedDataKind GetDataKind() const = 0;

protected:
    ~tbLinkedData() = default;

    intptr_t GetNotifierReference() const { return reinterpret_cast<intptr_t>(this); }
};
