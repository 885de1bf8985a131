// Reads text with TAB between fields and a line end between rows into a document, one value cell to a field.
#pragma once

#include "platform/base/FourCC.h"

class VStream;
class tbTabulon;

class TextReader {
public:
    /// `kind` chooses the character set: Windows text is Ansi, every other kind Mac Roman.
    TextReader(tbTabulon& view, VStream& stream, OSType kind);

    /// Fields beyond the grid's last column or row are dropped.
    void Read();

private:
    tbTabulon& fView;
    VStream& fStream;
    OSType fKind;
};
