// The widgets that only show something.
#pragma once

#include "workbench/forms/widgets/Widget.h"

namespace workbench {

/// Its variable, or its own text until that is set. With a width it wraps.
class Label final : public Widget {
public:
    using Widget::Widget;

    bool FillsWidth() const override { return true; }
    void Paint() override;

private:
    Size MeasureContent() const override;
    std::string GetText() const;
    platform::ThemeFontID GetFont() const;
    bool Wraps() const;
};

class Line final : public Widget {
public:
    using Widget::Widget;

    void Paint() override { platform::DrawThemeSeparator(fBounds, GetDrawState()); }

private:
    Size MeasureContent() const override { return {0, 5}; }
};

/// The sign of an alert.
class Sign final : public Widget {
public:
    using Widget::Widget;

    void Paint() override;

private:
    Size MeasureContent() const override;
};

/// A picture at its own size, centred in a frame. It reports clicks.
class PictureBox final : public Widget {
public:
    using Widget::Widget;

    bool WantsHeight() const override { return FillsWidth(); }
    void Paint() override;
    void Press(const platform::EventRecord&, bool twice) override;
};

} // namespace workbench
