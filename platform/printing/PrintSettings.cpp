/*
 * Keeps page formats and print settings within the printer's range, works out the page in drawing
 * coordinates, and turns both values into bytes and back. The geometry validates its own copy and
 * the readers validate what they have read, so a scale of zero is replaced before anything is
 * divided by it. Writers and readers must go through the fields in the same order, between the
 * same start and end marks.
 */
#include "platform/printing/PrintSettings.h"

#include "platform/base/BigEndian.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Comes to 54 points: both margins and 18 between them, so the printable area can't shrink to
// nothing.
constexpr double kSmallestPaper = 2 * kUnprintableMargin + 18;
constexpr double kLargestPaper = 14400; // The most that readers of PDF are sure to take.
constexpr double kSmallestScale = 1;
constexpr double kLargestScale = INT16_MAX;
constexpr uint32_t kMostCopies = 999;

constexpr std::string_view kFormatStart = "<zivu page format 1:";
constexpr std::string_view kSettingsStart = "<zivu print settings 1:";
constexpr std::string_view kEnd = ">";

// Clamps a positive finite value, and replaces NaN, infinity, zero and negatives: as a paper
// width, 10 gives 54, 20000 gives 14400 and -5 gives 612.
double Within(double value, double least, double most, double otherwise)
{
    return std::isfinite(value) && value > 0 ? std::clamp(value, least, most) : otherwise;
}

bool Expect(ByteReader& in, std::string_view text)
{
    return in.Text(text.size()) == text;
}

std::optional<PageFormat> ReadFormat(ByteReader& in)
{
    if (!Expect(in, kFormatStart))
        return std::nullopt;
    // Braces evaluate their parts from left to right, so the reads follow the stored order; as
    // arguments in parentheses they might not. Numbers out of range are then mended, not refused.
    PageFormat format{in.Read<double>(), in.Read<double>(), Orientation(in.I16()), in.Read<double>()};
    PMSessionValidatePageFormat(format);
    return Expect(in, kEnd) ? std::optional(format) : std::nullopt;
}

std::optional<PrintSettings> ReadSettings(ByteReader& in)
{
    if (!Expect(in, kSettingsStart))
        return std::nullopt;
    PrintSettings settings{in.U32(), in.U32(), in.U32(), in.U32(), PrintColorMode(in.I16()), std::string(in.PString()),
                           {}};
    PMSessionValidatePrintSettings(settings);
    return Expect(in, kEnd) ? std::optional(settings) : std::nullopt;
}

} // namespace

PMRect PMGetAdjustedPaperRect(const PageFormat& given)
{
    PageFormat format = given;
    PMSessionValidatePageFormat(format);
    if (format.IsLandscape())
        std::swap(format.paperWidth, format.paperHeight);
    // The margin comes off before the scaling: US Letter runs from -18 to 594 across at 100
    // percent, and from -36 to 1188 at 50.
    const auto adjust = [&](double length) { return (length - kUnprintableMargin) * 100 / format.scale; };
    return {adjust(0), adjust(0), adjust(format.paperHeight), adjust(format.paperWidth)};
}

PMRect PMGetAdjustedPageRect(const PageFormat& format)
{
    const PMRect paper = PMGetAdjustedPaperRect(format);
    // The paper's top and left are minus the margin, so adding them takes off the far margin: 594
    // - 18 = 576.
    return {0, 0, paper.bottom + paper.top, paper.right + paper.left};
}

bool PMSessionValidatePageFormat(PageFormat& format)
{
    const PageFormat given = format, standard;
    format.paperWidth = Within(given.paperWidth, kSmallestPaper, kLargestPaper, standard.paperWidth);
    format.paperHeight = Within(given.paperHeight, kSmallestPaper, kLargestPaper, standard.paperHeight);
    format.scale = Within(given.scale, kSmallestScale, kLargestScale, standard.scale);
    if (given.orientation < Orientation::Portrait || given.orientation > Orientation::ReverseLandscape)
        format.orientation = standard.orientation;
    // A NaN that was replaced counts as a change too, as it equals nothing.
    return format != given;
}

bool PMSessionValidatePrintSettings(PrintSettings& settings)
{
    const PrintSettings given = settings;
    settings.firstPage = std::max(given.firstPage, 1u);
    // Compared with the first page as just corrected: pages 5 to 3 become 5 to 5.
    settings.lastPage = std::max(given.lastPage, settings.firstPage);
    settings.maxPage = std::max(given.maxPage, 1u);
    settings.copies = std::clamp(given.copies, 1u, kMostCopies);
    if (given.colorMode < PrintColorMode::BlackAndWhite || given.colorMode > PrintColorMode::SpecialColor)
        settings.colorMode = PrintColorMode::Color;
    return settings != given;
}

std::vector<uint8_t> PMFlattenPageFormat(const PageFormat& format)
{
    ByteWriter out;
    out.Text(kFormatStart).Write<double>(format.paperWidth).Write<double>(format.paperHeight);
    return out.I16(int16_t(format.orientation)).Write<double>(format.scale).Text(kEnd).Take();
}

std::vector<uint8_t> PMFlattenPrintSettings(const PrintSettings& settings)
{
    ByteWriter out;
    out.Text(kSettingsStart).U32(settings.firstPage).U32(settings.lastPage).U32(settings.maxPage).U32(settings.copies);
    return out.I16(int16_t(settings.colorMode)).PString(settings.jobName).Text(kEnd).Take();
}

std::optional<PageFormat> PMUnflattenPageFormat(std::span<const uint8_t> data)
{
    ByteReader in(data);
    return ReadFormat(in);
}

std::optional<PrintSettings> PMUnflattenPrintSettings(std::span<const uint8_t> data)
{
    ByteReader in(data);
    return ReadSettings(in);
}

std::vector<uint8_t> PMSessionMakeOldPrintRecord(const PrintSettings& settings, const PageFormat& format)
{
    return ByteWriter().Bytes(PMFlattenPrintSettings(settings)).Bytes(PMFlattenPageFormat(format)).Take();
}

std::optional<PrintRecord> PMSessionConvertOldPrintRecord(std::span<const uint8_t> data)
{
    ByteReader in(data);
    const auto settings = ReadSettings(in);
    // Read on from where the settings ended, so the order must be that of
    // PMSessionMakeOldPrintRecord.
    const auto format = ReadFormat(in);
    if (!settings || !format)
        return std::nullopt;
    return PrintRecord{*settings, *format};
}

} // namespace platform
