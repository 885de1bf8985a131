// The commands that attach methods of the host to areas, read the last error, set the package's options, and run,
// switch and read the interface commands. Area 0 stands for the package: its methods serve the areas without one.

#include "area/tbAreaCommandContext.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "host/language/VEngineCallback.h"
#include "model/UserCommands.h"
#include "system/resources/VResourceFile.h"
#include "ui/commands/VCommand.h"
#include "ui/docking/DockTypes.h"

#include <new>

namespace {

/// Method names are kept, and handed back, as long as the host can be asked about them: a name is never cut below
/// what runs, nor handed back shorter than it is kept.
constexpr int32_t kMethodLength = VEngineCallback::kLongestName;
constexpr int32_t kReturnedCommandNameLength = 80;

constexpr int32_t kLastEditCommandOrDock = 8;
enum Option : uint32_t {
    kSaveTemplatesOnServer = 0,
    kLoadTemplatesFromServer = 1,
    kDefaultColumns = 2,
    kDefaultRows = 3,
    kMinimumWidth = 4,
    kMinimumHeight = 5,
    kAskAboutConversion = 6,
};
constexpr int32_t kUnsetColumns = 2048;
constexpr int32_t kUnsetRows = 65535;

VText Cut(const VString& text, int32_t length)
{
    VText cut(text);
    if (cut.GetLength() > length)
        cut.SetLength(length);
    return cut;
}

TBEvent CheckEvent(int32_t event)
{
    if (event < 0 || event >= kEventCount)
        throw TBLanguageErrorKind::kBadSelector;
    return static_cast<TBEvent>(event);
}

/// Ids 1 to 8 pass as they are; the others must be interface commands.
void CheckCallbackCommand(int32_t command)
{
    if ((command < 1 || command > kLastEditCommandOrDock) && !IsValidUserCommand(command))
        throw TBLanguageErrorKind::kBadUserCommand;
}

std::unique_ptr<VEngineCallback> MakeCallback(const VString& method)
{
    return method.IsEmpty() ? nullptr : std::make_unique<VEngineCallback>(method);
}

/// The face switches, which their menu items and keys turn over before they run.
bool IsSwitch(int32_t command)
{
    return command >= kUserFontBold && command <= kUserFontUnderline;
}

/// Runs a command as its menu item does: a choice of a tool bar's pop-up goes to the pop-up's command with its own id,
/// and a switch turns over from what the current cell shows.
void RunAsChosen(tbPlugIn& plugIn, int32_t command)
{
    VCommand* chosen = plugIn.FindCommand(command);
    if (const VCommand* group = chosen ? chosen->GetGroupVCommand() : nullptr) {
        chosen->SetValue(nullptr, std::make_unique<VLong>(1), RedrawMode::kLater);
        plugIn.DoTabulCommand(nullptr, group->GetCommand(), command);
        return;
    }
    if (chosen && IsSwitch(command)) {
        // What the language changed last reaches the switch only at the next refresh.
        plugIn.UpdateInterface(RedrawMode::kLater);
        chosen->SetLong(nullptr, chosen->GetLong() == 0, RedrawMode::kLater);
    }
    plugIn.DoTabulCommand(nullptr, command, 0);
}

} // namespace

void tbPackage::tbRedraw(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    view.GetPlugIn().SetDirty(true);
    view.GetPlugIn().UpdateInterface(RedrawMode::kLater);
}

void tbPackage::tbSetEventCallBack(AreaRef area, int32_t event, const VString& method)
{
    const TBEvent checked = CheckEvent(event);
    const VText name = Cut(method, kMethodLength);
    if (area == 0) {
        fEventCallbacks.at(static_cast<size_t>(checked)) = MakeCallback(name);
        return;
    }
    const tbAreaCommandContext view(this, area);
    view->SetEventCallback(checked, name);
}

VText tbPackage::tbGetEventCallBack(AreaRef area, int32_t event)
{
    const TBEvent checked = CheckEvent(event);
    VText name;
    if (area == 0) {
        if (const auto& callback = fEventCallbacks.at(static_cast<size_t>(checked)))
            name = callback->GetMethod();
    } else {
        const tbAreaCommandContext view(this, area);
        view->GetEventCallback(checked, name);
    }
    return Cut(name, kMethodLength);
}

void tbPackage::tbSetCommandCallback(AreaRef area, int32_t command, const VString& method)
{
    CheckCallbackCommand(command);
    const VText name = Cut(method, kMethodLength);
    if (area == 0) {
        if (name.IsEmpty())
            fCommandCallbacks.erase(command);
        else
            fCommandCallbacks[command] = MakeCallback(name);
        return;
    }
    const tbAreaCommandContext view(this, area);
    view->SetCommandCallback(command, name);
}

