// Check boxes and radio buttons. The value is a long: 0 off, 1 on, 2 mixed. Radio buttons exclude each other through
// their commands' group.
#pragma once

#include "ui/controls/VControl.h"

// Holds the whole behaviour of both kinds. A derived class supplies its paint method, the answer
// to IsRadio() and a Clone that creates its own type.
class VCheckRadioButton : public VControl {
public:
    virtual bool IsRadio() const = 0;

    void MakeValue() override { RequireValueKind(kValueLong); }
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;

protected:
    VCheckRadioButton(PaintMethod method, VView* parent, VPainter* painter, VResourceFile* file, int16_t id,
                      int32_t command);

private:
    // Works out the value after a click without storing it.
    int32_t GetNextValue(int32_t value) const;
    // Follows the mouse until the button is up and draws the mark meanwhile. It leaves the command
    // alone: the caller stores the value if this answers true.
    bool Track(int32_t value, int32_t next);

    // Comes from the record's flag byte, or from the source in Copy, as a clone reads no record.
    bool fThreeState = false;
    PaintMethod fPaintMethod;
};

class VCheckBox : public VCheckRadioButton {
public:
    explicit VCheckBox(VView* parent, VPainter* painter = nullptr, VResourceFile* file = nullptr, int16_t id = 0,
                       int32_t command = 0)
        : VCheckRadioButton(PaintMethod::kCheckBox, parent, painter, file, id, command)
    {
    }

    bool IsRadio() const override { return false; }
    // The new box gets only a parent, so it reads no resource and has no command until CopyInto
    // runs Copy on it.
    VFrame* Clone(VView* parent, VPainter* painter) override { return CopyInto(new VCheckBox(parent), painter); }
};

class VRadioButton : public VCheckRadioButton {
public:
    explicit VRadioButton(VView* parent, VPainter* painter = nullptr, VResourceFile* file = nullptr, int16_t id = 0,
                          int32_t command = 0)
        : VCheckRadioButton(PaintMethod::kRadioButton, parent, painter, file, id, command)
    {
    }

    bool IsRadio() const override { return true; }
    VFrame* Clone(VView* parent, VPainter* painter) override { return CopyInto(new VRadioButton(parent), painter); }
};
