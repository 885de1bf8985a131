/*
 * Streams a PDF from cairo into a draft file that takes its final path only as the last step.
 * Create opens the draft, BeginPage and AddPage take turns for the pages, and SaveAs finishes the
 * surface, checks the file's end, appends the copies and renames. Lack of memory is kept apart
 * from other failures: it throws, while a failed write or page makes SaveAs return false. The
 * documents share a count of those alive, so that the print images are trimmed only while there
 * are none.
 */
#include "platform/printing/PdfDocument.h"

#include "platform/files/Posix.h"
#include "platform/printing/PdfEnd.h"
#include "platform/printing/PrintImages.h"

#include <cairo-pdf.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace platform {

namespace {

cairo_status_t WriteToFile(void* file, const unsigned char* bytes, unsigned count)
{
    // A short write becomes cairo's error, which stays with the surface until Finish asks for it.
    // Bytes counted as written may still sit in the stream's buffer, hence the flushes in SaveAs.
    const bool written = std::fwrite(bytes, 1, count, static_cast<std::FILE*>(file)) == count;
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

constexpr std::string_view kDraftPrefix = ".print-";
/// Those under way.
int32_t gDocuments = 0;
/// Room for finishing a document: the subsets of its fonts, and what describes its pages.
constexpr size_t kFinishingReserve = 4 << 20;

/// The drafts of processes that no longer run, which were killed while they printed.
/// The folder of a path: empty for a bare name, "/" for a name at the root. Paths are put together as plain strings,
/// which stay whole when memory fails part-way; the library's paths don't.
std::string FolderOf(const std::string& path)
{
    // "out/a.pdf" gives "out", "/a.pdf" gives "/" and "a.pdf" gives nothing, which Create turns
    // into "." where it needs a real folder.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

void RemoveAbandonedDrafts(const std::string& folder)
{
    for (const std::string& name : posix::EntryNames(folder)) {
        if (!name.starts_with(kDraftPrefix))
            continue;
        // ".print-812-3" gives 812, since the number ends at the second dash. A name without a
        // number gives 0 and is left alone.
        const pid_t process = static_cast<pid_t>(std::atol(name.c_str() + kDraftPrefix.size()));
        // Signal 0 only asks whether the process exists. Another user's living process answers
        // with EPERM, not ESRCH, so its draft stays.
        if (process > 0 && process != getpid() && kill(process, 0) != 0 && errno == ESRCH)
            std::remove(InFolder(folder, name).c_str());
    }
}

} // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& path, const std::string& title, uint32_t copies)
{
    static uint32_t drafts = 0;
    const std::string folder = FolderOf(path);
    // The process number is what RemoveAbandonedDrafts reads back; the counter keeps apart the
    // documents that one process makes.
    const std::string name = std::string(kDraftPrefix) + std::to_string(getpid()) + "-" + std::to_string(++drafts);
    const std::string draftPath = InFolder(folder, name);
    RemoveAbandonedDrafts(folder.empty() ? "." : folder);
    if (gDocuments == 0)
        PrintImages::Trim();

    // Read too, for the further copies.
    std::FILE* file = nullptr;
    // Without O_EXCL, which would forbid Name to link the file into the folder later.
    const int nameless = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (nameless >= 0 && !(file = fdopen(nameless, "w+b")))
        close(nameless);
    const bool named = !file;
    if (named)
        file = std::fopen(draftPath.c_str(), "w+bxe");
    if (!file && errno == ENOMEM)
        throw std::bad_alloc();
    if (!file)
        return nullptr;
    // From here on the document owns the file, so a throw below closes it and removes a named
    // draft.
    std::unique_ptr<PdfDocument> document(new PdfDocument(draftPath, named, file, copies));
    if (!title.empty())
        cairo_pdf_surface_set_metadata(document->fSurface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    // The constructor leaves this null instead of throwing, because its own throw would skip the
    // destructor.
    if (!document->fReserve)
        throw std::bad_alloc();
    document->CheckMemory();
    return document;
}

PdfDocument::PdfDocument(std::string draftPath, bool named, std::FILE* file, uint32_t copies)
    : fDraftPath(std::move(draftPath))
    , fNamed(named)
    , fFile(file)
    , fCopies(copies)
    , fSurface(
          cairo_pdf_surface_create_for_stream(WriteToFile, file, PageFormat().paperWidth, PageFormat().paperHeight))
    , fReserve(new (std::nothrow) char[kFinishingReserve])
    , fImageUses(PrintImages::Uses())
{
    ++gDocuments;
}

PdfDocument::~PdfDocument()
{
    // Finishing may still write through WriteToFile, so it must come before the file is closed.
    Finish();
    fSurface.reset();
    if (!fSaved)
        PrintImages::Forget(fImageUses);
    if (--gDocuments == 0)
        PrintImages::Trim();
    std::fclose(fFile);
    if (fNamed)
        std::remove(fDraftPath.c_str());
}

void PdfDocument::CheckMemory()
{
    if (cairo_surface_status(fSurface.get()) == CAIRO_STATUS_NO_MEMORY)
        LoseMemory();
}

void PdfDocument::LoseMemory()
{
    fLostMemory = true;
    throw std::bad_alloc();
}

bool PdfDocument::Finish()
{
    fReserve.reset();
    cairo_surface_finish(fSurface.get());
    return cairo_surface_status(fSurface.get()) == CAIRO_STATUS_SUCCESS;
}

bool PdfDocument::Name()
{
    if (fNamed)
        return true;
    // linkat follows the descriptor's link in /proc to the open file. It can't replace an existing
    // file, so the file gets its draft name first and SaveAs renames it over the final path.
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(fFile));
    fNamed = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, fDraftPath.c_str(), AT_SYMLINK_FOLLOW) == 0;
    return fNamed;
}

std::unique_ptr<PageOutput> PdfDocument::BeginPage(const PageFormat& format, bool inColor)
{
    const FloatPoint sheet = PageOutput::SheetSize(format);
    // cairo takes a page's size only before anything is drawn on it.
    cairo_pdf_surface_set_size(fSurface.get(), sheet.x, sheet.y);
    CheckMemory();
    return std::make_unique<PageOutput>(format, inColor, fSurface.get(), fLostMemory);
}

void PdfDocument::AddPage(std::unique_ptr<PageOutput> page)
{
    page->CheckMemory();
    const bool failed = page->Failed();
    cairo_surface_show_page(fSurface.get());
    page.reset();
    CheckMemory();
    fFailed |= failed;
    fHasPages = true;
}

bool PdfDocument::SaveAs(const std::string& path)
{
    const bool finished = Finish();
    CheckMemory();
    if (!finished || fFailed || std::fflush(fFile) != 0)
        return false;
    // cairo can leave the document without its end when memory fails it as it finishes, and say nothing.
    PdfEnd end = PdfEnd::Read(fFile);
    if (end.IsUnreadable())
        return false;
    if (!end.IsWhole())
        LoseMemory();
    // Each step needs the one before: the copies must reach the file before it gets a name, and
    // rename needs that name.
    fSaved = (fCopies == 1 || end.AppendCopies(fCopies)) && std::fflush(fFile) == 0 && Name()
             && std::rename(fDraftPath.c_str(), path.c_str()) == 0;
    return fSaved;
}

} // namespace platform
