#include "tests/support/dialogs/DialogTest.h"

namespace test {

void DialogTest::Enter(const char* cell, std::string_view text)
{
    const auto [column, row] = SheetTest::At(cell);
    auto value = std::make_unique<VText>();
    value->FromUTF8(text);
    sheet.SetCellValue(column, row, std::move(value), sheet.IsTextForced(column, row));
}

std::string DialogTest::Shown(const char* cell)
{
    const auto [column, row] = SheetTest::At(cell);
    VText text;
    sheet.GetCellString(text, column, row);
    return text.ToUTF8();
}

void DialogTest::Select(const char* range)
{
    const std::string text(range);
    const size_t colon = text.find(':');
    const auto first = SheetTest::At(text.substr(0, colon).c_str());
    const auto last = colon == std::string::npos ? first : SheetTest::At(text.substr(colon + 1).c_str());
    sheet.SelectCellRange(VCellRange(first.fColumn, first.fRow, last.fColumn, last.fRow), CellSelectionAction::kReplace,
                          first.fColumn, first.fRow, false);
}

std::optional<int32_t> DialogTest::VariableOK()
{
    if (!bench.data.variables.Find("OK"))
        return std::nullopt;
    return workbench::ToLong(bench.data.variables.Get("OK"));
}

} // namespace test
