#pragma once

#include <SDL2/SDL_audio.h>

namespace gallop::engine {
inline namespace audio {
class AudioMixer;
}
}  // namespace gallop::engine

namespace gallop::engine::gl {

// The SDL audio device, pulling the mixer's output on SDL's audio thread (stereo float at
// the device's rate). While it is open the mixer is device driven. Opening fails quietly
// (no device on a server or in CI): IsOpen tells, and the mixer keeps its own timing.
class SoundDevice {
  public:
    explicit SoundDevice(AudioMixer& mixer);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool IsOpen() const { return device != 0; }
    int SampleRate() const { return obtained.freq; }

  private:
    static constexpr const char* LOG_TAG = "SoundDevice";
    static void Callback(void* self, Uint8* stream, int length);
    AudioMixer& mixer;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
};

}  // namespace gallop::engine::gl
