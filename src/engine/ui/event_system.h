#pragma once

#include <glm/vec2.hpp>
#include <map>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace gallop::engine::ui {

class Graphic;

// Routes the app's pointers and keys to the UI. Each event goes to the nearest handler of it
// above the graphic that decides it: hit testing goes down from the top (top canvas first, last
// drawn on top); the first STOP graphic decides, and a PASS graphic decides only when a handler
// above it takes the event (PointerFilter). Each frame (Update, after the input phase):
//   press    the nearest DOWN handler gets OnPointerDown; keyboard focus moves to the nearest
//            focusable handler, or is dropped;
//   move     once the pointer has moved past the drag threshold, the nearest DRAG handler
//            begins a drag and the press can no longer become a click;
//   release  the down handler gets OnPointerUp; the click handler gets OnPointerClick if the
//            pointer is released over it and never dragged; a drag ends;
//   wheel    the nearest SCROLL handler under the mouse gets OnScroll.
// It also answers the gesture layer's over-UI question, so a tap on a button is not also a
// tap on the board. One event system per app: the newest one takes the gesture query.
class EventSystem : public Component {
  public:
    // Pixels at REFERENCE_DPI; scaled by the screen's density.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;
    static constexpr float REFERENCE_DPI = 160.0f;

    // The first enabled event system of the current app, or null.
    static EventSystem* Current();

    // Every event a handler can take.
    static constexpr unsigned ANY_EVENT = PointerHandler::DOWN | PointerHandler::UP |
                                          PointerHandler::CLICK | PointerHandler::DRAG |
                                          PointerHandler::SCROLL;

    // The topmost graphic under a screen point that does not ignore pointers, over all root
    // canvases.
    static Graphic* RaycastAll(glm::vec2 screenPoint);
    // The graphic that decides where an event (one or more PointerHandler::Events) at the
    // point goes: the first STOP graphic from the top, or a PASS graphic above it with a
    // handler of the event on its object or above.
    static Graphic* TargetAt(glm::vec2 screenPoint, unsigned events);
    // The component the event at the point goes to, or null.
    static Component* HandlerAt(glm::vec2 screenPoint, unsigned event);
    // Whether a pointer there belongs to the UI rather than the world beneath.
    static bool IsPointerOverUi(glm::vec2 screenPoint) {
        return TargetAt(screenPoint, ANY_EVENT) != nullptr;
    }

    // 0 or less goes back to the density-scaled default.
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }
    float DragThreshold() const;

    Component* Focused() const { return focused.Get(); }
    // Focuses a component that is a KeyboardHandler (null, or one that cannot focus, blurs).
    void SetFocus(Component* component);
    void Blur() { SetFocus(nullptr); }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct PointerState {
        PointerEventData data;
        Ref<Component> downHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
        bool eligibleForClick = false;
    };

    void InstallOverUiQuery();
    static Component* FindHandler(const Graphic* hit, unsigned event);
    static Component* FindFocusTarget(const Graphic* hit);
    void Press(int id, glm::vec2 position);
    void Move(PointerState& state, glm::vec2 position);
    void Release(int id, glm::vec2 position);

    std::map<int, PointerState> pointers;
    Ref<Component> focused;
    float dragThreshold = 0.0f;
};

}  // namespace gallop::engine::ui
