/*
 * Lets code read input through static calls without holding an app; State and GestureLayer give
 * access to the objects themselves.
 */
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace gallop::engine::inline input {

// Forward declarations are enough for returning references; code that uses the returned objects
// needs their own headers.
class Gestures;
class InputState;

// Static facade over the current app's input and gesture layer.
class Input {
  public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static const std::string& InputString();
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float WheelDelta();
    static InputState& State();
    static Gestures& GestureLayer();
};

}  // namespace gallop::engine::input
