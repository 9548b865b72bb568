#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/rect.h"
#include "engine/input/key.h"

namespace gallop::engine::inline scene {
class SceneObject;
}
namespace gallop::engine::ui {
class RectTransform;
}

namespace gallop::engine::inline testing {

class TestDriver;

// A step a UiDriver could not take as a person would; the message names the widget and why.
class UiDriverError : public std::runtime_error {
  public:
    explicit UiDriverError(const std::string& message) : std::runtime_error(message) {}
};

// Drives a test driver's UI by the paths of widgets in the tree ("MainCanvas/Menu/BtnPlay"),
// the way a person uses the screen. A click or a drag is a real press at the widget's place on
// screen (the middle of the part of it that shows), sent through the app's input to the event
// system in stepped frames, so whatever covers the widget takes it; typing goes through the
// keyboard input. A step a person could not take throws UiDriverError saying which widget and
// why: it is missing, hidden (inactive itself or above, faded out by a group, clipped away, off
// screen), covered (naming the widget on top), or not interactable. Waits count frames of the
// stepped app and throw TestDriverTimeout saying what was still the case.
//
//   ui.Click("MainCanvas/Menu/BtnPlay");
//   ui.WaitShown("MainCanvas/PopupConfirm");
//   EXPECT_EQ(ui.ReadText("MainCanvas/PopupConfirm/Content/Title"), "Quit?");
//
// Layout and hit testing are those of the last frame (what the player saw): step a frame after
// building a screen before driving it.
class UiDriver {
  public:
    static constexpr int DEFAULT_FRAME_BUDGET = 120;
    static constexpr int DEFAULT_DRAG_FRAMES = 10;

    explicit UiDriver(TestDriver& driver);

    TestDriver& Driver() { return driver; }

    // The object at the path; throws naming the deepest part of the path that exists and what
    // lies below it.
    SceneObject& Find(std::string_view path);
    bool Exists(std::string_view path);
    // Active, under an enabled canvas, not faded out, not clipped away or off screen.
    bool IsShown(std::string_view path);
    // Why the widget is not shown; empty when it is (or absent: "no widget at ...").
    std::string WhyHidden(std::string_view path);
    // Why a click could not reach the widget now; empty when it could.
    std::string WhyNotClickable(std::string_view path);

    // Presses and releases at the widget (two frames).
    void Click(std::string_view path);
    // Focuses the input field with a click unless it has the focus, puts the caret at the end
    // and types the text (UTF-8).
    void Type(std::string_view path, std::string_view text);
    void PressKey(Key key);
    // Presses at the widget, moves by the distance in its canvas's units over the frames and
    // releases: drags a scroll list's content (upward shows what lies below).
    void Drag(std::string_view path, glm::vec2 by, int frames = DEFAULT_DRAG_FRAMES);

    // Steps until the widget is shown (hidden; absent counts as hidden); returns the frames
    // stepped.
    int WaitShown(std::string_view path, int frameBudget = DEFAULT_FRAME_BUDGET);
    int WaitHidden(std::string_view path, int frameBudget = DEFAULT_FRAME_BUDGET);

    // What the widget shows: an input field's text, its own text, or its first shown child
    // text (a button's label).
    std::string ReadText(std::string_view path);

  private:
    struct ScreenPlace {
        glm::vec2 point{0.0f};
        float unitsToPixels = 1.0f;
    };

    SceneObject& Require(std::string_view path, std::string_view verb);
    // Why the object is not shown, with its visible screen rectangle when it is.
    std::string HiddenReason(SceneObject& object, Rect* visible);
    std::string NotInteractableReason(const SceneObject& object);
    // The reason a press for these events at the widget would not reach it, or empty with the
    // place to press.
    std::string Blocker(SceneObject& object, unsigned events, ScreenPlace* place);
    ScreenPlace Reach(std::string_view path, std::string_view verb, unsigned events);

    TestDriver& driver;
};

}  // namespace gallop::engine::testing
