#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::board {

// The particle bursts of the board: one for a piece entering the track, one for a kick and a
// few reused round-robin for the dust of each hop.
class BoardVisualEffects : public engine::Component {
  public:
    static constexpr int MOVE_EFFECT_MAX = 3;

    // Parent of the effect objects; this object when not wired.
    engine::Ref<engine::SceneObject> effectParent;
    std::string activateEffectTemplate;
    std::string moveEffectTemplate;
    std::string kickEffectTemplate;

    void ShowActivateEffect(glm::vec3 position);
    void ShowMoveEffect(glm::vec3 position);
    void ShowKickEffect(glm::vec3 position);

    engine::SceneObject* ActivateEffect() const { return activateEffect.Get(); }
    engine::SceneObject* KickEffect() const { return kickEffect.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& MoveEffects() const { return moveEffects; }
    int CurrentMoveEffect() const { return currentMoveEffect; }

  protected:
    void Start() override;

  private:
    // Created when the component starts, or by the first effect asked for before that.
    void CreateEffects();
    engine::Ref<engine::SceneObject> CreateEffect(const std::string& templatePath);
    static void PlayAt(engine::SceneObject* effect, glm::vec3 position);

    bool created = false;
    engine::Ref<engine::SceneObject> activateEffect;
    engine::Ref<engine::SceneObject> kickEffect;
    std::vector<engine::Ref<engine::SceneObject>> moveEffects;
    int currentMoveEffect = 0;
};

}  // namespace gallop::board
