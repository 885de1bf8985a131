/*
 * Writes a text in two forms, UTF-16 and single bytes, and reads it back from the UTF-16 form if
 * that is there, since the bytes may not hold every character.
 */
#include "system/clipboard/VScrap.h"

#include "core/strings/VString.h"
#include "platform/clipboard/Clipboard.h"

using platform::kScrapFlavorText;
using platform::kScrapFlavorUnicode;

bool VScrap::PutText(const VString& text)
{
    const std::u16string units = text.ToUTF16();
    // Sizes are in bytes: three units make 6.
    const bool putUnits =
        PutData(kScrapFlavorUnicode, units.data(), static_cast<int32_t>(units.size() * sizeof(char16_t)));
    const std::string bytes = text.ToBytes();
    const bool putBytes = PutData(kScrapFlavorText, bytes.data(), static_cast<int32_t>(bytes.size()));
    return putUnits || putBytes;
}

bool VScrap::GetText(VString& text)
{
    if (const auto units = ViewData(kScrapFlavorUnicode)) {
        // The division drops an odd last byte, so 7 bytes give three units.
        text.FromUTF16({reinterpret_cast<const char16_t*>(units->data()), units->size() / sizeof(char16_t)});
        return true;
    }
    if (const auto bytes = ViewData(kScrapFlavorText)) {
        text.FromMacBytes(*bytes);
        return true;
    }
    return false;
}
