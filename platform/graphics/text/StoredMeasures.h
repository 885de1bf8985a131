// The measures of the font files that the build stores beside the platform library, so that a process that only
// measures text need not find or open any font. Each file's entry holds its path, its size and the time it was last
// changed; an entry counts only while the file on the disk still has those.
#pragma once

#include "platform/graphics/text/FontFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StoredFont {
    static constexpr char16_t kFirstCharacter = u' ';
    static constexpr char16_t kLastCharacter = u'~';
    static constexpr int32_t kSmallestSize = 6;
    static constexpr int32_t kLargestSize = 24;
    static constexpr size_t kCharacterCount = kLastCharacter - kFirstCharacter + 1;

    std::string path;
    uint64_t byteCount = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    DesignMetrics metrics;
    /// By size from kSmallestSize, then by character from kFirstCharacter.
    std::vector<std::array<int16_t, kCharacterCount>> advances;

    /// Nothing unless the character and the size are stored.
    std::optional<int32_t> Advance(char16_t character, double size) const;
};

/// The files whose measures are stored: the plain faces, the ones that a new document measures.
inline constexpr size_t kStoredFiles[] = {0, 4, 8, 12};

/// The entries of the text, by file number; those that don't hold, or whose file has changed, are left out.
std::array<std::optional<StoredFont>, FontFile::kCount> ReadStoredMeasures(std::string_view text);
/// What the stored files measure now, as text for ReadStoredMeasures. Files that are missing are left out.
std::string MeasureForStoring();
/// The entry of a file from the stored measures beside the library; null when there is none that holds.
const StoredFont* FindStoredFont(size_t index);

} // namespace platform
