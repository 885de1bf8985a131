// Reads text with TAB between fields and a line end between rows into a document, one value cell to a field.
#pragma once

#include "platform/base/FourCC.h"

#include <cstdint>

class VStream;
class tbTabulon;

class TextReader {
public:
    /// `kind` chooses the character set: Windows text is Ansi, foreign text what its bytes show, every other kind Mac
    /// Roman.
    TextReader(tbTabulon& view, VStream& stream, OSType kind);

    /// The sheet grows to hold every field, up to its largest size; fields beyond that are dropped. A field that
    /// memory can't hold throws std::bad_alloc.
    void Read();

private:
    void MakeRoom(int32_t column, int32_t row);

    tbTabulon& fView;
    VStream& fStream;
    OSType fKind;
    bool fGrown = false;
    int32_t fColumns = 0; ///< The sheet's size before it grew.
    int32_t fRows = 0;
    int32_t fUsedColumns = 0; ///< The farthest column and row that a field reached.
    int32_t fUsedRows = 0;
};
