// What is printed on, and how: the page format and the settings of a job. Both are plain values.
// Lengths are in points, 72 to the inch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PMRect {
    double top;
    double left;
    double bottom;
    double right;
};

enum class Orientation : int16_t { Portrait = 1, Landscape = 2, ReversePortrait = 3, ReverseLandscape = 4 };

enum class PrintColorMode : int16_t { BlackAndWhite = 1, Gray = 2, Color = 3, Duotone = 4, SpecialColor = 5 };

/// The strip along each edge of the paper that can't be printed on.
inline constexpr double kUnprintableMargin = 18;
inline constexpr double kPrinterResolution = 72;

/// Made as the printer's default: US Letter, upright, at actual size.
struct PageFormat {
    double paperWidth = 612; ///< Of the physical sheet held upright, whatever the orientation and scale.
    double paperHeight = 792;
    Orientation orientation = Orientation::Portrait;
    double scale = 100; ///< Percent.

    bool IsLandscape() const
    {
        return orientation == Orientation::Landscape || orientation == Orientation::ReverseLandscape;
    }
    bool operator==(const PageFormat&) const = default;
};

/// Made as the printer's default: one copy of all pages, in colour, to the spool folder.
struct PrintSettings {
    static constexpr uint32_t kAllPages = 0xFFFFFFFF;

    /// The pages asked for. The caller draws just these; every page that it draws is printed.
    uint32_t firstPage = 1;
    uint32_t lastPage = kAllPages;
    uint32_t maxPage = kAllPages; ///< The last page that the job dialog offers.
    uint32_t copies = 1;          ///< A spooled job holds its pages this many times, a file at a chosen path once.
    PrintColorMode colorMode = PrintColorMode::Color;
    std::string jobName;         ///< Mac Roman.
    std::string destinationPath; ///< An ordinary path, or empty for the spool folder. Never flattened.

    bool operator==(const PrintSettings&) const = default;
};

/// The printable area as drawing sees it: turned, divided by the scale, with its corner at the origin.
PMRect PMGetAdjustedPageRect(const PageFormat& format);
/// The whole sheet in the same coordinates, so that its top and left are negative.
PMRect PMGetAdjustedPaperRect(const PageFormat& format);

/// Bring values that the printer can't take into its range, and say whether any had to change.
bool PMSessionValidatePageFormat(PageFormat& format);
bool PMSessionValidatePrintSettings(PrintSettings& settings);

// Stored forms. They are our own and end with '>'; foreign or damaged data gives nothing.

std::vector<uint8_t> PMFlattenPageFormat(const PageFormat& format);
std::vector<uint8_t> PMFlattenPrintSettings(const PrintSettings& settings);
std::optional<PageFormat> PMUnflattenPageFormat(std::span<const uint8_t> data);
std::optional<PrintSettings> PMUnflattenPrintSettings(std::span<const uint8_t> data);

/// Both values in one block.
struct PrintRecord {
    PrintSettings settings;
    PageFormat format;
};

std::vector<uint8_t> PMSessionMakeOldPrintRecord(const PrintSettings& settings, const PageFormat& format);
std::optional<PrintRecord> PMSessionConvertOldPrintRecord(std::span<const uint8_t> data);

} // namespace platform
