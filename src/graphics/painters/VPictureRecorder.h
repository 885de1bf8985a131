// A painter whose drawing becomes a picture.
#pragma once

#include "graphics/painters/VPainter.h"
#include "platform/graphics/Ports.h"
#include "platform/memory/Handles.h"

class VPictData;

class VPictureRecorder : public VPainter {
public:
    /// Draws on a port on which somebody else is recording; it has no picture to hand over.
    explicit VPictureRecorder(platform::Port* port)
        : VPainter(port)
    {
    }
    /// Records on a port of its own. The picture's frame is at least 1 by 1.
    VPictureRecorder(int32_t x, int32_t y, int32_t width, int32_t height);
    ~VPictureRecorder() override;

    bool IsPictureRecorder() const override { return true; }

    /// The first of these ends the recording and hands the picture over; after that all answer null. Without the
    /// memory to keep the picture, it throws std::bad_alloc.
    platform::Handle GetData();
    std::unique_ptr<VPictData> GetImage();
    std::unique_ptr<VPicture> GetPicture();

private:
    platform::OwnedPort fOwnPort;
};
