/*
 * Computes sound effects and music as sample buffers, with no audio files. An effect starts from a
 * silent buffer, has knocks, notes, sweeps or noise bursts added into it, and goes to Finish,
 * which levels it and wraps it in a clip; the music tracks get their buffer from Loop instead. The
 * noise uses fixed seeds, so a maker gives the same samples on each call. ByName and Names read
 * one table that ties each clip's name to its maker.
 */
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
    // Zero is replaced because shifts and xors of zero stay zero, which would turn the noise into
    // a constant.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit range to 0..2 before the shift down. Seed 1 steps to
        // state 270369, which gives about -0.9999.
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
        // The envelope reaches this floor after about 6.9 times the decay, so a decay of 0.03 s
        // sounds for some 0.2 s and the rest of the buffer is left alone.
        if (envelope < 1e-3f) {
            break;
        }
        // Starts at 1.6 times the frequency and settles within a few hundredths of a second: 620
        // Hz begins at 992 Hz.
        const float pitch = frequency * (1.0f + 0.6f * std::exp(-t / 0.01f));
        // The phase is summed sample by sample because the pitch moves; pitch times t would not
        // follow it correctly.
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
    // A silent buffer is left as it is, which avoids dividing by zero. Otherwise the peak becomes
    // 0.8: a peak of 1.6 halves each sample. The gains in the makers therefore set the balance
    // inside one clip, not its peak against other clips.
    if (peak > 0.0f) {
        for (float& s : samples) {
            s *= 0.8f / peak;
        }
    }
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples),
                                               SoundSynth::SAMPLE_RATE, 1);
}

// Adds a note: a soft-attack tone with a few harmonics (bright > 0 adds more), decaying
// over its hold.
void Note(std::vector<float>& out, float at, float frequency, float hold, float gain,
          float bright = 0.3f) {
    const auto start = static_cast<std::size_t>(at * SoundSynth::SAMPLE_RATE);
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / SoundSynth::SAMPLE_RATE;
        const float envelope = std::min(t / 0.006f, 1.0f) * std::exp(-t / hold);
        // The envelope is 0 at the first sample, so without the test on t the loop would end
        // before the attack; the floor applies only after the 6 ms ramp.
        if (t > 0.006f && envelope < 1e-3f) {
            break;
        }
        const float w = glm::two_pi<float>() * frequency * t;
        out[i] += gain * envelope *
                  (std::sin(w) + bright * std::sin(2.0f * w) +
                   0.5f * bright * bright * std::sin(3.0f * w));
    }
}

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Adds a frequency sweep with an exponential fade.
void Sweep(std::vector<float>& out, float at, float from, float to, float length, float gain) {
    const auto start = static_cast<std::size_t>(at * SoundSynth::SAMPLE_RATE);
    float phase = 0.0f;
    for (std::size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / SoundSynth::SAMPLE_RATE;
        if (t > length) {
            break;
        }
        // Runs from 0 to 1 and drives both pitch and loudness: halfway from 400 to 1200 Hz the
        // tone is at 800 Hz and loudest, and it is silent at both ends.
        const float u = t / length;
        phase += glm::two_pi<float>() * (from + (to - from) * u) / SoundSynth::SAMPLE_RATE;
        out[i] += gain * std::sin(phase) * std::sin(glm::pi<float>() * u);
    }
}

