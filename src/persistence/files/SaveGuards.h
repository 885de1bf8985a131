// What an area shows and keeps open while a document is read or saved in its place, put back when that fails, and
// never taken for the failure of a save that has happened.
#pragma once

#include "core/strings/VString.h"
#include "model/ISheetArea.h"
#include "system/files/VFile.h"

#include <new>

/// Opens the document's file again for reading and writing, as an area keeps it. One that can't be opened stays
/// attached all the same: the next save opens it.
inline void ReopenForWriting(VFile* file) noexcept
{
    try {
        if (file)
            file->Open(kReadWriteAccess);
    } catch (const std::bad_alloc&) {
    }
}

/// The title that an area had before a document was read or saved in its place, to put back when that fails.
class KeptTitle {
public:
    explicit KeptTitle(ISheetArea& area)
        : fArea(area)
    {
        area.GetDocumentTitle(fTitle);
    }

    void Change(const VString& title)
    {
        fChanged = true;
        fArea.SetDocumentTitle(title);
    }

    /// The name of the file that the document is saved to, before it is written: nothing may fail once it holds it.
    void ChangeToNameOf(const VFile& file)
    {
        VText name;
        file.GetName(name);
        Change(name);
    }

    void PutBack() noexcept
    {
        if (!fChanged)
            return;
        try {
            fArea.SetDocumentTitle(fTitle);
        } catch (const std::bad_alloc&) {
            // Only the host's answer can fail, and it still shows the title that it had.
        }
    }

private:
    ISheetArea& fArea;
    VText fTitle;
    bool fChanged = false;
};
