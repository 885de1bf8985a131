// Pictures: 'PICT' bytes, big-endian. They are recorded from drawing, played back, and imported from files.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/graphics/Ports.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using PictureBytes = std::vector<uint8_t>;

/// From now on, what is drawn on the current port is recorded instead of shown.
void OpenPicture(const Rect& frame);
/// Ends the recording of the current port and gives a version 2 picture; empty if there was no recording.
PictureBytes ClosePicture();
bool IsPortPictureBeingDefined(const Port* port);

/// All zeros if the data is too short to have a frame.
Rect GetPictureFrame(std::span<const uint8_t> picture);

/// Plays a version 1 or 2 picture on the current port, its frame mapped and clipped to `destination`, and leaves the
/// port's state as it was. Any bytes are safe: playing stops at damage, and the answer is then false.
bool DrawPicture(std::span<const uint8_t> picture, const Rect& destination);
/// The same for a destination that may reach beyond the plane of a port's coordinates, as a picture drawn larger than
/// it was recorded can.
bool DrawPicture(std::span<const uint8_t> picture, const Box& destination);

/// A kind of file that the importer reads.
struct PictureFileKind {
    OSType type;
    std::string_view extension; ///< Lower case, without the dot.
};

std::span<const PictureFileKind> GetImportablePictureKinds();

enum class PictureImport { Done, Unreadable, TooLarge };

/// Reads a picture file, found by ordinary path and recognised by its contents. Transparent pixels become white.
PictureImport GraphicsImportGetAsPicture(const std::string& path, PictureBytes& picture);
/// The same for the contents of such a file.
PictureImport ImportPicture(std::span<const uint8_t> contents, PictureBytes& picture);

} // namespace platform
