/*
 * Keeps the list of playing voices and moves them through their clips, in Advance when headless or
 * in Mix when a device pulls samples. One mutex guards the voices, counters and settings, and it
 * is not recursive, so public methods do not call each other and EndFinishedVoices leaves locking
 * to its callers. Finished voices leave the list and ids count upwards, so an old id simply
 * matches nothing.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace gallop::engine::inline audio {

float AudioMixer::MasterVolume() const {
    const std::lock_guard lock(mutex);
    return masterVolume;
}

void AudioMixer::SetMasterVolume(float volume) {
    const std::lock_guard lock(mutex);
    // Clamping would let NaN through and poison every mixed sample, so a value that is not finite
    // becomes 0; infinity therefore mutes instead of giving 1.
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// Counts from 1, which leaves 0 free for a source that has not taken an id yet.
std::uint64_t AudioMixer::NewOwner() {
    const std::lock_guard lock(mutex);
    return nextOwner++;
}

AudioMixer::VoiceId AudioMixer::Start(std::uint64_t owner, std::shared_ptr<const AudioClip> clip,
                                      float volume, bool loop, bool oneShot) {
    // Real ids start at 1, so 0 names no voice. Refusing empty clips also keeps clipFrames - 1 in
    // Mix from wrapping round and gives its fmod a length above zero.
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
    std::erase_if(voices,
                  [&](const Voice& v) { return v.owner == owner && (oneShotsToo || !v.oneShot); });
}

// Reaches only voices now in the list; one started afterwards begins unpaused.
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

// A paused voice stays in the list but does not count as playing.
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

// The copies share their clips, so a clip stays alive for the caller even after its voice has
// ended.
std::vector<AudioMixer::Voice> AudioMixer::Snapshot() const {
    const std::lock_guard lock(mutex);
    return voices;
}

void AudioMixer::Advance(double seconds) {
    const std::lock_guard lock(mutex);
    // Mix already moves the voices on; doing it here too would count the same time twice.
    if (deviceDriven) {
        return;
    }
    for (Voice& voice : voices) {
        if (voice.paused) {
            continue;
        }
        voice.position += seconds;
        const double length = static_cast<double>(voice.clip->Length());
        // The wrap keeps the overshoot: in a 2 s loop, 1.9 plus a step of 0.3 goes to 0.2, not to
        // 0.
        if (voice.loop && length > 0.0) {
            voice.position = std::fmod(voice.position, length);
        }
    }
    EndFinishedVoices();
}

// The caller must hold the lock. The small slack absorbs rounding in summed steps: ten steps of
// 0.1 add up to just under 1.0, yet still end a 1 s clip.
void AudioMixer::EndFinishedVoices() {
    std::erase_if(voices, [](const Voice& v) {
        return !v.loop && v.position + 1e-9 >= static_cast<double>(v.clip->Length());
    });
}

void AudioMixer::SetDeviceDriven(bool value) {
    const std::lock_guard lock(mutex);
    deviceDriven = value;
}

bool AudioMixer::DeviceDriven() const {
    const std::lock_guard lock(mutex);
    return deviceDriven;
}

// The caller's buffer must hold frames times channels floats. The lock is held for the whole mix,
// so volume changes and stops take effect between calls, not within one.
void AudioMixer::Mix(float* out, std::size_t frames, int channels, int sampleRate) {
    if (out == nullptr || channels <= 0 || sampleRate <= 0) {
        return;
    }
    const auto outChannels = static_cast<std::size_t>(channels);
    // Voices are added onto the buffer, so it has to start as silence; with no voices it stays
    // that way.
    std::fill(out, out + frames * outChannels, 0.0f);
    const std::lock_guard lock(mutex);
    const double step = 1.0 / static_cast<double>(sampleRate);
    for (Voice& voice : voices) {
        if (voice.paused) {
            continue;
        }
        const AudioClip& clip = *voice.clip;
        const std::vector<float>& samples = clip.Samples();
        const auto clipChannels = static_cast<std::size_t>(clip.Channels());
        const std::size_t clipFrames = clip.FrameCount();
        const double length = static_cast<double>(clip.Length());
        const float gain = voice.volume * masterVolume;
        for (std::size_t f = 0; f < frames; ++f) {
            // Tested before each frame, so a clip that runs out midway leaves the rest of the
            // buffer to the other voices, while a loop carries on in the same buffer.
            if (voice.position >= length) {
                if (!voice.loop) {
                    break;
                }
                voice.position = std::fmod(voice.position, length);
            }
            // At source position 1.25, first is 1, second is 2 and blend is 0.25, so samples 0.0
            // and 0.4 give 0.1. The cap on first matters because Length is a rounded float and may
            // lie slightly past the last frame.
            const double at = voice.position * static_cast<double>(clip.SampleRate());
            const auto first = std::min(static_cast<std::size_t>(at), clipFrames - 1);
            // After the last frame a loop blends into frame 0, which joins the seam; otherwise the
            // last frame blends with itself.
            const std::size_t second =
                first + 1 < clipFrames ? first + 1 : (voice.loop ? 0 : first);
            const auto blend = static_cast<float>(at - static_cast<double>(first));
            for (std::size_t c = 0; c < outChannels; ++c) {
                float value = 0.0f;
                // A mono clip feeds every output channel. A stereo clip on four outputs fills the
                // first two and leaves the others at 0.
                if (clipChannels == 1 || clipChannels == outChannels || c < clipChannels) {
                    const std::size_t source =
                        clipChannels == 1 ? 0 : std::min(c, clipChannels - 1);
                    const float a = samples[first * clipChannels + source];
                    const float b = samples[second * clipChannels + source];
                    value = a + (b - a) * blend;
                }
                // Averaging keeps the result in range: stereo samples 0.8 and 0.4 give 0.6, where
                // a plain sum would give 1.2.
                if (outChannels == 1 && clipChannels > 1) {
                    // Fold every source channel into the single output.
                    float sum = 0.0f;
                    for (std::size_t s = 0; s < clipChannels; ++s) {
                        const float a = samples[first * clipChannels + s];
                        const float b = samples[second * clipChannels + s];
                        sum += a + (b - a) * blend;
                    }
                    value = sum / static_cast<float>(clipChannels);
                }
                out[f * outChannels + c] += value * gain;
            }
            // The step is one output frame in seconds, which is what resamples: a 22050 Hz clip on
            // a 44100 Hz output moves half a source frame each time.
            voice.position += step;
        }
    }
    // Clamped after all voices are in, so two at 0.7 come out as 1.0 instead of 1.4.
    for (std::size_t i = 0; i < frames * outChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    EndFinishedVoices();
}

}  // namespace gallop::engine::audio
