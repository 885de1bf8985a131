// A control's resource, locked for a scope. Records come back from stored preferences, so none is trusted: whatever
// lies beyond its end reads as zero or empty.
#pragma once

#include "core/strings/VString.h"
#include "platform/base/FourCC.h"
#include "system/resources/VResourceFile.h"

#include <optional>

constexpr OSType kPushButtonRecord = FourCC("XBUT");
constexpr OSType kCheckBoxRecord = FourCC("XCHK"); ///< Radio buttons too.
constexpr OSType kEditBoxRecord = FourCC("XEDT");
constexpr OSType kDropDownRecord = FourCC("XDRP");
constexpr OSType kMenuButtonRecord = FourCC("XMBU");
constexpr OSType kIconControlRecord = FourCC("XICO");
constexpr OSType kKeyListenerRecord = FourCC("XKLI");
constexpr OSType kTextBoxRecord = FourCC("XTXT");
constexpr OSType kChooserRecord = FourCC("XCCH"); ///< Colour, pattern and line-width choosers alike.
constexpr OSType kIconSetRecord = FourCC("XIC#");

class ControlRecord {
public:
    /// Where most kinds keep their title, right after the header that all share.
    static constexpr size_t kTitleOffset = 20;
    static constexpr size_t kTitleSize = 32;

    /// A null file or an id of 0 asks for no record.
    ControlRecord(VResourceFile* file, OSType kind, int16_t id);

    explicit operator bool() const { return fData && *fData; }
    /// One was asked for, and the file doesn't have it.
    bool IsMissing() const { return fData && !*fData; }
    size_t GetSize() const { return fData ? fData->Bytes().size() : 0; }

    int32_t GetCommand() const { return Long(0); }
    int32_t GetLeft() const { return Long(4); }
    int32_t GetTop() const { return Long(8); }
    int32_t GetWidth() const { return Long(12); }
    int32_t GetHeight() const { return Long(16); }

    uint8_t Byte(size_t offset) const { return At(offset).U8(); }
    int16_t Short(size_t offset) const { return At(offset).I16(); }
    int32_t Long(size_t offset) const { return At(offset).I32(); }
    OSType Code(size_t offset) const { return At(offset).U32(); }
    /// The characters of a length-prefixed field.
    std::string_view Characters(size_t offset, size_t fieldSize) const;
    /// The same through the file's MakeString.
    VText Text(size_t offset = kTitleOffset, size_t fieldSize = kTitleSize) const;

private:
    ByteReader At(size_t offset) const;

    VResourceFile* fFile;
    std::optional<ResourceData> fData;
};
