#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace gallop::engine::ui {

class RectTransform;

// A scroll list: a content rectangle moved inside a viewport by dragging, along the enabled
// axes. With CLAMPED movement the content never leaves the viewport's edges (content smaller
// than the viewport stays at its start); after a release it glides on with the drag's speed,
// slowing by decelerationRate per second, in real time so lists scroll while the game is
// paused. The viewport is usually masked (RectMask) so the content outside it is clipped.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { UNRESTRICTED, CLAMPED };

    RectTransform* Content() const;
    void SetContent(RectTransform* rect);
    // The viewport; its own rectangle when unset.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rect);
    bool Horizontal() const { return horizontal; }
    bool Vertical() const { return vertical; }
    void SetHorizontal(bool value) { horizontal = value; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    // The fraction of speed kept after one second, 0..1.
    void SetDecelerationRate(float value);
    glm::vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {0.0f, 0.0f}; }
    bool IsDragging() const { return dragging; }

    // 0 at the bottom (left), 1 at the top (right); content that fits gives 0.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);

    // UI units the content moves per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    unsigned PointerEvents() const override { return DOWN | DRAG | SCROLL; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    Event<glm::vec2> onValueChanged;

  protected:
    void LateUpdate() override;

  private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to sit within the viewport after moving by delta.
    glm::vec2 ClampOffset(glm::vec2 delta) const;
    std::optional<glm::vec2> PointerInViewport(glm::vec2 screen) const;
    void MoveContentTo(glm::vec2 position);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::CLAMPED;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;
    glm::vec2 velocity{0.0f};
    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
};

}  // namespace gallop::engine::ui
