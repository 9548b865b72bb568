/*
 * Lines up child rectangles in a row or a column, one axis at a time. Measure reports the size the
 * group needs without moving anything, while Arrange hands out the space and writes anchors, sizes
 * and positions to the children. Both take their children from LayoutChildren and their sizes from
 * ChildSize. The horizontal pass has to come first, because the vertical pass reads the widths it
 * gave the children.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_utility.h"

namespace gallop::engine::ui {

namespace {

RectTransform::Axis AxisOf(int axis) {
    return axis == 0 ? RectTransform::Axis::HORIZONTAL : RectTransform::Axis::VERTICAL;
}

// 0 = start (left or top), 0.5 = middle, 1 = end.
float AlignmentFraction(TextAnchor anchor, int axis) {
    // Needs the enum to run in rows of three from the top left. Index 5 gives column 2, so 1.0
    // (right), and row 1, so 0.5 (middle).
    const int index = static_cast<int>(anchor);
    const int cell = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(cell) * 0.5f;
}

}  // namespace

void LayoutGroup::Awake() {
    RectTransform::Register(*this);
}
void LayoutGroup::OnDestroy() {
    RectTransform::Unregister(*this);
}

void LayoutGroup::SetChildControlSize(bool width, bool height) {
    childControl[0] = width;
    childControl[1] = height;
}

void LayoutGroup::SetChildForceExpand(bool width, bool height) {
    childForceExpand[0] = width;
    childForceExpand[1] = height;
}

RectTransform* LayoutGroup::OwnRect() const {
    // The lookup is cached and repeated whenever the reference yields null.
    RectTransform* own = ownRect.Get();
    if (own == nullptr) {
        own = Object().GetComponent<RectTransform>();
        ownRect = Ref<RectTransform>(own);
    }
    return own;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    RectTransform* own = OwnRect();
    if (own == nullptr)
        return children;
    for (RectTransform* rect : own->RectChildren()) {
        if (rect != nullptr && LayoutUtility::TakesPartInLayout(*rect))
            children.push_back(rect);
    }
    return children;
}

float LayoutGroup::ChildSize(RectTransform& child, int axis, bool preferred, float width) {
    if (!childControl[axis]) {
        // The child's own size. With point anchors that is its size delta, which holds before
        // the child was ever laid out (its rectangle is still empty then, and writing that back
        // would lose the authored size).
        if (child.AnchorMin()[axis] == child.AnchorMax()[axis])
            return child.SizeDelta()[axis];
        // With stretched anchors the size delta is not the size itself, so the laid out rectangle
        // is read.
        return axis == 0 ? child.GetRect().width : child.GetRect().height;
    }
    return preferred ? LayoutUtility::PreferredSize(child, AxisOf(axis), width)
                     : LayoutUtility::MinSize(child, AxisOf(axis), width);
}

float LayoutGroup::Measure(int axis, float width, bool preferred) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = vertical ? 1 : 0;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // A child's width in a column is the group's inner width when the group controls it.
    const float innerWidth = std::max(0.0f, width - padding.left - padding.right);
    float total = 0.0f;
    for (RectTransform* child : children) {
        float childWidth = -1.0f;
        // A height may depend on the width, so a width is chosen first. A controlled child in a
        // row is measured at its preferred width, without a share of spare room.
        if (axis == 1) {
            childWidth = vertical && childControl[0] ? innerWidth
                         : childControl[0] ? LayoutUtility::PreferredSize(*child, AxisOf(0))
                                           : child->GetRect().width;
        }
        const float size = ChildSize(*child, axis, preferred, childWidth);
        // Sizes add up along the main axis, and the largest counts across it. A column of heights
        // 20 and 30 with spacing 5 and padding 4 above and below needs 20 + 30 + 5 + 8 = 63.
        total = axis == main ? total + size : std::max(total, size);
    }
    if (axis == main && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

float LayoutGroup::MinSize(RectTransform::Axis axis, float width) {
    return Measure(axis == RectTransform::Axis::HORIZONTAL ? 0 : 1, width, false);
}

float LayoutGroup::PreferredSize(RectTransform::Axis axis, float width) {
    return Measure(axis == RectTransform::Axis::HORIZONTAL ? 0 : 1, width, true);
}

void LayoutGroup::SetLayoutHorizontal() {
    Arrange(0);
}
void LayoutGroup::SetLayoutVertical() {
    Arrange(1);
}

void LayoutGroup::Arrange(int axis) {
    RectTransform* own = OwnRect();
    if (own == nullptr)
        return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = vertical ? 1 : 0;
    const Rect& rect = own->GetRect();
    const float size = axis == 0 ? rect.width : rect.height;
    const float start = axis == 0 ? padding.left : padding.top;
    const float inner =
        size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    const float alignment = AlignmentFraction(childAlignment, axis);

    // Sizes and positions measured from the start edge (left, or top going down).
    std::vector<float> sizes(children.size());
    std::vector<float> positions(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float width = axis == 1 ? children[i]->GetRect().width : -1.0f;
        sizes[i] = ChildSize(*children[i], axis, true, width);
    }
    if (axis == main) {
        std::vector<float> flexible(children.size());
        float flexTotal = 0.0f;
        float used = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
        for (std::size_t i = 0; i < children.size(); ++i) {
            flexible[i] = LayoutUtility::FlexibleSize(*children[i], AxisOf(axis));
            // Forced expansion gives each child a weight of at least 1, so children that ask for
            // nothing still share the spare room.
            if (childForceExpand[axis])
                flexible[i] = std::max(flexible[i], 1.0f);
            flexTotal += flexible[i];
            used += sizes[i];
        }
        // Negative when the children need more than there is. Then nothing is shared or shrunk,
        // and they run from the start edge past the end.
        const float free = inner - used;
        float cursor = start;
        // Alignment moves the whole block when no child takes the spare room: 40 free at 0.5
        // starts it 20 further in.
        if (free > 0.0f && flexTotal <= 0.0f)
            cursor += free * alignment;
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Spare room is split by weight. With inner 200, two sizes of 50 and spacing 10, 90 is
            // free; weights 1 and 2 add 30 and 60, giving 80 + 10 + 110 = 200.
            const float share =
                free > 0.0f && flexTotal > 0.0f ? free * flexible[i] / flexTotal : 0.0f;
            const float cell = sizes[i] + share;
            if (childControl[axis]) {
                sizes[i] = cell;
                positions[i] = cursor;
            } else {
                // A child whose size is not controlled keeps it and is aligned within its widened
                // cell.
                positions[i] = cursor + (cell - sizes[i]) * alignment;
            }
            cursor += cell + spacing;
        }
    } else {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (childControl[axis] &&
                (childForceExpand[axis] ||
                 LayoutUtility::FlexibleSize(*children[i], AxisOf(axis)) > 0.0f)) {
                // Across the main axis a child grows to the inner size, but one that is already
                // larger is not cut down.
                sizes[i] = std::max(sizes[i], inner);
            }
            positions[i] = start + (inner - sizes[i]) * alignment;
        }
    }

    // Place each child by its start-edge corner: anchors at the group's top-left.
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        glm::vec2 anchorMin = child.AnchorMin();
        glm::vec2 anchorMax = child.AnchorMax();
        // The start edge is anchor 0 for x but 1 for y, since y grows upwards and the children are
        // counted from the top. The other axis keeps its anchors.
        anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
        child.SetAnchors(anchorMin, anchorMax);
        glm::vec2 sizeDelta = child.SizeDelta();
        sizeDelta[axis] = sizes[i];
        child.SetSizeDelta(sizeDelta);
        glm::vec2 position = child.AnchoredPosition();
        const float pivot = child.Pivot()[axis];
        // Turns the start-edge distance into the pivot's place. Distance 10, size 40 and pivot 0.5
        // give 30 across and -30 down.
        position[axis] =
            axis == 0 ? positions[i] + pivot * sizes[i] : -positions[i] - (1.0f - pivot) * sizes[i];
        child.SetAnchoredPosition(position);
        // Comes after all the writes so that the child's rectangle follows from the new values;
        // the vertical pass relies on its width.
        child.Layout(rect);
    }
}

}  // namespace gallop::engine::ui
