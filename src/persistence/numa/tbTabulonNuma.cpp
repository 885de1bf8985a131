// The way in from the earlier product's documents.
#include "model/tbTabulon.h"
#include "persistence/numa/NumaReader.h"

void tbTabulon::ReadNumaDocument(VStream* stream)
{
    NumaReader(*this, *stream).Read();
}
