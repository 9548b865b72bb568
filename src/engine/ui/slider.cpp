/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and handle. Changes
 * from code, from a new range or from the pointer all pass through Set, which clamps, stores,
 * redraws and then notifies. Pointer input is first turned into a 0..1 fraction along the track.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace gallop::engine::ui {

RectTransform* Slider::FillRect() const {
    return fillRect.Get();
}
RectTransform* Slider::HandleRect() const {
    return handleRect.Get();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    // Keeps the range wider than zero, which NormalizedValue relies on for its division; the
    // negated test also rejects NaN.
    if (!(min < max))
        throw std::invalid_argument("Slider: the minimum must be below the maximum");
    minValue = min;
    maxValue = max;
    // Brings the old value into the new range: 0.8 under a range of 2..5 becomes 2 and raises the
    // event.
    Set(value, true);
}

float Slider::NormalizedValue() const {
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}
void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::Set(float newValue, bool notify) {
    newValue = std::clamp(newValue, minValue, maxValue);
    // Compared after clamping, so setting 7 on a 0..1 slider already at 1 raises nothing.
    const bool changed = newValue != value;
    value = newValue;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void Slider::Update() {
    Selectable::Update();
    // SetDirection only stores its value; this redraw is what shows it.
    UpdateVisuals();
}

// Only the anchors along the slider's axis change. At t = 0.3 the fill spans 0..0.3 with the
// handle at 0.3; reversed, it spans 0.7..1 with the handle at 0.7.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reversed =
        direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
    const int axis =
        direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min = fill->AnchorMin();
        glm::vec2 max = fill->AnchorMax();
        min[axis] = reversed ? 1.0f - t : 0.0f;
        max[axis] = reversed ? 1.0f : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    if (!IsInteractable())
        return;
    // The track is the fill's parent (the fill area), else the slider itself.
    const RectTransform* fill = fillRect.Get();
    // The fill itself cannot serve as the track, because its size changes with the value.
    const RectTransform* track = fill != nullptr ? fill->ParentRectTransform() : nullptr;
    if (track == nullptr)
        track = Object().GetComponent<RectTransform>();
    if (track == nullptr)
        return;
    const Canvas* canvas = Canvas::RootCanvasOf(Object());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *track, screenPoint, canvas != nullptr ? canvas->RenderCamera() : nullptr);
    if (!local)
        return;
    const Rect& r = track->GetRect();
    const int axis =
        direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT ? 0 : 1;
    const float length = axis == 0 ? r.width : r.height;
    // A track with no length has no position to read and would divide by zero.
    if (!(length > 0.0f))
        return;
    // On a track starting at -100 with a width of 200, a point at -50 gives 0.25, or 0.75 from
    // right to left. Points past the ends are clamped by SetNormalizedValue.
    float t = ((*local)[axis] - (axis == 0 ? r.x : r.y)) / length;
    if (direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM)
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable())
        return;
    SetPressed(true);
    SetFromPointer(data.position);
}

void Slider::OnPointerUp(const PointerEventData&) {
    // Not tied to IsInteractable, so a press still ends if a group was switched off meanwhile.
    SetPressed(false);
}

void Slider::OnDrag(const PointerEventData& data) {
    // SetFromPointer checks usability on each call, so a drag stops changing the value once the
    // control is switched off.
    SetFromPointer(data.position);
}

}  // namespace gallop::engine::ui
