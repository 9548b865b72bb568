#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace gallop::engine::ui {

class RectTransform;

// A value between minValue and maxValue (0..1 by default) shown by a fill rectangle that grows
// from the start edge and a handle at the value; pressing or dragging sets the value from the
// pointer's position along the slider. The fill and handle are driven through their anchors,
// so they follow any slider size.
class Slider : public Selectable, public PointerHandler {
  public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    float Value() const { return value; }
    // Clamped to the range; raises onValueChanged when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Throws std::invalid_argument when min is not below max.
    void SetRange(float min, float max);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value) { direction = value; }

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rect);

    unsigned PointerEvents() const override { return DOWN | UP | DRAG; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    Event<float> onValueChanged;

  protected:
    void Update() override;

  private:
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screenPoint);

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Direction direction = Direction::LEFT_TO_RIGHT;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

}  // namespace gallop::engine::ui
