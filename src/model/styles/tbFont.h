// The font of a style, with a text colour for each sign of a number.
#pragma once

#include "model/styles/tbColor.h"
#include "model/styles/tbFace.h"

class VPainter;
class tbTabulon;

class tbFont : public tbStyleFields<tbFont> {
public:
    /// An id of the document's font names.
    uint16_t GetFontID() const { return fFontID; }
    void SetFontID(uint16_t value) { fFontID = value; }
    /// In points.
    uint8_t GetSize() const { return fSize; }
    void SetSize(uint8_t value) { fSize = value; }
    const tbFace& GetFace() const { return fFace; }
    tbFace& GetFace() { return fFace; }
    void SetFace(const tbFace& value) { fFace = value; }

    /// For positive numbers, and for everything that is no number.
    const tbColor& GetNormalColor() const { return fNormalColor; }
    tbColor& GetNormalColor() { return fNormalColor; }
    void SetNormalColor(const tbColor& value) { fNormalColor = value; }
    const tbColor& GetZeroColor() const { return fZeroColor; }
    tbColor& GetZeroColor() { return fZeroColor; }
    void SetZeroColor(const tbColor& value) { fZeroColor = value; }
    const tbColor& GetMinusColor() const { return fMinusColor; }
    tbColor& GetMinusColor() { return fMinusColor; }
    void SetMinusColor(const tbColor& value) { fMinusColor = value; }

    void SetAll(uint16_t fontID, uint8_t size, const tbFace& face, const tbColor& normal, const tbColor& zero,
                const tbColor& minus);

    /// Gives the painter this font, in the even variant of the normal colour. `scaled` applies the view's zoom.
    void DoSetFont(const tbTabulon* view, VPainter* painter, bool scaled) const;
    /// The same, in the colour of the sign that a tbFormat answered. Another sign leaves the painter's colour.
    void DoSetFont(const tbTabulon* view, VPainter* painter, bool even, int32_t sign, bool scaled) const;

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbFont& theirs, Visit visit)
    {
        visit(mine.fFontID, theirs.fFontID, kIDUnset);
        visit(mine.fSize, theirs.fSize, kCodeUnset);
        tbFace::Pair(mine.fFace, theirs.fFace, visit);
        tbColor::Pair(mine.fNormalColor, theirs.fNormalColor, visit);
        tbColor::Pair(mine.fZeroColor, theirs.fZeroColor, visit);
        tbColor::Pair(mine.fMinusColor, theirs.fMinusColor, visit);
    }

private:
    uint16_t fFontID = kIDUnset;
    uint8_t fSize = kCodeUnset;
    tbFace fFace;
    tbColor fNormalColor;
    tbColor fZeroColor;
    tbColor fMinusColor;
};
