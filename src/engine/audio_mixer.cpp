/*
 * Holds the playing voices and advances them by the time the caller passes in; it produces no
 * samples itself. Sources refer to their voices by voice id or owner id, and a voice is dropped
 * once it is stopped or runs out. Shared state is read and written under one mutex, which a thread
 * must not take twice, so no method here calls another that locks.
 */
#include "engine/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_clip.h"

namespace gallop::engine {

float AudioMixer::MasterVolume() const {
    const std::lock_guard lock(mutex);
    return masterVolume;
}

void AudioMixer::SetMasterVolume(float volume) {
    const std::lock_guard lock(mutex);
    // NaN would pass through the clamp unchanged, so anything not finite is stored as 0.
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

std::uint64_t AudioMixer::NewOwner() {
    const std::lock_guard lock(mutex);
    return nextOwner++;
}

AudioMixer::VoiceId AudioMixer::Start(std::uint64_t owner, std::shared_ptr<const AudioClip> clip,
                                      float volume, bool loop, bool oneShot) {
    // A null or empty clip makes no voice. The returned 0 is never a real id, so later calls with
    // it change nothing.
    if (!clip || clip->FrameCount() == 0) {
        return 0;
    }
    const std::lock_guard lock(mutex);
    Voice voice;
    voice.id = nextId++;
    voice.owner = owner;
    voice.clip = std::move(clip);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.loop = loop;
    voice.oneShot = oneShot;
    voices.push_back(std::move(voice));
    return voices.back().id;
}

void AudioMixer::StopVoice(VoiceId id) {
    const std::lock_guard lock(mutex);
    std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopOwner(std::uint64_t owner, bool oneShotsToo) {
    const std::lock_guard lock(mutex);
    // With oneShotsToo false, just the owner's voices not marked oneShot are removed.
    std::erase_if(voices, [&](const Voice& v) {
        return v.owner == owner && (oneShotsToo || !v.oneShot);
    });
}

// Sets the flag on the owner's present voices and is not remembered for later ones.
void AudioMixer::SetOwnerPaused(std::uint64_t owner, bool paused) {
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        if (voice.owner == owner) {
            voice.paused = paused;
        }
    }
}

void AudioMixer::SetVoiceVolume(VoiceId id, float volume) {
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        if (voice.id == id) {
            voice.volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }
}

void AudioMixer::SetVoiceLoop(VoiceId id, bool loop) {
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        if (voice.id == id) {
            voice.loop = loop;
        }
    }
}

bool AudioMixer::IsVoicePlaying(VoiceId id) const {
    const std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(),
                       [id](const Voice& v) { return v.id == id && !v.paused; });
}

bool AudioMixer::IsOwnerPlaying(std::uint64_t owner) const {
    const std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(),
                       [owner](const Voice& v) { return v.owner == owner && !v.paused; });
}

std::size_t AudioMixer::VoiceCount() const {
    const std::lock_guard lock(mutex);
    return voices.size();
}

std::vector<AudioMixer::Voice> AudioMixer::Snapshot() const {
    const std::lock_guard lock(mutex);
    return voices;
}

void AudioMixer::Advance(double seconds) {
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        // Paused voices keep their position and so resume where they stopped.
        if (voice.paused) {
            continue;
        }
        voice.position += seconds;
        const double length = static_cast<double>(voice.clip->Length());
        // A 2 s loop at 1.9 moved by 0.3 lands on 0.2, so the timing does not drift at the wrap.
        if (voice.loop && length > 0.0) {
            voice.position = std::fmod(voice.position, length);
        }
    }
    // Removal waits until the loop is done, since erasing inside it would upset the iteration. The
    // slack lets a position a rounding error short of the end count as finished.
    std::erase_if(voices, [](const Voice& v) {
        return !v.loop && v.position + 1e-9 >= static_cast<double>(v.clip->Length());
    });
}

}  // namespace gallop::engine
