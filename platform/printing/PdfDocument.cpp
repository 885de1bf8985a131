#include "platform/printing/PdfDocument.h"

#include <cairo-pdf.h>
#include <filesystem>
#include <unistd.h>

namespace platform {

namespace {

cairo_status_t WriteToFile(void* file, const unsigned char* bytes, unsigned count)
{
    const bool written = std::fwrite(bytes, 1, count, static_cast<std::FILE*>(file)) == count;
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::string& path, const std::string& title, uint32_t copies)
{
    static uint32_t drafts = 0;
    const std::string name = ".print-" + std::to_string(getpid()) + "-" + std::to_string(++drafts);
    const std::string draftPath = std::filesystem::path(path).replace_filename(name);
    std::FILE* file = std::fopen(draftPath.c_str(), "wbxe");
    if (!file)
        return nullptr;
    std::unique_ptr<PdfDocument> document(new PdfDocument(draftPath, file, copies));
    if (!title.empty())
        cairo_pdf_surface_set_metadata(document->fSurface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    return document;
}

PdfDocument::PdfDocument(std::string draftPath, std::FILE* file, uint32_t copies)
    : fDraftPath(std::move(draftPath))
    , fFile(file)
    , fCopies(copies)
    , fSurface(
          cairo_pdf_surface_create_for_stream(WriteToFile, file, PageFormat().paperWidth, PageFormat().paperHeight))
{
}

PdfDocument::~PdfDocument()
{
    cairo_surface_finish(fSurface.get());
    std::fclose(fFile);
    std::remove(fDraftPath.c_str());
}

void PdfDocument::AddPage(std::unique_ptr<PageOutput> page)
{
    WritePage(*page);
    fHasPages = true;
    if (fCopies > 1)
        fPagesToRepeat.push_back(std::move(page));
}

void PdfDocument::WritePage(const PageOutput& page)
{
    cairo_pdf_surface_set_size(fSurface.get(), page.SheetSize().x, page.SheetSize().y);
    const CairoContext context(cairo_create(fSurface.get()));
    cairo_set_source_surface(context.get(), page.Drawing(), 0, 0);
    cairo_paint(context.get());
    cairo_show_page(context.get());
    fFailed |= page.Failed() || cairo_status(context.get()) != CAIRO_STATUS_SUCCESS;
}

bool PdfDocument::SaveAs(const std::string& path)
{
    for (uint32_t copy = 1; copy < fCopies; ++copy) {
        for (const auto& page : fPagesToRepeat)
            WritePage(*page);
    }
    cairo_surface_finish(fSurface.get());
    return !fFailed && cairo_surface_status(fSurface.get()) == CAIRO_STATUS_SUCCESS && std::fflush(fFile) == 0
           && std::rename(fDraftPath.c_str(), path.c_str()) == 0;
}

} // namespace platform
