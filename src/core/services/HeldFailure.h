// A failure of a function that the system calls back while it runs a call of the plug-in's: nothing may unwind through
// the system's frames, so the failure is held until that call has returned, and thrown there.
#pragma once

#include <exception>
#include <utility>

class HeldFailure {
public:
    /// Runs the callback and holds what it throws. Once a failure is held, runs nothing more: what the callback would
    /// find or draw after it is not to be trusted.
    template <class Callback>
    void Run(Callback&& callback) noexcept
    {
        if (fFailure)
            return;
        try {
            std::forward<Callback>(callback)();
        } catch (...) {
            fFailure = std::current_exception();
        }
    }

    /// After the system's call: throws what was held, and holds nothing more.
    void Throw()
    {
        if (std::exception_ptr failure = std::exchange(fFailure, nullptr))
            std::rethrow_exception(failure);
    }

private:
    std::exception_ptr fFailure;
};
