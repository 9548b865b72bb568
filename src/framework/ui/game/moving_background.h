#pragma once

#include <glm/vec2.hpp>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class RawImage;
class RectTransform;
}  // namespace gallop::engine::ui

namespace gallop::framework::ui::game {

// A continuously scrolling repeated texture, sized to a square whose side is its parent's
// diagonal so it covers the parent at any rotation.
class MovingBackground : public engine::Component {
  public:
    glm::vec2 Offset() const { return offset; }

    glm::vec2 repeatCount{1.0f, 1.0f};
    glm::vec2 scroll{0.0f};

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Apply();

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::RectTransform> _parentRectTransform;
    engine::Ref<engine::ui::RawImage> _image;
    glm::vec2 offset{0.0f};
};

}  // namespace gallop::framework::ui::game
