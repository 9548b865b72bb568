#pragma once

#include <string>

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::content {

// The sound sources the game's objects carry.
class SceneAudio {
  public:
    // An audio source on `object` that waits to be played, holding the app's clip `clip`
    // (none for an empty name: the caller sets one per use).
    static engine::AudioSource& AddSource(engine::SceneObject& object,
                                          const std::string& clip = {});
};

}  // namespace gallop::content
