/*
 * Tests the simulated dice on the game's own templates, with roll animations, ground contacts and
 * landing sounds running under a test driver. RollNumber starts an animator state for the wanted
 * value, stepping the driver plays it, and when it has played through the die reports to its
 * listeners. The fixture's recording listener keeps the frame and the state of all dice for each
 * report, so tests can check when and how often reports come. Ground contacts travel from the
 * model's event to the die, which plays the sound.
 */
#include "board/dice_simulated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/dice_model.h"
#include "content/content_manifest.h"
#include "content/dice_model.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "support/log_capture.h"

namespace gallop::board {
namespace {

using engine::SceneObject;

// Records every report with the frame it came in and what the die said at that moment.
class RecordingListener : public DiceAbstract::IDiceListener {
  public:
    // A snapshot of all dice, not only of the one reporting, because the callback does not say
    // which die it came from.
    struct Report {
        std::int64_t frame;
        std::vector<bool> stopped;
        std::vector<int> numbers;
    };
    // Index order matches the vectors in each report. The fixture fills it after both dice exist,
    // before a roll can start.
    std::vector<DiceSimulated*> dice;
    std::vector<Report> reports;

    void OnDiceStopFromRoll() override {
        Report report{engine::Time::FrameCount(), {}, {}};
        for (const DiceSimulated* die : dice) {
            report.stopped.push_back(die->IsStopped());
            report.numbers.push_back(die->GetNumber());
        }
        reports.push_back(report);
    }
};

// The game's dice as the scene sets them up: the content templates on a board with a ground
// collider, each die with its landing sound and its model's contact event wired to it.
class DiceSimulatedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registers the content first, because the templates and the landing clip are looked up by
        // name below.
        content::ContentManifest::Register(driver.GetApp());
        const engine::ObjectStore::BuildScope build(driver.GetApp().Objects());
        SceneObject& board = SceneObject::Create("Board");
        content::DiceModel::BuildGround(&board, 4.0f);
        auto& clips =
            engine::Resources::Shared<engine::AudioClipLibrary>(engine::AudioClipLibrary::NAME);
        for (const int index : {1, 2}) {
            SceneObject* root =
                engine::Resources::Instantiate(content::DiceModel::TemplatePath(index));
            ASSERT_NE(root, nullptr);
            root->GetTransform().SetPosition({1.4f, 0.0f, index == 1 ? -1.4f : 1.4f});
            root->AddComponent<engine::AudioSource>().SetClip(clips.Find("Sounds/DiceLanding"));
            auto& die = root->AddComponent<DiceSimulated>();
            SceneObject* model = engine::SceneObject::Find(root->Path() + "/Model");
            ASSERT_NE(model, nullptr);
            die.Model = engine::Ref<SceneObject>(model);
            die.Shadow =
                engine::Ref<SceneObject>(engine::SceneObject::Find(root->Path() + "/Shadow"));
            // Fixed seeds, 977 and 1954, make each run repeatable; different ones keep the two
            // dice from drawing the same letters.
            die.SeedRandom(static_cast<std::uint64_t>(index) * 977u);
            die.RegisterListener(&listener);
            model->AddComponent<DiceModel>().OnGroundCollided.AddListener(
                [ref = engine::Ref<DiceSimulated>(&die)] {
                    if (DiceSimulated* target = ref.Get()) {
                        target->OnGroundCollied();
                    }
                });
            dice.push_back(&die);
        }
        listener.dice = dice;
        driver.Step();  // Start
    }

    // Waits for both dice. One that was not rolled counts as stopped from the start, so this also
    // serves tests that roll a single die.
    int StepUntilStopped(int budget = 300) {
        return driver.WaitFor(
            [this] {
                return std::all_of(dice.begin(), dice.end(),
                                   [](const DiceSimulated* d) { return d->IsStopped(); });
            },
            budget, "the dice to stop");
    }

    engine::TestDriver driver;
    RecordingListener listener;
    std::vector<DiceSimulated*> dice;
};

TEST_F(DiceSimulatedTest, RestsOnOneUntilRolledAndANeverRolledDieNeverReports) {
    for (const DiceSimulated* die : dice) {
        EXPECT_TRUE(die->IsStopped());
        EXPECT_TRUE(die->IsOnGround);
        EXPECT_EQ(die->GetNumber(), 1);
        EXPECT_NE(die->ModelAnimator(), nullptr);
    }
    // A die at rest is stopped too, so this checks that a report needs a finished roll and not
    // just the stopped state.
    driver.Step(200);
    EXPECT_TRUE(listener.reports.empty());
}

