#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/routine/wait.h"

namespace gallop::engine::inline routine {

// A resumable routine: a C++20 coroutine returning Routine, driven by its owner's
// RoutineRunner once per frame. It waits with `co_await Wait::...`, `co_yield nullptr` (next
// frame) or `co_await OtherRoutine(...)` (nesting: the child runs to its first wait at once and
// the parent continues in the step in which the child finishes).
//
// Rules that keep frames safe (GCC 12): coroutines take parameters by value, are never
// capturing lambdas, and an awaited Wait or Routine is best held in a named local.
//
// Move-only; destroying a Routine destroys its frame and any nested child, innermost first,
// running the destructors of their locals.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }
    // The routine frame that is currently suspended (the deepest nested child).
    Handle Innermost() const;
    void Reset();

  private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct Routine::promise_type {
    Wait wait;
    Routine child;
    promise_type* parent = nullptr;
    Handle self;
    std::exception_ptr error;
    // Set by a child that ended with an exception; rethrown in the parent at its co_await.
    std::exception_ptr childError;

    Routine get_return_object() {
        self = Handle::from_promise(*this);
        return Routine(self);
    }
    // Suspended at creation; the runner (or the awaiting parent) runs it to its first wait.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct WaitAwaiter {
        promise_type& promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        promise_type& promise;
        bool await_ready() const noexcept { return promise.child.IsDone(); }
        std::coroutine_handle<> await_suspend(Handle) const noexcept;
        void await_resume() const;
    };

    WaitAwaiter await_transform(Wait next);
    ChildAwaiter await_transform(Routine next);
    WaitAwaiter yield_value(std::nullptr_t);
};

}  // namespace gallop::engine::routine
