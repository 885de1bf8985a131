// The end of a PDF document as the print library writes it: its table of objects, its trailer and the list of its
// pages. Further copies of the document are made without drawing its pages again: an update appended to the file
// lists each page again, as a page of its own that shares what the first one draws, after the pages as they were.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PdfEnd {
public:
    /// The end of the document in `file`, which is open to read. What memory can't hold throws `std::bad_alloc`,
    /// here and in `AppendCopies`.
    static PdfEnd Read(std::FILE* file);
    bool IsWhole() const { return fWhole; }
    /// Whether the file refused to be read, so that nothing is known of it.
    bool IsUnreadable() const { return fUnreadable; }
    /// Appends the further copies to the file of a whole document, open to append too. False, with the file's end
    /// unsure, if it can't be read or written, or isn't laid out as the library lays it out.
    bool AppendCopies(uint32_t copies);

private:
    explicit PdfEnd(std::FILE* file)
        : fFile(file)
    {
    }
    /// Whether the file ends as a whole document does, with each of its objects where its table has it.
    bool ReadEnd();
    /// Whether the table of objects and the list of pages are as the library lays them out.
    bool ReadPages();
    /// The bytes from `offset` up to the end of what `until` ends; empty if there are none such. They are read in
    /// pieces that start at `firstChunk` bytes and grow.
    std::string ReadUpTo(int64_t offset, std::string_view until, size_t firstChunk = 4096) const;
    /// The dictionary of object `number`, without its frame; empty if there is none.
    std::string ReadObject(int32_t number) const;
    bool Write(std::string_view bytes);

    std::FILE* fFile;
    bool fWhole = false;
    /// Whether the table of objects and the list of pages are as the library lays them out.
    bool fLaidOut = false;
    mutable bool fUnreadable = false;
    int64_t fEnd = 0;
    int64_t fCrossReferences = 0;
    /// The trailer's, and its one page list.
    int32_t fSize = 0;
    int32_t fRoot = 0;
    std::optional<int32_t> fInfo;
    int32_t fPageList = 0;
    std::string fPageListDictionary;
    std::vector<int64_t> fOffsets;
    std::vector<int32_t> fPages;
};

} // namespace platform
