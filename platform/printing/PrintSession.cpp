/*
 * Runs print jobs as PDF documents and picks the file for each. A session goes from document to
 * page and back: beginning a page points the session's one port at that page's output, ending it
 * hands the output to the document, and ending the document saves the file. Calls out of that
 * order answer OutOfOrder and change nothing. An error stays with the session and, while it
 * stands, stops further pages and the saving. The spool folder, the last file and the progress
 * hook are shared by the whole process.
 */
#include "platform/printing/PrintSession.h"

#include "platform/events/Events.h"
#include "platform/graphics/output/Mapping.h"
#include "platform/graphics/output/Port.h"
#include "platform/intl/Encodings.h"
#include "platform/printing/PdfDocument.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

std::string gSpoolFolder;
std::string gLastPrintedFile;
PrintProgress gProgress;

// Paths are put together as plain strings: a filesystem path that memory fails while it changes is left unsound.

std::string SpoolFolder()
{
    if (!gSpoolFolder.empty())
        return gSpoolFolder;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/Print Jobs";
}

/// Makes the folder and those above it that are missing.
void MakeFolders(const std::string& folder)
{
    // The search starts at 1 to pass over the root's slash: "/a/b" makes "/a" here and "/a/b"
    // below. mkdir also fails for a folder that exists, so its results are not looked at.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0777);
    mkdir(folder.c_str(), 0777);
}

bool Exists(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

/// A job's name comes from a document: it must not reach outside the folder, or hide the file.
std::string FileStem(std::string jobName)
{
    constexpr size_t kLongestStem = 64;
    // Leading dots and spaces go first, then slashes become dashes: "../a/b" gives "-a-b". A name
    // of nothing but dots and spaces is erased whole, as npos reaches to its end, and becomes
    // "Untitled".
    jobName.erase(0, jobName.find_first_not_of(". "));
    std::ranges::replace_if(
        jobName, [](uint8_t character) { return character == '/' || character < ' '; }, '-');
    // The cut comes before the conversion, while a byte is still a character; afterwards it could
    // split a UTF-8 sequence.
    return jobName.empty() ? "Untitled" : MacRomanToUTF8(jobName.substr(0, kLongestStem));
}

/// Where a job's file goes if it is saved now.
std::string DestinationOf(const PrintSettings& settings)
{
    if (!settings.destinationPath.empty())
        return settings.destinationPath;
    const std::string folder = SpoolFolder();
    const std::string stem = FileStem(settings.jobName);
    MakeFolders(folder);
    std::string path = folder + "/" + stem + ".pdf";
    // Numbers start at 2: with "Report.pdf" and "Report 2.pdf" there, the job gets "Report 3.pdf".
    for (int number = 2; Exists(path); ++number)
        path = folder + "/" + stem + " " + std::to_string(number) + ".pdf";
    return path;
}

} // namespace

class PrintSession {
public:
    void Retain() { ++fReferences; }
    void Release()
    {
        if (--fReferences == 0)
            delete this;
    }

    PrintError Error() const { return fError; }
    void SetError(PrintError error) { fError = error; }
    GrafPtr PagePort() const { return fPage ? fPort.get() : nullptr; }

    PrintError BeginDocument(const PrintSettings& settings);
    PrintError BeginPage(PageFormat format);
    PrintError EndPage();
    PrintError EndDocument();

private:
    int32_t fReferences = 1;
    PrintError fError = PrintError::None;
    PrintSettings fSettings;
    std::unique_ptr<PdfDocument> fDocument;
    std::unique_ptr<PageOutput> fPage;
    // Declared after the page and the document, so it is destroyed before them, while the page
    // that it points to still lives.
    OwnedPort fPort{CreateNewPort()};
    uint32_t fPagesEnded = 0;
};

PrintError PrintSession::BeginDocument(const PrintSettings& settings)
{
    if (fDocument)
        return PrintError::OutOfOrder;
    fSettings = settings;
    PMSessionValidatePrintSettings(fSettings);
    const uint32_t copies = settings.destinationPath.empty() ? fSettings.copies : 1;
    fDocument = PdfDocument::Create(DestinationOf(settings), MacRomanToUTF8(settings.jobName), copies);
    fPagesEnded = 0;
    return fError = fDocument ? PrintError::None : PrintError::CannotWrite;
}

