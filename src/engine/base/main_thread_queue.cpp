/*
 * Collects callbacks under a lock and runs them in batches on the thread that calls Drain.
 */
#include "engine/base/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/base/log.h"

namespace gallop::engine::inline base {

void MainThreadQueue::Post(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    const std::lock_guard lock(mutex);
    queue.push_back(std::move(callback));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex);
        // Taking the whole list lets the callbacks run unlocked. One that posts again would
        // otherwise lock a mutex its own thread already holds.
        batch.swap(queue);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("MainThreadQueue", std::string("callback failed: ") + e.what());
        }
    }
    // Counts failed callbacks too.
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    const std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace gallop::engine::base
