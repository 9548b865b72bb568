#pragma once

namespace gallop::engine::inline audio {

// Static facade over the current app's mixer.
class Audio {
  public:
    static float MasterVolume();
    // Clamped to 0..1.
    static void SetMasterVolume(float volume);
};

}  // namespace gallop::engine::audio
