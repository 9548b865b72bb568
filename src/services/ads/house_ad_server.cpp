/*
 * Runs queued jobs on one worker thread, in step with a clock that moves only in Advance. One
 * mutex guards the job map, the clock and the flags. Submit and Advance signal the worker through
 * wake, and the worker signals Advance through idle once nothing due is left.
 */
#include "services/ads/house_ad_server.h"

#include <exception>
#include <string>

#include "engine/base/log.h"

namespace gallop::services::ads {

HouseAdServer::HouseAdServer() : thread([this] { Run(); }) {}

HouseAdServer::~HouseAdServer() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void HouseAdServer::Submit(double dueTime, Job job) {
    {
        const std::lock_guard lock(mutex);
        jobs.emplace(dueTime, std::move(job));
    }
    wake.notify_all();
}

void HouseAdServer::Advance(double now) {
    std::unique_lock lock(mutex);
    // The clock does not run backwards: after 5.0, a call with 4.0 leaves it at 5.0.
    if (now > clock) {
        clock = now;
    }
    if (!HasDueJob()) {
        return;
    }
    advancing = true;
    wake.notify_all();
    // Waiting releases the mutex so the worker can take jobs. The running flag is needed because a
    // job leaves the map before it runs.
    idle.wait(lock, [this] { return stopping || (!running && !HasDueJob()); });
    advancing = false;
}

std::size_t HouseAdServer::Pending() const {
    const std::lock_guard lock(mutex);
    return jobs.size();
}

bool HouseAdServer::HasDueJob() const {
    return !jobs.empty() && jobs.begin()->first <= clock;
}

void HouseAdServer::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || (advancing && HasDueJob()); });
        if (stopping) {
            break;
        }
        Job job = std::move(jobs.begin()->second);
        jobs.erase(jobs.begin());
        running = true;
        // Unlocked while the job runs, so the job itself can call Submit or Pending without
        // deadlock.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // No app is current on this thread: the line goes to standard error.
            engine::Log::Error("HouseAdServer", std::string("answer failed: ") + e.what());
        }
        lock.lock();
        running = false;
        if (!HasDueJob()) {
            idle.notify_all();
        }
    }
    running = false;
    idle.notify_all();
}

}  // namespace gallop::services::ads
