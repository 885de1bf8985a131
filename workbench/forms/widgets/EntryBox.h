// A line of text, a number, or several lines. What is typed reaches the variable when the input is finished.
#pragma once

#include "platform/textedit/MultilingualText.h"
#include "workbench/forms/widgets/Widget.h"

namespace workbench {

class EntryBox final : public Widget {
public:
    explicit EntryBox(const Origin&);

    void Place(const platform::Rect&) override;
    bool WantsHeight() const override { return !fEditor.IsSingleLine(); }
    void Paint() override;

    Focusing GetFocusing() const override { return fVariable.enterable ? Focusing::kEditor : Focusing::kNever; }
    void Press(const platform::EventRecord&, bool twice) override;
    void Wheel(const platform::EventRecord&) override;
    bool Key(const platform::EventRecord&) override;
    bool Idle(const platform::EventRecord&, bool pointedAt) override;
    void FocusChanged(bool focused) override;
    void FinishInput() override;
    std::optional<std::string> GetEditedText() const override;
    bool Activate() override;

private:
    Size MeasureContent() const override;
    bool IsNumber() const { return fNode.kind == FormNode::Kind::kNumber; }
    /// A number is shown in its format, except while it is being edited.
    std::u16string GetShownText() const;
    Value ToValue(const std::string& text) const;
    void Load();
    bool RunShortcut(const platform::EventRecord&);
    bool WantsKey(const platform::EventRecord&) const;

    platform::MultilingualText fEditor;
    std::u16string fLoaded; ///< The editor's text before anything was typed.
};

} // namespace workbench
