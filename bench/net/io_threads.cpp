/*
 * Spreads work over several io_contexts, each run by one thread between Run and Stop.
 */
#include "io_threads.h"

namespace gallop::bench {

IoThreads::IoThreads(int count) {
    for (int i = 0; i < count; ++i) {
        contexts.push_back(std::make_unique<boost::asio::io_context>());
    }
}

IoThreads::~IoThreads() {
    Stop();
}

boost::asio::io_context& IoThreads::For(std::size_t index) {
    // Wraps round: with 4 contexts, index 6 gets context 2. Needs at least one context.
    return *contexts[index % contexts.size()];
}

void IoThreads::Run() {
    for (auto& context : contexts) {
        // Without a guard, run() would return as soon as its context had no work.
        guards.push_back(boost::asio::make_work_guard(*context));
        threads.emplace_back([&context] { context->run(); });
    }
}

void IoThreads::Stop() {
    for (auto& context : contexts) {
        context->stop();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Lets the destructor call Stop again without joining a thread twice.
    threads.clear();
}

}  // namespace gallop::bench
