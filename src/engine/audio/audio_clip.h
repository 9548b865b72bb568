#pragma once

#include <string>
#include <vector>

namespace gallop::engine::inline audio {

// Sound as PCM: interleaved float samples in -1..1, with their rate and channel count.
class AudioClip {
  public:
    // Throws std::invalid_argument for a rate or channel count of 0, or samples that do not
    // fill whole frames.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels = 1);

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    // Seconds.
    float Length() const;

  private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
    int channels;
};

}  // namespace gallop::engine::audio
