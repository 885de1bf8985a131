// Reads SYLK text into a document at a column and row offset: cells, formats, fonts, borders, sizes, sheet options
// and names. Records are read one at a time, so a file of any length takes little memory.
//
// The sheet grows to hold what the file puts in it, up to kMostSheetLines: to what a bounds record says, and, the
// first time that a cell, a cell format, a name or a formula's reference lies beyond the sheet, to the farthest place
// that the rest of the file names, found by one look ahead. A file that fits is read in one pass. A cell, a format or a
// name that no sheet can hold refuses the reading, since it can't come in.
#pragma once

#include "core/values/PlainTexts.h"
#include "formula/FormulaCache.h"
#include "gridview/VCellRange.h"
#include "model/LanguageError.h"
#include "model/ranges/tbRange.h"
#include "model/styles/tbStyle.h"
#include "persistence/sylk/SylkFormat.h"
#include "persistence/text/TextLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class tbBorder;
class tbDependencyManager;
class tbTabulon;

class SylkReader {
public:
    /// The stream is open at the first record.
    SylkReader(tbTabulon& view, VStream& stream, int32_t columnOffset, int32_t rowOffset, bool applySettings);

    /// Throws kNotASylkFile when the first record is not "ID", and the refusal of a place that no sheet holds when a
    /// cell, a format or a name lies there. The data stops at "E", at the end, or where the stream fails; what was read
    /// stays.
    void Read();
    /// The cells that were filled, or an empty range.
    const tbRange& GetFilled() const { return fFilled; }
    /// Whether the reading began on a sheet that held no cell and no formula has been evaluated since: each formula of
    /// the sheet is then one that was just read, and holds no result, so none needs marking for the cells read.
    bool HoldsOnlyUncomputedFormulas() const;

    /// Whether the first record is "ID", as Read requires. Leaves the stream past it.
    static bool StartsWithId(VStream& stream);
    /// The cells that the data would fill, from (offset + 1, offset + 1) on.
    static VCellRange FindDataRange(VStream& stream, int32_t columnOffset, int32_t rowOffset);
    /// kBadColumn or kBadRow for a place past the largest sheet's last column or row, else kNone. Places before the
    /// first line are no refusal: what lies there is left out, as the format has it.
    static TBLanguageErrorKind RefusalOfPlace(int64_t column, int64_t row);

private:
    /// An entry of the font table that "P" records fill.
    struct FontEntry {
        std::string fName;
        uint8_t fSize = kCodeUnset;
        tbFace fFace;
        RGBLong fColor = kNoColor;
    };

    void ReadContent(sylk::FieldReader& fields);
    /// Reads the places of a "C" record and, when it is a value or a formula after them only, stores it, without
    /// splitting the record into fields; else answers where the fields that ReadContent is to read start, or npos when
    /// it is done. The record may lie in the lines' buffer.
    size_t ReadPlainContent(std::string_view record);
    /// Stores the value or the formula of the record's last field at the current place; the text may lie in the
    /// lines' buffer.
    void StoreLastField(bool isFormula, std::string_view text, bool hasSemicolons);
    /// Without `mayHoldSemicolons` the text holds no ';', so none is doubled.
    void StoreValue(int32_t column, int32_t row, std::string_view text, bool mayHoldSemicolons = true);
    /// The date and time format of the style that a number stored at the place is read by.
    uint16_t DateTimeFormatAt(int32_t column, int32_t row) const;
    /// A formula that can't be read gives way to its value, when the record has one. Only a formula without a value
    /// may lie in the lines' buffer, which a look ahead moves on.
    void StoreFormula(int32_t column, int32_t row, std::string_view text, std::string_view value);
    void ReadFormat(sylk::FieldReader& fields);
    void ReadFont(sylk::FieldReader& fields);
    void ReadOptions(sylk::FieldReader& fields);
    void ReadName(sylk::FieldReader& fields);
    void ReadBounds(sylk::FieldReader& fields);

    bool ReadPattern(int32_t number, tbFormat& format) const;
    bool ReadStyleLetters(std::string_view letters, tbStyle& style, tbBorder& border) const;
    void SetDefaultWidth(int32_t characters);
    void SetColumnWidths(std::string_view field);

    bool IsInGrid(int64_t column, int64_t row) const;
    /// Whether the place is in the grid, once the grid has grown for it and for the rest of the file if need be.
    bool MakeRoom(int64_t column, int64_t row);
    /// MakeRoom for a cell, a format or a name, which throws the refusal of a place that no sheet holds.
    bool MakeRoomForData(int64_t column, int64_t row);
    /// Grows the grid to at least these counts, within kMostSheetLines.
    void GrowTo(int64_t columns, int64_t rows);
    /// The farthest column and row that the records after the current one put something in, from the reading state.
    void LookAhead(int64_t& column, int64_t& row);
    void NoteFilled(int32_t column, int32_t row);
    /// Whether the place surely holds no cell, so that its style needs no look for one.
    bool IsSurelyEmpty(int32_t column, int32_t row) const;
    /// Puts the data at the place, which is looked up only when it may hold a cell.
    void Place(int32_t column, int32_t row, std::unique_ptr<tbCellData> data);

    tbTabulon& fView;
    TextLines fLines;
    int32_t fColumnOffset;
    int32_t fRowOffset;
    bool fApply;
    int32_t fProducer = 8;
    bool fNativeNames = false;
    int32_t fColumn;
    int32_t fRow;
    std::vector<FontEntry> fFonts;
    tbRange fFilled;
    bool fHasLookedAhead = false;
    tbDependencyManager* fDependencies = nullptr;
    bool fIsLost = false; ///< The stream could not come back from the look ahead.
    FormulaCache fFormulas;
    bool fNamesKept = false; ///< The undo has the names as they were before the read.
    /// While the sheet held no cell when reading began and only cell records have been read, a place that lies
    /// beyond every cell stored so far, row by row or column by column, holds none.
    bool fKnowsEmptyPlaces = false;
    tbCell fLastByRows;
    tbCell fLastByColumns;
    /// The value text and the formula text being stored, whose room is kept from one cell to the next.
    std::string fText;
    std::string fFormulaText;
    bool fStartedEmpty = false;
    /// The evaluations begun and ended when reading began.
    uint64_t fEvaluationsBegun = 0;
    uint64_t fEvaluationsEnded = 0;
    /// The words that texts are told apart from, once a text has needed them.
    std::optional<BooleanWords> fBooleanWords;
};
