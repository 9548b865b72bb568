#pragma once

namespace gallop::engine {
class App;
class SceneObject;
}

namespace gallop::content {

// "Showcase": a content viewer outside the game flow. The board with all sixteen pieces in
// their yards, the dice (a tap rolls them), an orbit camera (drag turns it, pinch or the
// wheel zooms) and the sounds.
class ShowcaseScene {
public:
    static constexpr const char* NAME = "Showcase";
    static void Register(engine::App& app);
    // Builds the scene's objects in the current app (what the registered builder runs).
    static void Build();
    // The camera rig used by the showcase: "CameraRig" (orbit) / "MainCamera" (distance).
    static engine::SceneObject& BuildCameraRig(float pitch, float yaw, float distance);
};

}  // namespace gallop::content
