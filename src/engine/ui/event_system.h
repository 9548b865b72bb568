#pragma once

#include <glm/vec2.hpp>
#include <map>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"

namespace gallop::engine::ui {

class Graphic;

// Routes the app's pointers and keys to the UI. Each frame (Update, after the input phase):
//   press    hit test in draw order (top canvas first, last drawn on top); the hit graphic's
//            nearest DOWN handler gets OnPointerDown; keyboard focus moves to the nearest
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

    // The topmost raycast-target graphic under a screen point, over all root canvases.
    static Graphic* RaycastAll(glm::vec2 screenPoint);
    static bool IsPointerOverUi(glm::vec2 screenPoint) {
        return RaycastAll(screenPoint) != nullptr;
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
    void Press(int id, glm::vec2 position);
    void Move(PointerState& state, glm::vec2 position);
    void Release(int id, glm::vec2 position);

    std::map<int, PointerState> pointers;
    Ref<Component> focused;
    float dragThreshold = 0.0f;
};

}  // namespace gallop::engine::ui
