// The host's wrapped text, measured and drawn in the font and colour of the current port.
#pragma once

namespace workbench {

class Host;

/// Has the host answer wire::kMeasureTextBox and wire::kDrawTextBox.
void ServeTextBoxes(Host& host);

} // namespace workbench
