// Reads text with TAB between fields and a line end between rows into a document, one value cell to a field.
//
// The text is read a block at a time and each field on its own, so that what the reading holds follows the fields
// that hold something: runs of TABs and of empty lines, however long, take nothing.
#pragma once

#include "core/strings/CharSet.h"
#include "core/values/PlainTexts.h"
#include "platform/base/FourCC.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VStream;
class tbTabulon;

class TextReader {
public:
    /// `kind` chooses the character set: Windows text is Ansi, foreign text what its bytes show, every other kind Mac
    /// Roman.
    TextReader(tbTabulon& view, VStream& stream, OSType kind);

    /// The sheet grows to hold every field, up to its largest size. A field that lies beyond that would be lost, and
    /// refuses the reading with the error of its column or row; what was read stays, for the caller to give back. A
    /// field that memory can't hold, or a stream that fails, throws too.
    void Read();

private:
    /// The bytes from the position on, at least one, or none at the end of the data.
    std::string_view Rest();
    void Advance(size_t count) { fNext += count; }
    int32_t GetPosition();
    void SetPosition(int32_t position);

    void StartRow();
    /// A field without quotes, up to its TAB or line end, which stay.
    void ReadPlain();
    /// A field that opens with a quote, the quote included. False when its quotes don't close within the row's lines:
    /// the position is then where the field ended.
    bool ReadQuoted();
    /// Reads the row again from its start with its quotes as plain characters, once the cells read from it are gone.
    void ReadRowWithoutQuotes();
    void Store(std::string_view bytes);
    /// Stores the field's value as the conversion to its best kind reads it.
    void StoreConverted(int32_t column, int32_t row, std::string_view bytes);
    void MakeRoom(int32_t column, int32_t row);

    tbTabulon& fView;
    VStream& fStream;
    OSType fKind;
    CharSet fCharSet = CharSet::kMac;
    char fLineEnd = '\r';

    /// Its first `fSize` bytes are the stream's.
    std::string fBuffer;
    size_t fSize = 0;
    size_t fNext = 0;
    /// The field being read, whose room is kept from one to the next.
    std::string fField;
    /// The words that texts are told apart from, once a text has needed them.
    std::optional<BooleanWords> fBooleanWords;

    /// Past the sheet's largest size for a while, until a field lies there.
    int64_t fColumn = 1;
    int64_t fRow = 1;
    /// Where the row starts, how many lines its quotes have run over, whether they count, and the columns that the
    /// cells read from it lie between.
    int32_t fRowStart = 0;
    int32_t fLinesOfRow = 1;
    bool fQuotes = true;
    int32_t fFirstStored = 0;
    int32_t fLastStored = 0;

    bool fGrown = false;
    int32_t fColumns = 0; ///< The sheet's size before it grew.
    int32_t fRows = 0;
    int32_t fUsedColumns = 0; ///< The farthest column and row that a field reached.
    int32_t fUsedRows = 0;
};
