// Putting the windows together into the screen's image, which happens only when somebody looks.
// For the platform's own sources.
#pragma once

#include "platform/graphics/Ports.h"

namespace platform {

struct Window;

/// The place that a visible window takes now, with its shadow, must be put together again.
void NoteWindowChange(const Window& window);
/// The first size, and no drag feedback.
void ResetScreen();

/// Brings the image up to date and answers it.
GrafPtr ComposeScreen();
/// A rectangle around what composing has changed since the last call.
Rect TakeScreenChanges();

} // namespace platform
