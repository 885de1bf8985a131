// The way of a language command to its handler, and of a failure back to the host.

#include "area/package/LanguageCommand.h"
#include "area/tbPackage.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <string_view>

namespace {

constexpr int32_t kGetLastErrorCommand = wire::CommandNumber("GetLastError");

TBLanguageErrorKind GetCaughtError()
{
    try {
        throw;
    } catch (TBLanguageErrorKind error) {
        return error;
    } catch (const std::bad_alloc&) {
        return TBLanguageErrorKind::kOutOfMemory;
    } catch (...) {
        return TBLanguageErrorKind::kFailed;
    }
}

void ShowError(int32_t code, const VString& text)
{
    // The alert for want of memory is made without it.
    VStr<wire::String255::kCapacity> message("Error: ");
    message.AppendLong(code);
    message.AppendChar('\r');
    message += text;
    gEngine->Alert(message);
}

/// The text of the memory error, read at start-up: when memory runs out, the resources may not be read.
VStr<tbPackage::kLongestErrorText>& KeptMemoryErrorText()
{
    static VStr<tbPackage::kLongestErrorText> text;
    return text;
}

void ReadErrorText(TBLanguageErrorKind error, VString& text)
{
    text.Clear();
    if (const auto code = static_cast<int32_t>(error); code > 0 && code <= INT16_MAX)
        gResFile->GetString(text, kLanguageErrorTexts, static_cast<int16_t>(code));
}

/// What is left to tell when the alert, its text or the error method had no memory: the code, which needs none.
void ShowCodeAlone(int32_t code) noexcept
{
    std::array<char, 32> message{};
    constexpr std::string_view kStart = "Error: ";
    // The same shape as the whole alert, with an empty text.
    std::ranges::copy(kStart, message.begin());
    char* end = std::to_chars(message.data() + kStart.size(), message.data() + message.size() - 1, code).ptr;
    *end++ = '\r';
    try {
        gEngine->AlertWithoutMemory(std::string_view(message.data(), end));
    } catch (...) {
        // The host had no memory even for that; the code is kept as the last error all the same.
    }
}

} // namespace

void tbPackage::DoLanguageCommand(int32_t selector, void* params, void* data)
{
    if (selector != kGetLastErrorCommand) {
        fLastError = TBLanguageErrorKind::kNone;
        fLastErrorArea = 0;
    }
    const LanguageCommand* command = FindLanguageCommand(selector);
    ResultSlot result(data, command ? command->fResult : HostType::kNone);
    try {
        if (!command)
            throw TBLanguageErrorKind::kFailed;
        command->fRun(*this, static_cast<void* const*>(params), result);
    } catch (...) {
        if (ReportCaughtError() > TBLanguageErrorKind::kNone) {
            try {
                result.PutEmpty();
            } catch (...) {
                // The slot keeps what the host put there; the failure is told already.
            }
        }
    }
}

void tbPackage::SetLastErrorArea(ISheetArea* area)
{
    fLastErrorArea = area ? area->GetAreaRef() : 0;
}

TBLanguageErrorKind tbPackage::ReportCaughtError()
{
    // The code is kept before anything that allocates, and the host learns of the failure whatever memory is left.
    const TBLanguageErrorKind error = GetCaughtError();
    fLastError = error;
    // The area belongs to this error alone, and an area event doesn't clear it as a command does.
    const AreaRef areaRef = std::exchange(fLastErrorArea, 0);
    if (error <= TBLanguageErrorKind::kNone)
        return error;
    if (tbTabulon* view = areaRef != 0 ? GetTabulon(areaRef) : nullptr)
        view->KeepError(error);

    const VLong area(areaRef);
    const VLong code(static_cast<int32_t>(error));
    try {
        VStr<kLongestErrorText> text;
        GetErrorText(error, text);
        if (fErrorCallback)
            fErrorCallback->RunAsProcedure(&area, &code, &text);
        else
            ShowError(code.GetLong(), text);
    } catch (...) {
        ShowCodeAlone(code.GetLong());
    }
    return error;
}

void tbPackage::KeepMemoryErrorText()
{
    ReadErrorText(TBLanguageErrorKind::kOutOfMemory, KeptMemoryErrorText());
}

void tbPackage::GetErrorText(TBLanguageErrorKind error, VString& text)
{
    if (error == TBLanguageErrorKind::kOutOfMemory && !KeptMemoryErrorText().IsEmpty()) {
        text.FromVString(KeptMemoryErrorText());
        return;
    }
    try {
        ReadErrorText(error, text);
    } catch (const std::bad_alloc&) {
        // The code is told all the same.
        text.Clear();
    }
}

VText tbPackage::GetErrorText(TBLanguageErrorKind error)
{
    VStr<kLongestErrorText> text;
    GetErrorText(error, text);
    return VText(text);
}
