#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace gallop::engine::inline audio {

class AudioClip;

// The app's playing sounds ("voices") and the master volume. Sources start and stop voices on
// the main thread. Headless, the app advances the voices each frame by the unscaled step
// (sound does not stop for a paused game). A sound device instead marks the mixer device
// driven and pulls samples with Mix from its own thread; voices then advance by what was
// mixed. Both sides meet only under the mixer's lock.
class AudioMixer {
  public:
    using VoiceId = std::uint64_t;

    struct Voice {
        VoiceId id = 0;
        std::uint64_t owner = 0;  // the source that started it
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool oneShot = false;
    };

    float MasterVolume() const;
    // Clamped to 0..1.
    void SetMasterVolume(float volume);

    // A fresh id for a source to own voices with.
    std::uint64_t NewOwner();
    VoiceId Start(std::uint64_t owner, std::shared_ptr<const AudioClip> clip, float volume,
                  bool loop, bool oneShot);
    void StopVoice(VoiceId id);
    // Stops the owner's voices; with oneShotsToo false the one-shots play on.
    void StopOwner(std::uint64_t owner, bool oneShotsToo = true);
    void SetOwnerPaused(std::uint64_t owner, bool paused);
    void SetVoiceVolume(VoiceId id, float volume);
    void SetVoiceLoop(VoiceId id, bool loop);
    bool IsVoicePlaying(VoiceId id) const;
    bool IsOwnerPlaying(std::uint64_t owner) const;
    std::size_t VoiceCount() const;
    // A copy of the voices, for a device thread or a test.
    std::vector<Voice> Snapshot() const;

    // Headless timing: moves the voices on; does nothing while device driven.
    void Advance(double seconds);

    void SetDeviceDriven(bool value);
    bool DeviceDriven() const;
    // Writes `frames` interleaved frames of `channels` channels at `sampleRate` into out: the
    // sum of the playing voices (linearly resampled, mono spread to every channel, extra
    // channels folded), times each voice's volume and the master volume, clamped to -1..1.
    // Advances the voices by the mixed time and ends those that ran out.
    void Mix(float* out, std::size_t frames, int channels, int sampleRate);

  private:
    void EndFinishedVoices();

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    std::uint64_t nextOwner = 1;
    float masterVolume = 1.0f;
    bool deviceDriven = false;
};

}  // namespace gallop::engine::audio
