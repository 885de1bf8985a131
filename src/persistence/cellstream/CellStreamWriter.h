// Writes ranges of a document as a cell stream.
#pragma once

#include "model/ranges/tbRange.h"
#include "model/styles/tbStyle.h"
#include "persistence/cellstream/CellStreamFormat.h"

#include <optional>

class tbCellData;
class tbEdgeArray;

class CellStreamWriter {
public:
    /// The stream is open, and keeps any error.
    CellStreamWriter(tbTabulon& view, VStream& stream, VCellRangeList ranges);

    void Write();

private:
    template <class WriteRecords>
    void WriteSection(OSType tag, WriteRecords writeRecords);
    int32_t PutPlaceholder();
    void Patch(int32_t placeholder, int32_t value);

    void WriteRange(tbRange range);
    void WriteStyle(tbStyle style, bool withVersion);
    void WriteRangeStyles();
    void WriteCells(const VCellRange& range);
    void WriteLinkedCells(int32_t column, const VCellRange& range);
    bool IsCopied(int32_t column, int32_t row) const;
    void WriteCell(int32_t column, int32_t row, const tbCellData& data);
    void WriteEdges(const tbEdgeArray& edges, bool horizontal);
    void WriteStyleSheets(int32_t positionPlaceholder);

    tbTabulon& fView;
    VStream& fStream;
    VCellRangeList fRanges;
    tbCell fOrigin;
    int32_t fRecordCount = 0; ///< Of the section being written.
    std::vector<uint16_t> fSheetIDs;
    std::optional<tbStyle> fLastStyle;
};
