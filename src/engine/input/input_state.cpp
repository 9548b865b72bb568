/*
 * Collects raw input between frames and folds it into a state that stays put until the next frame.
 * The Push methods append to the queue and touch nothing else; BeginFrame resets the per-frame
 * values, then replays the queue in arrival order. Held flags, live pointers and the mouse
 * position carry over from frame to frame, while the down and up flags, text and wheel describe
 * one frame. Presses of mouse button 0 go through the same pointer functions as touches, under
 * MOUSE_POINTER_ID.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace gallop::engine::inline input {

InputState::RawEvent InputState::MakeEvent(RawEvent::Kind kind, int id, glm::vec2 position) {
    RawEvent event;
    event.kind = kind;
    event.id = id;
    event.position = position;
    return event;
}

void InputState::PushTouchDown(int id, glm::vec2 position) {
    queue.push_back(MakeEvent(RawEvent::Kind::TOUCH_DOWN, id, position));
}
void InputState::PushTouchMove(int id, glm::vec2 position) {
    queue.push_back(MakeEvent(RawEvent::Kind::TOUCH_MOVE, id, position));
}
void InputState::PushTouchUp(int id, glm::vec2 position) {
    queue.push_back(MakeEvent(RawEvent::Kind::TOUCH_UP, id, position));
}
void InputState::PushMouseMove(glm::vec2 position) {
    queue.push_back(MakeEvent(RawEvent::Kind::MOUSE_MOVE, MOUSE_POINTER_ID, position));
}
// The button number travels in the event's id and is range-checked only when BeginFrame replays
// it.
void InputState::PushMouseButton(int button, bool down) {
    RawEvent event = MakeEvent(RawEvent::Kind::MOUSE_BUTTON, button, {});
    event.down = down;
    queue.push_back(std::move(event));
}
void InputState::PushWheel(float delta) {
    RawEvent event = MakeEvent(RawEvent::Kind::WHEEL, 0, {});
    event.value = delta;
    queue.push_back(std::move(event));
}
void InputState::PushKey(Key key, bool down) {
    RawEvent event = MakeEvent(RawEvent::Kind::KEY, 0, {});
    event.key = key;
    event.down = down;
    queue.push_back(std::move(event));
}
void InputState::PushText(const std::string& utf8) {
    RawEvent event = MakeEvent(RawEvent::Kind::TEXT, 0, {});
    event.text = utf8;
    queue.push_back(std::move(event));
}

// Ended pointers are skipped, so an id released and pressed again within one frame gets a second
// entry instead of reviving the old one. The result points into the vector and must not be kept
// across a push_back or erase.
Touch* InputState::FindPointer(int id) {
    for (Touch& touch : pointers) {
        if (touch.id == id && touch.phase != Touch::Phase::ENDED) {
            return &touch;
        }
    }
    return nullptr;
}

void InputState::PointerDown(int id, glm::vec2 position) {
    if (Touch* existing = FindPointer(id)) {
        // A lost "up": treat the new press as a move of the same pointer.
        existing->deltaPosition += position - existing->position;
        existing->position = position;
        return;
    }
    pointers.push_back(Touch{id, position, glm::vec2(0.0f), Touch::Phase::BEGAN});
}

// Deltas add up over the frame: moves from x 10 to 14 to 20 leave a delta of 10. An unknown id is
// ignored, which is what happens to mouse moves while button 0 is up. A pointer that began this
// frame keeps BEGAN, so the press is not hidden by a move after it.
void InputState::PointerMove(int id, glm::vec2 position) {
    if (Touch* touch = FindPointer(id)) {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        if (touch->phase == Touch::Phase::STATIONARY) {
            touch->phase = Touch::Phase::MOVED;
        }
    }
}

// The entry stays listed as ENDED until the next BeginFrame, so readers get one frame with the
// final position and delta.
void InputState::PointerUp(int id, glm::vec2 position) {
    if (Touch* touch = FindPointer(id)) {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        touch->phase = Touch::Phase::ENDED;
    }
}

void InputState::BeginFrame() {
    // Ended pointers go; the rest start the frame stationary.
    std::erase_if(pointers, [](const Touch& t) { return t.phase == Touch::Phase::ENDED; });
    // This reset must come before the replay, which adds to the deltas and changes the phases.
    for (Touch& touch : pointers) {
        touch.phase = Touch::Phase::STATIONARY;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    keyDown.fill(false);
    keyUp.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    text.clear();
    wheel = 0.0f;
    // The batch is taken out of the member first; a moved-from vector has no guaranteed content,
    // so the clear is what makes the queue surely empty for the next frame.
    std::vector<RawEvent> events = std::move(queue);
    queue.clear();
    for (const RawEvent& event : events) {
        switch (event.kind) {
            case RawEvent::Kind::TOUCH_DOWN:
                PointerDown(event.id, event.position);
                break;
            case RawEvent::Kind::TOUCH_MOVE:
                PointerMove(event.id, event.position);
                break;
            case RawEvent::Kind::TOUCH_UP:
                PointerUp(event.id, event.position);
                break;
            case RawEvent::Kind::MOUSE_MOVE:
                // Button events carry no position of their own, so a press lands wherever the
                // latest move before it in the queue left the mouse.
                mousePosition = event.position;
                PointerMove(MOUSE_POINTER_ID, event.position);
                break;
            case RawEvent::Kind::MOUSE_BUTTON: {
                // Other buttons are dropped here, as their number would index past the arrays.
                if (event.id < 0 || event.id >= MOUSE_BUTTON_COUNT) {
                    break;
                }
                const auto b = static_cast<std::size_t>(event.id);
                // Only a change of the held state raises a flag, so a repeated down does nothing.
                // A press and release in one frame set both flags and leave the button not held.
                if (event.down && !mouseHeld[b]) {
                    mouseDown[b] = true;
                } else if (!event.down && mouseHeld[b]) {
                    mouseUp[b] = true;
                }
                mouseHeld[b] = event.down;
                if (event.id == 0) {
                    if (event.down) {
                        PointerDown(MOUSE_POINTER_ID, mousePosition);
                    } else {
                        PointerUp(MOUSE_POINTER_ID, mousePosition);
                    }
                }
                break;
            }
            case RawEvent::Kind::WHEEL:
                wheel += event.value;
                break;
            case RawEvent::Kind::KEY: {
                const std::size_t k = Index(event.key);
                // Same edge rule as for the mouse buttons: repeated downs of a held key do not
                // raise keyDown again.
                if (event.down && !keyHeld[k]) {
                    keyDown[k] = true;
                } else if (!event.down && keyHeld[k]) {
                    keyUp[k] = true;
                }
                keyHeld[k] = event.down;
                break;
            }
            case RawEvent::Kind::TEXT:
                text += event.text;
                break;
        }
    }
}

int InputState::TouchCount() const {
    return static_cast<int>(std::count_if(pointers.begin(), pointers.end(),
                                          [](const Touch& t) { return t.id != MOUSE_POINTER_ID; }));
}

// The index counts touches alone, in the order they began: with the mouse, touch 5 and touch 7
// listed, index 1 gives touch 7. An index out of range gives a default Touch, which has id 0 and
// phase BEGAN, so check against TouchCount first.
Touch InputState::GetTouch(int index) const {
    int seen = 0;
    for (const Touch& touch : pointers) {
        if (touch.id == MOUSE_POINTER_ID) {
            continue;
        }
        if (seen++ == index) {
            return touch;
        }
    }
    return Touch{};
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT &&
           mouseHeld[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT &&
           mouseDown[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseUp[static_cast<std::size_t>(button)];
}

}  // namespace gallop::engine::input
