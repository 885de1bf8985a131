// The ways into and out of the native document.
#include "model/tbTabulon.h"
#include "persistence/native/DocumentReader.h"
#include "persistence/native/DocumentWriter.h"

void tbTabulon::ReadTabulDocument(VStream* stream)
{
    DocumentReader(*this, *stream).Read();
}

void tbTabulon::WriteTabulDocument(VStream* stream)
{
    DocumentWriter(*this, *stream).Write();
}
