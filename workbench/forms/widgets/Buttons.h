// The widgets that are pressed.
#pragma once

#include "workbench/forms/widgets/Widget.h"

namespace workbench {

/// Acts when the mouse is released over it, and on the space bar.
class Pressable : public Widget {
public:
    using Widget::Widget;

    Focusing GetFocusing() const override { return Focusing::kByKeyboard; }
    void Press(const platform::EventRecord&, bool twice) override;
    bool Key(const platform::EventRecord&) override;

protected:
    void PaintAs(platform::ThemeButtonKind, platform::ThemeButtonValue, platform::ThemeAdornment = 0);
    virtual std::string GetTitle() const;

private:
    bool fPressed = false;
};

/// A text in its variable takes the place of its title.
class PushButton final : public Pressable {
public:
    using Pressable::Pressable;

    void Paint() override;
    bool Key(const platform::EventRecord&) override;
    bool Activate() override;

private:
    Size MeasureContent() const override;
    std::string GetTitle() const override;
};

/// With three states a click goes from off to on, to mixed, to off.
class CheckBox : public Pressable {
public:
    using Pressable::Pressable;

    void Paint() override;
    bool Activate() override;

protected:
    Size MeasureContent() const override;
};

/// Turning one on, by a click or through its variable, turns the others of its set off.
class RadioButton final : public CheckBox {
public:
    explicit RadioButton(const Origin&);

    void Paint() override;
    Focusing GetFocusing() const override;
    bool Key(const platform::EventRecord&) override;
    bool Activate() override;

private:
    std::vector<Widget*> GetSet() const;
};

class Popup final : public Pressable {
public:
    explicit Popup(const Origin&);

    void Paint() override;
    void Press(const platform::EventRecord&, bool twice) override;
    bool Key(const platform::EventRecord&) override;
    bool Choose(const std::string& name, int32_t item, bool twice) override;

private:
    Size MeasureContent() const override;
    std::string GetTitle() const override;
    void DropMenu();
    void Step(int32_t direction);
};

} // namespace workbench
