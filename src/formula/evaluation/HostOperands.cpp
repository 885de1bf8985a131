// What a formula takes from the host: methods, variables, fields, commands and whole lines. An area may restrict all
// but the fields to lists of its own; the area's one check of them runs before anything is called.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tokens/TokenData.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "model/HostLanguage.h"
#include "model/tbTabulon.h"

namespace {

Operand Refused()
{
    return Operand::Fault(kRuntimeNotAllowed);
}

Operand Adjusted(std::unique_ptr<VValue> value)
{
    value = AdjustValueKind(std::move(value));
    if (!value)
        return Operand::Fault(kRuntimeWrongKind);
    return Operand(std::move(value));
}

Operand ReadVariable(const Call& call, EngineVarRange range)
{
    const VText name(LoadString(call.GetData()));
    if (!call.GetView().MayUseVariable(name, range))
        return Refused();
    return Adjusted(gEngine->GetVariable(name, range));
}

/// The host has no date and time: it gets the day. Null with the fault set when the argument is a fault.
std::unique_ptr<VValue> PopHostArgument(Call& call, Operand& fault)
{
    Operand value = call.PopValueOrEmpty(kValueBoolean, kValueReal, kValueHour, kValueDate, kValueString, kValueLong8);
    if (value.IsFault()) {
        fault = std::move(value);
        return nullptr;
    }
    return value.Is(kValueLong8) ? Operand::Date(value.GetLong8()).TakeValue() : value.TakeValue();
}

/// No character of the text can end the literal or the line.
void AppendTextLiteral(VString& line, const VString& text)
{
    line += '"';
    for (const char16_t character : text.ToUTF16()) {
        switch (character) {
        case u'"': line += "\\\""; break;
        case u'\\': line += "\\\\"; break;
        case u'\r': line += "\\r"; break;
        case u'\n': line += "\\n"; break;
        case 0: break;
        default: line += character;
        }
    }
    line += '"';
}

void AppendLiteral(VString& line, const VValue& value)
{
    VMacStr<255> text;
    text.FromValue(value);
    if (value.GetValueKind() == kValueString) {
        AppendTextLiteral(line, text);
        return;
    }
    const char* mark = value.GetValueKind() == kValueDate ? "!" : "";
    line += mark;
    line += text;
    line += mark;
}

} // namespace

Operand _Compute_V_QxMethod(Call& call)
{
    const VText name(LoadString(call.GetData()));
    if (!call.GetView().MayCallMethod(name))
        return Refused();

    const int32_t count = call._Compute_PopArgsCount(0, Call::kMostArguments);
    if (count < 0)
        return Call::CountFault(count);
    std::vector<std::unique_ptr<VValue>> values;
    std::vector<const VValue*> arguments;
    Operand fault;
    for (int32_t left = count; left > 0; --left) {
        arguments.push_back(values.emplace_back(PopHostArgument(call, fault)).get());
        if (fault.IsFault())
            return fault;
    }
    return Operand(VEngineCallback(name).RunAsFunction(arguments));
}

Operand _Compute_V_QxGlobal(Call& call)
{
    return ReadVariable(call, EngineVarRange::kProcess);
}

Operand _Compute_V_QxSuperGlobal(Call& call)
{
    return ReadVariable(call, EngineVarRange::kInterprocess);
}

Operand _Compute_V_QxTableField(Call& call)
{
    const auto table = LoadOperand<int16_t>(call.GetData());
    const auto field = LoadOperand<int16_t>(call.GetData() + 1);
    const TypeKind type = gEngine->GetFieldKind(table, field);
    if (type == TypeKind::kUnknown || type == TypeKind::kUndefined)
        return Operand::Fault(kRuntimeBadField);
    return Adjusted(gEngine->GetField(table, field));
}

/// A line that the host refuses gives an empty value.
Operand _Compute_M_QxCommand(Call& call)
{
    const auto command = static_cast<int16_t>(call.GetToken() - kCommandTokenBase);
    const int32_t count = call._Compute_PopArgsCount(0, Call::kMostArguments);
    if (count < 0)
        return Call::CountFault(count);
    if (!call.GetView().MayRunCommand(command))
        return Refused();

    VText line;
    gEngine->GetQxCommandName(line, command);
    Operand fault;
    for (int32_t i = 0; i < count; ++i) {
        line += i == 0 ? '(' : ';';
        const std::unique_ptr<VValue> argument = PopHostArgument(call, fault);
        if (fault.IsFault())
            return fault;
        AppendLiteral(line, *argument);
    }
    if (count > 0)
        line += ')';
    return Operand(gEngine->Execute(line));
}

/// A restricted area runs only a text that is just the name of an allowed command.
Operand _Compute_M_EvalQx(Call& call)
{
    Operand line = call.PopOnlyValue(kValueString);
    if (line.IsFault())
        return line;
    const tbTabulon& view = call.GetView();
    if (view.IsRestrictingHost() && !view.MayRunCommand(gEngine->GetQxCommandID(line.GetText())))
        return Refused();
    auto value = gEngine->Execute(line.GetText());
    if (!value)
        return Operand::Fault(kRuntimeOutOfDomain);
    return Adjusted(std::move(value));
}
