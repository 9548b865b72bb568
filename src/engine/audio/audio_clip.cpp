/*
 * Checks a clip's shape at construction, so later divisions by rate and channel count need no zero
 * check.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace gallop::engine::inline audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name(std::move(name)),
      samples(std::move(samples)),
      sampleRate(sampleRate),
      channels(channels) {
    // The parameters name and samples have been moved from by now, hence this-> for the members.
    if (sampleRate <= 0 || channels <= 0) {
        throw std::invalid_argument("audio clip '" + this->name + "': bad rate or channel count");
    }
    // With 2 channels, 5 samples throw and 6 make 3 frames.
    if (this->samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip '" + this->name + "': samples do not fill frames");
    }
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(FrameCount()) / static_cast<double>(sampleRate));
}

}  // namespace gallop::engine::audio
