// A picture as a value: what cells, floating pictures, the clipboard and documents hold.
#pragma once

#include "core/values/VValue.h"
#include "platform/graphics/Types.h"
#include "platform/memory/Handles.h"

class VFile;

/// Stored in streams. Only kPict is drawn; foreign files become PICT when they are imported.
enum class ImageKind : int32_t {
    kPict = 1,
    kEmf = 2,
    kWmf = 3,
    kDxf = 4,
    kEpsf = 5,
    kBmp = 100,
    kGif = 101,
    kPcx = 102,
    kJpeg = 103,
    kTiff = 104,
    kQuickTime = 105,
    kPixels = 106,
};

/// The data of every kind is a handle of the platform, which the image owns or borrows.
/// Whatever sets new data first lets go of the old.
class VImageData : public VValueSingle {
public:
    VImageData(const VImageData&) = delete;
    VImageData& operator=(const VImageData&) = delete;

    ValueKind GetValueKind() const override { return kValueImage; }
    bool CanBeEvaluated() const override { return false; }
    int32_t CompareTo(const VValue&, bool = false, int32_t = kCurrentElement) const override { return kNotComparable; }
    std::unique_ptr<VValue> Clone() const final { return CloneImage(); }
    /// The clone owns a copy of the data.
    virtual std::unique_ptr<VImageData> CloneImage() const = 0;

    /// A length and the bytes; with kValueTag, after the value kind and the image kind.
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;
    /// A length that the stream can't honour fails the stream and leaves the image as it was.
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;

    virtual ImageKind GetImageKind() const = 0;
    bool IsValid() const { return fData != nullptr; }
    int32_t GetWidth() const { return GetBounds().Width(); }
    int32_t GetHeight() const { return GetBounds().Height(); }
    void GetWidthHeight(int32_t& width, int32_t& height) const;
    /// The bytes of a PICT; 0 for other kinds.
    virtual int32_t GetSize() const { return 0; }

    platform::Handle GetData() const { return fData; }
    /// Leaves the image empty; disposing of the handle is up to the caller.
    platform::Handle ForgetData();
    /// A handle that isn't owned must outlive the image.
    void FromData(platform::Handle data, bool owned);
    /// Both throw std::bad_alloc, and the image stays as it was, without the memory for the copy.
    virtual void FromBytes(const void* bytes, int32_t count);
    /// Copies an image of the same kind; any other leaves this one empty.
    virtual void FromImage(const VImageData& other);
    virtual void FromFile(const VFile& file) = 0;

    /// The data as pairs of hexadecimal digits. Only a PICT has this form.
    virtual void DumpHexa(VStream* /*stream*/) const {}
    virtual void ReadHexa(VStream* /*stream*/, char /*terminator*/, ImageKind /*kind*/ = ImageKind::kPict) {}

    /// Keeps the first and the latest error that isn't 0.
    void SetError(VError error);
    VError GetFirstError() const { return fFirstError; }
    VError GetLastError() const { return fLastError; }

protected:
    /// Each concrete class calls ReleaseData in its destructor.
    VImageData() = default;

    virtual platform::Rect GetBounds() const { return {}; }
    virtual void DisposeData(platform::Handle data) { platform::DisposeHandle(data); }
    void ReleaseData() { FromData(nullptr, false); }
    /// Takes what the parser for the file's type makes of it, in this image's kind.
    void ParseFile(const VFile& file);

private:
    platform::Handle fData = nullptr;
    bool fOwned = false;
    VError fFirstError = kNoError;
    VError fLastError = kNoError;
};

/// A new empty image; null for a kind that has no class.
std::unique_ptr<VImageData> NewImageFromImageKind(ImageKind kind);
