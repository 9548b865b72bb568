#pragma once

#include <string>

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The clip animations of the game's popups. A popup pops: its content scales from 60 % with
// a short overshoot while it and the dim behind it fade in, then it shrinks a little while
// fading out. The fades are the channels "content" and "dim", which ClipGroupAlpha copies
// into the groups of those parts.
class PopupClips {
  public:
    static constexpr float SHOW_LENGTH = 0.25f;
    static constexpr float HIDE_LENGTH = 0.15f;
    static constexpr const char* CONTENT_CHANNEL = "content";
    static constexpr const char* DIM_CHANNEL = "dim";

    // Adds to the popup root an Animator with the states "Hidden" (the default), "Show" and
    // "Hide", scaling the child at contentPath, and a ClipGroupAlpha fading the groups of the
    // content and, when dimPath is not empty, of the dim.
    static void AddPopupAnimation(engine::SceneObject& root, const std::string& contentPath,
                                  const std::string& dimPath);
    // A looping "Pulse" state (after an "Idle" default) that swells the object by 8 % and back
    // every 1.2 s: the tap-to-continue prompt.
    static void AddPulse(engine::SceneObject& object);
};

}  // namespace gallop::content
