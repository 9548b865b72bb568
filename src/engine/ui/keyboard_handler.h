#pragma once

namespace gallop::engine {
inline namespace input {
class InputState;
}
}  // namespace gallop::engine

namespace gallop::engine::ui {

// Implemented by UI components that take keyboard focus (input fields). A press on one
// focuses it; a press anywhere else, or Blur, takes the focus away.
class KeyboardHandler {
  public:
    virtual ~KeyboardHandler() = default;
    virtual bool CanFocus() const = 0;
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    // Each frame while focused: this frame's keys and text.
    virtual void OnKeyboard(const InputState& input) = 0;
};

}  // namespace gallop::engine::ui
