// A function that runs on a stack of its own, on the one thread, and can be left and taken up again.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class Fiber {
public:
    /// Nothing runs until the first `Resume`. Only the part of the stack that is used takes memory.
    Fiber(std::function<void()> body, size_t stackSize);

    /// A fiber that has not finished is dropped where it stands, without unwinding.
    ~Fiber();

    /// Runs the fiber until it suspends or finishes. What its body throws is thrown here.
    void Resume();

    /// Called on the fiber, goes back to whoever resumed it.
    void Suspend();

    bool IsFinished() const;

private:
    struct State;
    std::unique_ptr<State> fState;
};

/// The bytes left on the stack that the caller runs on.
size_t StackSpace();

} // namespace platform
