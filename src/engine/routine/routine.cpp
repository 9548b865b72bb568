#include "engine/routine/routine.h"

#include "engine/app/app.h"

namespace gallop::engine::inline routine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::Handle Routine::Innermost() const {
    Handle current = handle;
    while (current && current.promise().child.handle && !current.promise().child.handle.done()) {
        current = current.promise().child.handle;
    }
    // A finished child is still "innermost" until the runner collects it.
    if (current && current.promise().child.handle) {
        current = current.promise().child.handle;
    }
    return current;
}

void Routine::Reset() {
    if (!handle) {
        return;
    }
    // Innermost first, so a child never outlives the frame that awaits it.
    handle.promise().child.Reset();
    std::exchange(handle, {}).destroy();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Wait next) {
    wait = std::move(next);
    wait.Arm(App::Require().GetClock());
    return WaitAwaiter{*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::yield_value(std::nullptr_t) {
    return await_transform(Wait::NextFrame());
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine next) {
    child = std::move(next);
    childError = nullptr;
    if (child.handle) {
        child.handle.promise().parent = this;
    }
    return ChildAwaiter{*this};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle) const noexcept {
    // Symmetric transfer: the child runs to its first wait and control returns to whoever
    // resumed the parent (the runner), so no routine's frame sits on another's stack.
    return promise.child.handle;
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    std::exception_ptr failure = promise.childError;
    if (!failure && promise.child.handle && promise.child.handle.done()) {
        failure = promise.child.handle.promise().error;
    }
    promise.child.Reset();
    promise.childError = nullptr;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace gallop::engine::routine
