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
#include <tuple>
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

// What the handler is given for a parameter that goes out is the host's value set aside: the host's variables take
// what the handler left there only once the whole command has succeeded, with steps that can't fail, so that a
// command that fails part-way leaves every one of them as it was. `Prepare` makes what can fail, and comes first.

/// A string or a text for the time of the call. Without the memory for the host's copy, `Prepare` throws
/// std::bad_alloc.
class TextArgument {
public:
    TextArgument(void* storage, HostParameter parameter);
    TextArgument(const TextArgument&) = delete;
    ~TextArgument();

    VString& Get() { return fText; }
    void Prepare();
    void HandOver() noexcept;

private:
    void* fStorage;
    HostParameter fParameter;
    VText fText;
    wire::String255 fString{};
    TextBlock fBlock{};
};

/// An array that goes out: the handler fills a copy of the host's array, which then replaces it.
class ArrayArgument {
public:
    explicit ArrayArgument(void* storage);
    ArrayArgument(const ArrayArgument&) = delete;
    ~ArrayArgument();

    VariableBlock& Get() { return fDraft; }
    void Prepare() {}
    void HandOver() noexcept;

private:
    /// Whether the draft holds storage that the host's block doesn't.
    bool OwnsStorage() const;

    VariableBlock& fHost;
    VariableBlock fDraft;
    /// Whether the draft is a copy of the host's array, with handles of its own.
    bool fCopied;
};

/// A number or a date that goes out.
template <class T>
class ValueArgument {
public:
    explicit ValueArgument(void* storage)
        : fHost(*static_cast<T*>(storage))
        , fDraft(fHost)
    {
    }

    T& Get() { return fDraft; }
    void Prepare() {}
    void HandOver() noexcept { fHost = fDraft; }

private:
    T& fHost;
    T fDraft;
};

/// A parameter that only comes in, or a host pointer, which the handler puts in place last: the host's own storage.
template <class T>
class HostArgument {
public:
    explicit HostArgument(void* storage)
        : fHost(*static_cast<T*>(storage))
    {
    }

    T& Get() { return fHost; }
    void Prepare() {}
    void HandOver() noexcept {}

private:
    T& fHost;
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

template <HostParameter kParameter>
struct TextArgumentOf : TextArgument {
    explicit TextArgumentOf(void* storage)
        : TextArgument(storage, kParameter)
    {
    }
};

/// How the handler's parameter travels.
template <class Parameter, HostParameter kParameter, class T = std::remove_cvref_t<Parameter>>
using ArgumentOf = std::conditional_t<
    std::is_same_v<T, VString>, TextArgumentOf<kParameter>,
    std::conditional_t<!kParameter.fOut || std::is_same_v<T, PointerBlock>, HostArgument<T>,
                       std::conditional_t<std::is_same_v<T, VariableBlock>, ArrayArgument, ValueArgument<T>>>>;

template <auto kHandler, int32_t kNumber, class Handler = decltype(kHandler)>
struct Call;

template <auto kHandler, int32_t kNumber, class Result, class... Parameters>
struct Call<kHandler, kNumber, Result (tbPackage::*)(Parameters...)> {
    static constexpr HostType kResult = TypeNamed(SignatureOf(kNumber).result);
    static_assert(std::is_void_v<Result> == (kResult == HostType::kNone));
    static_assert(ParameterOf(kNumber, sizeof...(Parameters)).fType == HostType::kNone, "a parameter is missing");

    template <size_t... kIndex>
    static void Pass(tbPackage& package, [[maybe_unused]] void* const* storage, [[maybe_unused]] ResultSlot& result,
                     std::index_sequence<kIndex...>)
    {
        static_assert((Fits<Parameters>(ParameterOf(kNumber, kIndex)) && ...),
                      "the handler's parameter is not that of the command");
        std::tuple<ArgumentOf<Parameters, ParameterOf(kNumber, kIndex)>...> arguments(storage[kIndex]...);
        if constexpr (std::is_void_v<Result>) {
            (package.*kHandler)(std::get<kIndex>(arguments).Get()...);
            (std::get<kIndex>(arguments).Prepare(), ...);
        } else {
            Result value = (package.*kHandler)(std::get<kIndex>(arguments).Get()...);
            (std::get<kIndex>(arguments).Prepare(), ...);
            result.Put(std::move(value));
        }
        (std::get<kIndex>(arguments).HandOver(), ...);
    }

    static void Run(tbPackage& package, void* const* storage, ResultSlot result)
    {
        Pass(package, storage, result, std::index_sequence_for<Parameters...>());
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
