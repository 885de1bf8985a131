// The desktop's keys as the platform's virtual keys. For this folder only.
#pragma once

#include "platform/events/Keys.h"

struct SDL_Keysym;

namespace platform {

/// A letter's key goes by the letter that it bears, whatever the layout; `kUnlistedKey` for an unknown key.
VirtualKey ToVirtualKey(const SDL_Keysym& key);
/// Brings the modifier and lock keys of the key map in line with the desktop's.
void FeedModifiers(uint16_t desktopModifiers);

} // namespace platform
