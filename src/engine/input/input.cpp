/*
 * Forwards static input queries to the InputState and Gestures of the app that App::Require
 * returns. The app is looked up on each call and nothing is cached here, so the answers follow
 * whichever app is current at that moment.
 */
#include "engine/input/input.h"

#include "engine/app/app.h"
#include "engine/input/gestures.h"
#include "engine/input/input_state.h"

namespace gallop::engine::inline input {

InputState& Input::State() {
    return App::Require().GetInput();
}
Gestures& Input::GestureLayer() {
    return App::Require().GetGestures();
}
int Input::TouchCount() {
    return State().TouchCount();
}
Touch Input::GetTouch(int index) {
    return State().GetTouch(index);
}
bool Input::GetKey(Key key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return State().GetKeyUp(key);
}
// Passes on the state's reference without copying the text, so callers that need to keep it should
// make their own copy.
const std::string& Input::InputString() {
    return State().InputString();
}
glm::vec2 Input::MousePosition() {
    return State().MousePosition();
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
float Input::WheelDelta() {
    return State().WheelDelta();
}

}  // namespace gallop::engine::input
