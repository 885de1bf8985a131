// The way of a language command to its handler, and of a failure back to the host.

#include "area/package/LanguageCommand.h"
#include "area/tbPackage.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "model/ISheetArea.h"
#include "model/document/ErrorAlerts.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoMgr.h"

#include <new>
#include <utility>

namespace {

constexpr int32_t kGetLastErrorCommand = wire::CommandNumber("GetLastError");
static_assert(tbPackage::kLongestErrorText == kLongestErrorText);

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
    // The memory error's alert is made without memory: its text was kept at start-up.
    if (code == static_cast<int32_t>(TBLanguageErrorKind::kOutOfMemory))
        return AlertErrorWithoutMemory(code);
    VStr<wire::String255::kCapacity> message("Error: ");
    message.AppendLong(code);
    message.AppendChar('\r');
    message += text;
    gEngine->Alert(message);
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
    TBLanguageErrorKind error = GetCaughtError();
    // The area belongs to this error alone, and an area event doesn't clear it as a command does.
    const AreaRef areaRef = std::exchange(fLastErrorArea, 0);
    tbTabulon* const view = areaRef != 0 ? GetTabulon(areaRef) : nullptr;
    // A failure that could not be taken back whole says so, whatever it was.
    if (view && view->GetUndoManager().TakeNoteOfPartialTakeBack() && error > TBLanguageErrorKind::kNone)
        error = TBLanguageErrorKind::kNotPutBackWhole;
    fLastError = error;
    if (error <= TBLanguageErrorKind::kNone)
        return error;
    if (view)
        view->KeepError(error);
    TellError(error, areaRef);
    return error;
}

void tbPackage::ReportCaughtFailure() noexcept
{
    // No command's last error is this one's: a command that a process of the host runs meanwhile keeps its own.
    TellError(GetCaughtError(), 0);
}

void tbPackage::TellError(TBLanguageErrorKind error, AreaRef areaRef) noexcept
{
    const auto code = static_cast<int32_t>(error);
    try {
        const VLong area(areaRef);
        const VLong number(code);
        VStr<kLongestErrorText> text;
        GetErrorText(error, text);
        if (fErrorCallback)
            fErrorCallback->RunAsProcedure(&area, &number, &text);
        else
            ShowError(code, text);
    } catch (...) {
        // What is left to tell when the alert, its text or the error method had no memory.
        AlertErrorWithoutMemory(code);
    }
}

void tbPackage::KeepMemoryErrorText()
{
    ::KeepMemoryErrorText();
}

void tbPackage::GetErrorText(TBLanguageErrorKind error, VString& text)
{
    GetLanguageErrorText(error, text);
}

VText tbPackage::GetErrorText(TBLanguageErrorKind error)
{
    VStr<kLongestErrorText> text;
    GetErrorText(error, text);
    return VText(text);
}
