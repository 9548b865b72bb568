#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace gallop::bench {

using Clock = std::chrono::steady_clock;

// Microseconds on the steady clock; clients of one process stamp and compare with it.
std::int64_t NowMicros();

// Many connections need more descriptors than the default soft limit.
void RaiseFileLimit();

// Polls until the condition holds or the timeout passes; false on timeout.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace gallop::bench
