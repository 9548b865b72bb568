#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace gallop::engine::inline base {

// Callbacks that other threads (network, ad SDK) hand to the main thread. Post is safe from
// any thread; the app drains the queue once per frame, after LateUpdate and physics, in the
// order the callbacks were posted.
class MainThreadQueue {
  public:
    void Post(std::function<void()> callback);
    // Runs the callbacks posted before this call; ones posted while it runs wait a frame.
    std::size_t Drain();
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

}  // namespace gallop::engine::base
