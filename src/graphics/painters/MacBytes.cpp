/*
 * Presents Mac text as a view of the caller's characters, which must outlive the view, and other
 * text as a converted copy.
 */
#include "graphics/painters/MacBytes.h"

MacBytes::MacBytes(const void* characters, int32_t count, CharSet charSet)
{
    if (count <= 0)
        return;
    if (charSet == CharSet::kMac) {
        fBytes = {static_cast<const char*>(characters), static_cast<size_t>(count)};
        return;
    }
    // A character takes two bytes at most.
    VByteString& converted = count <= fShort.GetMaxLength() / 2 ? static_cast<VByteString&>(fShort) : fLong;
    // Whatever is neither Mac nor ANSI is read as UTF-16.
    converted.FromBytes(characters, count, charSet == CharSet::kAnsi ? charSet : CharSet::kUTF16);
    fBytes = converted.View();
}
