#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace gallop::engine {

class AudioClip;

// The app's playing sounds ("voices") and the master volume. Sources start and stop voices on
// the main thread; each frame the app advances them by the unscaled step (sound does not stop
// for a paused game). A device backend reads the same state from its thread through the lock.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    struct Voice {
        VoiceId id = 0;
        std::uint64_t owner = 0;  // the source that started it
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;    // seconds into the clip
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

    void Advance(double seconds);

private:
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    std::uint64_t nextOwner = 1;
    float masterVolume = 1.0f;
};

}  // namespace gallop::engine
