/*
 * Turns drawing into a stored picture. The constructor opens a picture on a port of its own, what
 * is painted there is recorded, and GetData closes it and copies the bytes into a handle. GetImage
 * builds on GetData and GetPicture on GetImage, so whichever is called first uses up the
 * recording.
 */
#include "graphics/painters/VPictureRecorder.h"

#include "graphics/images/VPictData.h"
#include "graphics/pictures/VPicture.h"
#include "platform/graphics/Pictures.h"
#include "platform/memory/Handles.h"

#include <new>

VPictureRecorder::VPictureRecorder(int32_t x, int32_t y, int32_t width, int32_t height)
    : fOwnPort(platform::CreateNewPort())
{
    _InitPortRef(fOwnPort.get());
    platform::SetGWorld(fOwnPort.get());
    platform::OpenPicture(ToPortRect(x, y, std::max(width, 1), std::max(height, 1)));
}

VPictureRecorder::~VPictureRecorder()
{
    if (fOwnPort)
        _LeaveOwnPort();
}

platform::Handle VPictureRecorder::GetData()
{
    if (!fOwnPort || !platform::IsPortPictureBeingDefined(fOwnPort.get()))
        return nullptr;
    // ClosePicture takes no port and ends the picture of the current one, so the recorder's port
    // must be current.
    const platform::PortScope port(fOwnPort.get());
    const platform::PictureBytes bytes = platform::ClosePicture();
    // A picture that was drawn and can't be kept is a failure, not a missing picture.
    const platform::Handle data = platform::NewHandleFrom(bytes.data(), std::ssize(bytes));
    if (!data)
        throw std::bad_alloc();
    return data;
}

std::unique_ptr<VPictData> VPictureRecorder::GetImage()
{
    platform::OwnedHandle data(GetData());
    if (!data)
        return nullptr;
    auto image = std::make_unique<VPictData>(data.get(), true);
    // Let go only once the image exists; if making it throws, the handle is still freed here.
    data.release();
    return image;
}

std::unique_ptr<VPicture> VPictureRecorder::GetPicture()
{
    std::unique_ptr<VPictData> image = GetImage();
    return image ? std::make_unique<VPicture>(std::move(image)) : nullptr;
}
