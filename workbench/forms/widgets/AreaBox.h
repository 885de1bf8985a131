// An area of the plug-in within a form. Its events go to the handler that its variable names.
#pragma once

#include "workbench/areas/Area.h"
#include "workbench/forms/widgets/Widget.h"

namespace workbench {

class AreaBox final : public Widget {
public:
    using Widget::Widget;

    void Place(const platform::Rect&) override;
    bool WantsHeight() const override { return true; }
    void Paint() override;

    Focusing GetFocusing() const override { return fAcceptsFocus ? Focusing::kEditor : Focusing::kNever; }
    void Press(const platform::EventRecord&, bool twice) override;
    void Release(const platform::EventRecord& event) override { SendMouse(event); }
    void Wheel(const platform::EventRecord& event) override { SendMouse(event); }
    bool Key(const platform::EventRecord&) override;
    bool Idle(const platform::EventRecord&, bool pointedAt) override;
    void FocusChanged(bool focused) override;
    void Opened() override;

private:
    void SendMouse(const platform::EventRecord&);

    std::optional<Area> fArea;
    bool fAcceptsFocus = false;
};

} // namespace workbench
