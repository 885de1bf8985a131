// What the cells show, as GetCellString gives it, for the writers that go over many of them: a text of the cell's
// own, a number in its plain form and a boolean in its word go out as bytes, without a string between.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class VText;
class VValue;
class tbCellData;
class tbFormat;
class tbStyle;
class tbTabulon;

class ShownCells {
public:
    explicit ShownCells(tbTabulon& view)
        : fView(view)
    {
    }

    /// Appends what the cell shows, in Mac bytes; `shown` is room for a string that it may need. `found` is the cell
    /// where the caller has just found it, or null for one that is looked up.
    void AppendShown(std::string& bytes, VText& shown, int32_t column, int32_t row, tbCellData* found = nullptr);

    /// What the cell shows, for a sheet without a linked range, as bytes where they are all ASCII, and so the very
    /// characters that it shows: then answers true with them appended to `bytes`, else false with `bytes` as it was
    /// and what the cell shows in `shown`.
    bool AppendAscii(std::string& bytes, VText& shown, tbCellData* data, const tbStyle& style, int32_t column,
                     int32_t row);

private:
    /// What the cell shows, for a sheet without a linked range: true with its Mac bytes appended, else false with
    /// `bytes` as it was and what the cell shows in `shown`. With `kOnlyAscii`, as AppendAscii.
    template <bool kOnlyAscii>
    bool Append(std::string& bytes, VText& shown, tbCellData* data, const tbStyle& style, int32_t column, int32_t row);
    /// Appends a number in its plain form or a boolean in its word, as the style shows them; false, with nothing
    /// appended, for anything else.
    bool AppendPlainValue(std::string& bytes, const VValue& value, const tbStyle& style);
    /// A boolean in its word, unless the format shows it otherwise.
    bool AppendBoolean(std::string& bytes, bool boolean, const tbFormat& format);
    void AppendReal(std::string& bytes, double real);

    tbTabulon& fView;
    /// The bytes of the words for false and true, once a boolean has needed them.
    std::array<std::optional<std::string>, 2> fBooleanWords;
};
