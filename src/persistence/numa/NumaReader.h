// Reads a document of the earlier product: a fixed header record, then a fixed sequence of tagged sections with sizes,
// selection, print areas, grid areas, styles, cells, names, titles, pictures, drawn borders, header and footer texts,
// export ranges and printer preferences.
//
// Every count, length and offset is checked against the data that holds it: a document that lies about them is
// damaged (kDamagedDocument), and reading stops there with what came before it.
#pragma once

#include "gridview/VCellRange.h"
#include "model/styles/tbStyleObject.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class VStream;
class tbTabulon;
struct NumaCellStyle;

class NumaReader {
public:
    NumaReader(tbTabulon& view, VStream& stream);
    ~NumaReader();

    /// Throws kNotAnEarlierDocument before anything changes, and kDamagedDocument or kOutOfMemory after the view has
    /// been emptied.
    void Read();

private:
    struct Section {
        uint32_t fTag = 0;
        int32_t fLength = 0;
        int32_t fBody = 0; ///< The stream position of the body.
    };

    [[noreturn]] void Fail(int error) const;
    /// Fails with kDamagedDocument unless `sound`, or when the stream has failed.
    void Check(bool sound) const;
    void CheckStream() const;

    void ReadHeader();
    NumaCellStyle ReadShortStyle(std::span<const uint8_t> body, size_t offset) const;
    Section ReadSection();
    /// The next section, which must have that tag.
    Section Expect(uint32_t tag);
    void SkipBody(const Section& section);
    /// At most `most` bytes of the body, after which the stream stands past it.
    std::vector<uint8_t> ReadBody(const Section& section, size_t most = SIZE_MAX);
    /// The part of the texts' pool, whose body the stream stands at, that the cells in the grid name, as the cells that
    /// follow it say. The stream then stands at the cells.
    std::vector<uint8_t> ReadPoolOfCells(const Section& pool);
    /// The count of a counted body, checked against the room for records of at least `recordSize` bytes.
    int32_t ReadCount(const Section& section, int32_t recordSize);
    VCellRange ReadRectangle();

    void ReadSizes(bool columns);
    void ReadSelection();
    void ReadPrintRanges();
    void ReadGridAreas();
    void FindFormatSections();
    void ReadStyles(const Section& section);
    NumaCellStyle ReadStyle(std::span<const uint8_t> pool, int32_t index, tbFormat& format);
    void ReadFormat(int32_t code, tbFormat& format);
    struct CellRecord {
        int32_t row = 0;
        int32_t column = 0;
        uint32_t reference = 0; ///< Data flags in the top byte, an offset into the pool below.
    };
    int32_t ReadCellCount(const Section& section);
    CellRecord ReadCellRecord();
    /// Where the cell's text or formula lies in the pool; nothing for a cell that holds none or lies off the grid.
    std::optional<size_t> PoolOffsetOf(const CellRecord& cell) const;
    /// Without a pool, the cells are passed over.
    void ReadCells(const Section& section, std::span<const uint8_t> pool, bool hasPool);
    void ReadRangeStyles(const Section& section);
    void ReadNames(const Section& section, std::span<const uint8_t> pool, bool hasPool, bool titles);
    void ReadObjects(const Section& section);
    void ReadPicture(const VCellRange& place, int32_t& nextPicture);
    void ReadDrawnBorder(const VCellRange& place, int32_t side, int32_t type);
    void ReadHeaderTexts();
    void ReadExportRanges();
    void ReadPreferences();

    std::string CountedString(std::span<const uint8_t> pool, size_t offset) const;
    bool IsInGrid(int32_t column, int32_t row) const;

    tbTabulon& fView;
    VStream& fStream;
    bool fSwapped = false;
    int32_t fVersion = 0;
    int32_t fAfterGridAreas = 0;
    int32_t fFormatStrings = -1; ///< The stream position of the custom format strings.
    int32_t fFormatStringsEnd = -1;
    Section fStyleSection;
    std::vector<tbStyleRef> fStyles; ///< By index from 1; null for none.
    VCellRangeList fGridHidden;      ///< What no grid area covers.
    tbStyle fDefault;
};
