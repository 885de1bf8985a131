// A print session's lengths, which are hundredths of a millimetre, as pixels at 72 to the inch.
#pragma once

#include <cstdint>

class VPrintSession;

/// Rounds to whole millimetres first.
int32_t PaperLengthToPixels(int32_t length);
int32_t PixelsToPaperLength(int32_t pixels);

struct PageMargins {
    int32_t fLeft = 0;
    int32_t fTop = 0;
    int32_t fRight = 0;
    int32_t fBottom = 0;

    /// What the printer can't reach, in pixels, whatever the scale.
    static PageMargins Unprintable(VPrintSession& session);
    PageMargins InPixels() const;
};

/// The paper as a page is drawn on it: in pixels, at the session's scale.
struct Paper {
    static constexpr int32_t kFullScale = 100;

    static Paper Of(VPrintSession& session);

    int32_t fWidth = 0;
    int32_t fHeight = 0;
    PageMargins fUnprintable;
    int32_t fScale = kFullScale;
};
