// An area as the form editor has it: a placeholder that can be painted, and whose properties can be edited.
#pragma once

#include "platform/windows/Windows.h"
#include "workbench/areas/AreaLink.h"

namespace workbench {

class DesignArea final : public AreaLink {
public:
    /// An older form editor has the plug-in make a new object for each event.
    enum class Life { kLasting, kPerEvent };

    /// `window` is the form editor's, and may be null.
    DesignArea(AreaDriver& driver, AreaSpec spec, platform::WindowRef window = nullptr, Life life = Life::kLasting);
    ~DesignArea();

    /// False when the plug-in left the painting to the host.
    bool Paint(platform::GrafPtr port);

    bool HasProperties();
    /// Runs the plug-in's editor. Its result replaces the properties; false when that is none.
    bool EditProperties();
    /// For the `AreaSpec` of the area on the screen.
    const std::string& GetProperties() const { return fSpec.properties; }

    /// The icon of this kind of area in the editor's palette; 0 for none.
    int16_t GetToolIcon();

private:
    wire::AreaDescription DescribeToEditor();
    wire::AreaEvent Send(wire::AreaEventCode lasting, wire::AreaEventCode once, intptr_t message, intptr_t when = 0);

    platform::WindowRef fWindow;
    Life fLife;
};

} // namespace workbench
