// One request to a look, with the strokes from which the looks build their parts.
#pragma once

#include "graphics/painters/VPainter.h"

#include <array>

class VIcon;

/// Unlike a VRect's, its sizes may be negative.
struct LookBox {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;

    int32_t Right() const { return x + w; }
    int32_t Bottom() const { return y + h; }
    LookBox Inset(int32_t d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    LookBox Moved(int32_t d) const { return {x + d, y + d, w, h}; }
    LookBox Grown(int32_t dw, int32_t dh) const { return {x, y, w + dw, h + dh}; }
    LookBox WithoutLeft(int32_t d) const { return {x + d, y, w - d, h}; }
};

/// The data of the list header methods is an int32_t of these.
enum ListHeaderFlag : int32_t {
    kSortedAscending = 1,
    kSortedDescending = 2,
    kLeftNeighborSelected = 4,
    kRightNeighborSelected = 8,
};

/// Its colours are those of the look that was asked, which need not be the painter's.
struct LookPart {
    VLookHandler& look;
    VPainter& painter;
    PaintMethod method;
    PaintStatus status;
    LookBox box;
    const VString* title;
    void* data;

    /// Solid one-pixel copying, from which every part starts.
    void ResetBrushes() const;
    /// Has the same look paint another method with this status and title.
    void PaintAs(PaintMethod other, const LookBox& where) const;

    bool IsPressed() const { return status == PaintStatus::kPressed; }
    bool IsDisabled() const { return status == PaintStatus::kDisabled; }
    /// For marks, each of which has three statuses.
    bool IsMarkOn() const;
    bool IsMarkMixed() const;
    bool IsMarkPressed() const;
    bool IsMarkDisabled() const;
    /// For buttons. One that is neither has no frame.
    bool IsRaised() const;
    bool IsSunken() const;
    /// A tool button at rest.
    bool IsFlat() const;
    StdColor IfPressed(StdColor pressed, StdColor otherwise) const { return IsPressed() ? pressed : otherwise; }
    int32_t GetHeaderFlags() const { return data ? *static_cast<const int32_t*>(data) : 0; }

    void SetFill(StdColor color) const;
    void SetLine(StdColor color) const;
    void Fill(StdColor color, const LookBox& where) const;
    void Dither(StdColor color, StdColor back, const LookBox& where) const;
    void Frame(StdColor color, const LookBox& where) const;
    void FillAndFrame(StdColor fill, StdColor frame, const LookBox& where) const;
    /// Each is x1, y1, x2, y2.
    void Lines(StdColor color, std::initializer_list<std::array<int32_t, 4>> lines) const;
    void TopLeft(StdColor color, const LookBox& where) const;
    void BottomRight(StdColor color, const LookBox& where) const;
    /// What a look paints for a method that it lacks.
    void DefaultBox() const;

    // Titles are centred vertically, and skipped when there is none.

    void Title(StdColor color, AlignStyle align, const LookBox& where) const;
    /// Disabled text over a light copy of itself.
    void EmbossedTitle(AlignStyle align, const LookBox& where, const LookBox& light) const;
    void EmbossedTitle(AlignStyle align, const LookBox& where) const { EmbossedTitle(align, where, where.Moved(1)); }
    /// The text of a field or a list line, shortened to fit.
    void FieldTitle(const LookBox& where) const;
    /// Centred, in the painter's font.
    void ButtonTitle(const LookBox& where) const;
    /// Beside a check or radio mark.
    void MarkTitle(int32_t indent) const;

    /// Shadowed when disabled; only normal and pressed parts show it otherwise.
    void Arrow(VIcon& icon, int32_t x, int32_t y) const;
    /// In the middle, and a pixel further when pressed.
    void DropDownArrow(VIcon& icon) const;
};
