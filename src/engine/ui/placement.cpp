/*
 * Translates a screen's description of a rectangle (anchor, position, size, insets) into the four
 * values RectTransform works with. Each axis is handled by itself, because an anchor such as
 * FILL_TOP stretches along x but pins a point along y. The result depends only on the placement,
 * not on the parent's present size, and shows once the rectangle is next laid out.
 */
#include "engine/ui/placement.h"

#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

namespace {

struct Anchors {
    glm::vec2 min;
    glm::vec2 max;
};

// Gives the lower and upper anchor corners as fractions of the parent, with y up, so TOP has y =
// 1. An axis where both are equal is pinned.
Anchors AnchorsOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::CENTER:
            return {{0.5f, 0.5f}, {0.5f, 0.5f}};
        case Anchor::TOP:
            return {{0.5f, 1.0f}, {0.5f, 1.0f}};
        case Anchor::BOTTOM:
            return {{0.5f, 0.0f}, {0.5f, 0.0f}};
        case Anchor::LEFT:
            return {{0.0f, 0.5f}, {0.0f, 0.5f}};
        case Anchor::RIGHT:
            return {{1.0f, 0.5f}, {1.0f, 0.5f}};
        case Anchor::TOP_LEFT:
            return {{0.0f, 1.0f}, {0.0f, 1.0f}};
        case Anchor::TOP_RIGHT:
            return {{1.0f, 1.0f}, {1.0f, 1.0f}};
        case Anchor::BOTTOM_LEFT:
            return {{0.0f, 0.0f}, {0.0f, 0.0f}};
        case Anchor::BOTTOM_RIGHT:
            return {{1.0f, 0.0f}, {1.0f, 0.0f}};
        case Anchor::FILL:
            return {{0.0f, 0.0f}, {1.0f, 1.0f}};
        case Anchor::FILL_TOP:
            return {{0.0f, 1.0f}, {1.0f, 1.0f}};
        case Anchor::FILL_BOTTOM:
            return {{0.0f, 0.0f}, {1.0f, 0.0f}};
        case Anchor::FILL_WIDTH:
            return {{0.0f, 0.5f}, {1.0f, 0.5f}};
        case Anchor::FILL_LEFT:
            return {{0.0f, 0.0f}, {0.0f, 1.0f}};
        case Anchor::FILL_RIGHT:
            return {{1.0f, 0.0f}, {1.0f, 1.0f}};
        case Anchor::FILL_HEIGHT:
            return {{0.5f, 0.0f}, {0.5f, 1.0f}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

void Placement::ApplyTo(RectTransform& rect) const {
    const Anchors anchors = AnchorsOf(anchor);
    const float low[2] = {inset.left, inset.bottom};
    const float high[2] = {inset.right, inset.top};
    glm::vec2 ownPivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{0.0f, 0.0f};
    glm::vec2 anchored{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Exact float comparison works here because both sides are constants from the table above.
        const bool filled = anchors.min[axis] != anchors.max[axis];
        // Along a pinned axis the default pivot is the anchor fraction itself, so RIGHT gets pivot
        // x = 1 and position 0 puts the right edges together.
        ownPivot[axis] = pivot ? (*pivot)[axis] : filled ? 0.5f : anchors.min[axis];
        if (filled) {
            // Edges at the insets: offsetMin = low + position, offsetMax = position - high.
            sizeDelta[axis] = -(low[axis] + high[axis]);
            // With insets 10 and 30, position 0 and pivot 0.5, sizeDelta is -40 and this gives 10
            // - 20 = -10. The offsets are then 10 and -30, which are the two insets.
            anchored[axis] = low[axis] + position[axis] + sizeDelta[axis] * ownPivot[axis];
        } else {
            sizeDelta[axis] = size[axis];
            anchored[axis] = position[axis];
        }
    }
    rect.SetAnchors(anchors.min, anchors.max);
    rect.SetPivot(ownPivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchored);
}

}  // namespace gallop::engine::ui
