// Where a style puts a text in its cell, and the drawing of a text there.
#pragma once

#include "core/values/ValueTypes.h"
#include "model/styles/tbStyleFields.h"

#include <optional>

class VPainter;
class VString;
class tbTabulon;

class tbAlignment : public tbStyleFields<tbAlignment> {
public:
    /// Horizontally: texts and booleans left, everything else right. Vertically: the bottom.
    static constexpr uint8_t kStandard = 0;
    static constexpr uint8_t kLeft = 1;
    static constexpr uint8_t kTop = 1;
    static constexpr uint8_t kCenter = 2;
    static constexpr uint8_t kRight = 3;
    static constexpr uint8_t kBottom = 3;

    static constexpr uint8_t kNoRotation = 0;
    static constexpr uint8_t kDownward = 1; ///< -90 degrees
    static constexpr uint8_t kUpsideDown = 2;
    static constexpr uint8_t kUpward = 3; ///< 90 degrees

    tbAlignment() = default;
    tbAlignment(uint8_t horizontal, uint8_t vertical, uint8_t rotation) { SetAll(horizontal, vertical, rotation); }

    uint8_t GetHAlignment() const { return fHAlignment; }
    void SetHAlignment(uint8_t value) { fHAlignment = value; }
    uint8_t GetVAlignment() const { return fVAlignment; }
    void SetVAlignment(uint8_t value) { fVAlignment = value; }
    uint8_t GetRotation() const { return fRotation; }
    void SetRotation(uint8_t value) { fRotation = value; }
    void SetAll(uint8_t horizontal, uint8_t vertical, uint8_t rotation);

    /// Never standard or unset.
    uint8_t GetRealHAlignment(ValueKind kind) const;
    uint8_t GetRealVAlignment(const tbTabulon* view = nullptr) const;
    bool IsSideways() const { return fRotation == kDownward || fRotation == kUpward; }

    /// Four fields of two bits, numbered 1 to 4 from the highest, that only the stored form uses.
    uint8_t GetFieldInExtraByte(int32_t field) const;
    void SetFieldInExtraByte(int32_t field, uint8_t value);
    uint8_t GetExtraByte() const { return fExtraByte; }
    void SetExtraByte(uint8_t value) { fExtraByte = value; }

    /// Draws in the painter's font, and leaves its text angle set. A text that doesn't fit, and isn't wrapped, spreads
    /// over the empty neighbours of a cell with positive column and row, and is clipped there. A number that doesn't
    /// fit even so shows hash marks, unless it is `standardNumber`: that shows as many of its digits as fit.
    void DoPaintString(tbTabulon* view, int32_t column, int32_t row, VPainter* painter, const VString& text,
                       ValueKind kind, int32_t x, int32_t y, int32_t width, int32_t height, bool wrap,
                       std::optional<double> standardNumber = std::nullopt) const;

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbAlignment& theirs, Visit visit)
    {
        visit(mine.fHAlignment, theirs.fHAlignment, kCodeUnset);
        visit(mine.fVAlignment, theirs.fVAlignment, kCodeUnset);
        visit(mine.fRotation, theirs.fRotation, kCodeUnset);
    }

private:
    uint8_t fHAlignment = kCodeUnset;
    uint8_t fVAlignment = kCodeUnset;
    uint8_t fRotation = kCodeUnset;
    uint8_t fExtraByte = 0;
};
