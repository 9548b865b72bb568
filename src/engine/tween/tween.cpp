/*
 * Runs a tween's timeline from delay to end. Advance adds time and hands over to Goto, which finds
 * the run and progress, eases it, calls the subclass's Apply and finishes at the end. User
 * callbacks may kill the tween midway, so the killed flag is checked again after them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/tween/easing.h"

namespace gallop::engine::inline tween {

Tween::Tween(float duration) : duration(std::max(duration, 0.0f)) {}

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) {
    delay = std::max(seconds, 0.0f);
}

void Tween::SetLoops(int count, LoopType type) {
    loops = count < 0 ? INFINITE_LOOPS : std::max(count, 1);
    loopType = type;
}

void Tween::SetTarget(SceneObject* object) {
    target = Ref<SceneObject>(object);
    // Kept apart from the reference, so a destroyed target can be told from one that was never
    // set.
    hasTarget = object != nullptr;
}

SceneObject* Tween::Target() const {
    return target.Get();
}

bool Tween::TargetLost() const {
    return hasTarget && !target;
}

float Tween::TotalDuration() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return delay + duration * static_cast<float>(loops);
}

void Tween::Advance(double seconds) {
    if (killed || complete || paused) {
        return;
    }
    elapsed += seconds;
    Goto(elapsed);
}

void Tween::Goto(double position) {
    if (killed) {
        return;
    }
    if (TargetLost()) {
        Kill(false);
        return;
    }
    elapsed = position;
    if (position < static_cast<double>(delay)) {
        return;
    }
    if (!started) {
        // Set before the callback, so a Goto made from inside it does not start the tween again.
        started = true;
        Startup();
        if (onStart) {
            onStart();
        }
        if (killed) {
            return;
        }
    }
    const double local = position - static_cast<double>(delay);
    const double runLength = static_cast<double>(duration);
    const bool endless = loops < 0;
    const double total =
        endless ? std::numeric_limits<double>::infinity() : runLength * static_cast<double>(loops);
    int run = 0;
    float progress = 1.0f;
    bool finished = false;
    // The tolerance absorbs rounding in summed frame times. With duration 2 and 3 loops, local 6
    // must be run 2 at progress 1; the division below would give run 3 at progress 0.
    if (!endless && local >= total - 1e-9) {
        run = loops - 1;
        progress = 1.0f;
        finished = true;
    } else if (runLength > 0.0) {
        // A duration of 0 skips this division and keeps progress at 1.
        run = static_cast<int>(std::floor(local / runLength));
        progress = static_cast<float>((local - run * runLength) / runLength);
    }
    lastRun = run;
    // Flipped before easing, so the way back retraces the same curve. With duration 2, local 3.5
    // is run 1 at 0.75, which becomes 0.25.
    if (loopType == LoopType::YOYO && run % 2 == 1) {
        progress = 1.0f - progress;
    }
    Apply(Easing::Evaluate(ease, progress), run);
    if (onUpdate) {
        onUpdate();
    }
    if (finished && !killed) {
        Finish();
    }
}

void Tween::Finish() {
    complete = true;
    if (onComplete) {
        // Moved out first: the callback may start a tween that reuses this one's handle.
        const std::function<void()> callback = onComplete;
        // Runs from a local copy, so the callback may replace onComplete while it is executing.
        callback();
    }
}

void Tween::Kill(bool completeFirst) {
    if (killed) {
        return;
    }
    // Endless loops have no end to jump to, and a lost target must not be written to.
    if (completeFirst && !complete && loops >= 0 && !TargetLost()) {
        Goto(static_cast<double>(TotalDuration()));
    }
    killed = true;
    if (onKill) {
        const std::function<void()> callback = onKill;
        callback();
    }
}

}  // namespace gallop::engine::tween
