/*
 * Exercises keyframe curves, the animator, particle bursts, audio sources and the audio mixer. The
 * curve and mixer tests call their objects directly, while the others build a scene under a
 * TestDriver and advance it frame by frame. Their expected values rest on a frame of 1/60 s, so 6
 * steps are 0.1 s and 30 steps end a half-second clip. Several tests stop one frame short of an
 * end and then take the last step, which pins the exact frame of the change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/app/time.h"
#include "engine/assets/asset_reader.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::engine {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsHitKeysAndFollowTangents) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Times outside the keys hold the end values: the line gives 0 at -1 and 4 at 3, and climbs 2
    // per second between. The ease at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Case cases[] = {
        {&line, -1.0f, 0.0f}, {&line, 0.5f, 1.0f}, {&line, 1.0f, 2.0f},
        {&line, 3.0f, 4.0f},  {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},  // 3s² - 2s³
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
    AnimationCurve keyed;
    // Keys arrive out of time order, so the curve has to place them by time itself. The repeated
    // time 1 must leave two keys, with the later value 3 winning over 5.
    keyed.AddKey({1.0f, 5.0f, 0.0f, 0.0f});
    keyed.AddKey({0.0f, 1.0f, 0.0f, 0.0f});
    keyed.AddKey({1.0f, 3.0f, 0.0f, 0.0f});  // replaces the key at 1
    EXPECT_EQ(keyed.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(keyed.Evaluate(1.0f), 3.0f);
    // A curve with no keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

TEST(AnimationCurveTest, ReadsFromAnAssetAndNamesABadField) {
    const auto json =
        nlohmann::json::parse(R"({"keys":[{"time":0,"value":1},{"time":1,"value":"x"}]})");
    // The inner catch inspects the message and then rethrows, because EXPECT_THROW must still see
    // the AssetError leave the block. The message has to hold the full path, made of the reader's
    // name, the array index and the field.
    EXPECT_THROW(
        {
            try {
                AnimationCurve::FromAsset(AssetReader(json, "curve"));
            } catch (const AssetError& e) {
                EXPECT_NE(std::string(e.what()).find("curve.keys[1].value"), std::string::npos);
                throw;
            }
        },
        AssetError);
    const auto good =
        nlohmann::json::parse(R"({"keys":[{"time":0,"value":1},{"time":1,"value":3}]})");
    EXPECT_FLOAT_EQ(AnimationCurve::FromAsset(AssetReader(good, "")).Evaluate(1.0f), 3.0f);
}

// Every curve runs linearly over the whole clip, so a sampled value is the normalised time
// multiplied by the curve's end value: at 0.7 the head is turned 0.7 * 90 = 63 degrees and glow is
// 0.7.
std::shared_ptr<AnimationClip> Hop(float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>("Hop", length, loop);
    clip->SetCurve("", AnimationClip::Property::POSITION_Y,
                   AnimationCurve::Linear(0, 0, length, 2));
    clip->SetCurve("Head", AnimationClip::Property::ROTATION_Y,
                   AnimationCurve::Linear(0, 0, length, 90));
    clip->SetChannel("glow", AnimationCurve::Linear(0, 0, length, 1));
    return clip;
}

// Gives each test a Horse with a Head child and three states, of which Idle is added first and so
// becomes the default. Members initialise in declaration order, so the driver exists before the
// horse is created and the animator before the constructor body uses it. The connection is
// declared last and is therefore destroyed first, before the vector its handler writes to.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        SceneObject::Create("Head", &horse);
        animator.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        animator.AddState("Hop", Hop(0.5f, false));
        animator.AddState("Spin", Hop(1.0f, true));
        // Tests rely on two routes: Hop falls back to Idle when its clip ends, and the spin
        // trigger leads from Idle to Spin.
        animator.AddTransition("Hop", "Idle", "");
        animator.AddTransition("", "Spin", "spin");
        // Storing the frame number with the state lets a test check when a clip ended, as in
        // "Hop@15".
        ends = animator.clipEnded.Connect([this](const std::string& s) {
            ended.push_back(s + "@" + std::to_string(Time::FrameCount()));
        });
    }

    TestDriver driver;
    SceneObject& horse = SceneObject::Create("Horse");
    Animator& animator = horse.AddComponent<Animator>();
    std::vector<std::string> ended;
    Connection ends;
};

TEST_F(AnimatorTest, PlaysFromANormalisedTimeAndReturnsToIdleAtTheClipEnd) {
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the first state is the default";
    // Play poses the object before any step: halfway through the clip the height is 0.5 * 2 = 1.
    ASSERT_TRUE(animator.Play("Hop", 0, 0.5f));
    EXPECT_NEAR(horse.GetTransform().LocalPosition().y, 1.0f, 1e-5f) << "sampled at once";
    // The clip advances by 0.1 / 0.5 = 0.2, from 0.5 to 0.7.
    driver.Step(6);  // 0.1 s of a 0.5 s clip
    EXPECT_NEAR(animator.NormalizedTime(), 0.7f, 1e-4f);
    EXPECT_NEAR(horse.GetTransform().Find("Head")->LocalEulerAngles().y, 63.0f, 1e-2f);
    EXPECT_NEAR(animator.Channel("glow"), 0.7f, 1e-4f);
    // Fifteen frames in total make 0.25 s, exactly the half of the clip that was left to play.
    driver.Step(9);
    EXPECT_EQ(ended, std::vector<std::string>{"Hop@15"});
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Idle has no curves, so nothing overwrites the height Hop ended on.
    EXPECT_FLOAT_EQ(horse.GetTransform().LocalPosition().y, 2.0f) << "the last pose stays";
}

TEST_F(AnimatorTest, TriggerSwitchesStateOnceAndLoopingClipsReportEachLoop) {
    animator.SetTrigger("spin");
    driver.Step();
    EXPECT_EQ(animator.CurrentState(), "Spin");
    EXPECT_FALSE(animator.IsTriggerSet("spin")) << "consumed";
    // Spin lasts one second and loops, so two seconds report two ends without leaving the state.
    // Idle was left after one frame, too early to report a loop of its own.
    driver.FastForward(2.0f);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(animator.CurrentState(), "Spin");
    // Playing a state that was never added returns false.
    EXPECT_FALSE(animator.Play("Gallop"));
}

TEST_F(AnimatorTest, ScaledTimeFreezesAndUnscaledModeDoesNot) {
    animator.Play("Hop");
    Time::SetTimeScale(0.0f);
    driver.Step(10);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    // The ten frozen frames are not made up later: the 0.5 s clip still needs 30 unscaled frames,
    // so it is playing after 29 and over on the next.
    animator.SetUpdateMode(Animator::UpdateMode::UNSCALED);
    driver.Step(29);
    EXPECT_EQ(animator.CurrentState(), "Hop");
    driver.Step(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(AnimatorLayersTest, LaterLayersOverrideEarlierOnesOnTheSameProperty) {
    TestDriver driver;
    SceneObject& dice = SceneObject::Create("Dice");
    auto& animator = dice.AddComponent<Animator>();
    auto low = std::make_shared<AnimationClip>("Low", 1.0f, true);
    low->SetCurve("", AnimationClip::Property::SCALE_X, AnimationCurve::Constant(2.0f));
    low->SetCurve("", AnimationClip::Property::SCALE_Y, AnimationCurve::Constant(2.0f));
    // High drives only the x scale. Layer 1 therefore wins there with 5, while the y scale keeps
    // the 2 from layer 0.
    auto high = std::make_shared<AnimationClip>("High", 1.0f, true);
    high->SetCurve("", AnimationClip::Property::SCALE_X, AnimationCurve::Constant(5.0f));
    animator.AddState("Low", low, 0);
    animator.AddState("High", high, 1);
    driver.Step();
    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_FLOAT_EQ(dice.GetTransform().LocalScale().x, 5.0f);
    EXPECT_FLOAT_EQ(dice.GetTransform().LocalScale().y, 2.0f);
    EXPECT_EQ(animator.CurrentState(1), "High");
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeFadesAndCanBeReplayedOrStopped) {
    TestDriver driver;
    SceneObject& effect = SceneObject::Create("Kick");
    effect.GetTransform().SetPosition({1, 0, 0});
    auto& particles = effect.AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    settings.burstCount = 30;
    settings.lifetime = 0.5f;
    settings.speed = 2.0f;
    settings.coneAngle = 30.0f;
    settings.startColor = {1, 0, 0, 1};
    settings.endColor = {1, 0, 0, 0};
    particles.SetSettings(settings);
    particles.Play();
    // Play emits the whole burst at once, before a frame has run.
    EXPECT_EQ(particles.AliveCount(), 30u);
    driver.Step(15);  // 0.25 s
    // At speed 2 each particle has travelled 2 * 0.25 = 0.5 from the emitter. The emitter sits at
    // z = 0, so a direction within 30 degrees of forward gives z of at least 0.5 * cos(30°), about
    // 0.433. Half the lifetime has passed, so alpha is halfway from 1 to 0.
    for (const Particle& p : particles.Particles()) {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 0, 0)), 0.5f, 1e-4f);
        EXPECT_GE(p.position.z, 0.5f * std::cos(glm::radians(30.0f)) - 1e-4f)
            << "inside the cone around forward";
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    }
    EXPECT_TRUE(particles.IsPlaying());
    driver.Step(15);
    EXPECT_EQ(particles.AliveCount(), 0u);
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    particles.Stop(false);
    EXPECT_EQ(particles.AliveCount(), 30u) << "stopping without clearing lets them live out";
    particles.Stop(true);
    EXPECT_EQ(particles.AliveCount(), 0u);
}

TEST(AudioTest, SourcesPlayForTheClipLengthInRealTimeAndObeyPauseAndStop) {
    TestDriver driver;
    // Length is samples / channels / rate: 22050 / 44100 = 0.5 s here, and 176400 / 2 / 44100 = 2
    // s for the stereo clip.
    auto clip = std::make_shared<AudioClip>("hop", std::vector<float>(22050, 0.1f), 44100);
    auto longClip =
        std::make_shared<AudioClip>("music", std::vector<float>(88200 * 2, 0.0f), 44100, 2);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_FLOAT_EQ(longClip->Length(), 2.0f);
    auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    Time::SetTimeScale(0.0f);  // a paused game still sounds
    driver.Step(29);
    EXPECT_TRUE(source.IsPlaying());
    driver.Step(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Pause();
    // The pause lasts a full second, longer than the clip. The source can only resume afterwards
    // if its position stood still meanwhile.
    driver.Step(60);
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(longClip);
    source.SetLoop(true);
    source.Play();
    // A one-shot gets a voice of its own and leaves the looping clip playing, hence two voices.
    source.PlayOneShot(clip, 0.5f);
    EXPECT_EQ(driver.GetApp().Audio().VoiceCount(), 2u);
    // Three seconds outlast the 0.5 s one-shot and also pass the 2 s end of the looping clip.
    driver.FastForward(3.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(driver.GetApp().Audio().VoiceCount(), 1u) << "the one-shot ended, the loop plays";
    // Destroying the object must release its voice at once, as no step runs before the count is
    // read.
    SceneObject::Destroy(&source.Object());
    EXPECT_EQ(driver.GetApp().Audio().VoiceCount(), 0u);
    Audio::SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 1.0f);
    // Three samples cannot be divided into whole stereo frames, so the constructor throws.
    EXPECT_THROW(AudioClip("bad", {0.0f, 0.0f, 0.0f}, 44100, 2), std::invalid_argument);
}

TEST(AudioMixerTest, MixSumsVoicesWithVolumesAndEndsThemWhenTheirClipRunsOut) {
    AudioMixer mixer;
    // In this mode only Mix moves the voices forward. If Advance counted too, its ten seconds
    // would end both clips before anything was mixed.
    mixer.SetDeviceDriven(true);
    // A mono ramp at 4 frames per second and a constant stereo clip at 8.
    auto ramp = std::make_shared<AudioClip>("ramp", std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f}, 4);
    auto pad = std::make_shared<AudioClip>("pad", std::vector<float>(16, 0.5f), 8, 2);
    ASSERT_NE(mixer.Start(1, ramp, 1.0f, false, false), 0u);
    ASSERT_NE(mixer.Start(2, pad, 0.5f, false, true), 0u);
    mixer.Advance(10.0);  // ignored: the device drives time
    // Samples are interleaved, so frame n fills out[2n] and out[2n + 1]. Frame 6 is at 0.75 s,
    // which is the ramp's sample 3.
    std::vector<float> out(2 * 8);
    mixer.Mix(out.data(), 8, 2, 8);  // one second of stereo at 8 Hz
    // Frame 1 (t = 1/8 s): ramp halfway between 0 and 0.2, pad 0.5 * 0.5 on both channels.
    EXPECT_NEAR(out[2], 0.1f + 0.25f, 1e-5f);
    EXPECT_NEAR(out[3], 0.1f + 0.25f, 1e-5f);
    EXPECT_NEAR(out[12], 0.6f + 0.25f, 1e-5f) << "frame 6: the ramp's last sample";
    EXPECT_EQ(mixer.VoiceCount(), 0u) << "both clips lasted one second";

    mixer.SetMasterVolume(0.5f);
    auto loud =
        std::make_shared<AudioClip>("loud", std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}, 2, 2);
    // Each voice repeats the frame (1, -1), so the result does not depend on where the earlier
    // mono mix left it. Three voices at master volume 0.5 sum to 1.5, beyond the clamp at 1.
    mixer.Start(3, loud, 1.0f, true, false);
    mixer.Start(4, loud, 1.0f, true, false);
    mixer.Start(5, loud, 1.0f, true, false);
    std::vector<float> mono(4);
    mixer.Mix(mono.data(), 4, 1, 2);
    for (float v : mono) {
        EXPECT_FLOAT_EQ(v, 0.0f) << "stereo folded to mono: (1 - 1) / 2";
    }
    std::vector<float> stereo(8);
    mixer.Mix(stereo.data(), 4, 2, 2);
    EXPECT_FLOAT_EQ(stereo[0], 1.0f) << "three voices at half volume clamp at 1";
    EXPECT_FLOAT_EQ(stereo[1], -1.0f);
    EXPECT_EQ(mixer.VoiceCount(), 3u) << "looping voices go on";
}

}  // namespace
}  // namespace gallop::engine
