// Lines, commands and methods of the host's language.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/language/VEngineObject.h"

#include <new>

namespace {

// The host answers in param1. The block starts zeroed and the outcome of the call isn't looked at,
// so a call that leaves param1 alone gives 0.
int16_t FindNumber(wire::Selector selector, const VString& name)
{
    EngineBlock block{};
    PutText(block.name, name, wire::kShortStringLength);
    CallHost(selector, block);
    return static_cast<int16_t>(block.param1);
}

void FindName(wire::Selector selector, VString& name, int16_t number)
{
    EngineBlock block{};
    block.shortValue = number;
    CallHost(selector, block);
    GetText(name, block.string);
}

} // namespace

// Null stands for a call that failed or a text that couldn't be made; a line that ran but left
// nothing readable gives a VEmpty.
std::unique_ptr<VValue> VEngine::Execute(const VString& line)
{
    const platform::OwnedHandle text(VStringToMacHandle(line));
    if (!text)
        return nullptr;
    VariableBlock result{};
    result.type = TypeKind::kUnknown;
    EngineBlock block{};
    block.handle = text.get();
    block.param1 = wire::ToParam(&result);

    std::unique_ptr<VValue> value;
    if (CallHost(wire::kExecuteLine, block)) {
        value = VariableToValue(result);
        if (!value)
            value = std::make_unique<VEmpty>();
    }
    // The value has been built by now, so the block can be cleared, whether or not the line ran.
    ClearVariable(result);
    return value;
}

int16_t VEngine::GetQxCommandID(const VString& name)
{
    return FindNumber(wire::kGetCommandNumber, name);
}

void VEngine::GetQxCommandName(VString& name, int16_t number)
{
    FindName(wire::kGetCommandName, name, number);
}

int16_t VEngine::GetUserMethodID(const VString& name)
{
    return FindNumber(wire::kGetMethodNumber, name);
}

void VEngine::GetUserMethodName(VString& name, int16_t number)
{
    FindName(wire::kGetMethodName, name, number);
}

/// A text that can't be handed to the host for want of memory fails as any allocation does, rather than passing for
/// an expression that the host can't read.
static void ThrowIfNoRoom(const platform::OwnedHandle& text)
{
    // MemError tells of the latest memory call, so this has to run right after the handle was
    // asked for.
    if (!text && platform::MemError() == platform::memFullErr)
        throw std::bad_alloc();
}

platform::OwnedHandle VEngine::Tokenize(const VString& expression)
{
    const platform::OwnedHandle text(VStringToMacHandle(expression));
    ThrowIfNoRoom(text);
    EngineBlock block{};
    block.handle = text.get();
    if (!text || !CallHost(wire::kTokenize, block))
        return nullptr;
    return platform::OwnedHandle(AsHandle(block.param1));
}

// The formula is read back from the handle that was sent, since the host edits the text there. An
// edit that fails or answers 0 gives null and leaves the formula untouched; null with a changed
// formula means that the new text couldn't be tokenized.
platform::OwnedHandle VEngine::EditFormula(VString& formula, int16_t table)
{
    const platform::OwnedHandle text(VStringToMacHandle(formula));
    ThrowIfNoRoom(text);
    EngineBlock block = FieldBlock(table);
    block.handle = text.get();
    if (!text || !CallHost(wire::kEditFormula, block) || block.param1 == 0)
        return nullptr;
    GetText(formula, text.get());
    // The edit left a nonzero answer here, and the same block is sent again with the same text.
    block.param1 = 0;
    return platform::OwnedHandle(CallHost(wire::kTokenize, block) ? AsHandle(block.param1) : nullptr);
}

// For a{12}, open is 2 and close is 5, so the expression is 12; stripping takes 5 - 2 + 1 = 4
// characters off the end and leaves a. Positions count from 1 and 0 means not found, so a missing
// closing brace is caught by close < open. A failed evaluation returns before the name is cut.
int32_t VEngine::GetArray2DIndex(VString& name, bool strip)
{
    const int32_t open = name.FindUniChar(u'{');
    const int32_t close = name.FindUniChar(u'}');
    if (open == 0 || close < open)
        return wire::kNoArrayIndex;

    VText expression = name;
    expression.SubString(open + 1, close - open - 1);
    const std::unique_ptr<VValue> index = VEngineObject(expression).RunAndGetValue();
    if (!index || !index->CanBeEvaluated())
        return wire::kNoArrayIndex;
    if (strip)
        name.SetLength(name.GetLength() - (close - open + 1));
    return index->GetLong();
}

void VEngine::GetLocalizedString(EngineLocalizedString which, VString& text)
{
    const EngineBlock reply = AskHost(wire::kGetLocalizedString, static_cast<intptr_t>(which));
    if (reply.error)
        text.SetNull(true);
    else
        GetText(text, reply.name);
}
