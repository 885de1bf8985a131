// Cells as plain text, for other programs.
#pragma once

#include "core/strings/VString.h"
#include "model/ranges/tbRange.h"

class tbTabulon;

/// The values of the range, row by row, as the copy options say. Stops soon after 100,000 characters.
VText CopyAsText(tbTabulon& view, const tbRange& range);

/// Enters tab-separated lines from that cell on, as one undo action. Empty fields are passed over. False, and nothing
/// changes, when one of the cells can't be entered. When a field would land past the sheet's last column or row, or
/// the host would not take a field's value into a linked cell, nothing changes either: the user is told why, and the
/// answer is true. What it holds besides the text follows the fields that hold something, not the text's length.
bool PasteText(tbTabulon& view, const VUniString& text, tbCell corner);
