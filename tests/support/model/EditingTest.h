// A sheet with short ways to fill, select, style and describe ranges, which are named as in a formula.
#pragma once

#include "model/styles/tbStyle.h"
#include "tests/support/model/SheetTest.h"

class EditingTest : public SheetTest {
public:
    /// "B2" or "B2:C5".
    static VCellRange Range(std::string_view name);
    static tbStyle Sized(uint8_t points);

    /// Rows are parted by ";" and cells by ",".
    void Fill(const char* corner, std::string_view rows);
    /// What the cells show, in the form that Fill takes.
    std::string Grid(const char* range);
    void Select(const char* range);
    void SetSize(const char* range, uint8_t points);
    /// The font size that the cell resolves to; 0 for the default.
    int SizeOf(const char* cell);
    void Frame(const char* range);
    /// Everything about the range's cells: content, value, look, borders and name.
    std::string Describe(const char* range);
};
