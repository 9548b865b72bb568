/*
 * Turns the frame's pointers, wheel and keys into calls on UI components. A press looks up its
 * down, click and drag handlers and stores them per pointer id; later moves and the release go to
 * those stored handlers, wherever the pointer is by then. The lookups share two steps: TargetAt
 * picks the deciding graphic from the canvases' hit targets, and FindHandler climbs from it
 * through the parents. Keys go to one focused component, which a press may change, so Update
 * handles pointers first.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/keyboard_handler.h"

namespace gallop::engine::ui {

namespace {

// Casts across from Component to the handler interface, giving null when the component doesn't
// implement it. Stored handlers came from FindHandler, where this cast succeeded, so later calls
// use the result unchecked.
PointerHandler* AsHandler(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}

}  // namespace

EventSystem* EventSystem::Current() {
    return App::Require().Objects().FindComponent<EventSystem>();
}

Graphic* EventSystem::RaycastAll(glm::vec2 point) {
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* hit = (*it)->Raycast(point))
            return hit;
    }
    return nullptr;
}

Graphic* EventSystem::TargetAt(glm::vec2 point, unsigned events) {
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Canvas::HitTarget>& targets = (*canvas)->HitTargets();
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (!it->Contains(point))
                continue;
            Graphic* graphic = it->graphic.Get();
            // A STOP graphic ends the search even when nothing above it takes the event, so it
            // shields whatever lies beneath. Any other graphic without a handler lets the search
            // go on to lower graphics and canvases.
            if (it->filter == PointerFilter::STOP || FindHandler(graphic, events) != nullptr)
                return graphic;
        }
    }
    return nullptr;
}

Component* EventSystem::HandlerAt(glm::vec2 point, unsigned event) {
    // The second lookup can still give null: over a STOP panel with no handler TargetAt returns
    // the panel, and the event goes to nobody.
    return FindHandler(TargetAt(point, event), event);
}

float EventSystem::DragThreshold() const {
    if (dragThreshold > 0.0f)
        return dragThreshold;
    // At 320 dpi the default is 10 × 320 / 160 = 20 pixels.
    return DEFAULT_DRAG_THRESHOLD * GetApp().GetDisplay().Dpi() / REFERENCE_DPI;
}

void EventSystem::Awake() {
    InstallOverUiQuery();
}

void EventSystem::InstallOverUiQuery() {
    // The query checks that this event system is still alive before it answers.
    const std::weak_ptr<const void> alive = AliveToken();
    // The lambda captures the token and not this object, which it doesn't need because
    // IsPointerOverUi is static.
    GetApp().GetGestures().SetOverUiQuery(
        [alive](glm::vec2 point) { return !alive.expired() && IsPointerOverUi(point); });
}

void EventSystem::OnDestroy() {
    // Another event system, if there is one, answers from now on.
    for (EventSystem* other : GetApp().Objects().FindComponents<EventSystem>()) {
        if (other != this && !other->IsDestroyed()) {
            other->InstallOverUiQuery();
            return;
        }
    }
    GetApp().GetGestures().SetOverUiQuery(nullptr);
}

Component* EventSystem::FindHandler(const Graphic* hit, unsigned event) {
    if (hit == nullptr)
        return nullptr;
    // Climbs from the graphic's own object to the root, so the nearest object wins, and within one
    // object the first matching component. Disabled handlers are passed over, which lets a parent
    // take the event. One shared bit is enough, so a mask such as ANY_EVENT matches a handler of
    // any of its events.
    for (const Transform* t = &hit->GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled())
                continue;
            PointerHandler* handler = AsHandler(component.get());
            if (handler != nullptr && (handler->PointerEvents() & event) != 0u)
                return component.get();
        }
    }
    return nullptr;
}

Component* EventSystem::FindFocusTarget(const Graphic* hit) {
    if (hit == nullptr)
        return nullptr;
    for (const Transform* t = &hit->GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            auto* keyboard = dynamic_cast<KeyboardHandler*>(component.get());
            if (keyboard != nullptr && component->IsActiveAndEnabled() && keyboard->CanFocus())
                return component.get();
        }
    }
    return nullptr;
}

void EventSystem::SetFocus(Component* component) {
    auto* handler = dynamic_cast<KeyboardHandler*>(component);
    // A component that can't take focus is treated as null, so asking to focus it drops the
    // current focus.
    if (handler == nullptr || !handler->CanFocus())
        component = nullptr;
    Component* previous = focused.Get();
    if (previous == component)
        return;
    // The new focus is stored before the callbacks run, so Focused() called from OnBlur already
    // gives the new component.
    focused = Ref<Component>(component);
    if (auto* old = dynamic_cast<KeyboardHandler*>(previous))
        old->OnBlur();
    // Both are checked because handler stays non-null for a component that refused focus, while
    // component was set to null above.
    if (handler != nullptr && component != nullptr)
        handler->OnFocus();
}

void EventSystem::Press(int id, glm::vec2 position) {
    PointerState& state = pointers[id];
    // Clears what an earlier press with the same id may have left, such as its handlers or drag
    // flag.
    state = PointerState{};
    state.data.pointerId = id;
    state.data.position = state.data.pressPosition = position;
    // Focus follows the press: it goes to the field the press is for, or is dropped.
    SetFocus(FindFocusTarget(TargetAt(position, PointerHandler::DOWN)));

    // Each event is looked up on its own, so one press can have a button for its click and a
    // parent of that button for its drag. All three are settled before OnPointerDown runs, so what
    // that callback changes doesn't affect the choice.
    state.downHandler = Ref<Component>(HandlerAt(position, PointerHandler::DOWN));
    state.clickHandler = Ref<Component>(HandlerAt(position, PointerHandler::CLICK));
    state.dragHandler = Ref<Component>(HandlerAt(position, PointerHandler::DRAG));
    state.eligibleForClick = true;
    if (Component* down = state.downHandler.Get())
        AsHandler(down)->OnPointerDown(state.data);
}

void EventSystem::Move(PointerState& state, glm::vec2 position) {
    // The delta is the step since the last move, not since the press. The first OnDrag therefore
    // doesn't include the distance covered below the threshold; a handler that needs it can use
    // pressPosition.
    state.data.delta = position - state.data.position;
    state.data.position = position;
    Component* drag = state.dragHandler.Get();
    if (!state.data.dragging) {
        const glm::vec2 moved = position - state.data.pressPosition;
        const float threshold = DragThreshold();
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and is still a click, while (6, 8) gives 100 and starts a drag.
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold)
            return;
        // Past the threshold the press is a drag, not a click, even with no drag handler.
        state.eligibleForClick = false;
        if (drag == nullptr)
            return;
        // The flag is set before the callback and the method then goes on, so OnBeginDrag is
        // followed by OnDrag in the same move.
        state.data.dragging = true;
        AsHandler(drag)->OnBeginDrag(state.data);
    }
    if (drag != nullptr && state.data.dragging)
        AsHandler(drag)->OnDrag(state.data);
}

void EventSystem::Release(int id, glm::vec2 position) {
    const auto found = pointers.find(id);
    if (found == pointers.end())
        return;
    // Works on a copy and removes the entry before any handler is called, so the pointer is
    // already gone from the map when callbacks run.
    PointerState state = found->second;
    pointers.erase(found);
    // A last jump counts as a move, so it can still pass the threshold and cancel the click.
    if (position != state.data.position)
        Move(state, position);
    state.data.delta = {0.0f, 0.0f};
    if (Component* down = state.downHandler.Get())
        AsHandler(down)->OnPointerUp(state.data);
    Component* click = state.clickHandler.Get();
    // The handler is looked up again at the release point, so sliding off a button before letting
    // go cancels its click. Click and end of drag exclude each other, since Move clears
    // eligibleForClick before it sets dragging.
    if (click != nullptr && state.eligibleForClick &&
        HandlerAt(position, PointerHandler::CLICK) == click) {
        AsHandler(click)->OnPointerClick(state.data);
    }
    if (state.data.dragging) {
        if (Component* drag = state.dragHandler.Get())
            AsHandler(drag)->OnEndDrag(state.data);
    }
}

void EventSystem::Update() {
    const InputState& input = GetApp().GetInput();
    for (const Touch& touch : input.Pointers()) {
        const bool known = pointers.contains(touch.id);
        switch (touch.phase) {
            case Touch::Phase::BEGAN:
                Press(touch.id, touch.position);
                break;
            case Touch::Phase::MOVED:
            case Touch::Phase::STATIONARY:
                // A pointer whose press wasn't recorded is ignored; indexing the map without this
                // check would create an empty state for it.
                if (known)
                    Move(pointers[touch.id], touch.position);
                break;
            case Touch::Phase::ENDED:
                // A press and release within one frame still clicks.
                if (!known)
                    Press(touch.id, touch.position);
                Release(touch.id, touch.position);
                break;
        }
    }
    if (input.WheelDelta() != 0.0f) {
        PointerEventData wheel;
        wheel.pointerId = InputState::MOUSE_POINTER_ID;
        wheel.position = wheel.pressPosition = input.MousePosition();
        // For the wheel, delta holds the scroll amount in y rather than a pointer movement, and no
        // pointer state is created.
        wheel.delta = {0.0f, input.WheelDelta()};
        if (Component* handler = HandlerAt(wheel.position, PointerHandler::SCROLL)) {
            AsHandler(handler)->OnScroll(wheel);
        }
    }
    Component* focus = focused.Get();
    if (focus != nullptr && focus->IsActiveAndEnabled()) {
        auto* handler = dynamic_cast<KeyboardHandler*>(focus);
        // The cast needs no null check because SetFocus stores nothing but keyboard handlers.
        // Focus is dropped here once the component is disabled or no longer accepts it.
        if (handler->CanFocus()) {
            handler->OnKeyboard(input);
        } else {
            Blur();
        }
    } else if (focus != nullptr) {
        Blur();
    }
}

}  // namespace gallop::engine::ui
