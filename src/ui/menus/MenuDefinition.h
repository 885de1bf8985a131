// The definition procedure of every system menu that the toolkit makes, and what it keeps on those menus.
#pragma once

#include "platform/menus/Menus.h"

class VMenu;

/// Turns the platform's messages into calls of the registered menu; does nothing for a system menu without one. The
/// platform calls it from its own frames, through which nothing may unwind: a failure is held until the platform's
/// call that sent the message has returned, and `ThrowHeldMenuFailure` throws it.
void MAC_MDEF(int16_t message, platform::MenuRef menu, platform::Rect* menuRect, platform::Point hitPoint,
              void* data) noexcept;
/// After each call of the platform that measures, shows or tracks a menu of the toolkit's.
void ThrowHeldMenuFailure();

void RegisterMenu(platform::MenuRef systemMenu, VMenu& menu);
/// The system menu is about to be disposed of.
void UnregisterMenu(platform::MenuRef systemMenu);
/// The item that the platform reported for a pop-up, or for item 0 the one that tracking chose last.
int16_t TakeChosenItem(platform::MenuRef popUp, int16_t reported);
