#pragma once

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace gallop::engine::inline platform {

// Gives the calling thread an alternate signal stack of its own for as long as the object
// lives. A thread that overflows its stack can only reach a crash handler (installed with
// SA_ONSTACK) on such a stack, and each thread needs its own: the one the crash reporter sets
// up belongs to the thread that started crash reporting. So every thread the app starts makes
// one as the first thing it does, on its own stack:
//
//     std::thread([this] {
//         const engine::ThreadSignalStack signalStack;
//         ...
//     });
//
// A thread that has an alternate stack already (a sanitizer's, say) keeps it. Only libc is
// used, so code below the engine (the room server) can use it too.
class ThreadSignalStack {
  public:
    // Room for a crash report's handler: its text buffers, backtrace and the unwinder.
    static constexpr std::size_t MIN_BYTES = 64 * 1024;

    ThreadSignalStack() {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) {
            return;
        }
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t wanted = std::max(MIN_BYTES, static_cast<std::size_t>(SIGSTKSZ));
        const std::size_t bytes = (wanted + page - 1) / page * page;
        // A guard page below the stack: a handler that overruns it faults instead of writing
        // over whatever lies there.
        void* memory = ::mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED) {
            return;
        }
        ::mprotect(memory, page, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char*>(memory) + page;
        stack.ss_size = bytes;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(memory, bytes + page);
            return;
        }
        mapping = memory;
        mappingBytes = bytes + page;
    }
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;
    ~ThreadSignalStack() {
        if (mapping == nullptr) {
            return;
        }
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(mapping, mappingBytes);
    }

    // False when the thread kept the stack it had, or none could be made.
    bool Installed() const { return mapping != nullptr; }

  private:
    void* mapping = nullptr;
    std::size_t mappingBytes = 0;
};

}  // namespace gallop::engine::platform
