/*
 * Gives each function its own mapped stack and moves between stacks with ucontext, all on one
 * thread. Resume notes the caller's stack and switches in, and Suspend or the end of the body
 * switches back to that caller. The record of the stack in use is shared by all fibers and must
 * change with each switch, since StackSpace measures against it.
 */
#include "platform/fibers/Fiber.h"

#include <cstdint>
#include <exception>
#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#else
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

namespace platform {

namespace {

struct Stack {
    const void* bottom = nullptr;
    size_t size = 0;
};

Stack ThreadStack()
{
    pthread_attr_t attributes;
    void* bottom = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &bottom, &size);
        pthread_attr_destroy(&attributes);
    }
    return {bottom, size};
}

Stack& CurrentStack()
{
    // Measured once, on the first call. Resume makes that call before it switches, so the first
    // value is the thread's own stack.
    static Stack stack = ThreadStack();
    return stack;
}

// The address sanitizer must be told of every change of stack.
void LeaveStack([[maybe_unused]] void** kept, Stack next)
{
    CurrentStack() = next;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_start_switch_fiber(kept, next.bottom, next.size);
#endif
}

void EnterStack([[maybe_unused]] void* kept)
{
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_finish_switch_fiber(kept, nullptr, nullptr);
#endif
}

/// Not swapcontext, which the sanitizer intercepts and warns about.
void Switch(ucontext_t& from, const ucontext_t& to, Stack next)
{
    // getcontext returns a second time when somebody switches back here. The flag is volatile so
    // that the second return reads true from memory; otherwise the switch could be made again.
    volatile bool hasReturned = false;
    void* kept = nullptr;
    getcontext(&from);
    if (!hasReturned) {
        hasReturned = true;
        LeaveStack(&kept, next);
        setcontext(&to);
    }
    EnterStack(kept);
}

} // namespace

struct Fiber::State {
    static inline State* gStarting = nullptr;

    static void Start()
    {
        State& state = *gStarting;
        EnterStack(nullptr);
        try {
            state.body();
        } catch (...) {
            // An exception can't unwind past the base of this stack, so it is kept for Resume to
            // throw on the caller's.
            state.failure = std::current_exception();
        }
        state.finished = true;
        // A null place to keep the old stack tells the sanitizer that this one is finished for
        // good.
        LeaveStack(nullptr, state.callerStack);
        setcontext(&state.caller);
    }

    std::function<void()> body;
    void* memory = nullptr;
    size_t memorySize = 0;
    Stack callerStack;
    Stack suspendedStack; ///< The fiber's own, or that of a fiber which it has resumed in turn.
    ucontext_t context;
    ucontext_t caller;
    std::exception_ptr failure;
    bool finished = false;
};

Fiber::Fiber(std::function<void()> body, size_t stackSize)
    : fState(std::make_unique<State>())
{
    const auto guardSize = size_t(sysconf(_SC_PAGESIZE));
    State& state = *fState;
    state.body = std::move(body);
    state.memorySize = guardSize + stackSize;
    state.memory = mmap(nullptr, state.memorySize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK | MAP_NORESERVE, -1, 0);
    if (state.memory == MAP_FAILED)
        throw std::bad_alloc();
    // Stacks grow downward, so an overflow hits this page and faults. With 4096-byte pages and a
    // stack of 65536, 69632 bytes are mapped and the stack starts at offset 4096.
    mprotect(state.memory, guardSize, PROT_NONE);

    getcontext(&state.context);
    state.context.uc_stack.ss_sp = static_cast<char*>(state.memory) + guardSize;
    state.context.uc_stack.ss_size = stackSize;
    state.suspendedStack = {state.context.uc_stack.ss_sp, stackSize};
    makecontext(&state.context, State::Start, 0);
}

Fiber::~Fiber()
{
    ASAN_UNPOISON_MEMORY_REGION(fState->memory, fState->memorySize);
    munmap(fState->memory, fState->memorySize);
}

void Fiber::Resume()
{
    State& state = *fState;
    if (state.finished)
        return;
    // Start takes no arguments and finds its fiber here. Only the first Resume of a fiber has it
    // read.
    State::gStarting = &state;
    state.callerStack = CurrentStack();
    Switch(state.caller, state.context, state.suspendedStack);
    if (state.failure)
        std::rethrow_exception(std::exchange(state.failure, nullptr));
}

void Fiber::Suspend()
{
    // Must come before the switch, which overwrites the current stack with the caller's.
    fState->suspendedStack = CurrentStack();
    Switch(fState->context, fState->caller, fState->callerStack);
}

bool Fiber::IsFinished() const
{
    return fState->finished;
}

size_t StackSpace()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - reinterpret_cast<uintptr_t>(CurrentStack().bottom);
}

} // namespace platform
