// UTF-16 text with runs of style. Offsets lie between characters, from 0; callers keep them within the text.
#pragma once

#include "platform/graphics/Text.h"

#include <optional>
#include <span>

namespace platform {

struct CharStyle {
    int16_t font = kApplicationFont;
    int16_t size = 12;
    uint8_t face = kFacePlain;
    RGBColor color = kBlackColor;
    /// A text encoding, kept for the caller; it changes nothing that is shown.
    uint32_t encoding = 0;

    TextStyle ToTextStyle() const { return {font, size, face}; }
    bool operator==(const CharStyle&) const = default;
};

/// Which fields of a style are meant.
using StyleParts = uint8_t;

inline constexpr StyleParts kStyleFont = 1;
inline constexpr StyleParts kStyleFace = 2;
inline constexpr StyleParts kStyleSize = 4;
inline constexpr StyleParts kStyleColor = 8;
inline constexpr StyleParts kStyleEncoding = 16;
inline constexpr StyleParts kWholeStyle = 31;
/// In place of `kStyleFace`: switch the given face bits on, or off, and keep the others.
inline constexpr StyleParts kStyleAddFace = 32;
inline constexpr StyleParts kStyleRemoveFace = 64;

void ApplyStyle(CharStyle& target, StyleParts parts, const CharStyle& source);

struct TextRange {
    int32_t start = 0;
    int32_t end = 0;

    int32_t Length() const { return end - start; }
    bool IsEmpty() const { return end == start; }
    bool operator==(const TextRange&) const = default;
};

/// An offset at or beyond the end of any text.
inline constexpr int32_t kEndOfText = INT32_MAX;
inline constexpr TextRange kWholeText{0, kEndOfText};

class StyledText {
public:
    /// It starts where the one before it ends.
    struct Run {
        int32_t end;
        CharStyle style;
    };

    /// Characters with their runs, which end where the piece's characters do, counted from its start.
    struct Piece {
        std::u16string text;
        std::vector<Run> runs;
    };

    const std::u16string& GetText() const { return fText; }
    int32_t GetLength() const { return static_cast<int32_t>(fText.size()); }
    /// The run that holds the character after the offset, and all later ones.
    std::span<const Run> RunsFrom(int32_t offset) const;

    /// Calls `visit(piece, style)` for each part of the range that has one style.
    template <class Visit>
    void ForEachRun(TextRange range, Visit visit) const
    {
        for (const Run& run : RunsFrom(range.start)) {
            if (range.start >= range.end)
                break;
            visit(TextRange{range.start, std::min(run.end, range.end)}, run.style);
            range.start = run.end;
        }
    }

    void Replace(TextRange range, std::u16string_view text, const CharStyle& style);
    /// The same, and `text` is left empty: in place of the whole text, it becomes the text.
    void Replace(TextRange range, std::u16string&& text, const CharStyle& style);
    /// A copy of the range.
    Piece Copy(TextRange range) const;
    /// The piece takes the range's place, and is left empty.
    void Put(TextRange range, Piece&& piece);
    void SetStyle(TextRange range, StyleParts parts, const CharStyle& style);
    /// Where `Compose` would change the text, and how many characters shorter it would make it.
    struct Joins {
        TextRange span;
        int32_t removed;
    };
    std::optional<Joins> FindJoins() const;
    /// Joins every Latin letter and the marks after it, where one character stands for them, in place. A joined
    /// letter keeps its style. False when there was nothing to join.
    bool Compose();

private:
    void CopyRuns(TextRange range, std::vector<Run>& runs) const;

    std::u16string fText;
    std::vector<Run> fRuns; ///< None is empty, and neighbours differ.
};

} // namespace platform
