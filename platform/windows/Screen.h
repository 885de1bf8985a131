// The one screen on which windows, menus and tips are stacked. It is only memory until a desktop shows it.
#pragma once

#include "platform/graphics/Types.h"

#include <string>

namespace platform {

class Port;

/// The top left is 0, 0; the size is 1280 by 800 until it is set.
Rect GetScreenBounds();
/// A window that fills the screen follows; other windows are kept within reach. Throws `std::bad_alloc`, and changes
/// nothing, if memory can't hold the screen at that size.
void SetScreenSize(int32_t width, int32_t height);

/// The height of the menu bar at the top of the screen; 0 while it holds no menu.
int16_t GetMBarHeight();

/// The port for drag feedback: it draws in global coordinates over all windows. Draw in it only by
/// inverting, and take feedback away by drawing it again; the windows beneath may change meanwhile.
/// It is the platform's and lives for good; each call gives it a plain pen and an open clip. Throws
/// `std::bad_alloc` if memory can't hold it.
Port* GetDragFeedbackPort();

/// What a person would see at a global point, as 0xRRGGBB; 0 outside the screen.
uint32_t GetScreenPixel(Point where);
/// Saves what a person would see. The path is an ordinary one. False if the file can't be written; throws
/// `std::bad_alloc` if memory can't hold the picture or its encoding.
bool SaveScreenAsPng(const std::string& path);

} // namespace platform
