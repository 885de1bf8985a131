// The sample cell that the two style dialogs show: a text in the style's font, colours and alignment, in a cell whose
// grid lines cross the whole picture.
#pragma once

#include "core/utilities/StdColor.h"

class VDialQx;
class tbFontNameList;
class tbStyle;
class tbTabulon;

struct StylePreview {
    const tbFontNameList& fonts; ///< Those of the dialog, where the style's font id is found.
    bool even = true;            ///< Which variant of the colours is shown.
    bool whiteForNoBackground = true;
};

/// Draws the style, completed already, into the picture object "vPreview".
void BuildStylePreview(VDialQx& dialog, const tbTabulon& view, const tbStyle& style, const StylePreview& how);
