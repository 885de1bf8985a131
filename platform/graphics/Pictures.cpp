// Recording and playing. Importing is in pictures/PictureImport.cpp.
#include "platform/graphics/Pictures.h"

#include "platform/graphics/pictures/PictureFormat.h"
#include "platform/graphics/pictures/PicturePlayer.h"
#include "platform/graphics/pictures/PictureRecorder.h"

namespace platform {

void OpenPicture(const Rect& frame)
{
    // The recorder that this one replaces is dropped here, so opening a second picture on a port
    // discards the first recording.
    GetGWorld()->ExchangeRecorder(std::make_unique<PictureRecorder>(frame));
}

PictureBytes ClosePicture()
{
    // Taking the recorder out also recomputes the port's reach, so the port is back to its own
    // output before the bytes are finished.
    const auto recorder = GetGWorld()->ExchangeRecorder(nullptr);
    return recorder ? recorder->Finish() : PictureBytes();
}

bool IsPortPictureBeingDefined(const Port* port)
{
    return port->IsRecording();
}

Rect GetPictureFrame(std::span<const uint8_t> picture)
{
    // The frame is read from the `sizeof(Rect)` bytes that end at `kFrameEnd`, so shorter data
    // can't hold it.
    if (picture.size() < pict::kFrameEnd)
        return {};
    ByteReader in(picture.subspan(pict::kFrameEnd - sizeof(Rect)));
    return pict::ReadRect(in);
}

bool DrawPicture(std::span<const uint8_t> picture, const Rect& destination)
{
    return DrawPicture(picture, ToBox(destination));
}

bool DrawPicture(std::span<const uint8_t> picture, const Box& destination)
{
    const Port& port = *GetGWorld();
    // Having nowhere to draw counts as success. The picture's bytes aren't looked at then, so true
    // doesn't prove them sound.
    if (!port.Target() || !port.Reach().Meets(destination))
        return true;
    const Region reach = port.Reach() & destination;
    if (reach.IsEmpty())
        return true;
    return PicturePlayer(picture, destination, *port.Target(), reach).Play();
}

} // namespace platform
