// What every dialog of the spreadsheet shares: how it is run for a view, and the small steps that many of them take.
// A dialog is a host form; it knows the form's objects by name only.
#pragma once

#include "core/strings/VString.h"
#include "host/dialogs/VDialQx.h"

#include <string_view>
#include <vector>

class VArrayString;
class tbTabulon;

namespace dialogs {

/// Runs the form centred on the screen. During a language call the host's OK variable then says whether it was
/// accepted, so that the calling method can tell.
bool Run(VDialQx& dialog, const tbTabulon* view);

/// The digit that follows the common stem of a family of objects ("h3" gives 3); -1 when there is none.
int32_t MemberDigit(const VString& name, int32_t position);

/// Sets an array object to these texts, with no element current.
void FillArray(VDialQx& dialog, const char* name, const std::vector<VText>& texts);
/// The items of a string list, after an optional first item of kMessages.
void FillArrayFromList(VDialQx& dialog, const char* name, int16_t list, int16_t firstItem = 0);
/// The text of a string list's item.
VText ListItem(int16_t list, int16_t item);
/// The elements of a string array, in order.
std::vector<VText> Texts(const VArrayString& strings);

/// The cell as the user writes it: column letters, then the row.
VText CellName(int32_t column, int32_t row);

/// The host's tables that the user may see, in the host's order, by their virtual numbers.
struct VisibleTables {
    std::vector<int16_t> numbers;
    std::vector<VText> names; ///< One for each number.
};
VisibleTables ListVisibleTables();

} // namespace dialogs
