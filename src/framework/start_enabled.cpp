/*
 * Fires the fade trigger at Start; nothing happens when startEnabled is off or the object has no
 * Animator.
 */
#include "framework/start_enabled.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace gallop::framework {

void StartEnabled::Start() {
    if (!startEnabled) {
        return;
    }
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetTrigger(FADE_TRIGGER);
    }
}

}  // namespace gallop::framework
