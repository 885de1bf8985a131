// Writes a document, or its export ranges, as SYLK: the pattern and font tables, then one record for each cell with
// a value, formulas in SYLK's own syntax. Only stored cells are visited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class VStream;
class VText;
class VValue;
class tbCellData;
class tbCellFormula;
class tbTabulon;
struct tbCell;

class SylkWriter {
public:
    SylkWriter(tbTabulon& view, VStream& stream)
        : fView(view)
        , fStream(stream)
    {
    }

    /// A failure stays in the stream.
    void Write(bool exportRanges);

private:
    void WriteTables();
    /// `found` is the cell where the walk has just found it, or null for one that is looked up.
    void WriteCell(const tbCell& cell, tbCellData* found);
    /// Appends the position fields that differ from the last ones written.
    void AppendPosition(std::string& record, const tbCell& cell);
    bool AppendValue(std::string& record, const tbCell& cell, const VValue& value);
    /// The text of an "E" field: the formula in SYLK's syntax, or, for one that doesn't read, the text that reads back
    /// as the same failure.
    VText FormulaText(const tbCellFormula& formula, const tbCell& cell) const;
    /// Gathers a record for the stream, which `Flush` writes.
    void PutRecord(std::string_view record);
    void Flush();

    tbTabulon& fView;
    VStream& fStream;
    std::string fPending;
    int32_t fLastColumn = 0;
    int32_t fLastRow = 0;
};
