// A text as the Mac bytes that are measured and drawn.
#pragma once

#include "core/strings/VString.h"

/// Mac text is viewed in place, so it must outlive this; short text in other sets converts without allocating.
class MacBytes {
public:
    MacBytes(const void* characters, int32_t count, CharSet charSet);
    explicit MacBytes(const VString& text)
        : MacBytes(text.LockAndGetCPointer(), text.GetLength(), text.GetCharSet())
    {
    }
    MacBytes(const MacBytes&) = delete;
    MacBytes& operator=(const MacBytes&) = delete;

    std::string_view View() const { return fBytes; }

private:
    VMacStr<255> fShort;
    VMacText fLong;
    std::string_view fBytes;
};
