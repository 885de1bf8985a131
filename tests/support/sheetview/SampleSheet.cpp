/*
 * Fills a sheet through calls on the sheet itself, so that a test has texts, styles, borders and
 * pictures to draw. FillSample combines the small functions: text goes in one cell at a time, a
 * style change starts from a default tbStyle and is added to a range, and a picture is recorded
 * first and then pasted at a cell.
 */
#include "tests/support/sheetview/SampleSheet.h"

#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "model/borders/tbBorder.h"
#include "model/pictures/tbPictureList.h"

namespace test {

void Type(tbTabulon& sheet, int32_t column, int32_t row, std::string_view text)
{
    auto value = std::make_unique<VText>();
    value->FromUTF8(text);
    sheet.SetCellValue(column, row, std::move(value));
}

RGBLong Color(uint32_t rgb)
{
    // Each cast keeps the low byte of its shift, so 0xDCE9F9 splits into 0xDC, 0xE9 and 0xF9, and
    // bits above the lowest 24 are dropped.
    return MakeRGBLong(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

void Colour(tbTabulon& sheet, const tbRange& range, uint32_t even, uint32_t odd)
{
    Restyle(sheet, range, [&](tbStyle& style) { style.SetBackColor({Color(even), Color(odd)}); });
}

void AddPicture(tbTabulon& sheet, int32_t column, int32_t row, uint32_t rgb, bool behind)
{
    VPictureRecorder recorder(0, 0, 150, 30);
    recorder.SetFillColor(Color(rgb));
    recorder.FillVRect(0, 0, 150, 30);
    tbPictureList& pictures = sheet.GetPictureList();
    // The result of PasteImage is the position that GetNth needs, so the layer is set on the
    // picture just pasted.
    pictures.GetNth(sheet.PasteImage(column, row, recorder.GetImage()))->SetBehind(behind);
    pictures.DeSelectAll();
}

void FillSample(tbTabulon& sheet)
{
    Type(sheet, 1, 1, "A long title that runs on over its free neighbours");
    Type(sheet, 1, 2, "This one is stopped by the filled cell two columns on");
    Type(sheet, 3, 2, "-12.5");
    Restyle(sheet, {1, 4, 1, 4}, [](tbStyle& style) { style.SetWordWrap(kFlagOn); });
    Type(sheet, 1, 4, "Wrapped words stay inside their cell");
    // The rotation is also the column offset, which gives each direction a cell of its own in row
    // 4.
    for (const uint8_t turn : {tbAlignment::kDownward, tbAlignment::kUpsideDown, tbAlignment::kUpward}) {
        Restyle(sheet, {1 + turn, 4, 1 + turn, 4}, [&](tbStyle& style) { style.GetAlignment().SetRotation(turn); });
        Type(sheet, 1 + turn, 4, "Turned");
    }
    Colour(sheet, {1, 6, 4, 9}, 0xDCE9F9, 0xF6F9FE);
    for (int32_t row = 6; row <= 9; ++row) {
        // Row 6 gets "Item 6", "750" and "=B6/8", so the third text refers to the cell filled just
        // before it.
        Type(sheet, 1, row, "Item " + std::to_string(row));
        Type(sheet, 2, row, std::to_string(row * 125));
        Type(sheet, 3, row, "=B" + std::to_string(row) + "/8");
    }
    sheet.AddRangeBorder({1, 9, 4, 9}, tbBorder(tbEdge(TBEdgeStyle::kSolid1, Color(0x203060))));
    Type(sheet, 1, 11, "Over a picture");
    AddPicture(sheet, 1, 11, 0xFFE08A, true);
    Type(sheet, 3, 11, "Under a picture");
    AddPicture(sheet, 3, 11, 0x5BB98C, false);
    Restyle(sheet, {4, 14, 4, 14}, [](tbStyle& style) { style.GetAlignment().SetHAlignment(tbAlignment::kRight); });
    Type(sheet, 4, 14, "Right-aligned text grows to the left");
}

} // namespace test
