#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace gallop::engine::inline input {

// The app's input. The backend (or a test driver) pushes raw events at any time between
// frames; BeginFrame turns them into this frame's state, which stays fixed for the frame.
// The mouse's primary button is also reported as a pointer with MOUSE_POINTER_ID, so
// gestures work the same with a mouse and a finger.
class InputState {
  public:
    static constexpr int MOUSE_POINTER_ID = -1;
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    // Raw events.
    void PushTouchDown(int id, glm::vec2 position);
    void PushTouchMove(int id, glm::vec2 position);
    void PushTouchUp(int id, glm::vec2 position);
    void PushMouseMove(glm::vec2 position);
    void PushMouseButton(int button, bool down);
    void PushWheel(float delta);
    void PushKey(Key key, bool down);
    void PushText(const std::string& utf8);

    // Applies the queued events as this frame's input.
    void BeginFrame();

    // Pointers (touches and the mouse's primary button) of this frame, ended ones included.
    const std::vector<Touch>& Pointers() const { return pointers; }
    // Touches only (no mouse), as phones report them.
    int TouchCount() const;
    Touch GetTouch(int index) const;

    bool GetKey(Key key) const { return keyHeld[Index(key)]; }
    bool GetKeyDown(Key key) const { return keyDown[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyUp[Index(key)]; }
    const std::string& InputString() const { return text; }

    glm::vec2 MousePosition() const { return mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float WheelDelta() const { return wheel; }

  private:
    struct RawEvent {
        enum class Kind {
            TOUCH_DOWN,
            TOUCH_MOVE,
            TOUCH_UP,
            MOUSE_MOVE,
            MOUSE_BUTTON,
            WHEEL,
            KEY,
            TEXT
        };
        Kind kind = Kind::TEXT;
        int id = 0;
        glm::vec2 position{0.0f};
        float value = 0.0f;
        bool down = false;
        Key key = Key::UNKNOWN;
        std::string text;
    };

    static RawEvent MakeEvent(RawEvent::Kind kind, int id, glm::vec2 position);
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* FindPointer(int id);
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);

    std::vector<RawEvent> queue;
    std::vector<Touch> pointers;
    std::array<bool, KEY_COUNT> keyHeld{};
    std::array<bool, KEY_COUNT> keyDown{};
    std::array<bool, KEY_COUNT> keyUp{};
    std::string text;
    glm::vec2 mousePosition{0.0f};
    std::array<bool, MOUSE_BUTTON_COUNT> mouseHeld{};
    std::array<bool, MOUSE_BUTTON_COUNT> mouseDown{};
    std::array<bool, MOUSE_BUTTON_COUNT> mouseUp{};
    float wheel = 0.0f;
};

}  // namespace gallop::engine::input
