/*
 * Keeps the list of registered animated objects and advances them with the clock's scaled and
 * unscaled steps. Update walks a copy of the list and checks each entry against the live one,
 * since an earlier callback may have changed it.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/app/clock.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline animation {

void AnimationSystem::Register(Animated& animated, Component& owner) {
    // Registering the same object twice keeps the first entry, so it is not advanced twice in a
    // frame.
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry& e) { return e.animated == &animated; });
    if (!known) {
        entries.push_back(Entry{&animated, Ref<Component>(owner)});
    }
}

void AnimationSystem::Unregister(const Animated& animated) {
    std::erase_if(entries, [&](const Entry& e) { return e.animated == &animated; });
}

void AnimationSystem::Update(const Clock& clock) {
    // A snapshot: clip-end callbacks may enable, disable or destroy animators.
    const std::vector<Entry> snapshot = entries;
    for (const Entry& entry : snapshot) {
        Component* owner = entry.owner.Get();
        if (owner == nullptr || !owner->IsActiveAndEnabled()) {
            continue;
        }
        // An entry removed earlier in this pass must not be called, though the snapshot still
        // holds it. One added during the pass waits for the next Update.
        const bool stillRegistered =
            std::any_of(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.animated == entry.animated; });
        if (stillRegistered) {
            entry.animated->Animate(clock.DeltaTimeExact(), clock.UnscaledDeltaTimeExact());
        }
    }
}

}  // namespace gallop::engine::animation
