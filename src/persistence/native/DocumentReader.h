// Reads a native document, of either flavour and any version up to the current one, into a view.
#pragma once

#include "gridview/geometry/GridAxis.h"

#include <cstdint>

class VStream;
class tbCellData;
class tbTabulon;

/// Every field is checked before it is used: data that ends early, counts, lengths and positions that lead outside
/// the data, and unknown kinds throw kDamagedDocument. What lies outside the grid is dropped.
class DocumentReader {
public:
    /// What the magic and the version say.
    struct Header {
        bool fEarlierFlavour = false;
        int32_t fVersion = 0;
    };
    /// Reads them at the stream's position, switches the stream to little-endian data for a magic that reads
    /// backwards, and throws kNotADocument or kNewerVersion.
    static Header ReadHeaderStart(VStream& stream);
    /// The same, and leaves the stream as it was.
    static void CheckHeaderStart(VStream& stream);

    /// Opening a document asks the host for what it shows, the linked rows and the pictures of expressions, once the
    /// document is whole. A copy that is put back asks nothing: what the host gave the document is the caller's to
    /// hand back.
    enum class Purpose { kOpen, kPutBack };

    /// What a copy written without the records of its lines lays in their place: the runs of its columns and rows,
    /// kept over the whole sheet, and how many of each showed.
    struct SheetLines {
        GridAxis::KeptLines fColumns;
        GridAxis::KeptLines fRows;
        int32_t fShownColumns = 0;
        int32_t fShownRows = 0;
    };

    DocumentReader(tbTabulon& view, VStream& stream, Purpose purpose = Purpose::kOpen,
                   const SheetLines* lines = nullptr);

    /// Reads the magic and the version, and throws kNotADocument or kNewerVersion before anything has changed. Then
    /// empties the view and fills it; a later failure leaves what has been read.
    void Read();

private:
    void ReadMagic();
    void ReadHeader();
    void ReadLines(bool columns);
    void ReadTitles(bool columns);
    void LaySheetLines();
    void ReadLinkedRange();
    void ReadCells();
    void ReadCell();
    void ReadCellStyle(int32_t recordEnd, tbCellData& data);
    void ReadLists();
    void ReadViewFlags();
    void ReadSelection();
    void ReadSections();
    void ReadPanes(bool columns, int32_t end);
    void ReadBreaks(bool columns);
    void ReadPreferences(int32_t end);

    /// Throws kDamagedDocument once the stream has failed, or std::bad_alloc when memory failed it.
    void Check() const;
    /// A count of items of which each takes at least that many bytes.
    int32_t ReadCount(int32_t leastItemSize);
    /// A position between here and the end of the data.
    int32_t CheckedEnd(int64_t end) const;
    bool IsInGrid(int32_t column, int32_t row) const;

    tbTabulon& fView;
    VStream& fStream;
    Purpose fPurpose;
    const SheetLines* fSheetLines;
    /// Where the magic is.
    int64_t fStart = 0;
    bool fEarlierFlavour = false;
    int32_t fVersion = 0;
    int32_t fZoom = 0;
};
