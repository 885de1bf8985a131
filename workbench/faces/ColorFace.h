// The colour chooser: a palette, the three channels, and the colour's hexadecimal code.
#pragma once

#include "workbench/faces/Face.h"

namespace workbench {

class ColorFace final : private Face {
public:
    using Face::Face;

    /// Nothing when cancelled.
    std::optional<platform::RGBColor> Ask(std::string_view prompt, platform::RGBColor current);

private:
    void Used(const std::string& name) override;
    void Heard(wire::FormEventCode, const std::string& name, const platform::EventRecord&) override;
    void Show(uint32_t color);

    uint32_t fFormer = 0; ///< 0xRRGGBB, like the next.
    uint32_t fColor = 0;
};

} // namespace workbench
