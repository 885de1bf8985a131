// The part of an object through which the host's change notifications reach it. The notifier's reference is a
// number of its own, never handed out twice, and the area lists the references that are still alive: a late
// notification for an object that is gone finds nothing.
#pragma once

#include "wire/Arguments.h"

class ISheetArea;
class tbLinkedRange;
class tbTabulon;

enum class LinkedDataKind { kData = 0, kColumn = 1, kSelection = 2, kCell = 3, kControl = 4 };

class tbLinkedData {
public:
    /// The host's data has changed. `range` is the view's linked range, or null.
    virtual void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) = 0;
    /// The entry leaves the range.
    virtual void DoDisposeLinkedData(tbLinkedRange&) {}
    virtual void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) = 0;
    virtual void StopNotifying(ISheetArea* area) = 0;
    virtual LinkedDataKind GetDataKind() const = 0;

    /// A notification that had to wait for the range.
    bool IsDirtyNotify() const { return fDirtyNotify; }
    void SetDirtyNotify(bool dirty, tbLinkedRange* range);

    intptr_t GetNotifierReference() const { return fReference; }

protected:
    tbLinkedData();
    /// A copy listens under a reference of its own.
    tbLinkedData(const tbLinkedData&);
    tbLinkedData& operator=(const tbLinkedData&) { return *this; }
    ~tbLinkedData() = default;

private:
    intptr_t fReference;
    bool fDirtyNotify = false;
};