TEST_F(DiceSimulatedTest, EveryValuePlaysOneOfItsTwoStatesAboutHalfTheTimeEach) {
    DiceSimulated& die = *dice[0];
    constexpr int ROLLS = 400;
    for (int value = 1; value <= 6; ++value) {
        SCOPED_TRACE(value);
        std::map<std::string, int> played;
        for (int i = 0; i < ROLLS; ++i) {
            // Rolls again without stepping the driver. Each call has to restart the animation at
            // once, which the time of 0 confirms.
            die.RollNumber(value);
            EXPECT_FLOAT_EQ(die.ModelAnimator()->NormalizedTime(DiceSimulated::ROLL_LAYER), 0.0f);
            ++played[die.ModelAnimator()->CurrentState(DiceSimulated::ROLL_LAYER)];
        }
        const std::string a = std::to_string(value) + "a";
        const std::string b = std::to_string(value) + "b";
        // Checked before the lookups below, because indexing the map with a missing name would add
        // it and hide the gap. A third state name would fail here as well.
        ASSERT_EQ(played.size(), 2u);
        // Binomial(400, 0.5): 200 ± 40 is beyond four standard deviations.
        EXPECT_NEAR(played[a], ROLLS / 2, 40);
        EXPECT_EQ(played[a] + played[b], ROLLS);
        // The number is known as soon as the roll begins; IsStopped is what tells whether it may
        // be acted on.
        EXPECT_EQ(die.GetNumber(), value);
        EXPECT_FALSE(die.IsStopped());
        EXPECT_FALSE(die.IsOnGround);
    }
}

TEST_F(DiceSimulatedTest, ReportsOnceInTheFirstFrameAfterTheRollPlayedThrough) {
    DiceSimulated& die = *dice[0];
    const engine::Animator& animator = *die.ModelAnimator();
    die.RollNumber(6);
    std::int64_t crossed = -1;
    // Watches the animation's normalized time, where 1 is the end of the roll, and notes the frame
    // in which it first passes 1. The limit of 200 frames keeps a stalled animation from looping
    // forever.
    for (int frame = 0; frame < 200 && crossed < 0; ++frame) {
        const float before = animator.NormalizedTime(DiceSimulated::ROLL_LAYER);
        driver.Step();
        const float after = animator.NormalizedTime(DiceSimulated::ROLL_LAYER);
        if (after > 1.0f) {
            // Confirms that this really is the first frame past the end and that no earlier one
            // was skipped.
            ASSERT_LE(before, 1.0f);
            crossed = engine::Time::FrameCount();
        } else {
            EXPECT_FALSE(die.IsStopped());
            EXPECT_TRUE(listener.reports.empty()) << "reported early at " << after;
        }
    }
    ASSERT_GE(crossed, 0);
    ASSERT_EQ(listener.reports.size(), 1u);
    // The report must come in the crossing frame itself, with the die already stopped when the
    // listener is called.
    EXPECT_EQ(listener.reports[0].frame, crossed);
    EXPECT_TRUE(listener.reports[0].stopped[0]);
    EXPECT_EQ(listener.reports[0].numbers[0], 6);
    // The die rests there with the value up; nothing more is reported.
    driver.Step(120);
    EXPECT_EQ(listener.reports.size(), 1u);
    EXPECT_TRUE(die.IsStopped());
}

TEST_F(DiceSimulatedTest, ADoubleReportsOncePerDie) {
    for (DiceSimulated* die : dice) {
        die->RollNumber(3);
    }
    StepUntilStopped();
    // Half a second more, so that a surplus report would be counted.
    driver.Step(30);
    ASSERT_EQ(listener.reports.size(), 2u);
    // The second report finds both dice stopped on the double.
    EXPECT_EQ(listener.reports[1].stopped, (std::vector<bool>{true, true}));
    EXPECT_EQ(listener.reports[1].numbers, (std::vector<int>{3, 3}));
}

TEST_F(DiceSimulatedTest, TheTwoDiceDrawTheirLettersIndependently) {
    int differing = 0;
    for (int i = 0; i < 100; ++i) {
        for (DiceSimulated* die : dice) {
            die->RollNumber(4);
        }
        // Adds 1 when the two state names differ. Equal streams would give 0 and independent ones
        // about 50 with a deviation of 5, so the bounds lie five deviations out.
        differing +=
            dice[0]->ModelAnimator()->CurrentState() != dice[1]->ModelAnimator()->CurrentState();
    }
    EXPECT_GT(differing, 25);
    EXPECT_LT(differing, 75);
}

