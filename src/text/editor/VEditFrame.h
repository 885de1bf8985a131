// A plain frame that holds a Mac Roman text and its selection, without scrolling.
#pragma once

#include "ui/frames/VFrame.h"

namespace platform {
class ClassicText;
}

class VEditFrame : public VFrame {
public:
    explicit VEditFrame(VView* parent, const VRect* rect = nullptr);
    ~VEditFrame() override;

    /// Replaces the whole text, and puts the caret at its start.
    void FromUnfilteredString(const VString& text);
    void ToUnfilteredString(VString& text) const;
    /// Only while the frame is visible and has the focus.
    void Select(int32_t start, int32_t end);

    void DoPaint(VPainter* painter) override;

private:
    std::unique_ptr<platform::ClassicText> fText;
};
