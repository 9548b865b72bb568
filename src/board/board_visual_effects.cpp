/*
 * Creates the effect objects once and replays them at new positions instead of instantiating one
 * per event. Each Show method first makes sure they exist, then passes one to PlayAt, which moves
 * and restarts it. A template that is empty or fails to instantiate leaves a null Ref, and its
 * effect is silently skipped.
 */
#include "board/board_visual_effects.h"

#include "engine/animation/particle_system.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

void BoardVisualEffects::Start() {
    CreateEffects();
}

void BoardVisualEffects::CreateEffects() {
    if (created) {
        return;
    }
    // Set before the work, so a template that fails is not tried again on later calls.
    created = true;
    activateEffect = CreateEffect(activateEffectTemplate);
    kickEffect = CreateEffect(kickEffectTemplate);
    moveEffects.clear();
    for (int i = 0; i < MOVE_EFFECT_MAX; ++i) {
        // Null results are stored too, so the list has MOVE_EFFECT_MAX entries and the round-robin
        // index stays in range.
        moveEffects.push_back(CreateEffect(moveEffectTemplate));
    }
}

engine::Ref<engine::SceneObject> BoardVisualEffects::CreateEffect(const std::string& templatePath) {
    if (templatePath.empty()) {
        return nullptr;
    }
    engine::SceneObject* parent = effectParent ? effectParent.Get() : &Object();
    engine::SceneObject* effect = engine::Resources::Instantiate(templatePath, parent);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    return effect->GetRef();
}

void BoardVisualEffects::PlayAt(engine::SceneObject* effect, glm::vec3 position) {
    if (effect == nullptr) {
        return;
    }
    effect->GetTransform().SetPosition(position);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) {
        // Stopping first lets a burst that is still running start over at the new position.
        particles->Stop(true);
        particles->Play();
    }
}

void BoardVisualEffects::ShowActivateEffect(glm::vec3 position) {
    CreateEffects();
    // Only x and z come from the caller; the height is fixed, whatever position.y holds.
    PlayAt(activateEffect.Get(), {position.x, 0.1f, position.z});
}

void BoardVisualEffects::ShowMoveEffect(glm::vec3 position) {
    CreateEffects();
    if (moveEffects.empty()) {
        return;
    }
    engine::SceneObject* effect = moveEffects[static_cast<std::size_t>(currentMoveEffect)].Get();
    // The index runs 0, 1, 2, 0, so a fourth hop takes over the first hop's effect even if it is
    // still playing.
    currentMoveEffect = (currentMoveEffect + 1) % MOVE_EFFECT_MAX;
    PlayAt(effect, {position.x, 0.1f, position.z});
}

void BoardVisualEffects::ShowKickEffect(glm::vec3 position) {
    CreateEffects();
    PlayAt(kickEffect.Get(), {position.x, 0.5f, position.z});
}

}  // namespace gallop::board
