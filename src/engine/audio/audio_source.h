#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline audio {

class AudioClip;

// Plays a clip (and one-shots over it) through the app's mixer. Disabling or destroying the
// source stops its sounds.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> Clip() const { return clip; }
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    float Volume() const { return volume; }
    // Clamped to 0..1; applies to the playing clip at once.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    // Plays a clip over whatever plays, at the source's volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip or a one-shot plays (not while paused).
    bool IsPlaying() const;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    std::uint64_t OwnerKey() const;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    AudioMixer::VoiceId mainVoice = 0;
    mutable std::uint64_t ownerKey = 0;  // the mixer's id for this source, taken on first use
};

}  // namespace gallop::engine::audio
