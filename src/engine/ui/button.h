#pragma once

#include "engine/base/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace gallop::engine::ui {

// Raises onClick when a press is released over it without dragging, while interactable.
class Button : public Selectable, public PointerHandler {
  public:
    unsigned PointerEvents() const override { return DOWN | UP | CLICK; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Clicks from code (keyboard shortcuts, tests); does nothing when not interactable.
    void Click();

    Event<> onClick;
};

}  // namespace gallop::engine::ui
