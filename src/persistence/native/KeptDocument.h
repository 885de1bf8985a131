// A copy of a document, kept while another one is read in its place, so that a document that is refused part-way
// gives the area back as it was: cells, styles, lists, settings, the modified mark, the document information, the
// bars that a document may hide, the pane that has the keys and the undo and redo lists, and what the host had given
// it: the linked rows read so far, their sort mark and the pictures of expressions. Putting it back asks the host for
// nothing but to listen again. The sizes and the visibility of the lines are kept as their runs, beside a copy written
// without them, so that a sheet whose every row is hidden costs what a plain one does.
#pragma once

#include "core/memory/VMemoryMgr.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/document/tbDocInfo.h"
#include "model/linked/tbLinkedRange.h"
#include "model/undo/tbUndoMgr.h"
#include "persistence/native/DocumentReader.h"

#include <memory>
#include <utility>
#include <vector>

class tbPicture;
class tbTabulon;

class KeptDocument {
public:
    /// Throws kOutOfMemory when no copy can be made; nothing has changed then.
    explicit KeptDocument(tbTabulon& view);
    KeptDocument(const KeptDocument&) = delete;
    KeptDocument& operator=(const KeptDocument&) = delete;
    ~KeptDocument();

    /// Puts the copy back in place of whatever is in the area now, and answers whether it came back whole. Else what
    /// could be read stays, in a sheet of the document's size. Never throws.
    bool Restore() noexcept;

private:
    /// Reads the copy in place of what the area holds, and answers whether it was read whole.
    bool ReadCopy() noexcept;
    /// After a copy that can't be read whole, for want of memory again and again.
    void KeepSheetSize() noexcept;

    tbTabulon& fView;
    VHandle fCopy = nullptr;
    DocumentReader::SheetLines fLines;
    tbDocInfo fInfo;
    bool fDirty = false;
    bool fNoExternalCall = false;
    ISheetArea::DocumentBars fBars;
    int32_t fColumns = 0;
    int32_t fRows = 0;
    /// The pane that has the keys, which reading the copy would move.
    int16_t fActivePaneColumn = 0;
    int16_t fActivePaneRow = 0;
    tbUndoMgr::History fHistory;
    /// What the command had recorded before the reading began.
    int32_t fGrouped = 0;
    tbLinkedRangeState fLinkedState;
    std::vector<std::shared_ptr<tbPicture>> fPictures;
};

/// Runs `read`, which replaces the document; when it throws, the document before it comes back, and the error goes on.
/// A document that can't come back whole throws kNotPutBackWhole instead, so that nobody takes the part for it.
template <class Read>
void ReadInPlaceOfDocument(tbTabulon& view, Read&& read)
{
    KeptDocument kept(view);
    try {
        std::forward<Read>(read)();
    } catch (...) {
        if (!kept.Restore())
            throw TBLanguageErrorKind::kNotPutBackWhole;
        throw;
    }
}
