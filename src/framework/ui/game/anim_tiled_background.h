#pragma once

#include <glm/vec2.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RawImage;
}

namespace gallop::framework::ui::game {

// A tiled background that scrolls in steps: every delayUpdate seconds (real time) its
// texture rectangle moves by scrollSpeed; with delayUpdate 0 it moves every frame.
class AnimTiledBackground : public engine::Component {
  public:
    engine::ui::RawImage* RawImage() const;
    void SetRawImage(engine::ui::RawImage* image);
    glm::vec2 Offset() const { return offset; }
    // Kept for the layout code that calls it; the tiles need no resizing.
    void SetSize() {}

    glm::vec2 scrollSpeed{0.0f};
    float delayUpdate = 0.0f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::ui::RawImage> rawImage;
    float timeElapsed = 0.0f;
    glm::vec2 offset{0.0f};
};

}  // namespace gallop::framework::ui::game
