// A method of the host, known by name and called with values.
#pragma once

#include "core/strings/VString.h"

#include <concepts>
#include <memory>
#include <span>

template <class T>
class VListOf;

/// Calling a method that the host doesn't know does nothing. The arguments stay the caller's; one that
/// `VEngine::ValueToVariable` can't convert arrives as an empty alpha. The method may destroy this object.
class VEngineCallback : public VObject {
public:
    using Arguments = std::span<const VValue* const>;
    /// The longest name that the host can be asked about; a longer one is cut to it.
    static constexpr int32_t kLongestName = 40;

    VEngineCallback() = default;
    explicit VEngineCallback(const VString& method)
        : fMethod(method)
    {
    }

    void SetMethod(const VString& method);
    const VString& GetMethod() const { return fMethod; }

    /// The method's result, an empty value if it gives none; null for an unknown method and for one that the host
    /// reports failed. A call that can't have the memory for its arguments or its result throws std::bad_alloc, and
    /// the method may not have run.
    std::unique_ptr<VValue> RunAsFunction(Arguments arguments = {});
    std::unique_ptr<VValue> RunAsFunction(const VListOf<VValue*>& arguments);
    template <std::derived_from<VValue>... Values>
    std::unique_ptr<VValue> RunAsFunction(const VValue* first, const Values*... rest)
    {
        const VValue* const arguments[] = {first, rest...};
        return RunAsFunction(Arguments(arguments));
    }

    /// Whether the host has a method of that name.
    bool IsKnown() { return FindMethod(); }

    void RunAsProcedure(Arguments arguments = {});
    void RunAsProcedure(const VListOf<VValue*>& arguments);
    template <std::derived_from<VValue>... Values>
    void RunAsProcedure(const VValue* first, const Values*... rest)
    {
        const VValue* const arguments[] = {first, rest...};
        RunAsProcedure(Arguments(arguments));
    }

private:
    bool FindMethod();
    std::unique_ptr<VValue> Run(Arguments arguments, bool wantsResult);

    VStr<kLongestName> fMethod;
    int32_t fNumber = 0; ///< 0 until the host has named it.
};
