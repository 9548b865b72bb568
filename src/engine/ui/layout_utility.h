#pragma once

#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

// The sizes layout groups and fitters read from an element: a LayoutElement's override, else
// a layout group's computed size, else what its graphic asks for (an image's sprite, a text's
// measured size), else 0. Heights take the width the element will have, so wrapped text
// reports the height it needs at that width (negative: its current width).
class LayoutUtility {
  public:
    static float MinSize(RectTransform& rect, RectTransform::Axis axis, float width = -1.0f);
    static float PreferredSize(RectTransform& rect, RectTransform::Axis axis, float width = -1.0f);
    static float FlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    // Active and not ignoring layout.
    static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace gallop::engine::ui
