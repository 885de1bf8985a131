// Writes a document, or its export ranges, as text: each cell as it is shown, followed by a TAB, and CR after a row.
#pragma once

#include "persistence/ShownCells.h"

class VStream;
class tbTabulon;

class TextWriter {
public:
    TextWriter(tbTabulon& view, VStream& stream)
        : fView(view)
        , fStream(stream)
        , fShown(view)
    {
    }

    /// A failure stays in the stream.
    void Write(bool exportRanges);

private:
    tbTabulon& fView;
    VStream& fStream;
    ShownCells fShown;
};
