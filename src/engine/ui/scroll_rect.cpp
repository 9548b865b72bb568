/*
 * Scrolls by changing the content's anchored position; dragging, the wheel, gliding and
 * SetNormalizedPosition all end in MoveContentTo, which lays the content out and raises the event.
 * Bounds are measured in the viewport's space, and ClampOffset turns them into the correction that
 * keeps content at the edges. OnBeginDrag records the starting points that OnDrag works from.
 * LateUpdate measures the speed while the drag lasts and spends it as a glide after OnEndDrag.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace gallop::engine::ui {

RectTransform* ScrollRect::Content() const {
    return content.Get();
}
void ScrollRect::SetContent(RectTransform* rect) {
    content = Ref<RectTransform>(rect);
}

// The fallback can be null too, when this object has no RectTransform, so callers check the
// result.
RectTransform* ScrollRect::Viewport() const {
    RectTransform* view = viewport.Get();
    return view != nullptr ? view : Object().GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* rect) {
    viewport = Ref<RectTransform>(rect);
}

void ScrollRect::SetDecelerationRate(float value) {
    // Written as a negated range test so that NaN is rejected as well.
    if (!(value >= 0.0f && value <= 1.0f)) {
        throw std::invalid_argument("ScrollRect: the deceleration rate must be within 0..1");
    }
    decelerationRate = value;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    if (view == nullptr)
        return {};
    const Rect& r = view->GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = Viewport();
    const RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr)
        return {};
    // The box starts inside out, so the first corner sets both ends. Taking all corners gives an
    // upright box even when the content is rotated against the viewport.
    Bounds bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        const glm::vec3 local = view->GetTransform().InverseTransformPoint(corner);
        bounds.min = glm::min(bounds.min, glm::vec2(local));
        bounds.max = glm::max(bounds.max, glm::vec2(local));
    }
    return bounds;
}

glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::UNRESTRICTED)
        return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical))
            continue;
        const float size = c.max[axis] - c.min[axis];
        const float viewSize = view.max[axis] - view.min[axis];
        if (size <= viewSize) {
            // Content that fits rests at the start: the left edge, or the top edge.
            offset[axis] = axis == 0 ? view.min[axis] - c.min[axis] : view.max[axis] - c.max[axis];
        } else if (c.min[axis] > view.min[axis]) {
            offset[axis] = view.min[axis] - c.min[axis];
        } else if (c.max[axis] < view.max[axis]) {
            offset[axis] = view.max[axis] - c.max[axis];
        }
    }
    return offset;
}

// Drags are measured in the viewport's own units, so the screen point is mapped through the canvas
// camera first.
std::optional<glm::vec2> ScrollRect::PointerInViewport(glm::vec2 screen) const {
    const RectTransform* view = Viewport();
    if (view == nullptr)
        return std::nullopt;
    const Canvas* canvas = Canvas::RootCanvasOf(Object());
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, screen, canvas != nullptr ? canvas->RenderCamera() : nullptr);
}

void ScrollRect::MoveContentTo(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    // An axis that is switched off keeps its current position, whatever the caller asked for.
    glm::vec2 current = c->AnchoredPosition();
    if (horizontal)
        current.x = position.x;
    if (vertical)
        current.y = position.y;
    // Nothing moved, so there is no layout and no event.
    if (current == c->AnchoredPosition())
        return;
    c->SetAnchoredPosition(current);
    // Laid out at once, so that NormalizedPosition below measures the content in its new place.
    c->Layout(c->ParentRect());
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    const auto local = PointerInViewport(data.position);
    RectTransform* c = content.Get();
    if (!local || c == nullptr)
        return;
    // Set only after the pointer was mapped and content was found; otherwise OnDrag ignores the
    // whole gesture.
    dragging = true;
    velocity = {0.0f, 0.0f};
    pointerStart = *local;
    contentStart = c->AnchoredPosition();
    previousPosition = contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    const auto local = PointerInViewport(data.position);
    if (!dragging || !local || c == nullptr)
        return;
    // Measured from the start of the drag, so small errors do not add up over many events: a
    // pointer going from 10 to 35 takes content that began at 100 to 125.
    glm::vec2 target = contentStart + (*local - pointerStart);
    // ClampOffset works from where the content is now, so it needs the step from there and not the
    // distance since the start.
    target += ClampOffset(target - c->AnchoredPosition());
    MoveContentTo(target);
}

// The velocity is left as it is, for LateUpdate to glide on.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* c = content.Get();
    // During a drag the next OnDrag would overwrite a wheel step, so the wheel is ignored.
    if (c == nullptr || dragging)
        return;
    // Turning the wheel away reveals what is above (or, in a horizontal list, to the left).
    const float step = data.delta.y * scrollSensitivity;
    glm::vec2 delta{0.0f};
    // The vertical axis wins when both are enabled. With a sensitivity of 40, a wheel delta of 1
    // moves the content down by 40.
    if (vertical) {
        delta.y = -step;
    } else if (horizontal) {
        delta.x = step;
    }
    StopMovement();
    const glm::vec2 target = c->AnchoredPosition() + delta;
    MoveContentTo(target + ClampOffset(delta));
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    const float dt = GetApp().GetClock().UnscaledDeltaTime();
    // The drag branch divides by dt, so a frame without elapsed time is skipped.
    if (!(dt > 0.0f))
        return;
    if (dragging) {
        // The speed of the last frames, smoothed, is what the release throws.
        const glm::vec2 frameVelocity = (c->AnchoredPosition() - previousPosition) / dt;
        // At dt 0.02 the weight is 0.2, so a speed of 0 facing a frame speed of 500 becomes 100.
        // The cap at 1 stops long frames from overshooting. Holding the pointer still lets the
        // speed fade before release.
        velocity += (frameVelocity - velocity) * std::min(1.0f, dt * 10.0f);
        previousPosition = c->AnchoredPosition();
        return;
    }
    const glm::vec2 fit = ClampOffset({0.0f, 0.0f});
    if (fit != glm::vec2(0.0f)) {
        // The content changed size or was moved from code: bring it back at once.
        MoveContentTo(c->AnchoredPosition() + fit);
        velocity = {0.0f, 0.0f};
        return;
    }
    if (!inertia || velocity == glm::vec2(0.0f)) {
        velocity = {0.0f, 0.0f};
        return;
    }
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is down to
    // 135 after one second.
    velocity *= std::pow(decelerationRate, dt);
    // Decay alone only creeps towards zero, so anything under 1 unit per second is stopped.
    if (std::fabs(velocity.x) < 1.0f)
        velocity.x = 0.0f;
    if (std::fabs(velocity.y) < 1.0f)
        velocity.y = 0.0f;
    glm::vec2 delta = velocity * dt;
    const glm::vec2 offset = ClampOffset(delta);
    // Each axis stops on its own, so hitting a side edge does not end a vertical glide.
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] != 0.0f)
            velocity[axis] = 0.0f;  // hit an edge
    }
    MoveContentTo(c->AnchoredPosition() + delta + offset);
}

glm::vec2 ScrollRect::NormalizedPosition() {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    glm::vec2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Room is how far the content can travel. Content of 300 in a view of 100 has 200; with
        // its low edge 50 below the view's, the result is 50 / 200 = 0.25.
        const float room = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
        if (room > 0.0f)
            result[axis] = (view.min[axis] - c.min[axis]) / room;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    glm::vec2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room =
            (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
        if (room <= 0.0f)
            continue;
        // The reverse of NormalizedPosition: with a room of 200 and the view starting at 0, a
        // value of 0.25 wants the low edge at -50. Content now at -200 is moved by 150.
        const float wanted = view.min[axis] - std::clamp(value[axis], 0.0f, 1.0f) * room;
        position[axis] += wanted - bounds.min[axis];
    }
    StopMovement();
    MoveContentTo(position);
}

}  // namespace gallop::engine::ui
