/*
 * Manages the data handle of an image and decides when it is disposed of. New data, whether read,
 * copied or adopted, arrives through FromData, which lets go of the old handle if it was owned.
 * Reading and copying here make the new handle before they call it, so a failure leaves the image
 * untouched.
 */
#include "graphics/images/VImageData.h"

#include "core/streams/VStream.h"
#include "graphics/images/VEmfData.h"
#include "graphics/images/VPictData.h"
#include "graphics/images/VPixelData.h"

#include <new>
#include <utility>

VError VImageData::WriteToStream(VStream* stream, OSType tag) const
{
    WriteKind(stream, tag);
    if (tag == kValueTag)
        stream->PutLong(static_cast<int32_t>(GetImageKind()));
    const int32_t size = platform::GetHandleSize(fData);
    stream->PutLong(size);
    if (size > 0)
        stream->PutBytes(*fData, size);
    return stream->GetLastError();
}

VError VImageData::ReadFromStream(VStream* stream, OSType)
{
    int32_t size = stream->GetLong();
    if (size < 0)
        return stream->Fail(kErrEndOfData);
    if (stream->GetLastError() != kNoError || !stream->ExpectBytes(size))
        return stream->GetLastError();
    // An empty PICT becomes a valid image with a handle of 0 bytes, whereas other kinds keep what
    // they had.
    if (size == 0 && GetImageKind() != ImageKind::kPict)
        return kNoError;

    platform::OwnedHandle data(platform::NewHandle(size));
    if (!data)
        return stream->Fail(kErrMemoryFull);
    if (size == 0 || stream->GetBytes(*data, &size) == kNoError)
        FromData(data.release(), true);
    return stream->GetLastError();
}

void VImageData::GetWidthHeight(int32_t& width, int32_t& height) const
{
    width = GetWidth();
    height = GetHeight();
}

platform::Handle VImageData::ForgetData()
{
    // With the flag cleared, the next FromData won't dispose of a handle that has left.
    fOwned = false;
    return std::exchange(fData, nullptr);
}

void VImageData::FromData(platform::Handle data, bool owned)
{
    // Setting the same handle again changes only its ownership. DisposeData is virtual, so the
    // last release has to run while the concrete class still exists, in its destructor.
    if (fOwned && fData && fData != data)
        DisposeData(fData);
    fData = data;
    fOwned = owned;
}

// A copy that finds no room throws, as a failed allocation does: an image left empty would pass for a picture
// without content, and be stored as one.
void VImageData::FromBytes(const void* bytes, int32_t count)
{
    const platform::Handle copy = platform::NewHandleFrom(bytes, count);
    if (!copy && count > 0)
        throw std::bad_alloc();
    FromData(copy, true);
}

void VImageData::FromImage(const VImageData& other)
{
    const bool copied = other.fData && other.GetImageKind() == GetImageKind();
    const platform::Handle copy = copied ? platform::DuplicateHandle(other.fData) : nullptr;
    if (copied && !copy)
        throw std::bad_alloc();
    FromData(copy, true);
}

void VImageData::SetError(VError error)
{
    // After the errors 5, 0 and 7, the first is 5 and the latest 7.
    if (fFirstError == kNoError)
        fFirstError = error;
    if (error != kNoError)
        fLastError = error;
}

std::unique_ptr<VImageData> NewImageFromImageKind(ImageKind kind)
{
    switch (kind) {
    case ImageKind::kPict:
    // QuickTime gets a VPictData, which then reports and stores itself as kPict.
    case ImageKind::kQuickTime: return std::make_unique<VPictData>();
    case ImageKind::kEmf: return std::make_unique<VEmfData>();
    case ImageKind::kPixels: return std::make_unique<VPixelData>();
    default: return nullptr;
    }
}
