// The clipboard: one piece of data in several kinds at once. It lives in this process; with a desktop attached, its
// text is also exchanged with other programs. Lines end with a carriage return here and with a line feed there.
#pragma once

#include "platform/base/FourCC.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

inline constexpr OSType kScrapFlavorText = FourCC("TEXT");    ///< Mac Roman.
inline constexpr OSType kScrapFlavorUnicode = FourCC("utxt"); ///< UTF-16 in the machine's byte order.
inline constexpr OSType kScrapFlavorPicture = FourCC("PICT");

void ClearCurrentScrap();
/// Adds a kind, or replaces the bytes of that kind; the other kinds stay.
void PutScrapFlavor(OSType kind, std::string_view bytes);
/// Puts these kinds in place of everything that the clipboard holds, all of them or, when memory lacks, none: then
/// it throws std::bad_alloc and holds what it held.
void ReplaceScrap(std::vector<std::pair<OSType, std::string>> flavors);
/// The bytes of a kind, good until the next call of this header; nothing when the kind is missing.
std::optional<std::string_view> GetScrapFlavor(OSType kind);

/// The clipboard that other programs see. Its texts are UTF-8.
class DesktopClipboard {
public:
    virtual ~DesktopClipboard() = default;

    /// Asked at every look at the clipboard, so it should be cheap while nothing changes. Empty for no text; good
    /// until the next call.
    virtual const std::string& GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

/// The desktop stays the caller's; null detaches it. Text that another program puts there replaces every kind here.
void SetDesktopClipboard(DesktopClipboard* desktop);

} // namespace platform
