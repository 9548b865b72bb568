#pragma once

#include "board/highlight_item.h"
#include "engine/base/ref.h"

namespace gallop::engine {
inline namespace render {
class MeshRenderer;
}
}  // namespace gallop::engine

namespace gallop::board {

// A translucent target on a square where an opponent would be kicked; it fades in up to the
// opacity its material was authored with.
class HighlightKick : public HighlightItem {
  public:
    // The target's renderer; the renderer of this object when not wired.
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    float finalAlpha = 1.0f;

    void SetPosition(glm::vec3 position) override;
    void SetAlphaStart() override { AnimFadeIn(0.0f); }
    void SetAlphaEnd() override { AnimFadeIn(1.0f); }
    void AnimFadeIn(float interpolateValue) override;

  protected:
    void Awake() override;
};

}  // namespace gallop::board
