#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace gallop::services::ads {

// The house network's server side: a thread of its own that answers requests when they fall
// due. Its clock is the app's real (unscaled) time, which the main thread hands it once a
// frame with Advance; answers run on the server thread, and only during an Advance, so each
// one lands in the frame whose clock reaches it: a headless run at a fixed step answers on the
// same frames every time, a windowed run in real time.
class HouseAdServer {
  public:
    using Job = std::function<void()>;

    HouseAdServer();
    HouseAdServer(const HouseAdServer&) = delete;
    HouseAdServer& operator=(const HouseAdServer&) = delete;
    // Stops the thread; jobs not yet due are dropped.
    ~HouseAdServer();

    // Runs `job` on the server thread at the first Advance that reaches `dueTime`; jobs due
    // at the same time run in the order they were submitted.
    void Submit(double dueTime, Job job);
    // Moves the clock to `now` and returns once every job due by then has run, so the
    // answers of this frame are all in before the frame goes on.
    void Advance(double now);
    // Jobs submitted and not yet run.
    std::size_t Pending() const;

  private:
    void Run();
    bool HasDueJob() const;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::multimap<double, Job> jobs;
    double clock = 0.0;
    bool advancing = false;
    bool running = false;
    bool stopping = false;
    // Last: it starts once everything it uses exists.
    std::thread thread;
};

}  // namespace gallop::services::ads
