#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

// Clips everything below its object to its rectangle (the viewport of a scroll list). Clips
// nest by intersection; the clip is the screen-aligned bounds of the rectangle, and
// pointers outside it do not hit the clipped graphics.
class RectMask : public Component {
  protected:
    void Awake() override { RectTransform::Register(*this); }
    void OnDestroy() override { RectTransform::Unregister(*this); }
};

}  // namespace gallop::engine::ui
