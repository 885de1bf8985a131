// The one place that decides what a document may reach in the host. A formula, a variable cell, a picture's
// expression, a control, a linked column: each asks here before it calls the host, so that an area whose external
// calls are off reaches only what its lists hold, whatever its document brings. Fields are not listed: the host's
// own access rights decide about them.
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "host/language/VEngineObject.h"
#include "model/HostLanguage.h"
#include "model/SheetTypes.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

namespace {

constexpr int32_t kErrorPrefixItem = 31;
constexpr int16_t kRuntimeErrorTexts = 12275;
constexpr int32_t kNotAllowedItem = 12;

/// The two spellings of the interprocess mark.
const char16_t* const kInterprocessMarks[] = {u"◊", u"<>"};

} // namespace

bool tbTabulon::IsRestrictingHost() const
{
    return fNoExternalCall && IsTabulon();
}

bool tbTabulon::MayCallMethod(const VString& method) const
{
    if (!IsRestrictingHost())
        return true;
    // Asked about the name as the call will hand it over, so that what is checked is what runs.
    const VEngineCallback callback(method);
    const int16_t number = gEngine->GetUserMethodID(callback.GetMethod());
    return number != 0 && IsAllowedMethods(number);
}

bool tbTabulon::MayUseVariable(const VString& name, EngineVarRange range) const
{
    if (!IsRestrictingHost())
        return true;
    if (range != EngineVarRange::kInterprocess)
        return IsAllowedVariables(name);
    for (const char16_t* mark : kInterprocessMarks) {
        VText spelled(mark);
        spelled += name;
        if (IsAllowedVariables(spelled))
            return true;
    }
    return false;
}

bool tbTabulon::MayRunCommand(int16_t command) const
{
    // The host answers 0 for a text that names no command.
    return !IsRestrictingHost() || (command != 0 && IsAllowedCommands(command));
}

bool tbTabulon::MayEvaluate(const VString& line) const
{
    if (!IsRestrictingHost())
        return true;
    if (line.IsEmpty())
        return false;
    // A name that is a method or a command is that, whatever variable it may also be.
    const int16_t method = gEngine->GetUserMethodID(line);
    const int16_t command = gEngine->GetQxCommandID(line);
    if (method != 0 || command != 0)
        return (method == 0 || IsAllowedMethods(method)) && (command == 0 || IsAllowedCommands(command));
    wire::String255 bare{};
    const EngineVarRange range = VEngine::SetVarName(bare, line, EngineVarRange::kByPrefix);
    VText name;
    name.FromMacBytes(bare.As<std::string>());
    return range != EngineVarRange::kLocal && MayUseVariable(name, range);
}

bool tbTabulon::MayEvaluate(const VEngineObject& source) const
{
    int16_t table = 0;
    int16_t field = 0;
    source.GetTableAndField(table, field);
    if (table > 0 && field > 0)
        return true;
    VText expression;
    source.GetExpression(expression);
    return MayEvaluate(expression);
}

bool tbTabulon::MayReadArea(const VString& publicName) const
{
    return MayUseVariable(publicName, EngineVarRange::kProcess);
}

void tbTabulon::GetRefusalText(VString& text)
{
    text.FromStrListResource(*gResFile, kSheetMessages, kErrorPrefixItem);
    text += ": ";
    text.AppendStrListResource(*gResFile, kRuntimeErrorTexts, kNotAllowedItem);
}
