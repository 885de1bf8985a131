// Writes the whole document in the native format, always in the current flavour and version.
#pragma once

#include "core/VError.h"
#include "platform/base/FourCC.h"

#include <cstdint>

class VStream;
class tbTabulon;

class DocumentWriter {
public:
    /// A copy that keeps the sizes and the visibility of the lines beside it, as runs, leaves out their records, one
    /// for each line with anything of its own. Such a copy reads back only with those runs.
    enum class Lines { kWritten, kLeftOut };

    /// The stream is open for writing, and keeps any failure.
    DocumentWriter(tbTabulon& view, VStream& stream, Lines lines = Lines::kWritten);

    void Write();

private:
    int32_t PutPlaceholder();
    /// Writes the value at the placeholder and comes back to the end.
    void Patch(int32_t placeholder, int32_t value);
    /// Patches with the distance from the placeholder to the end.
    void PatchLength(int32_t placeholder);
    template <class WriteBody>
    void WriteSection(OSType tag, WriteBody writeBody);

    void WriteHeader();
    void WriteLines(bool columns);
    /// Gives `store(first, last, size, visible)` the runs of lines that are written, upwards.
    template <class Store>
    void ForEachStoredRun(bool columns, Store store) const;
    /// What the lines' entries take, in bytes.
    int64_t GetStoredLinesSize() const;
    void WriteTitles(bool columns);
    void WriteCells();
    void WriteLists();
    void WriteViewFlags();
    void WriteSelection();
    void WritePanes(bool columns);
    void WriteBreaks(bool columns);
    void WritePreferences();

    tbTabulon& fView;
    VStream& fStream;
    Lines fLines;
    int32_t fStart = 0;
};
