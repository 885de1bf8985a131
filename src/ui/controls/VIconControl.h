// An indicator that shows the icon that goes with its command's value. A value without one leaves the last icon.
#pragma once

#include "ui/controls/VControl.h"

class VIcon;

class VIconControl : public VControl {
public:
    VIconControl(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    /// May be null.
    const VIcon* GetIcon() const { return fIcon.get(); }

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;

private:
    struct Choice {
        int16_t fValue;
        int16_t fIconID;
    };

    void UpdateIcon(VPainter* painter, VResourceFile* file);

    std::vector<Choice> fChoices;
    std::shared_ptr<VIcon> fIcon;
};
