/*
 * Turns cell names and UTF-8 text into calls on the sheet, and measures whether a form's texts fit
 * their boxes. Cell names go through SheetTest::At, and both forms of ShowsWhole rest on Fits.
 */
#include "tests/support/dialogs/DialogTest.h"

#include "platform/theme/Theme.h"
#include "workbench/forms/Form.h"
#include "workbench/forms/widgets/Widget.h"

#include <algorithm>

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
    // Without a colon the range is one cell, since substr up to npos yields the whole text.
    // "B2:C5" splits into "B2" and "C5".
    const auto last = colon == std::string::npos ? first : SheetTest::At(text.substr(colon + 1).c_str());
    sheet.SelectCellRange(VCellRange(first.fColumn, first.fRow, last.fColumn, last.fRow), CellSelectionAction::kReplace,
                          first.fColumn, first.fRow, false);
}

std::optional<int32_t> DialogTest::VariableOK()
{
    // Asked first, so that a variable nobody has set differs from one that holds 0.
    if (!bench.data.variables.Find("OK"))
        return std::nullopt;
    return workbench::ToLong(bench.data.variables.Get("OK"));
}

namespace {

// What an entry and a list's cell keep of their width for their frame and their margins.
constexpr int32_t kEntryMargins = 2 * (workbench::kFrameWidth + 4);
constexpr int32_t kListCellMargins = 2 * 6;

bool Fits(const std::string& text, int32_t width)
{
    // Text that fits comes back from the truncation unchanged, so equality means that nothing was
    // cut.
    return platform::TruncateThemeText(text, platform::kThemeSystemFont, width) == text;
}

} // namespace

bool DialogTest::ShowsWhole(Form& form, std::string_view entry)
{
    const workbench::Widget* box = form.Find(entry);
    // An unknown entry name counts as not shown, so a misspelt name cannot pass.
    return box && Fits(form[entry].Text(), box->GetBounds().right - box->GetBounds().left - kEntryMargins);
}

bool DialogTest::ShowsWhole(Form& form, std::string_view list, size_t column)
{
    const workbench::Widget* box = form.Find(list);
    if (!box || column >= box->GetNode().children.size())
        return false;
    // A column 100 wide leaves 88 for its text, after a margin of 6 on either side.
    const int32_t width = box->GetNode().children[column].width - kListCellMargins;
    const std::vector<std::string>& items = form[list].items;
    // A list without items passes, as there is nothing to cut.
    return std::ranges::all_of(items, [&](const std::string& item) { return Fits(item, width); });
}

} // namespace test
