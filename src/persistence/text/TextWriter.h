// Writes a document, or its export ranges, as text: each cell as it is shown, followed by a TAB, and CR after a row.
#pragma once

#include <cstdint>
#include <string>

class VStream;
class VText;
class tbTabulon;

class TextWriter {
public:
    TextWriter(tbTabulon& view, VStream& stream)
        : fView(view)
        , fStream(stream)
    {
    }

    /// A failure stays in the stream.
    void Write(bool exportRanges);

private:
    /// Appends the cell as it is shown, in Mac bytes; `shown` is room for a string that it may need.
    void AppendShown(std::string& row, VText& shown, int32_t column, int32_t line);

    tbTabulon& fView;
    VStream& fStream;
};
