/*
 * Measures and copies zero-terminated and length-prefixed byte texts in plain buffers, where the
 * copies that make a length-prefixed text share one helper that cuts it to the target.
 */
#include "core/strings/ByteTexts.h"

#include <algorithm>
#include <cstring>

namespace {

void StorePString(std::string_view text, uint8_t* target, int32_t targetSize)
{
    if (targetSize <= 0)
        return;
    // One byte of the target holds the length, so a target of 10 takes 9 characters, and one of
    // 1000 takes 255.
    text = text.substr(0, static_cast<size_t>(std::min(targetSize - 1, kMaxPStringLength)));
    std::memmove(target + 1, text.data(), text.size());
    target[0] = static_cast<uint8_t>(text.size());
}

} // namespace

int32_t CStringLength(const uint8_t* text)
{
    return static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(text)));
}

int32_t UniCStringLength(const char16_t* text)
{
    return static_cast<int32_t>(std::u16string_view(text).size());
}

void CStringCopy(const char* source, char* target)
{
    // The added 1 takes the zero along; the target must have room for it.
    std::memmove(target, source, std::strlen(source) + 1);
}

void PStringCopy(const uint8_t* source, uint8_t* target, int32_t targetSize)
{
    StorePString(PStringView(source), target, targetSize);
}

void PString2CString(const uint8_t* source, char* target, int32_t targetSize)
{
    if (targetSize <= 0)
        return;
    const std::string_view text = PStringView(source).substr(0, static_cast<size_t>(targetSize - 1));
    std::memmove(target, text.data(), text.size());
    target[text.size()] = '\0';
}

void CString2PString(const char* source, uint8_t* target, int32_t targetSize)
{
    StorePString(source, target, targetSize);
}
