#include "content/sound_synth.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace gallop::content {
namespace {

// Deterministic white noise (xorshift32) in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundSynth::SAMPLE_RATE), 0.0f);
}

// Adds a decaying knock: a sine falling in pitch, with a noise transient on its attack.
void Knock(std::vector<float>& out, float at, float frequency, float decay, float gain,
           std::uint32_t seed) {
    Noise noise(seed);
    const auto start = static_cast<std::size_t>(at * SoundSynth::SAMPLE_RATE);
    float phase = 0.0f;
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / SoundSynth::SAMPLE_RATE;
        const float envelope = std::exp(-t / decay);
        if (envelope < 1e-3f) {
            break;
        }
        const float pitch = frequency * (1.0f + 0.6f * std::exp(-t / 0.01f));
        phase += glm::two_pi<float>() * pitch / SoundSynth::SAMPLE_RATE;
        const float click = noise.Next() * std::exp(-t / 0.004f);
        out[i] += gain * envelope * (0.8f * std::sin(phase) + 0.5f * click);
    }
}

std::shared_ptr<engine::AudioClip> Finish(std::string name, std::vector<float> samples) {
    // Normalise to a comfortable peak so every clip sits at the same level.
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0.0f) {
        for (float& s : samples) {
            s *= 0.8f / peak;
        }
    }
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples),
                                               SoundSynth::SAMPLE_RATE, 1);
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundSynth::HoofStep(int variant) {
    std::vector<float> out = Silence(0.22f);
    const float base = variant == 2 ? 150.0f : 185.0f;
    Knock(out, 0.0f, base, 0.035f, 1.0f, 11u + static_cast<std::uint32_t>(variant));
    Knock(out, 0.045f, base * 1.35f, 0.025f, 0.55f, 23u + static_cast<std::uint32_t>(variant));
    return Finish("HorseRun" + std::to_string(variant), std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::DiceLanding() {
    std::vector<float> out = Silence(0.35f);
    Knock(out, 0.0f, 620.0f, 0.03f, 1.0f, 5u);
    Knock(out, 0.09f, 700.0f, 0.02f, 0.45f, 7u);
    Knock(out, 0.15f, 660.0f, 0.015f, 0.2f, 9u);
    return Finish("DiceLanding", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::Click() {
    std::vector<float> out = Silence(0.06f);
    Knock(out, 0.0f, 1400.0f, 0.008f, 1.0f, 3u);
    return Finish("Click", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::StartJingle() {
    std::vector<float> out = Silence(1.2f);
    // C major, up an octave: C5 E5 G5 C6.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int n = 0; n < 4; ++n) {
        const float at = 0.11f * static_cast<float>(n);
        const auto start = static_cast<std::size_t>(at * SAMPLE_RATE);
        const float hold = n == 3 ? 0.6f : 0.22f;
        for (std::size_t i = start; i < out.size(); ++i) {
            const float t = static_cast<float>(i - start) / SAMPLE_RATE;
            const float envelope = std::min(t / 0.005f, 1.0f) * std::exp(-t / hold);
            if (t > 0.005f && envelope < 1e-3f) {
                break;
            }
            const float w = glm::two_pi<float>() * notes[n] * t;
            // A bell: the fundamental with a softer, faster-fading inharmonic partial.
            out[i] += envelope * (std::sin(w) + 0.3f * std::exp(-t / 0.08f) * std::sin(2.76f * w));
        }
    }
    return Finish("StartJingle", std::move(out));
}

}  // namespace gallop::content
