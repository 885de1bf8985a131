// Writes the whole document in the native format, always in the current flavour and version.
#pragma once

#include "core/VError.h"
#include "persistence/ColumnBands.h"
#include "platform/base/FourCC.h"

#include <cstdint>

class VCellScrolledView;
class VStream;
class tbCellData;
class tbTabulon;

class DocumentWriter {
public:
    /// The stream is open for writing, and keeps any failure. The cells are read `bandRows` rows at a time.
    DocumentWriter(tbTabulon& view, VStream& stream, int32_t bandRows = ColumnBands::kBandRows);

    void Write();

private:
    int32_t PutPlaceholder();
    /// Writes the value at the placeholder and comes back to the end.
    void Patch(int32_t placeholder, int32_t value);
    template <class WriteBody>
    void WriteSection(OSType tag, WriteBody writeBody);

    void WriteHeader();
    void WriteLines(bool columns);
    void WriteTitles(bool columns);
    /// Reads the cells in bands of rows, and stores them column by column.
    void WriteCells();
    void WriteCell(VStream& stream, int32_t column, int32_t row, const tbCellData& data,
                   const VCellScrolledView* firstPane);
    void WriteLists();
    void WriteViewFlags();
    void WriteSelection();
    void WritePanes(bool columns);
    void WriteBreaks(bool columns);
    void WritePreferences();

    tbTabulon& fView;
    VStream& fStream;
    int32_t fBandRows;
    int32_t fStart = 0;
};
