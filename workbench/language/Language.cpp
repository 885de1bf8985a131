// Tokens, which documents store, are a tag and then the line itself, so they have no byte order.

#include "workbench/language/Language.h"

#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"
#include "wire/Arguments.h"
#include "workbench/data/Names.h"
#include "workbench/host/Host.h"
#include "workbench/host/Responder.h"

#include <new>
#include <optional>
#include <vector>

namespace workbench {

using wire::EngineBlock;
using wire::VariableBlock;

namespace {

// Registers with the host the calls by which the plug-in finds, runs and tokenizes methods,
// commands and expressions. The handlers take their operands from an EngineBlock and put the
// answer or an error code back into the same block. Tokens are made by checking a line's syntax
// and setting the tag before it; evaluating them strips the tag and then goes the same way as
// executing a plain line, through EvaluateInto.
constexpr std::string_view kTokenTag = "QxL1";

std::string TextOf(void* handle)
{
    return std::string(platform::HandleText(AsHandle(handle)));
}

/// The line in a token handle; for foreign tokens nothing, and an error in the block.
std::optional<std::string> Detokenize(void* tokens, EngineBlock& block)
{
    // "QxL1True" gives "True". The tag alone gives an empty line, which is still a line and not
    // the nullopt of foreign tokens.
    if (const std::string bytes = TextOf(tokens); bytes.starts_with(kTokenTag))
        return bytes.substr(kTokenTag.size());
    block.error = kBadArgument;
    return std::nullopt;
}

void Tokenize(EngineBlock& block)
{
    // Cleared first, so that a line with wrong syntax leaves no handle beside the error.
    block.param1 = 0;
    try {
        const std::string line = TextOf(block.handle);
        CheckSyntax(line);
        block.param1 = wire::ToParam(HaveRoom(platform::NewHandleFrom(std::string(kTokenTag) + line)));
    } catch (const LanguageError&) {
        block.error = kBadArgument;
    }
}

void ServeLookUps(Host& host, wire::Selector number, wire::Selector name, Routines& routines)
{
    // The handlers keep a reference to the list after this function returns, so the list has to
    // outlive their use.
    host.Register(number,
                  [&](EngineBlock& block) { block.param1 = routines.NumberOf(block.name.As<std::string_view>()); });
    host.Register(name, [&](EngineBlock& block) { block.string.Assign(routines.NameOf(block.shortValue)); });
}

const Value& Only(std::span<const Value> arguments)
{
    // Checked before front(), which is undefined for an empty span.
    if (arguments.size() != 1)
        throw LanguageError("The command takes one argument.");
    return arguments.front();
}

} // namespace

// fScope refers to fMethods and fCommands, and the handlers keep this object's address, so it must
// stay in place while the host can call them.
Language::Language(Host& host, Variables& variables, Database& database)
    : fHost(host)
    , fScope{variables, database, fMethods, fCommands}
{
    DefineCommands();
    ServeLookUps(host, wire::kGetCommandNumber, wire::kGetCommandName, fCommands);
    ServeLookUps(host, wire::kGetMethodNumber, wire::kGetMethodName, fMethods);
    host.Register(wire::kFindMethod,
                  [this](EngineBlock& block) { block.param1 = fMethods.NumberOf(block.name.As<std::string_view>()); });
    host.Register(wire::kCallMethod, this, &Language::CallMethod);
    host.Register(wire::kExecuteLine, [this](EngineBlock& block) { EvaluateInto(block, TextOf(block.handle)); });

    host.Register(wire::kTokenize, Tokenize);
    host.Register(wire::kDetokenize, [](EngineBlock& block) {
        const auto line = Detokenize(wire::ToPointer<void>(block.param1), block);
        block.handle = line ? HaveRoom(platform::NewHandleFrom(*line)) : nullptr;
    });
    // The line itself is dropped: the call just reports foreign tokens and leaves the handle as it
    // is.
    host.Register(wire::kSwapTokens, [](EngineBlock& block) { Detokenize(block.handle, block); });
    // The result block is emptied first because EvaluateInto writes it only when there is a value.
    // After foreign tokens or a failed line the caller still finds an empty block that it can
    // release.
    host.Register(wire::kEvaluateTokens, [this](EngineBlock& block) {
        *wire::ToPointer<VariableBlock>(block.param1) = MakeBlock({});
        if (const auto line = Detokenize(block.handle, block))
            EvaluateInto(block, *line);
    });
    host.Register(wire::kReleaseEvaluation,
                  [](EngineBlock& block) { ClearBlock(*wire::ToPointer<VariableBlock>(block.param1)); });
    host.Register(wire::kEditFormula, this, &Language::EditFormula);
}

// Define numbers new names in order of arrival, starting from an empty list: True is 1, False is 2
// and HostTime is 7.
void Language::DefineCommands()
{
    using Arguments = std::span<const Value>;
    // Documents store a command by its number, so new ones go at the end.
    fCommands.Define("True", [](Arguments) { return true; });
    fCommands.Define("False", [](Arguments) { return false; });
    fCommands.Define("AsText", [](Arguments arguments) { return ToText(Only(arguments)); });
    fCommands.Define("AsNumber", [](Arguments arguments) { return ToReal(Only(arguments)); });
    fCommands.Define("Capitals", [](Arguments arguments) { return FoldName(ToText(Only(arguments))); });
    fCommands.Define("HostDate", [](Arguments) {
        const platform::DateTimeRec now = platform::GetTime();
        return wire::DateBlock{now.day, now.month, now.year};
    });
    fCommands.Define("HostTime", [](Arguments) {
        const platform::DateTimeRec now = platform::GetTime();
        // Seconds since midnight: 10:30:00 gives (10 * 60 + 30) * 60 + 0 = 37800.
        return Time{(now.hour * 60 + now.minute) * 60 + now.second};
    });
}

void Language::CallMethod(EngineBlock& block)
{
    // Block 0 takes the result and blocks 1 to param2 hold the arguments. The handle is followed
    // anew at each use, since its memory may move while the method runs and an address from before
    // the call would then be stale.
    const auto blocks = [&] { return reinterpret_cast<VariableBlock*>(*AsHandle(block.handle)); };
    std::vector<Value> arguments;
    for (intptr_t index = 1; index <= block.param2; ++index)
        arguments.push_back(ReadBlock(blocks()[index]));
    try {
        const Value result = fMethods.Call(block.param1, arguments);
        blocks()[0] = MakeBlock(result);
    } catch (const std::bad_alloc&) {
        // Has to come before the clause for std::exception, its base class, which would otherwise
        // turn lack of memory into a method's message.
        throw;
    } catch (const std::exception& error) {
        block.error = kFailed;
        fHost.GetResponder().Alert(error.what());
    }
}

void Language::EvaluateInto(EngineBlock& block, const std::string& line)
{
    try {
        // An expression without a value leaves the caller's block untouched.
        if (const Value value = Evaluate(line); !std::holds_alternative<std::monostate>(value))
            *wire::ToPointer<VariableBlock>(block.param1) = MakeBlock(value);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        block.error = kFailed;
    }
}

void Language::EditFormula(EngineBlock& block)
{
    const auto edited = fHost.GetResponder().EditFormula(block.table, platform::MacRomanToUTF8(TextOf(block.handle)));
    // 1 if the user gave a formula, otherwise 0 with the old text still in the handle.
    block.param1 = edited.has_value();
    if (edited) {
        const std::string text = platform::UTF8ToMacRoman(*edited);
        // Emptied and refilled in place, so the caller's handle remains the one that holds the
        // formula.
        if (!platform::SetHandleSize(AsHandle(block.handle), 0)
            || !platform::AppendToHandle(AsHandle(block.handle), text.data(), std::ssize(text)))
            throw std::bad_alloc();
    }
}

} // namespace workbench
