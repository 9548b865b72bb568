#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/routine.h"

namespace gallop::engine::inline app {
class Clock;
}

namespace gallop::engine::inline routine {

// Identifies a started routine within its runner; 0 is never used.
using RoutineId = std::uint64_t;

// Runs the routines of one owner. Each frame it resumes, for every routine whose innermost
// frame is ready, that innermost frame once; when a child finishes, its parent continues in
// the same step. Stopping is safe at any suspension point: a routine that is not running is
// destroyed at once, one that is running (it stopped itself, or a routine it started did) is
// flagged and destroyed right after it suspends.
//
// An owner declares its runner as its last member, so routines die before the fields their
// frames refer to.
class RoutineRunner {
  public:
    explicit RoutineRunner(std::string ownerName = {}) : ownerName(std::move(ownerName)) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine to its first wait; returns 0 when it finished there already.
    RoutineId Start(Routine routine);
    // Returns false when no such routine runs (finished or stopped already).
    bool Stop(RoutineId id);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;
    bool Empty() const { return entries.empty(); }

    // Resumes the ready routines; called once per frame.
    void Tick(const Clock& clock);

    void SetOwnerName(std::string name) { ownerName = std::move(name); }

  private:
    struct Entry {
        RoutineId id = 0;
        Routine root;
        std::int64_t lastStepFrame = -1;
        bool running = false;
        bool stopRequested = false;
    };

    // Resumes entry `index` until it suspends on a wait, finishes or is stopped.
    void Run(std::size_t index);
    void Collect();
    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int tickDepth = 0;
    bool hasDead = false;
    std::string ownerName;
};

}  // namespace gallop::engine::routine
