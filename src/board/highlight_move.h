#pragma once

#include "board/highlight_item.h"
#include "engine/base/ref.h"

namespace gallop::engine {
inline namespace render {
class MeshRenderer;
}
}  // namespace gallop::engine

namespace gallop::board {

// A flat disc on a square the piece passes or lands on; its colour's alpha is its opacity.
// Placed in its parent's space, which sits at the world origin.
class HighlightMove : public HighlightItem {
  public:
    // The disc; the renderer of this object when not wired.
    engine::Ref<engine::MeshRenderer> Disc;

    void SetPosition(glm::vec3 position) override;
    void SetAlphaStart() override { AnimFadeIn(0.0f); }
    void SetAlphaEnd() override { AnimFadeIn(1.0f); }
    void AnimFadeIn(float interpolateValue) override;

  protected:
    void Awake() override;
};

}  // namespace gallop::board
