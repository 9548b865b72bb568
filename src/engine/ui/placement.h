#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/ui/layout_group.h"

namespace gallop::engine::ui {

class RectTransform;

// Where a rectangle pins itself in its parent: a point (centre, an edge's middle, a corner) or
// a filled axis. FILL fills the parent; FILL_TOP, FILL_BOTTOM and FILL_WIDTH span the width
// (at the top, the bottom, the middle); FILL_LEFT, FILL_RIGHT and FILL_HEIGHT span the height.
enum class Anchor {
    CENTER,
    TOP,
    BOTTOM,
    LEFT,
    RIGHT,
    TOP_LEFT,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    FILL,
    FILL_TOP,
    FILL_BOTTOM,
    FILL_WIDTH,
    FILL_LEFT,
    FILL_RIGHT,
    FILL_HEIGHT,
};

// A rectangle's place in its parent, as a screen describes it: the anchor, with the pivot on
// the anchor's point, so a position moves the rectangle from that edge or corner (x to the
// right, y up), and a size along the pinned axes. Along a filled axis the rectangle spans the
// parent less the insets there, and the position shifts it.
struct Placement {
    Anchor anchor = Anchor::CENTER;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    LayoutGroup::Padding inset{};
    // Instead of the anchor's point (the middle along a filled axis).
    std::optional<glm::vec2> pivot{};

    // Fills the parent, inset alike on every side.
    static Placement Fill(float inset = 0.0f) {
        return {.anchor = Anchor::FILL, .inset = {inset, inset, inset, inset}};
    }

    // Sets the rectangle's anchors, pivot, anchored position and size delta.
    void ApplyTo(RectTransform& rect) const;
};

}  // namespace gallop::engine::ui
