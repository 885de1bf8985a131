// Opens every handler that has an area argument: it finds the area, and keeps it in a language call for its scope.
// What the command records is one action, and a command that fails part-way takes back what it recorded; a command
// that only reads opens no group.
#pragma once

#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "model/tbTabulon.h"
#include "platform/memory/Handles.h"

class VHandleStream;

class tbAreaCommandContext {
public:
    /// A command that only reads records nothing, and so opens no group to take back.
    enum class Undo { kGrouped, kReadOnly };

    /// Throws kBadArea or kNotASpreadsheet. Clears the area's last error.
    tbAreaCommandContext(tbPackage* package, AreaRef area, Undo recording = Undo::kGrouped);
    tbAreaCommandContext(const tbAreaCommandContext&) = delete;
    tbAreaCommandContext& operator=(const tbAreaCommandContext&) = delete;
    ~tbAreaCommandContext();

    tbTabulon* operator->() const { return fView; }
    tbTabulon& operator*() const { return *fView; }
    operator tbTabulon*() const { return fView; }
    tbPlugIn& GetPlugIn() const { return *static_cast<tbPlugIn*>(fView->GetPlugIn()); }

    /// Fails the command in the area's name unless the condition holds.
    void Require(bool condition, TBLanguageErrorKind error) const
    {
        if (!condition)
            fView->ThrowError(error);
    }
    /// Before a command moves the current cell: what a person is typing goes into its own cell, as a click elsewhere
    /// would take it there. An entry left open would be stored later in the cell that is current by then.
    void KeepEntry() const { fView->EndInput(false); }
    /// Ends a command that has changed the selection, the structure or the document: the menus and tool bars follow
    /// at once, and the view at the next idle.
    void ShowChange() const;
    /// The menus and tool bars follow a change that is made; those that can't for want of memory wait for the next
    /// change, and the command doesn't fail for them.
    void ShowInterface() const;
    /// What the command wrote to a stream in memory, as a BLOB for the host. The command fails with error 17 when the
    /// BLOB would be larger than a block can be, for want of memory, or with error 1 for another `failure`.
    platform::OwnedHandle TakeBlob(VHandleStream& stream, VError failure) const;

private:
    tbTabulon* fView;
    AreaRef fArea = 0;
    int32_t fGroupStart = 0;
    int fExceptions = 0;
    bool fGrouped;
};
