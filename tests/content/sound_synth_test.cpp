/*
 * Synthesizes each sound and checks its samples directly, with no audio device or app. Clips are
 * made either by their own functions or through ByName, and both routes must give the same peak
 * level. Further checks cover repeatability, unknown names and the exact length of the music
 * loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/sound_synth.h"

namespace gallop::content {
namespace {

TEST(SoundSynthTest, ClipsAreAudibleBoundedAndRepeatable) {
    const std::pair<const char*, std::function<std::shared_ptr<engine::AudioClip>()>> cases[] = {
        {"hoof 1", [] { return SoundSynth::HoofStep(1); }},
        {"hoof 2", [] { return SoundSynth::HoofStep(2); }},
        {"dice landing", [] { return SoundSynth::DiceLanding(); }},
        {"click", [] { return SoundSynth::Click(); }},
        {"start jingle", [] { return SoundSynth::StartJingle(); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const auto clip = make();
        ASSERT_GT(clip->FrameCount(), 0u);
        float peak = 0.0f;
        for (const float s : clip->Samples()) {
            // Checked before the peak, because a NaN would slip through std::max: comparisons with
            // it are false.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        // The same peak for each clip keeps one sound from being louder than another at full scale
        // and leaves headroom below 1.
        EXPECT_NEAR(peak, 0.8f, 1e-4f);
        // A second synthesis must match sample for sample, so any noise in a sound has to be
        // generated repeatably.
        EXPECT_EQ(make()->Samples(), clip->Samples());
    }
    EXPECT_NE(SoundSynth::HoofStep(1)->Samples(), SoundSynth::HoofStep(2)->Samples());
}

TEST(SoundSynthTest, EveryNamedClipExistsAndMusicLoopsOnWholeBars) {
    for (const char* name :
         {"HorseRun1", "HorseRun2", "DiceLanding", "Click", "ClickEpic", "StartJingle",
          "Activation", "Kick", "FinishStep", "ResetBoard", "WinJingle", "Applause", "PlayerJoin",
          "PlayerLeave", "Kicked", "MenuMusic", "MatchMusic", "WinMusic", "LoseMusic"}) {
        const auto clip = SoundSynth::ByName(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        float peak = 0.0f;
        for (const float s : clip->Samples()) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, 0.8f, 1e-4f) << name;
    }
    EXPECT_EQ(SoundSynth::ByName("Nothing"), nullptr);
    // Eight bars of four beats at 96 and 120 beats a minute.
    EXPECT_NEAR(static_cast<float>(SoundSynth::MenuMusic()->FrameCount()) / SoundSynth::SAMPLE_RATE,
                8 * 4 * 60.0f / 96.0f, 1e-3f);
    // 32 beats at 120 a minute last 16 seconds, and the menu loop's 32 beats at 96 last 20. A
    // length off the bar would be heard as a stumble at each repeat.
    EXPECT_NEAR(
        static_cast<float>(SoundSynth::MatchMusic()->FrameCount()) / SoundSynth::SAMPLE_RATE,
        8 * 4 * 60.0f / 120.0f, 1e-3f);
}

}  // namespace
}  // namespace gallop::content
