// The texts of the language errors, and the alerts that tell a person of one, whatever memory is left.
#include "model/document/ErrorAlerts.h"

#include "core/strings/VString.h"
#include "host/VEngine.h"
#include "model/SheetTypes.h"
#include "system/resources/VResourceFile.h"
#include "wire/Arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <string_view>

namespace {

/// The memory error's text, as a text and as the host's bytes, read at start-up: when memory runs out, the resources
/// may not be read, nor a text be made or turned into bytes.
struct KeptMemoryErrorText {
    VStr<kLongestErrorText> text;
    std::array<char, wire::String255::kCapacity> bytes{};
    size_t size = 0;

    std::string_view Bytes() const { return {bytes.data(), size}; }
};

KeptMemoryErrorText& Kept()
{
    static KeptMemoryErrorText kept;
    return kept;
}

void ReadErrorText(TBLanguageErrorKind error, VString& text)
{
    text.Clear();
    if (const auto code = static_cast<int32_t>(error); code > 0 && code <= INT16_MAX)
        gResFile->GetString(text, kLanguageErrorTexts, static_cast<int16_t>(code));
}

} // namespace

void KeepMemoryErrorText()
{
    KeptMemoryErrorText& kept = Kept();
    ReadErrorText(TBLanguageErrorKind::kOutOfMemory, kept.text);
    const std::string bytes = kept.text.ToBytes();
    kept.size = std::min(bytes.size(), kept.bytes.size());
    std::copy_n(bytes.begin(), kept.size, kept.bytes.begin());
}

void GetLanguageErrorText(TBLanguageErrorKind error, VString& text)
{
    if (error == TBLanguageErrorKind::kOutOfMemory && !Kept().text.IsEmpty()) {
        text.FromVString(Kept().text);
        return;
    }
    try {
        ReadErrorText(error, text);
    } catch (const std::bad_alloc&) {
        // The code is told all the same.
        text.Clear();
    }
}

void AlertErrorWithoutMemory(int32_t code) noexcept
{
    // The same shape as a whole alert of a failed command.
    std::array<char, wire::String255::kCapacity> message{};
    constexpr std::string_view kStart = "Error: ";
    char* end = std::ranges::copy(kStart, message.begin()).out;
    end = std::to_chars(end, message.data() + message.size() - 1, code).ptr;
    *end++ = '\r';
    const char* const codeEnd = end;
    if (code == static_cast<int32_t>(TBLanguageErrorKind::kOutOfMemory)) {
        const std::string_view text = Kept().Bytes();
        end = std::copy_n(text.begin(), std::min<size_t>(text.size(), message.data() + message.size() - end), end);
    }
    try {
        gEngine->AlertWithoutMemory(std::string_view(message.data(), end));
        return;
    } catch (...) {
        // A host without the memory for a text may still have it for a code.
    }
    if (codeEnd == end)
        return;
    try {
        gEngine->AlertWithoutMemory(std::string_view(message.data(), codeEnd));
    } catch (...) {
        // The host had no memory even for that.
    }
}

void AlertLanguageError(TBLanguageErrorKind error, int16_t message) noexcept
{
    const auto code = static_cast<int32_t>(error);
    try {
        if (message == 0 && error == TBLanguageErrorKind::kOutOfMemory && !Kept().text.IsEmpty()) {
            gEngine->AlertWithoutMemory(Kept().Bytes());
            return;
        }
        VText text;
        if (message != 0)
            text.FromStrListResource(*gResFile, kSheetMessages, message);
        if (text.IsEmpty())
            GetLanguageErrorText(error, text);
        if (!text.IsEmpty()) {
            gEngine->Alert(text);
            return;
        }
    } catch (...) {
        // The text, or the host's alert of it, found no memory.
    }
    AlertErrorWithoutMemory(code);
}
