/*
 * Owns a list of coroutines and advances them frame by frame. Start runs a routine to its first
 * wait at once, Tick resumes those whose innermost wait is ready, and both use Run, which climbs
 * from a finished child to its parent. Routines may call back into the runner while it works, so
 * tickDepth counts the nested passes. An ended routine leaves an entry with an empty root, which
 * Collect erases once the depth is back to zero.
 */
#include "engine/routine/routine_runner.h"

#include <algorithm>
#include <exception>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/base/log.h"

namespace gallop::engine::inline routine {

namespace {
constexpr const char* LOG_TAG = "RoutineRunner";
}

RoutineRunner::~RoutineRunner() {
    // Frames may refer to the owner; they are destroyed while it still exists.
    for (Entry& entry : entries) {
        entry.root.Reset();
    }
}

RoutineId RoutineRunner::Start(Routine routine) {
    if (!routine.IsValid() || routine.IsDone()) {
        return 0;
    }
    const RoutineId id = nextId++;
    Entry entry;
    entry.id = id;
    entry.root = std::move(routine);
    // Counts the first run as this frame's step, so a Tick in the same frame does not advance the
    // routine again.
    if (App* app = App::Current()) {
        entry.lastStepFrame = app->GetClock().FrameCount();
    }
    entries.push_back(std::move(entry));
    const std::size_t index = entries.size() - 1;
    // While the depth is above zero nothing is erased from entries, so the index given to Run
    // keeps naming the same routine.
    ++tickDepth;
    Run(index);
    --tickDepth;
    const bool alive = IsRunning(id);
    if (tickDepth == 0) {
        Collect();
    }
    // 0 tells the caller that the routine already ended, or was stopped, during its first run.
    return alive ? id : 0;
}

void RoutineRunner::Run(std::size_t index) {
    Routine::Handle step = entries[index].root.Innermost();
    while (true) {
        // Tells Stop that this frame is executing. A coroutine may be destroyed only while
        // suspended, so Stop then just sets stopRequested, and the frame is destroyed below once
        // resume has returned.
        entries[index].running = true;
        step.resume();
        // The vector may have grown while the routine ran; index stays valid, references not.
        Entry& entry = entries[index];
        entry.running = false;
        if (entry.stopRequested) {
            entry.root.Reset();
            hasDead = true;
            return;
        }
        // Looked up again because the step may have awaited a new child or finished the current
        // one.
        Routine::Handle inner = entry.root.Innermost();
        if (!inner.done()) {
            return;
        }
        // The root itself has ended. Its exception is logged and goes no further, so the other
        // routines in the same Tick still run.
        if (inner == entry.root.GetHandle()) {
            if (std::exception_ptr error = inner.promise().error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Error(LOG_TAG, "routine of '" + ownerName + "' failed: " + e.what());
                } catch (...) {
                    Log::Error(LOG_TAG, "routine of '" + ownerName + "' failed");
                }
            }
            entry.root.Reset();
            hasDead = true;
            return;
        }
        // A child finished: its parent continues now, in the same step.
        step = inner.promise().parent->self;
    }
}

bool RoutineRunner::Stop(RoutineId id) {
    Entry* entry = FindEntry(id);
    if (entry == nullptr) {
        return false;
    }
    if (entry->running) {
        entry->stopRequested = true;
        return true;
    }
    // Resetting runs the frame's destructors, which may start or stop routines: move it out
    // first so the vector is consistent while they run.
    Routine doomed = std::move(entry->root);
    hasDead = true;
    // The entry pointer must not be used from here on: a destructor that calls Start can
    // reallocate the vector.
    doomed.Reset();
    if (tickDepth == 0) {
        Collect();
    }
    return true;
}

void RoutineRunner::StopAll() {
    // Ids are copied first because each Stop may erase entries or let destructors add some.
    // Routines started by those destructors are not in the list and keep running.
    std::vector<RoutineId> ids;
    ids.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (entry.root.IsValid() && !entry.stopRequested) {
            ids.push_back(entry.id);
        }
    }
    for (RoutineId id : ids) {
        Stop(id);
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr && !entry->stopRequested;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const Entry& e) { return e.root.IsValid() && !e.stopRequested; }));
}

void RoutineRunner::Tick(const Clock& clock) {
    const std::int64_t frame = clock.FrameCount();
    // Fixed before the loop, so routines started during this pass are left out; Start has already
    // run them to their first wait.
    const std::size_t count = entries.size();
    ++tickDepth;
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].root.IsValid() || entries[i].stopRequested ||
            entries[i].lastStepFrame == frame) {
            continue;
        }
        const Routine::Handle inner = entries[i].root.Innermost();
        if (inner.done()) {
            entries[i].root.Reset();
            hasDead = true;
            continue;
        }
        // A condition may start or stop routines, so entries are looked up again afterwards.
        if (!inner.promise().wait.IsReady(clock) || !entries[i].root.IsValid()) {
            continue;
        }
        // Set before Run, so a nested Tick in the same frame skips this routine. One stepped in
        // frame 12 is next considered in frame 13.
        entries[i].lastStepFrame = frame;
        Run(i);
    }
    --tickDepth;
    if (tickDepth == 0) {
        Collect();
    }
}

void RoutineRunner::Collect() {
    if (!hasDead) {
        return;
    }
    // Erasing shifts the later entries, so callers come here only at depth zero, when no Run or
    // Tick holds an index.
    std::erase_if(entries, [](const Entry& e) { return !e.root.IsValid(); });
    hasDead = false;
}

RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) {
    for (Entry& entry : entries) {
        // Requiring a valid root makes an ended routine unknown at once, even before its entry is
        // erased.
        if (entry.id == id && entry.root.IsValid()) {
            return &entry;
        }
    }
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) const {
    for (const Entry& entry : entries) {
        if (entry.id == id && entry.root.IsValid()) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace gallop::engine::routine
