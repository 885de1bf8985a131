// A PDF file in the making. Where the file system allows, it has no name until it is whole, so that a process that
// is killed meanwhile leaves nothing behind; elsewhere it is written under a passing name, and the drafts of
// processes that are gone are removed when the next one begins in that folder.
// cairo can end the process when memory fails it while it finishes a document, as it did under a limit on the address
// space, so room for that is set aside when the document is made, and given back just before. A document of several
// copies lists its pages again in an update at the end of the file, where the further copies share what the first
// draws.
#pragma once

#include "platform/printing/PageOutput.h"

#include <cstdio>

namespace platform {

class PdfDocument {
public:
    /// Null if nothing can be written beside `path`. The title is UTF-8. What memory can't hold, here and in the other
    /// operations, throws `std::bad_alloc`, and the file is never made.
    static std::unique_ptr<PdfDocument> Create(const std::string& path, const std::string& title, uint32_t copies);
    /// Removes the file unless it has been saved.
    ~PdfDocument();

    bool HasPages() const { return fHasPages; }
    /// A page to draw and then add. Pages are drawn on the document straight, so that nothing copies a page on its
    /// way out, which cairo can't survive when memory fails it. Further copies of the pages are the same pages, listed
    /// again once the document is whole.
    std::unique_ptr<PageOutput> BeginPage(const PageFormat& format, bool inColor);
    void AddPage(std::unique_ptr<PageOutput> page);
    /// Adds the further copies and gives the file its name, in the folder where it was made. Call once. A document
    /// that cairo left without its end fails for want of memory.
    bool SaveAs(const std::string& path);

private:
    PdfDocument(std::string draftPath, bool named, std::FILE* file, uint32_t copies);
    /// Gives the nameless file its passing name.
    bool Name();
    /// Whether cairo says that it finished the document.
    bool Finish();
    /// What cairo couldn't do for want of memory is no failure of the file.
    void CheckMemory();
    [[noreturn]] void LoseMemory();

    std::string fDraftPath;
    bool fNamed;
    std::FILE* fFile;
    uint32_t fCopies;
    CairoSurface fSurface;
    bool fHasPages = false;
    bool fFailed = false;
    /// Whether memory failed cairo.
    bool fLostMemory = false;
    /// Whether the file was named: the images that the pages painted with go with a document that wasn't.
    bool fSaved = false;
    /// What finishing may need, held until then.
    std::unique_ptr<char[]> fReserve;
    /// Where the document's uses of images began.
    uint64_t fImageUses;
};

} // namespace platform
