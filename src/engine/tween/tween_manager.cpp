/*
 * Holds an app's tweens and steps them in the order they were added. Update passes over tweens
 * that have ended, belong to a sequence or were added this frame, then sweeps out the first two
 * kinds in one pass. The kill methods walk a copy of the list, since a kill may run callbacks that
 * change it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/app/clock.h"

namespace gallop::engine::inline tween {

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) {
        tween->createdFrame = clock.FrameCount();
        tweens.push_back(std::move(tween));
    }
}

void TweenManager::Update(const Clock& clock) {
    const std::int64_t frame = clock.FrameCount();
    // Taken once, so tweens appended by callbacks are not visited until the next Update.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may add tweens and grow the vector.
        const std::shared_ptr<Tween> tween = tweens[i];
        // A tween added in frame 10 is skipped while the count is 10 and first advances in frame
        // 11.
        if (tween->InSequence() || !tween->IsActive() || tween->CreatedFrame() >= frame) {
            continue;
        }
        if (tween->TargetLost()) {
            tween->Kill(false);
            continue;
        }
        tween->Advance(tween->Unscaled() ? clock.UnscaledDeltaTimeExact() : clock.DeltaTimeExact());
    }
    // Waits until the loop is over, since erasing inside it would shift the indices.
    std::erase_if(tweens, [](const auto& t) { return t->InSequence() || !t->IsActive(); });
}

int TweenManager::KillTarget(const SceneObject* object, bool complete) {
    int killed = 0;
    const std::vector<std::shared_ptr<Tween>> snapshot = tweens;
    for (const auto& tween : snapshot) {
        if (tween->IsActive() && !tween->InSequence() && tween->HasTarget() &&
            tween->Target() == object) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    const std::vector<std::shared_ptr<Tween>> snapshot = tweens;
    for (const auto& tween : snapshot) {
        tween->Kill(false);
    }
    tweens.clear();
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) {
        return t->IsActive() && !t->InSequence();
    }));
}

}  // namespace gallop::engine::tween