// A looping tune: chords (root notes, major or minor) one per bar, a bass on the beats and
// an arpeggio on the eighths, at the tempo; the length is whole bars.
std::vector<float> Loop(const std::vector<std::pair<int, bool>>& chords, float bpm, float energy,
                        bool fade) {
    const float beat = 60.0f / bpm;
    // Silence is called only for its size, so the length is cut to whole samples by the same rule
    // as other buffers. At 96 bpm a beat is 0.625 s, so eight bars take 20 s.
    const std::size_t length = Silence(beat * 4.0f * static_cast<float>(chords.size())).size();
    // One second of room for the last notes' tails.
    std::vector<float> out(length + SoundSynth::SAMPLE_RATE, 0.0f);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const auto [root, major] = chords[bar];
        const int third = major ? 4 : 3;
        const int arpeggio[4] = {0, third, 7, 12};
        const float barStart = beat * 4.0f * static_cast<float>(bar);
        for (int b = 0; b < 4; ++b) {
            Note(out, barStart + beat * static_cast<float>(b), Midi(root - 12), beat * 0.5f, 0.5f,
                 0.1f);
        }
        for (int e = 0; e < 8; ++e) {
            // Above 0.5 energy the steps go 0, 3, 2, 1, so the figure jumps from the root to the
            // octave and comes down; calmer tunes climb 0, 1, 2, 3.
            const int step = arpeggio[(e * (energy > 0.5f ? 3 : 1)) % 4];
            Note(out, barStart + beat * 0.5f * static_cast<float>(e), Midi(root + 12 + step),
                 beat * 0.35f, 0.22f * (0.6f + energy), 0.35f);
        }
    }
    if (!fade) {
        // The tails of the last bar's notes wrap onto the start, so the loop has no seam.
        for (std::size_t i = length; i < out.size(); ++i) {
            out[i - length] += out[i];
        }
    }
    // Must follow the wrap, which reads the extra second that this cuts off.
    out.resize(length);
    if (fade) {
        // Falls in a straight line over the whole tune, from full level to almost nothing at the
        // last sample.
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] *= 1.0f - static_cast<float>(i) / static_cast<float>(out.size());
        }
    }
    return out;
}

}  // namespace

// Two knocks 45 ms apart, the second shorter, softer and 1.35 times higher. Variant 2 is the
// deeper one, 150 Hz against 185 Hz; the variant also shifts the noise seeds and ends the clip's
// name.
std::shared_ptr<engine::AudioClip> SoundSynth::HoofStep(int variant) {
    std::vector<float> out = Silence(0.22f);
    const float base = variant == 2 ? 150.0f : 185.0f;
    Knock(out, 0.0f, base, 0.035f, 1.0f, 11u + static_cast<std::uint32_t>(variant));
    Knock(out, 0.045f, base * 1.35f, 0.025f, 0.55f, 23u + static_cast<std::uint32_t>(variant));
    return Finish("HorseRun" + std::to_string(variant), std::move(out));
}

// Three knocks like bounces, each weaker and shorter than the one before, with gaps shrinking from
// 90 to 60 ms.
std::shared_ptr<engine::AudioClip> SoundSynth::DiceLanding() {
    std::vector<float> out = Silence(0.35f);
    Knock(out, 0.0f, 620.0f, 0.03f, 1.0f, 5u);
    Knock(out, 0.09f, 700.0f, 0.02f, 0.45f, 7u);
    Knock(out, 0.15f, 660.0f, 0.015f, 0.2f, 9u);
    return Finish("DiceLanding", std::move(out));
}