PrintError PrintSession::BeginPage(PageFormat format)
{
    if (!fDocument || fPage)
        return PrintError::OutOfOrder;
    if (fError != PrintError::None)
        return fError;
    PMSessionValidatePageFormat(format);
    const bool inColor =
        fSettings.colorMode != PrintColorMode::BlackAndWhite && fSettings.colorMode != PrintColorMode::Gray;
    fPage = fDocument->BeginPage(format, inColor);

    // US Letter at 100 percent gives a page of 576 by 756 units, at 50 percent 1152 by 1512.
    const PMRect page = PMGetAdjustedPageRect(format);
    // One port serves the pages in turn, so what the last one left in its state is cleared.
    fPort->State() = {};
    fPort->SetBounds(MakeRect(0, 0, RoundCoordinate(page.right), RoundCoordinate(page.bottom)));
    fPort->SetClip(kWholePlane);
    fPort->SetPage(fPage.get());
    return PrintError::None;
}

PrintError PrintSession::EndPage()
{
    if (!fPage)
        return PrintError::OutOfOrder;
    // The port holds a plain pointer to the output, so it lets go before the output is handed
    // over.
    fPort->SetPage(nullptr);
    try {
        fDocument->AddPage(std::move(fPage));
    } catch (...) {
        // A document that has lost a page is no document: it goes, and leaves no file.
        fDocument.reset();
        throw;
    }
    ++fPagesEnded;
    // The hook is called even when the job has failed already, but neither its answer nor Escape
    // replaces an earlier error.
    const bool goesOn = !gProgress || gProgress(MacRomanToUTF8(fSettings.jobName), fPagesEnded, false);
    if (fError == PrintError::None && (TakeCancelRequest() || !goesOn))
        fError = PrintError::Cancelled;
    return fError;
}

PrintError PrintSession::EndDocument()
{
    if (!fDocument)
        return PrintError::OutOfOrder;
    // The result isn't needed here: an error stays in fError, which is tested below.
    if (fPage)
        EndPage();
    // Moved out of the session first, so that the document goes whichever way this returns, and a
    // new one can begin.
    const auto document = std::move(fDocument);
    if (gProgress)
        gProgress(MacRomanToUTF8(fSettings.jobName), fPagesEnded, true);
    if (fError != PrintError::None || !document->HasPages())
        return fError;
    // Chosen afresh, since a file of that name may have appeared after the document began; the
    // path given to Create can differ from this one.
    const std::string path = DestinationOf(fSettings);
    if (!document->SaveAs(path))
        return fError = PrintError::CannotWrite;
    gLastPrintedFile = path;
    return PrintError::None;
}

PrintSession* PMCreateSession()
{
    return new PrintSession;
}

void PMRetain(PrintSession* session)
{
    session->Retain();
}

void PMRelease(PrintSession* session)
{
    if (session)
        session->Release();
}

PrintError PMSessionBeginDocument(PrintSession* session, const PrintSettings& settings)
{
    return session->BeginDocument(settings);
}

PrintError PMSessionBeginPage(PrintSession* session, const PageFormat& format)
{
    return session->BeginPage(format);
}

GrafPtr PMSessionGetGraphicsContext(PrintSession* session)
{
    return session->PagePort();
}

bool PMSetPageOrigin(GrafPtr port, int32_t h, int32_t v)
{
    auto* page = port ? dynamic_cast<PageOutput*>(port->Page()) : nullptr;
    if (!page)
        return false;
    // With a printable area of 576 by 756, an origin of (100, 50) gives bounds from (-100, -50) to
    // (476, 706). The origin is negated in 64 bits, because the smallest 32-bit number has no
    // positive counterpart in its own type.
    page->SetOrigin(h, v);
    // The port's bounds stay the printable area, wherever it now lies.
    port->SetBounds(MakeRect(-int64_t{h}, -int64_t{v}, page->PrintableRight() - h, page->PrintableBottom() - v));
    return true;
}

PrintError PMSessionEndPage(PrintSession* session)
{
    return session->EndPage();
}

PrintError PMSessionEndDocument(PrintSession* session)
{
    return session->EndDocument();
}

PrintError PMSessionError(const PrintSession* session)
{
    return session->Error();
}

void PMSessionSetError(PrintSession* session, PrintError error)
{
    session->SetError(error);
}

void InstallPrintProgress(PrintProgress progress)
{
    gProgress = std::move(progress);
}

void SetSpoolFolder(std::string path)
{
    gSpoolFolder = std::move(path);
}

const std::string& GetLastPrintedFile()
{
    return gLastPrintedFile;
}

} // namespace platform
