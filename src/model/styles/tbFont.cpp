/*
 * Hands a style's font to a painter: the view turns the font id into a name, then size, face and
 * the text colour for the sign follow.
 */
#include "model/styles/tbFont.h"

#include "graphics/painters/VPainter.h"
#include "model/styles/tbFontNameList.h"
#include "model/tbTabulon.h"

void tbFont::SetAll(uint16_t fontID, uint8_t size, const tbFace& face, const tbColor& normal, const tbColor& zero,
                    const tbColor& minus)
{
    fFontID = fontID;
    fSize = size;
    fFace = face;
    fNormalColor = normal;
    fZeroColor = zero;
    fMinusColor = minus;
}

void tbFont::DoSetFont(const tbTabulon* view, VPainter* painter, bool scaled) const
{
    DoSetFont(view, painter, true, 1, scaled);
}

// Unset fields are not filtered out: size and colour reach the painter as they are stored, and
// only the face turns unset into off.
void tbFont::DoSetFont(const tbTabulon* view, VPainter* painter, bool even, int32_t sign, bool scaled) const
{
    VStr<tbFontName::kMaxLength> name;
    view->GetFontName(fFontID, name);
    painter->SetFont(name);
    painter->SetFontSize(scaled ? fSize * view->GetScale() : fSize);
    painter->SetFontFace(fFace.GetFaceBlock());

    if (sign == 1)
        painter->SetTextColor(fNormalColor.GetColor(even));
    else if (sign == 0)
        painter->SetTextColor(fZeroColor.GetColor(even));
    else if (sign == -1)
        painter->SetTextColor(fMinusColor.GetColor(even));
}
