// What the SYLK reader and writer share: the calendar of date serials, the colour palette and the record syntax.
//
// A record is a line of fields parted by ';'. Its first field is its type, and every further field opens with the
// letter that names it. ";;" stands for a ';' inside a field. Numbers are written with '.' and without a thousands
// separator, whatever the system's are.
#pragma once

#include "core/utilities/StdColor.h"
#include "core/values/ValueTypes.h"
#include "persistence/text/TextLines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sylk {

/// The names of the programs that write SYLK, in the odd items; see ProducerCode.
inline constexpr int16_t kProducerList = 12276;
/// The records of the date and time patterns, numbered from 19 on in "F;P".
inline constexpr int16_t kDatePatternsResource = 12000;
inline constexpr uint32_t kPatternsKind = 0x53594C4B; // 'SYLK'

/// How a producer numbers the patterns of "F;P": from its own table, from the usual table of other programs, or not
/// in a way that this reader knows.
enum class Patterns { kUnknown, kForeignTable, kOwnTable };

/// The code of the producer named in the "ID" record, 1 to 8; 8 for one that no item names.
int32_t ProducerCode(std::string_view producer);
Patterns PatternsOf(int32_t producerCode);
/// Whether the producer is this product, which writes the functions that SYLK has no name for by their names here.
bool WritesNativeNames(int32_t producerCode);

/// Serial 1 is 1 January 1900, in a calendar in which every year that 4 divides has a 29 February.
std::optional<int32_t> EncodeDate(const DateBlock& date);
std::optional<DateBlock> DecodeDate(int32_t serial);

/// Entries 1 to 64; anything else is black.
RGBLong ColorOfIndex(int32_t index);
/// The small colour codes of "F;L" and "F;Z", by way of the palette.
RGBLong ColorOfCode(int32_t code);

/// The fields of a record one at a time, ";;" still doubled, without a list of them all: a record of millions of fields
/// takes no more room than one.
class FieldReader {
public:
    explicit FieldReader(std::string_view record)
        : fRest(record)
    {
    }
    /// The next record of the lines, read a piece at a time where it runs on past their buffer: a record of any length
    /// takes only the room of its longest field, and a field lasts until the next one is asked for. Without a record,
    /// at the end of the data, it gives no field.
    explicit FieldReader(TextLines& lines);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    /// False once every field has been given; a record has at least one.
    bool Next(std::string_view& field);
    /// Whether there was a record to read.
    bool HasRecord() const { return fHasRecord; }
    /// The whole record, when it lay whole in the lines' buffer or was given whole, and no field has been read; its
    /// fields then last as long as the record.
    std::optional<std::string_view> GetWhole() const
    {
        return fInPieces ? std::nullopt : std::optional<std::string_view>(fRest);
    }
    /// `field`, the last one given, for as long as the record lasts, and beyond when it came in pieces: kept in
    /// `room` then, since the lines' buffer moves on.
    std::string_view Keep(std::string_view field, std::string& room);
    /// Moves the lines past the rest of the record.
    void SkipRest();

private:
    /// Next, for a record that runs on past the piece at hand.
    bool NextOfPieces(std::string_view& field);
    /// Takes the next piece; an empty last one at the end of the data.
    void TakePiece();

    std::string_view fRest;
    bool fDone = false;
    bool fHasRecord = true;
    /// Set while the record goes on in pieces after fRest.
    TextLines* fLines = nullptr;
    bool fEnds = true;      ///< fRest is the record's last piece.
    bool fInPieces = false; ///< The record ran on past the lines' buffer.
    /// A field that runs across pieces.
    std::string fGathered;
};

/// The fields of a record, ";;" still doubled. The first is the type.
std::vector<std::string_view> SplitFields(std::string_view record);
/// The same into `fields`, whose room a reader of many records keeps from one to the next.
void SplitFields(std::string_view record, std::vector<std::string_view>& fields);
/// Each ";;" becomes ';'.
std::string Undouble(std::string_view text);
/// The same into `result`, whose room a reader of many texts keeps from one to the next.
void Undouble(std::string_view text, std::string& result);
/// Each ';' becomes ";;".
std::string Double(std::string_view text);
/// A CR inside a text or a formula, which would end the record: ESC, space and '='. ESC, space and ':' reads as one
/// too.
inline constexpr std::string_view kEscapedReturn = "\x1b =";
/// A line feed there, which other readers take for the end of the record: ESC and two spaces.
inline constexpr std::string_view kEscapedLineFeed = "\x1b  ";
/// Appends `text` with each line break escaped; `doubled` also doubles each ';'.
void AppendEscaped(std::string& out, std::string_view text, bool doubled);
/// Each ';' doubled, and each line break escaped.
std::string DoubleAndEscape(std::string_view text);
/// Each escaped line break becomes the character again. A line feed that stands as it is, as older files have it,
/// stays.
void RestoreLineBreaks(std::string& text);
/// What `DoubleAndEscape` wrote: each ";;" becomes ';' and each escaped line break the character again.
std::string UndoubleAndRestore(std::string_view text);

/// In this product's own files, an "E" field that opens with it holds a formula that doesn't read, as it was typed in
/// this product's language. A formula that reads never opens so there: its own '=' is left out.
inline constexpr char kOwnFormulaMark = '=';

/// Reads the digits that open `text` and moves past them; 0 when there are none.
int32_t TakeNumber(std::string_view& text);
/// A number as "K" fields hold it, or nothing when the whole text is not one.
std::optional<double> ParseNumber(std::string_view text);
/// The same, false when the text is no number; `value` changes only when it is one.
bool ParseNumber(std::string_view text, double& value);

} // namespace sylk
