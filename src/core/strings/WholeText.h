// Texts that a reader makes of the bytes that it reads. A text keeps what it held when memory can't hold the new
// one, and the document would take the empty text for the stored one: a reader's texts fail for want of memory instead.
#pragma once

#include "core/strings/VString.h"

#include <new>
#include <string_view>

/// Throws std::bad_alloc when the text came out empty of bytes that weren't.
inline void RequireWhole(const VString& text, std::string_view bytes)
{
    if (text.IsEmpty() && !bytes.empty())
        throw std::bad_alloc();
}

/// The text of Mac Roman bytes up to their zero, or std::bad_alloc.
inline VText WholeMacText(const char* bytes)
{
    VText text(bytes);
    RequireWhole(text, bytes);
    return text;
}
