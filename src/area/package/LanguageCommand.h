// Between the host's untyped call of a command and its typed handler. The command's signature in wire/Commands.h
// decides how each parameter travels, and a handler that doesn't fit it doesn't compile.
//
//   type                   in                  out, inout        result
//   long                   int32_t             int32_t&          int32_t or bool
//   integer                int16_t             int16_t&
//   real                   double                                double
//   string, text           const VString&      VString&          VText
//   date                   const DateBlock&    DateBlock&        DateBlock
//   picture, blob          platform::Handle                      platform::OwnedHandle
//   numbers, texts, array  VariableBlock&      VariableBlock&
//   pointer                                    PointerBlock&
#pragma once

#include "core/strings/VString.h"
#include "host/engine/HostTypes.h"
#include "platform/memory/Handles.h"
#include "wire/Commands.h"

#include <string_view>
#include <utility>

class tbPackage;

enum class HostType { kNone, kLong, kInteger, kReal, kString, kText, kDate, kPicture, kBlob, kArray, kPointer };

/// The place where the host takes a command's result from.
class ResultSlot {
public:
    ResultSlot(void* slot, HostType type)
        : fSlot(static_cast<intptr_t*>(slot))
        , fType(type)
    {
    }

    void Put(int32_t number) { *fSlot = number; }
    void Put(double real) { *wire::ToPointer<double>(*fSlot) = real; }
    void Put(const DateBlock& date) { *wire::ToPointer<DateBlock>(*fSlot) = date; }
    void Put(const VString& text);
    void Put(platform::OwnedHandle handle) { *fSlot = wire::ToParam(handle.release()); }
    /// What a failed command gives. A long or a real stays as the host set it.
    void PutEmpty();

private:
    intptr_t* fSlot;
    HostType fType;
};

struct LanguageCommand {
    void (*fRun)(tbPackage& package, void* const* parameters, ResultSlot result);
    HostType fResult;
};

struct HostParameter {
    HostType fType = HostType::kNone;
    bool fIn = true;
    bool fOut = false;
};

/// A string or a text for the time of the call. One that goes out reaches the host unless the handler throws; without
/// the memory for the host's copy, the call throws std::bad_alloc when the argument goes.
class TextArgument {
public:
    TextArgument(void* storage, HostParameter parameter);
    TextArgument(const TextArgument&) = delete;
    ~TextArgument() noexcept(false);

    operator VString&() { return fText; }

private:
    void* fStorage;
    HostParameter fParameter;
    int fExceptions;
    VText fText;
};

namespace binding {

constexpr HostType TypeNamed(std::string_view name)
{
    using enum HostType;
    constexpr std::pair<std::string_view, HostType> kNames[] = {
        {"long", kLong},     {"integer", kInteger}, {"real", kReal},       {"string", kString},
        {"text", kText},     {"date", kDate},       {"picture", kPicture}, {"blob", kBlob},
        {"numbers", kArray}, {"texts", kArray},     {"array", kArray},     {"pointer", kPointer}};
    for (const auto& [known, type] : kNames) {
        if (known == name)
            return type;
    }
    return kNone;
}

constexpr const wire::CommandSignature& SignatureOf(int32_t number)
{
    const wire::CommandSignature* signature = wire::kCommands;
    while (signature->number != number)
        ++signature;
    return *signature;
}

/// Cuts the text up to the separator off, and answers it.
constexpr std::string_view TakeUpTo(std::string_view& text, std::string_view separator)
{
    size_t length = 0;
    while (length < text.size() && text[length] != separator.front())
        ++length;
    const std::string_view taken = text.substr(0, length);
    text.remove_prefix(length < text.size() ? length + separator.size() : length);
    return taken;
}

/// Of type kNone beyond the last.
constexpr HostParameter ParameterOf(int32_t number, size_t index)
{
    std::string_view list = SignatureOf(number).parameters;
    for (; index > 0; --index)
        TakeUpTo(list, ", ");
    const std::string_view word = TakeUpTo(list, " ");
    if (word == "out" || word == "inout")
        return {TypeNamed(TakeUpTo(list, " ")), word == "inout", true};
    return {TypeNamed(word)};
}

template <class Parameter>
constexpr bool Fits(HostParameter parameter)
{
    using enum HostType;
    using T = std::remove_cvref_t<Parameter>;
    if (parameter.fOut && !std::is_same_v<Parameter, T&>)
        return false;
    switch (parameter.fType) {
    case kLong: return std::is_same_v<T, int32_t> || std::is_same_v<T, AreaRef>;
    case kInteger: return std::is_same_v<T, int16_t>;
    case kReal: return std::is_same_v<T, double>;
    case kString:
    case kText: return std::is_same_v<T, VString>;
    case kDate: return std::is_same_v<T, DateBlock>;
    case kPicture:
    case kBlob: return std::is_same_v<T, platform::Handle>;
    case kArray: return std::is_same_v<T, VariableBlock>;
    case kPointer: return std::is_same_v<T, PointerBlock>;
    default: return false;
    }
}

template <class Parameter, HostParameter kParameter>
decltype(auto) Argument(void* storage)
{
    static_assert(Fits<Parameter>(kParameter), "the handler's parameter is not that of the command");
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_same_v<T, VString>)
        return TextArgument(storage, kParameter);
    else
        return *static_cast<T*>(storage);
}

template <auto kHandler, int32_t kNumber, class Handler = decltype(kHandler)>
struct Call;

template <auto kHandler, int32_t kNumber, class Result, class... Parameters>
struct Call<kHandler, kNumber, Result (tbPackage::*)(Parameters...)> {
    static constexpr HostType kResult = TypeNamed(SignatureOf(kNumber).result);
    static_assert(std::is_void_v<Result> == (kResult == HostType::kNone));
    static_assert(ParameterOf(kNumber, sizeof...(Parameters)).fType == HostType::kNone, "a parameter is missing");

    template <size_t... kIndex>
    static Result Invoke(tbPackage& package, [[maybe_unused]] void* const* storage, std::index_sequence<kIndex...>)
    {
        return (package.*kHandler)(Argument<Parameters, ParameterOf(kNumber, kIndex)>(storage[kIndex])...);
    }

    static void Run(tbPackage& package, void* const* storage, [[maybe_unused]] ResultSlot result)
    {
        if constexpr (std::is_void_v<Result>)
            Invoke(package, storage, std::index_sequence_for<Parameters...>());
        else
            result.Put(Invoke(package, storage, std::index_sequence_for<Parameters...>()));
    }
};

} // namespace binding

/// An entry of the command table.
template <auto kHandler, int32_t kNumber>
constexpr std::pair<int32_t, LanguageCommand> Bind()
{
    using Call = binding::Call<kHandler, kNumber>;
    return {kNumber, {Call::Run, Call::kResult}};
}