// The knock reaches its floor after about 55 ms, just within the 60 ms buffer.
std::shared_ptr<engine::AudioClip> SoundSynth::Click() {
    std::vector<float> out = Silence(0.06f);
    Knock(out, 0.0f, 1400.0f, 0.008f, 1.0f, 3u);
    return Finish("Click", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::ClickEpic() {
    // The start of a match: a firm click, a quick rising sweep and a bright fifth over it.
    std::vector<float> out = Silence(0.55f);
    Knock(out, 0.0f, 900.0f, 0.012f, 1.0f, 41u);
    Sweep(out, 0.01f, 400.0f, 1200.0f, 0.12f, 0.45f);
    Note(out, 0.08f, Midi(79), 0.3f, 0.7f, 0.2f);
    Note(out, 0.08f, Midi(86), 0.3f, 0.5f, 0.2f);
    return Finish("ClickEpic", std::move(out));
}

// Four notes start 0.11 s apart and overlap, the last held longer. The 1.2 s length also sets how
// long ShowcaseController waits before the music.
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

// The sweep rises for 0.18 s; note 84 comes in over its end, and 88 as it stops.
std::shared_ptr<engine::AudioClip> SoundSynth::Activation() {
    std::vector<float> out = Silence(0.6f);
    Sweep(out, 0.0f, 300.0f, 900.0f, 0.18f, 0.6f);
    Note(out, 0.12f, Midi(84), 0.2f, 0.8f, 0.2f);
    Note(out, 0.18f, Midi(88), 0.25f, 0.6f, 0.2f);
    return Finish("Activation", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::Kick() {
    std::vector<float> out = Silence(0.6f);
    Knock(out, 0.0f, 90.0f, 0.09f, 1.0f, 31u);
    Sweep(out, 0.03f, 700.0f, 180.0f, 0.35f, 0.5f);
    return Finish("Kick", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::FinishStep() {
    std::vector<float> out = Silence(0.3f);
    Note(out, 0.0f, Midi(91), 0.07f, 1.0f, 0.15f);
    return Finish("FinishStep", std::move(out));
}

// Six knocks 70 ms apart step down from 420 to 220 Hz and from gain 1.0 to 0.5, over a falling
// sweep.
std::shared_ptr<engine::AudioClip> SoundSynth::ResetBoard() {
    std::vector<float> out = Silence(0.8f);
    for (int i = 0; i < 6; ++i) {
        Knock(out, 0.07f * static_cast<float>(i), 420.0f - 40.0f * static_cast<float>(i), 0.03f,
              1.0f - 0.1f * static_cast<float>(i), 41u + static_cast<std::uint32_t>(i));
    }
    Sweep(out, 0.0f, 800.0f, 200.0f, 0.5f, 0.25f);
    return Finish("ResetBoard", std::move(out));
}

// Four rising notes 0.1 s apart lead to a C major chord at 0.45 s, which is held longer than the
// run.
std::shared_ptr<engine::AudioClip> SoundSynth::WinJingle() {
    std::vector<float> out = Silence(1.8f);
    const int notes[] = {67, 72, 76, 79};
    for (int n = 0; n < 4; ++n) {
        Note(out, 0.1f * static_cast<float>(n), Midi(notes[n]), 0.18f, 0.7f, 0.5f);
    }
    for (const int chord : {72, 76, 79, 84}) {
        Note(out, 0.45f, Midi(chord), 0.6f, 0.45f, 0.5f);
    }
    return Finish("WinJingle", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::Applause() {
    std::vector<float> out = Silence(2.4f);
    Noise when(77u);
    for (int clap = 0; clap < 160; ++clap) {
        // Claps crowd the start and thin out toward the end.
        const float u = std::abs(when.Next());
        // Squaring pulls the times toward 0: u = 0.5 gives 0.525 s, so about half the claps fall
        // in the first quarter of the 2.1 s.
        const float at = 2.1f * u * u;
        std::vector<float> burst = Silence(0.03f);
        Noise noise(100u + static_cast<std::uint32_t>(clap));
        for (std::size_t i = 0; i < burst.size(); ++i) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            burst[i] = noise.Next() * std::exp(-t / 0.006f);
        }
        const auto start = static_cast<std::size_t>(at * SAMPLE_RATE);
        const float gain = 0.3f * (1.0f - at / 2.4f);
        for (std::size_t i = 0; i < burst.size() && start + i < out.size(); ++i) {
            out[start + i] += gain * burst[i];
        }
    }
    return Finish("Applause", std::move(out));
}

// Two notes rising by seven semitones; PlayerLeave plays the same pair downward.
std::shared_ptr<engine::AudioClip> SoundSynth::PlayerJoin() {
    std::vector<float> out = Silence(0.45f);
    Note(out, 0.0f, Midi(76), 0.12f, 0.8f);
    Note(out, 0.1f, Midi(83), 0.18f, 0.8f);
    return Finish("PlayerJoin", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::PlayerLeave() {
    std::vector<float> out = Silence(0.45f);
    Note(out, 0.0f, Midi(83), 0.12f, 0.8f);
    Note(out, 0.1f, Midi(76), 0.18f, 0.8f);
    return Finish("PlayerLeave", std::move(out));
}

std::shared_ptr<engine::AudioClip> SoundSynth::Kicked() {
    std::vector<float> out = Silence(0.9f);
    Note(out, 0.0f, Midi(67), 0.25f, 0.8f, 0.2f);
    Note(out, 0.22f, Midi(64), 0.4f, 0.8f, 0.2f);
    return Finish("Kicked", std::move(out));
}

// Energy 0.3 gives the climbing arpeggio, and with fade off the end wraps onto the start for
// looping.
std::shared_ptr<engine::AudioClip> SoundSynth::MenuMusic() {
    // I - vi - IV - V in C, twice, at an easy tempo.
    return Finish("MenuMusic", Loop({{60, true},
                                     {57, false},
                                     {53, true},
                                     {55, true},
                                     {60, true},
                                     {57, false},
                                     {53, true},
                                     {55, true}},
                                    96.0f, 0.3f, false));
}

// Eight bars of 2 s at 120 bpm make 16 s, and energy 0.8 picks the jumping arpeggio.
std::shared_ptr<engine::AudioClip> SoundSynth::MatchMusic() {
    return Finish("MatchMusic", Loop({{62, true},
                                      {59, false},
                                      {55, true},
                                      {57, true},
                                      {62, true},
                                      {55, true},
                                      {57, true},
                                      {57, true}},
                                     120.0f, 0.8f, false));
}

std::shared_ptr<engine::AudioClip> SoundSynth::WinMusic() {
    return Finish("WinMusic",
                  Loop({{60, true}, {65, true}, {67, true}, {72, true}}, 132.0f, 0.9f, true));
}

// Four bars of 3 s, three of them minor, fading out like WinMusic instead of wrapping for a loop.
std::shared_ptr<engine::AudioClip> SoundSynth::LoseMusic() {
    return Finish("LoseMusic",
                  Loop({{57, false}, {53, true}, {52, false}, {45, false}}, 80.0f, 0.2f, true));
}

namespace {

using Maker = std::shared_ptr<engine::AudioClip> (*)();
struct NamedMaker {
    const char* name;
    Maker make;
};

// HoofStep takes an argument, so two capture-free lambdas wrap it to fit the plain function
// pointer. Each name equals the one its maker gives to Finish; keep the two in step when adding a
// clip.
constexpr NamedMaker MAKERS[] = {
    {"HorseRun1", [] { return SoundSynth::HoofStep(1); }},
    {"HorseRun2", [] { return SoundSynth::HoofStep(2); }},
    {"DiceLanding", &SoundSynth::DiceLanding},
    {"Click", &SoundSynth::Click},
    {"ClickEpic", &SoundSynth::ClickEpic},
    {"StartJingle", &SoundSynth::StartJingle},
    {"Activation", &SoundSynth::Activation},
    {"Kick", &SoundSynth::Kick},
    {"FinishStep", &SoundSynth::FinishStep},
    {"ResetBoard", &SoundSynth::ResetBoard},
    {"WinJingle", &SoundSynth::WinJingle},
    {"Applause", &SoundSynth::Applause},
    {"PlayerJoin", &SoundSynth::PlayerJoin},
    {"PlayerLeave", &SoundSynth::PlayerLeave},
    {"Kicked", &SoundSynth::Kicked},
    {"MenuMusic", &SoundSynth::MenuMusic},
    {"MatchMusic", &SoundSynth::MatchMusic},
    {"WinMusic", &SoundSynth::WinMusic},
    {"LoseMusic", &SoundSynth::LoseMusic},
};

}  // namespace

// Synthesises the clip anew on each call, so a caller that plays it often should keep the result.
// An unknown name gives null, and case matters.
std::shared_ptr<engine::AudioClip> SoundSynth::ByName(const std::string& name) {
    for (const auto& entry : MAKERS) {
        if (name == entry.name) {
            return entry.make();
        }
    }
    return nullptr;
}

// Lists the names in table order without making any clip.
std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names;
    for (const auto& entry : MAKERS) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace gallop::content