VText tbPackage::tbGetCommandCallBack(AreaRef area, int32_t command)
{
    CheckCallbackCommand(command);
    VText name;
    if (area == 0) {
        if (const VEngineCallback* callback = GetCommandCallback(command))
            name = callback->GetMethod();
    } else {
        const tbAreaCommandContext view(this, area);
        view->GetCommandCallback(command, name);
    }
    return Cut(name, kMethodLength);
}

void tbPackage::tbSetErrorCallback(const VString& method)
{
    fErrorCallback.reset();
    if (!method.IsEmpty())
        fErrorCallback = std::make_unique<VEngineCallback>(Cut(method, kMethodLength));
}

VText tbPackage::tbGetErrorCallback()
{
    return fErrorCallback ? VText(fErrorCallback->GetMethod()) : VText();
}

void tbPackage::tbGetLastError(AreaRef area, int32_t& code, VString& message)
{
    // A question about an area that is gone is no error of its own: it answers that the area is unknown.
    TBLanguageErrorKind error = fLastError;
    if (area != 0) {
        const tbTabulon* view = GetTabulon(area);
        error = view ? view->GetLastError() : TBLanguageErrorKind::kBadArea;
    }
    code = static_cast<int32_t>(error);
    VStr<kLongestErrorText> text;
    if (code != 0)
        GetErrorText(error, text);
    // The code is the answer, and a failure of its own would replace it: a text that memory can't hold stays out.
    try {
        message = text;
    } catch (const std::bad_alloc&) {
        message.Clear();
    }
}

void tbPackage::tbSetOption(int32_t option, int32_t value)
{
    switch (static_cast<uint32_t>(option)) {
    case kSaveTemplatesOnServer: fSaveTemplatesOnServer = value != 0; break;
    case kLoadTemplatesFromServer: fLoadTemplatesFromServer = value != 0; break;
    case kDefaultColumns: fDefaultColumnCount = value; break;
    case kDefaultRows: fDefaultRowCount = value; break;
    case kMinimumWidth: fMinimumAreaWidth = static_cast<int16_t>(value); break;
    case kMinimumHeight: fMinimumAreaHeight = static_cast<int16_t>(value); break;
    case kAskAboutConversion: fAskAboutConversion = value != 0; break;
    default: throw TBLanguageErrorKind::kBadProperty;
    }
}

int32_t tbPackage::tbGetOption(int32_t option)
{
    switch (static_cast<uint32_t>(option)) {
    case kSaveTemplatesOnServer: return fSaveTemplatesOnServer;
    case kLoadTemplatesFromServer: return fLoadTemplatesFromServer;
    case kDefaultColumns: return fDefaultColumnCount == kUnsetCount ? kUnsetColumns : fDefaultColumnCount;
    case kDefaultRows: return fDefaultRowCount == kUnsetCount ? kUnsetRows : fDefaultRowCount;
    case kMinimumWidth: return fMinimumAreaWidth;
    case kMinimumHeight: return fMinimumAreaHeight;
    case kAskAboutConversion: return fAskAboutConversion;
    default: throw TBLanguageErrorKind::kBadProperty;
    }
}

void tbPackage::tbExecuteCommand(AreaRef area, int32_t command)
{
    const tbAreaCommandContext view(this, area);
    view.Require(IsValidUserCommand(command), TBLanguageErrorKind::kBadUserCommand);
    tbPlugIn& plugIn = view.GetPlugIn();
    // What the language has just changed would reach the edit commands' states only at the next idle time.
    plugIn.HandleEditCommands(RedrawMode::kLater);
    if (plugIn.IsCommandEnabled(command)) {
        // The tool bars form is the dock's own, as from the menu.
        if (command == kCustomizeToolBarsCommand)
            plugIn.DoCommand(nullptr, command, 0);
        else
            RunAsChosen(plugIn, command);
    }
    // A command may close the area; what is left to do is only for one that is still there.
    if (GetTabulon(area) == &*view)
        view.ShowChange();
}

void tbPackage::tbSetCommandStatus(AreaRef area, int32_t command, int16_t enabled)
{
    const tbAreaCommandContext view(this, area);
    const bool on = (enabled & 0xFF) != 0;
    if (command == 0) {
        for (int32_t id = 1; id <= kUserLastCommand; ++id) {
            if (IsValidUserCommand(id))
                view->SetCommandStatus(id, on);
        }
        return;
    }
    view.Require(IsValidUserCommand(command), TBLanguageErrorKind::kBadUserCommand);
    view->SetCommandStatus(command, on);
}

void tbPackage::tbGetCommandStatus(AreaRef area, int32_t command, int16_t& enabled, int16_t& value, VString& name)
{
    const tbAreaCommandContext view(this, area);
    view.Require((command >= 1 && command <= kLastEditCommandOrDock) || IsValidUserCommand(command),
                 TBLanguageErrorKind::kBadUserCommand);
    bool on = false;
    int32_t number = 0;
    VText text;
    view->GetCommandStatus(command, text, on, number);
    enabled = on ? 1 : 0;
    value = static_cast<int16_t>(number);
    name = Cut(text, kReturnedCommandNameLength);
}
