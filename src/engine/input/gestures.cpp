/*
 * Follows pointers from press to release and derives taps, drags and pinches from them. Process is
 * meant to run once per frame: it drops the fingers released last time, updates or creates one
 * finger per pointer, computes the pinch scales and finally raises the release and tap events.
 * DragDelta and PinchScale only read what the latest Process stored, so they can be called
 * repeatedly within a frame.
 */
#include "engine/input/gestures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/app/display.h"
#include "engine/input/input_state.h"

namespace gallop::engine::inline input {

namespace {

// Distance between the first two fingers that are still down, or 0.
float PairDistance(const std::vector<Finger>& fingers, bool ignoreOverUi) {
    // Fingers are kept in press order, so the pair is the two longest-held fingers that qualify.
    const Finger* first = nullptr;
    for (const Finger& finger : fingers) {
        if (finger.up || (ignoreOverUi && finger.startedOverUi)) {
            continue;
        }
        if (first == nullptr) {
            first = &finger;
        } else {
            return glm::distance(first->position, finger.position);
        }
    }
    return 0.0f;
}

// Returns the ratio to the previous distance: 150 after 100 gives 1.5. A distance of 0 means no
// pair, so the frame in which a second finger lands gives 1 rather than a jump.
float PinchStep(float distance, float& previous) {
    float scale = 1.0f;
    if (distance > 0.0f && previous > 0.0f) {
        scale = distance / previous;
    }
    previous = distance;
    return scale;
}

}  // namespace

float Gestures::SwipeThreshold(const Display& display) const {
    if (swipeThreshold > 0.0f) {
        return swipeThreshold;
    }
    // At 400 DPI the default is 50 * 400 / 200 = 100 pixels.
    return DEFAULT_SWIPE_THRESHOLD * std::max(display.Dpi(), 1.0f) / REFERENCE_DPI;
}

Finger* Gestures::Find(int id) {
    for (Finger& finger : fingers) {
        if (finger.id == id) {
            return &finger;
        }
    }
    return nullptr;
}

void Gestures::Process(const InputState& input, const Display& display, float unscaledDeltaTime) {
    // Released fingers stay in the list until the next call, so code reading Fingers() during the
    // frame can still see `up`.
    std::erase_if(fingers, [](const Finger& f) { return f.up; });
    const float threshold = SwipeThreshold(display);
    for (const Touch& touch : input.Pointers()) {
        Finger* finger = Find(touch.id);
        const bool isNew = finger == nullptr;
        if (isNew) {
            Finger created;
            created.id = touch.id;
            // A press and release within one frame still starts where the press was.
            created.startPosition = touch.position - touch.deltaPosition;
            created.position = created.startPosition;
            created.startedOverUi = IsOverUi(created.startPosition);
            fingers.push_back(created);
            finger = &fingers.back();
            fingerDown.Invoke(*finger);
            // A listener may cause the vector to change, which would leave the old pointer
            // dangling, so the finger is looked up again.
            finger = Find(touch.id);
        } else {
            finger->age += unscaledDeltaTime;
        }
        // A new finger's position is still its start, so its first delta is the movement since the
        // press.
        finger->screenDelta = touch.position - finger->position;
        finger->position = touch.position;
        // Once set, the flag stays: moving back to the start does not make the finger a tap again.
        if (!finger->swiped && glm::distance(finger->position, finger->startPosition) > threshold) {
            finger->swiped = true;
        }
        if (touch.phase == Touch::Phase::ENDED) {
            finger->up = true;
        }
    }
    // Fingers whose pointer vanished without an "up" (focus lost) end quietly.
    for (Finger& finger : fingers) {
        const bool present = std::any_of(input.Pointers().begin(), input.Pointers().end(),
                                         [&](const Touch& t) { return t.id == finger.id; });
        if (!present) {
            finger.up = true;
            // Marking it swiped rules out a tap; fingerUp is still raised below.
            finger.swiped = true;
        }
    }
    wheel = input.WheelDelta();
    // Both variants are stepped on each call with their own previous distance, so asking for one
    // never disturbs the other.
    pinchAll = PinchStep(PairDistance(fingers, false), previousDistanceAll);
    pinchOutsideUi = PinchStep(PairDistance(fingers, true), previousDistanceOutsideUi);

    // Copies: listeners may do anything, including pushing input.
    const std::vector<Finger> snapshot = fingers;
    // Events come after the drag and pinch values are updated, so listeners read this frame's
    // results; fingerUp precedes fingerTap.
    for (const Finger& finger : snapshot) {
        if (!finger.up) {
            continue;
        }
        fingerUp.Invoke(finger);
        if (!finger.swiped && finger.age <= tapTime) {
            fingerTap.Invoke(finger);
        }
    }
}

glm::vec2 Gestures::DragDelta(bool ignoreStartedOverUi) const {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (const Finger& finger : fingers) {
        if (!finger.swiped || (ignoreStartedOverUi && finger.startedOverUi)) {
            continue;
        }
        sum += finger.screenDelta;
        ++count;
    }
    // Two dragging fingers that move by (10, 0) and (20, 0) give (15, 0).
    return count == 0 ? glm::vec2(0.0f) : sum / static_cast<float>(count);
}

float Gestures::PinchScale(bool ignoreStartedOverUi) const {
    const float fingerScale = ignoreStartedOverUi ? pinchOutsideUi : pinchAll;
    // Wheel and fingers multiply: two steps up with idle fingers give 1.21, one step down about
    // 0.91.
    return fingerScale * std::pow(WHEEL_STEP_SCALE, wheel);
}

}  // namespace gallop::engine::input
