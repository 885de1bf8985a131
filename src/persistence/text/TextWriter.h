// Writes a document, or its export ranges, as text: each cell as it is shown, followed by a TAB, and CR after a row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class VStream;
class VText;
class VValue;
class tbStyle;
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
    /// Appends a number in its plain form or a boolean in its word, as the style shows them; false, with nothing
    /// appended, for anything else.
    bool AppendPlainValue(std::string& row, const VValue& value, const tbStyle& style);

    tbTabulon& fView;
    VStream& fStream;
    /// The bytes of the words for false and true, once a boolean has needed them.
    std::array<std::optional<std::string>, 2> fBooleanWords;
};
