#pragma once

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

class ShowcaseController;

// "Showcase": a content viewer outside the game flow. The board with all sixteen pieces in
// their yards, the dice (a tap rolls them), an orbit camera (drag turns it, pinch or the
// wheel zooms), the sounds and the menu music, and a UI canvas: red's turn banner, a hint, a
// strip of team heads and avatars, and the sound switch.
class ShowcaseScene {
  public:
    static constexpr const char* NAME = "Showcase";
    // The root of the showcase's UI canvas.
    static constexpr const char* UI_NAME = "ShowcaseUi";
    // The hint above the strip: what a tap does.
    static constexpr const char* HINT_TERM = "hint_tap_to_roll";
    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
    // The camera rig used by the showcase: "CameraRig" (orbit) / "MainCamera" (distance).
    static engine::SceneObject& BuildCameraRig(float pitch, float yaw, float distance);
    static void BuildUi(ShowcaseController& controller);
};

}  // namespace gallop::content
