// The way out to HTML.
#include "model/tbTabulon.h"
#include "persistence/html/HtmlWriter.h"

void tbTabulon::WriteHtmlDocument(VStream* stream, bool exportRanges)
{
    HtmlWriter(*this, *stream).Write(exportRanges);
}
