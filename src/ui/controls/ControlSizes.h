// How controls that show an icon and a title lay them out.
#pragma once

#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VIcon.h"

/// The size of a control whose record is missing, for most kinds.
constexpr int32_t kDefaultControlWidth = 60;
constexpr int32_t kDefaultControlHeight = 20;

/// Around a single icon, and between an icon and its title.
constexpr int32_t kIconMargin = 4;

/// In whole pixels, and leaves the painter in that font.
inline int32_t MeasureTitle(VPainter& painter, StdFont font, const VString& title)
{
    painter.SetStdFont(font);
    return static_cast<int32_t>(painter.GetTextWidth(title));
}

/// Grows to hold what it is given.
struct ButtonSize {
    int32_t fWidth = 0;
    int32_t fHeight = 0;

    ButtonSize(const VIcon* icon, int32_t margin)
        : fWidth(icon ? icon->GetWidth() + margin : 0)
        , fHeight(icon ? icon->GetHeight() + margin : 0)
    {
    }

    void AddTitle(VPainter& painter, const VString& title)
    {
        constexpr int32_t kTitleMargins = 16;
        const int32_t width = MeasureTitle(painter, StdFont::kButton, title);
        fWidth += title.IsEmpty() ? 0 : width + kTitleMargins;
        fHeight = std::max(fHeight, painter.GetFontHeight() + kIconMargin);
    }

    /// A side that is still 0 gets a small default.
    void AtLeast(int32_t width, int32_t height)
    {
        constexpr int32_t kEmptySide = 16;
        for (auto [side, least] : {std::pair{&fWidth, width}, {&fHeight, height}})
            *side = *side > 0 || least > 0 ? std::max(*side, least) : kEmptySide;
    }
};

inline void PaintTitleBesideIcon(VPainter& painter, PaintStatus status, const VIcon& icon, const VString& title,
                                 int32_t width, int32_t height)
{
    const int32_t left = icon.GetWidth() + kIconMargin;
    painter.StandardPaint(PaintMethod::kButtonTitle, status, left, 0, width - left, height, &title);
}