TEST_F(DiceSimulatedTest, ARollStartedDuringARollRestartsAndReportsOnlyTheLastOne) {
    DiceSimulated& die = *dice[0];
    die.RollNumber(2);
    // Long enough to be under way, short enough that the roll of 2 has not finished and reported.
    driver.Step(40);
    die.RollNumber(5);
    EXPECT_FLOAT_EQ(die.ModelAnimator()->NormalizedTime(), 0.0f);
    StepUntilStopped();
    driver.Step(10);
    // A single report with a 5 shows that the abandoned roll left nothing pending.
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].numbers[0], 5);
    EXPECT_EQ(die.ModelAnimator()->CurrentState().front(), '5');
}

TEST_F(DiceSimulatedTest, TheLandingSoundPlaysOncePerRollDespiteSeveralGroundContacts) {
    DiceSimulated& die = *dice[0];
    SceneObject& model = *die.Model.Get();
    int contacts = 0;
    // A second listener beside the fixture's own, so the raw contacts can be compared with the
    // sounds they caused.
    model.GetComponent<DiceModel>()->OnGroundCollided.AddListener([&contacts] { ++contacts; });
    const engine::AudioMixer& mixer = driver.GetApp().Audio();
    std::set<engine::AudioMixer::VoiceId> voices;
    auto rollAndListen = [&](int value) {
        die.RollNumber(value);
        while (!die.IsStopped()) {
            driver.Step();
            for (const auto& voice : mixer.Snapshot()) {
                // A voice stays in the snapshot for several frames under the same id, so the set's
                // size counts sounds started, not frames heard.
                voices.insert(voice.id);
            }
        }
    };
    rollAndListen(4);
    // The authored roll bounces: the model meets the ground more than once.
    EXPECT_GE(contacts, 3);
    EXPECT_EQ(voices.size(), 1u);
    EXPECT_TRUE(die.IsOnGround);
    rollAndListen(1);
    // A new roll must allow the sound again: one more voice, not none and not one per bounce.
    EXPECT_EQ(voices.size(), 2u);
}

TEST_F(DiceSimulatedTest, TheShadowFollowsTheTumblingModelOnTheBoard) {
    DiceSimulated& die = *dice[1];
    die.RollNumber(5);
    std::set<float> xs;
    while (!die.IsStopped()) {
        driver.Step();
        const glm::vec3 model = die.Model->GetTransform().Position();
        const glm::vec3 shadow = die.Shadow->GetTransform().Position();
        // The shadow takes x and z from the model but keeps a fixed height, however high the model
        // bounces.
        EXPECT_FLOAT_EQ(shadow.x, model.x);
        EXPECT_FLOAT_EQ(shadow.z, model.z);
        EXPECT_FLOAT_EQ(shadow.y, DiceSimulated::SHADOW_HEIGHT);
        xs.insert(shadow.x);
    }
    // Without this, a model that stayed in place would pass the checks above trivially.
    EXPECT_GT(xs.size(), 10u);
}

TEST_F(DiceSimulatedTest, AValueOffTheDieIsRefusedAndLogged) {
    framework::testing::LogCapture log;
    DiceSimulated& die = *dice[0];
    // Both sides of the range 1 to 6 and a negative value. A refused roll leaves the die stopped
    // on its old number.
    for (const int value : {0, 7, -1}) {
        die.RollNumber(value);
        EXPECT_TRUE(die.IsStopped());
        EXPECT_EQ(die.GetNumber(), 1);
    }
    ASSERT_EQ(log.lines.size(), 3u);
    // The second line belongs to the second value tried, 7.
    EXPECT_EQ(log.lines[1], "DiceSimulated: RollNumber: no face 7");
    // Time for a whole roll to pass, in case a refused one had been started after all.
    driver.Step(120);
    EXPECT_TRUE(listener.reports.empty());
}

// Uses a bare template without the fixture, whose SetUp already steps a frame. There is no ground
// here either, so a die has to stop by its animation alone.
TEST(DiceSimulatedStartTest, ARollAskedForBeforeTheFirstFrameIsKept) {
    engine::TestDriver driver;
    content::ContentManifest::Register(driver.GetApp());
    SceneObject* root = engine::Resources::Instantiate(content::DiceModel::TemplatePath(1));
    ASSERT_NE(root, nullptr);
    // Model and Shadow are the template's children, found by name.
    auto& die = root->AddComponent<DiceSimulated>();
    ASSERT_NE(die.ModelAnimator(), nullptr);
    ASSERT_TRUE(die.Shadow);
    // Called before the first step, in which the die starts up. Resetting the number to 1 there
    // would lose this roll.
    die.RollNumber(6);
    driver.WaitFor([&die] { return die.IsStopped(); }, 300, "the die to stop");
    EXPECT_EQ(die.GetNumber(), 6);
}

}  // namespace
}  // namespace gallop::board
