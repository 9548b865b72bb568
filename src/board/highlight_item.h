#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace gallop::board {

// A marker shown on a square while a piece is being chosen; the base does nothing.
class HighlightItem : public engine::Component {
  public:
    virtual void SetPosition(glm::vec3 /*position*/) {}
    virtual void SetAlphaStart() {}
    virtual void SetAlphaEnd() {}
    virtual void AnimFadeIn(float /*interpolateValue*/) {}
};

}  // namespace gallop::board
