// A colour of a style, in one variant for even rows and one for odd rows. `kNoColor` is unset.
#pragma once

#include "core/utilities/StdColor.h"
#include "model/styles/tbStyleFields.h"

/// As a back colour: the cell is not filled.
inline constexpr RGBLong kNoBackground = 0xDFFFFFFF;

class tbColor : public tbStyleFields<tbColor> {
public:
    tbColor() = default;
    explicit tbColor(RGBLong both) { SetColors(both, both); }
    tbColor(RGBLong even, RGBLong odd) { SetColors(even, odd); }

    RGBLong GetColor(bool even) const { return even ? fEven : fOdd; }
    void SetColor(RGBLong color, bool even) { (even ? fEven : fOdd) = color; }
    RGBLong GetEvenColor() const { return fEven; }
    void SetEvenColor(RGBLong color) { fEven = color; }
    RGBLong GetOddColor() const { return fOdd; }
    void SetOddColor(RGBLong color) { fOdd = color; }
    void SetColors(RGBLong even, RGBLong odd)
    {
        fEven = even;
        fOdd = odd;
    }

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbColor& theirs, Visit visit)
    {
        visit(mine.fEven, theirs.fEven, kNoColor);
        visit(mine.fOdd, theirs.fOdd, kNoColor);
    }

private:
    RGBLong fEven = kNoColor;
    RGBLong fOdd = kNoColor;
};
