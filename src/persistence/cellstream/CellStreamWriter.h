// Writes ranges of a document as a cell stream.
#pragma once

#include "model/ranges/tbRange.h"
#include "model/styles/tbStyle.h"
#include "persistence/cellstream/CellStreamFormat.h"
#include "persistence/cellstream/ColumnBands.h"

#include <optional>
#include <vector>

class tbCellData;
class tbEdgeArray;

class CellStreamWriter {
public:
    /// The stream is open, and keeps any error. The cells are read `bandRows` rows at a time, or with 0 down one
    /// column after the other.
    CellStreamWriter(tbTabulon& view, VStream& stream, VCellRangeList ranges,
                     int32_t bandRows = ColumnBands::kBandRows);

    void Write();

private:
    /// What a cell's style mark depends on: the style written last, with mark 1 or 2.
    struct StyleMarks {
        std::optional<tbStyle> last;
        /// In a column written apart from the stream, whose marks are settled only as it joins the stream: its first
        /// styled cell, whose mark depends on the columns before it, and every style that names a style sheet, whose
        /// number depends on the first uses of the sheets before it. They lie at these places of its records.
        bool apart = false;
        struct Pending {
            uint32_t at;
            tbStyle style;
            bool firstMark;
        };
        std::vector<Pending> pending;
    };

    template <class WriteRecords>
    void WriteSection(OSType tag, WriteRecords writeRecords);
    int32_t PutPlaceholder();
    void Patch(int32_t placeholder, int32_t value);

    void WriteRange(tbRange range);
    void WriteStyle(VStream& stream, tbStyle style, bool withVersion);
    void WriteRangeStyles();
    void WriteCells(const VCellRange& range);
    /// Reads the cells in bands of rows; false, with nothing written, when the range needs the walk down each
    /// column: when reading it computes a formula, or a column has cells of the linked range.
    bool WriteCellsInBands(const VCellRange& range);
    void JoinColumn(ColumnBands& bands, size_t part, const auto& copy, StyleMarks& marks);
    void WriteLinkedCells(int32_t column, const VCellRange& range);
    bool IsCopied(int32_t column, int32_t row, const tbCellData* stored) const;
    /// `stored` is the cell of the grid, whose style the record takes.
    void WriteCell(VStream& stream, StyleMarks& marks, int32_t column, int32_t row, const tbCellData& data,
                   const tbCellData* stored);
    void WriteEdges(const tbEdgeArray& edges, bool horizontal);
    void WriteStyleSheets(int32_t positionPlaceholder);

    tbTabulon& fView;
    VStream& fStream;
    VCellRangeList fRanges;
    int32_t fBandRows;
    tbCell fOrigin;
    int32_t fRecordCount = 0; ///< Of the section being written.
    std::vector<uint16_t> fSheetIDs;
    StyleMarks fMarks; ///< Of the stream.
};
