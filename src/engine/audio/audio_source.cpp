/*
 * Plays a component's sounds as voices in the app's mixer, which it reaches by two ids. The owner
 * key covers everything the source started, for pausing, stopping and asking whether it plays. The
 * main voice is just the clip from Play, so later volume and loop changes leave one-shots as they
 * were.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/audio/audio_clip.h"

namespace gallop::engine::inline audio {

std::uint64_t AudioSource::OwnerKey() const {
    if (ownerKey == 0) {
        ownerKey = GetApp().Audio().NewOwner();
    }
    return ownerKey;
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    GetApp().Audio().SetVoiceVolume(mainVoice, volume);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    GetApp().Audio().SetVoiceLoop(mainVoice, loop);
}

void AudioSource::Play() {
    AudioMixer& mixer = GetApp().Audio();
    // Only the old main voice is stopped. One-shots carry on, and paused ones resume with the next
    // call.
    mixer.StopVoice(mainVoice);
    mixer.SetOwnerPaused(OwnerKey(), false);
    mainVoice = mixer.Start(OwnerKey(), clip, volume, loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    // The mixer clamps the product, so volume 0.5 at scale 3 plays at 1.
    GetApp().Audio().Start(OwnerKey(), std::move(oneShot), volume * std::max(volumeScale, 0.0f),
                           false, true);
}

void AudioSource::Pause() {
    GetApp().Audio().SetOwnerPaused(OwnerKey(), true);
}
void AudioSource::UnPause() {
    GetApp().Audio().SetOwnerPaused(OwnerKey(), false);
}

void AudioSource::Stop() {
    GetApp().Audio().StopOwner(OwnerKey());
    mainVoice = 0;
}

bool AudioSource::IsPlaying() const {
    return GetApp().Audio().IsOwnerPlaying(OwnerKey());
}

}  // namespace gallop::engine::audio
