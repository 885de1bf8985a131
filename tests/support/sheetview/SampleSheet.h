// Short ways to dress a sheet, and a sample that uses them all.
#pragma once

#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <string_view>

namespace test {

void Type(tbTabulon& sheet, int32_t column, int32_t row, std::string_view text);

template <class Change>
void Restyle(tbTabulon& sheet, const tbRange& range, Change change)
{
    tbStyle style;
    change(style);
    sheet.AddRangeStyle(range, style);
}

/// Colours are 0xRRGGBB here.
RGBLong Color(uint32_t rgb);
void Colour(tbTabulon& sheet, const tbRange& range, uint32_t even, uint32_t odd);
/// A plain rectangle, 150 by 30 pixels, at the cell's corner.
void AddPicture(tbTabulon& sheet, int32_t column, int32_t row, uint32_t rgb, bool behind);

/// In A1:D14: overflowing, wrapped and turned texts, stripes, borders, and a picture in each layer.
void FillSample(tbTabulon& sheet);

} // namespace test
