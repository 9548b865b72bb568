#pragma once

#include "engine/ui/pointer_event_data.h"

namespace gallop::engine::ui {

// Implemented by UI components that take pointer events. The event system sends each event
// to the nearest component, from the hit graphic's object up through its ancestors, whose
// PointerEvents() include it: so a button's label passes its press to the button, and a
// drag inside a scroll list reaches the list even when it starts on a button.
class PointerHandler {
  public:
    enum Events : unsigned {
        DOWN = 1u << 0,
        UP = 1u << 1,
        CLICK = 1u << 2,
        DRAG = 1u << 3,
        SCROLL = 1u << 4,
    };

    virtual ~PointerHandler() = default;
    virtual unsigned PointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    // To the handler that took the down, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the handler that took the down, without having dragged.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // The mouse wheel turned over it: delta.y is the wheel's steps (positive: away from the user).
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace gallop::engine::ui
