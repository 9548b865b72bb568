/*
 * Builds a timeline by recording items with start times, then plays it by seeking each nested
 * tween to its own local time. The adding calls share the checks in CanAdd and move two cursors,
 * the end and the last start, while the base duration is kept equal to the end. In playback the
 * base tween supplies progress and run number, and Apply turns them into a position in seconds.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/base/log.h"

namespace gallop::engine::inline tween {

namespace {
constexpr const char* LOG_TAG = "Sequence";
}

Sequence::Sequence() : Tween(0.0f) {
    // The base default, OUT_QUAD, would warp the timeline, and items would not start at their
    // given seconds.
    SetEase(Ease::LINEAR);
}

bool Sequence::CanAdd(const Tween* tween) const {
    if (IsStarted() || IsKilled()) {
        Log::Error(LOG_TAG, "items are locked once a sequence has started");
        return false;
    }
    if (tween != nullptr && (tween->IsStarted() || tween->InSequence() || tween->IsKilled())) {
        Log::Error(LOG_TAG, "a tween joins a sequence before it starts, and only one sequence");
        return false;
    }
    if (tween == this) {
        Log::Error(LOG_TAG, "a sequence cannot contain itself");
        return false;
    }
    return true;
}

bool Sequence::Place(float start, std::shared_ptr<Tween> tween) {
    // Null is refused here because CanAdd takes null to mean that there is no tween to check.
    if (!tween || !CanAdd(tween.get())) {
        return false;
    }
    if (tween->Loops() < 0) {
        Log::Warning(LOG_TAG, "endless loops inside a sequence run once");
        // An endless tween has an infinite total duration, which would make the whole sequence
        // infinite.
        tween->SetLoops(1, Tween::LoopType::RESTART);
    }
    tween->inSequence = true;
    lastStart = std::max(start, 0.0f);
    items.push_back(Item{lastStart, std::move(tween), {}, false});
    Recompute();
    return true;
}

bool Sequence::Append(std::shared_ptr<Tween> tween) {
    return Place(end, std::move(tween));
}
bool Sequence::Join(std::shared_ptr<Tween> tween) {
    return Place(lastStart, std::move(tween));
}
bool Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    return Place(time, std::move(tween));
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanAdd(nullptr)) {
        return false;
    }
    // The gap is not stored as an item. With the end at 2, an interval of 0.5 moves the end to 2.5
    // but the last start to 2, so a following Join begins together with the gap.
    lastStart = end;
    end += std::max(seconds, 0.0f);
    duration = end;
    return true;
}

bool Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(end, std::move(callback));
}

bool Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!CanAdd(nullptr)) {
        return false;
    }
    lastStart = std::max(time, 0.0f);
    items.push_back(Item{lastStart, nullptr, std::move(callback), false});
    Recompute();
    return true;
}

void Sequence::Recompute() {
    for (const Item& item : items) {
        const float itemEnd = item.start + (item.tween ? item.tween->TotalDuration() : 0.0f);
        // Starts from the present end, so an interval that no item stands for is kept.
        end = std::max(end, itemEnd);
    }
    duration = end;
}

void Sequence::Startup() {
    // Runs count from 0, so -1 makes the first Apply reset the items.
    appliedRun = -1;
}

void Sequence::Apply(float eased, int run) {
    if (run != appliedRun) {
        // A new run replays the callbacks and the tweens from their start values.
        appliedRun = run;
        for (Item& item : items) {
            item.called = false;
        }
    }
    const double position = static_cast<double>(eased) * static_cast<double>(duration);
    // Items are visited in the order they were added, not by start time.
    for (Item& item : items) {
        const double local = position - static_cast<double>(item.start);
        if (item.tween) {
            // `called` marks a tween that reached its end in this run: it completes once.
            if (!item.called && (local >= 0.0 || item.tween->IsStarted())) {
                const double total = static_cast<double>(item.tween->TotalDuration());
                item.tween->complete = false;
                // A frame that oversteps the end lands exactly on it: local 1.3 of a total of 1
                // becomes 1, which completes the tween.
                item.tween->Goto(std::clamp(local, 0.0, total));
                item.called = local >= total;
            }
        } else if (!item.called && local >= -1e-9 && item.callback) {
            // Marked before the call, so a callback that leads back into Apply is not fired twice.
            item.called = true;
            item.callback();
        }
    }
}

}  // namespace gallop::engine::tween
