// Data on its way from one place to another, by four-character kind, with texts and pictures on top.
#pragma once

#include "core/VObject.h"

#include <memory>
#include <optional>
#include <string_view>

class VImageData;
class VPictData;
class VString;

class VScrap : public VObject {
public:
    virtual int32_t CountAvailableKinds() = 0;
    virtual bool IsKindAvailable(OSType kind) = 0;
    /// A copy in a new handle of `gMemory`; null when the kind is missing.
    virtual VHandle GetData(OSType kind) = 0;
    virtual int32_t GetDataSize(OSType kind) = 0;
    /// The bytes of a kind where they lie, good until the scrap changes; nothing when the kind is missing.
    virtual std::optional<std::string_view> ViewData(OSType kind) = 0;
    /// Adds a kind; the others stay.
    virtual bool PutData(OSType kind, const void* data, int32_t size) = 0;

    /// As 'utxt' and as 'TEXT'; true when either was taken.
    bool PutText(const VString& text);
    /// False, and the text stays, when there is none. The text is read where it lies, so it is held once more and no
    /// more.
    bool GetText(VString& text);

    // As 'PICT' (graphics/images/VScrapImages.cpp)

    bool PutImage(const VImageData& image);
    std::unique_ptr<VPictData> GetImage();
};
