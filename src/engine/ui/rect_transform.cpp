/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a transform
 * position. The offset and size setters only rewrite those values; Layout applies them and needs
 * the parent's rectangle, so parents must be laid out before their children. Alongside this, each
 * rectangle keeps direct pointers to the UI parts on its object and a cached list of child
 * rectangles, which components and children keep current as they awake and are destroyed.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"

namespace gallop::engine::ui {

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

glm::vec2 RectTransform::OffsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size
    // delta 100 and position 0, the offset is -50; setting -30 gives size delta 80 and position
    // 10, and OffsetMax stays 50.
    const glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    // The mirror case: the size grows by the full change, but the pivot point moves only by its
    // own fraction of it, which holds the lower-left corner still.
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::HORIZONTAL ? 0 : 1;
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // Solves Layout's size formula for sizeDelta. In a parent 400 wide with anchors 0 and 1, a
    // size of 300 stores -100. The parent's last rectangle is used, so along a stretched axis the
    // size drifts if the parent is resized later.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Transform& t = GetTransform();
    const float x0 = rect.x;
    const float y0 = rect.y;
    const float x1 = rect.x + rect.width;
    const float y1 = rect.y + rect.height;
    return {t.TransformPoint({x0, y0, 0.0f}), t.TransformPoint({x0, y1, 0.0f}),
            t.TransformPoint({x1, y1, 0.0f}), t.TransformPoint({x1, y0, 0.0f})};
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    // An empty parent rectangle makes the anchors' share of the size zero, leaving sizeDelta as
    // the whole size.
    return parent != nullptr ? parent->GetRect() : Rect{};
}

void RectTransform::Layout(const Rect& parentRect) {
    const glm::vec2 parentMin{parentRect.x, parentRect.y};
    const glm::vec2 parentSize{parentRect.width, parentRect.height};
    const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // The point between the anchors that anchoredPosition is measured from, weighted by the pivot;
    // with equal anchors it is simply that anchor.
    const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * pivot;
    const glm::vec2 position = parentMin + parentSize * reference + anchoredPosition;
    // Own space has its origin at the pivot: a size of 200 by 100 with pivot (0.5, 1) starts at
    // (-100, -100).
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    Transform& t = GetTransform();
    const glm::vec3 local = t.LocalPosition();
    // The transform is written only when x or y really changed, and z is carried over since layout
    // does not own it.
    if (local.x != position.x || local.y != position.y) {
        t.SetLocalPosition({position.x, position.y, local.z});
    }
}

void RectTransform::SetRootRect(glm::vec2 size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = size;
    rect = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
}

void RectTransform::Awake() {
    // From here on Register attaches parts directly; the loop below collects those that registered
    // too early and were skipped.
    awoken = true;
    // Parts created before this rectangle (in the same template) are picked up here.
    for (const auto& component : Object().Components()) {
        if (!component->IsDestroyed())
            Attach(*component);
    }
    InvalidateParentChildren();
}

void RectTransform::OnDestroy() {
    // Cleared before the parent's cache is dropped, so a rebuild during destruction records null
    // for this child instead of a pointer about to dangle.
    awoken = false;
    InvalidateParentChildren();
}

void RectTransform::InvalidateParentChildren() {
    // Gaining or losing a rectangle leaves the parent's list of child transforms unchanged, so
    // RectChildren could not notice it by comparing entries and needs this flag.
    if (RectTransform* parent = ParentRectTransform())
        parent->childrenValid = false;
}

// Each slot holds one part, and a later one of the same kind replaces the earlier.
void RectTransform::Attach(Component& part) {
    if (auto* graphic = dynamic_cast<Graphic*>(&part))
        parts.graphic = graphic;
    if (auto* group = dynamic_cast<CanvasGroup*>(&part))
        parts.group = group;
    if (auto* layoutGroup = dynamic_cast<LayoutGroup*>(&part))
        parts.layoutGroup = layoutGroup;
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&part))
        parts.fitter = fitter;
    if (auto* mask = dynamic_cast<RectMask*>(&part))
        parts.mask = mask;
    if (auto* element = dynamic_cast<LayoutElement*>(&part))
        parts.element = element;
}

void RectTransform::Detach(const Component& part) {
    const auto clear = [&part](auto*& slot) {
        // Only the slot's current holder empties it, so destroying a part that was already
        // replaced does not remove its successor.
        if (slot != nullptr && static_cast<const Component*>(slot) == &part)
            slot = nullptr;
    };
    clear(parts.graphic);
    clear(parts.group);
    clear(parts.layoutGroup);
    clear(parts.fitter);
    clear(parts.mask);
    clear(parts.element);
}

void RectTransform::Register(Component& part) {
    if (RectTransform* rect = part.Object().GetComponent<RectTransform>();
        rect != nullptr && rect->awoken) {
        rect->Attach(part);
    }
}

void RectTransform::Unregister(Component& part) {
    if (RectTransform* rect = part.Object().GetComponent<RectTransform>())
        rect->Detach(part);
}

void RectTransform::SetBoundsChildren(bool value) {
    boundsChildren = value;
    // Turning the promise off also drops the culled state, which would otherwise keep hiding
    // children that may lie outside. Turning it on never culls by itself.
    subtreeCulled = subtreeCulled && value;
}

const std::vector<RectTransform*>& RectTransform::RectChildren() {
    const std::vector<Transform*>& kids = GetTransform().Children();
    // The size comparison comes first and guards the indexing in the loop; added, removed or
    // reordered children all fail one of the checks.
    bool same = childrenValid && kids.size() == childEntries.size();
    // Object ids tell a new child apart from a destroyed one that left its address behind.
    for (std::size_t i = 0; same && i < kids.size(); ++i) {
        same = kids[i] == childEntries[i].transform &&
               kids[i]->Object().Id() == childEntries[i].objectId;
    }
    if (!same) {
        childEntries.clear();
        children.clear();
        for (const Transform* kid : kids) {
            RectTransform* rect = kid->Object().GetComponent<RectTransform>();
            childEntries.push_back({kid, kid->Object().Id()});
            // A null placeholder keeps this list index for index with the transform's children. An
            // unawoken rectangle also gets null until its Awake invalidates the cache.
            children.push_back(rect != nullptr && rect->awoken ? rect : nullptr);
        }
        childrenValid = true;
    }
    return children;
}

}  // namespace gallop::engine::ui
