// The ways into and out of text.
#include "core/streams/VStream.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/text/TextReader.h"
#include "persistence/text/TextWriter.h"

#include <cstring>

namespace {

/// Text of an unknown kind that opens so is SYLK.
bool LooksLikeSylk(VStream& stream)
{
    const int32_t start = stream.GetPos();
    char opening[3] = {};
    int32_t count = sizeof opening;
    stream.GetBytes(opening, &count);
    // Whichever reader is chosen starts at the opening, so the position goes back on a match or
    // not.
    stream.SetPos(static_cast<uint32_t>(start));
    // `count` holds the bytes that came, so a stream of two bytes never matches.
    return count == sizeof opening && std::memcmp(opening, "ID;", sizeof opening) == 0;
}

} // namespace

void tbTabulon::ReadTextDocument(VStream* stream, OSType kind)
{
    InitView(fArea->GetSelector());
    if (kind == kAnyFileKind && LooksLikeSylk(*stream)) {
        ReadSylkDocument(stream, 0, 0, true, true);
        return;
    }
    // A refused or failed reading throws, so the document is then neither marked as changed nor
    // redrawn here.
    TextReader(*this, *stream, kind).Read();
    SetDirtyDocument(true);
    CheckRedraw();
}

void tbTabulon::WriteTextDocument(VStream* stream, bool exportRanges)
{
    TextWriter(*this, *stream).Write(exportRanges);
}
