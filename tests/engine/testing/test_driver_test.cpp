/*
 * Checks a driver that advances an App in fixed steps, so results can be stated as exact frame
 * counts. The tests cover stepping, waiting within a frame budget, finding objects by path, and
 * two drivers living side by side.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::engine {
namespace {

TEST(TestDriverTest, FastForwardCoversTheSecondsAtTheFixedStep) {
    // At 0.02 seconds a step, 1 second is 50 frames. The further 0.01 is half a step and still
    // costs a whole frame, which gives 51.
    TestDriver driver({}, 0.02);
    driver.FastForward(1.0f);
    EXPECT_EQ(driver.GetApp().GetClock().FrameCount(), 50);
    driver.FastForward(0.01f);
    EXPECT_EQ(driver.GetApp().GetClock().FrameCount(), 51) << "a partial step still runs a frame";
}

TEST(TestDriverTest, WaitForCountsFramesAndFailsClearlyWhenTheBudgetRunsOut) {
    TestDriver driver;
    const App& app = driver.GetApp();
    // The return value is the number of frames waited: a new app starts at frame 0, so reaching 10
    // takes 10.
    EXPECT_EQ(driver.WaitFor([&] { return app.GetClock().FrameCount() >= 10; }, 20), 10);
    // A condition that already holds passes with a budget of 0, so it is tested before the first
    // step.
    EXPECT_EQ(driver.WaitFor([] { return true; }, 0), 0);
    try {
        driver.WaitFor([] { return false; }, 5, "the dice to stop");
        FAIL() << "no timeout";
    } catch (const TestDriverTimeout& e) {
        EXPECT_STREQ(e.what(), "waited 5 frames for the dice to stop, in vain");
    }
    EXPECT_FALSE(driver.TryWaitFor([] { return false; }, 3));
}

TEST(TestDriverTest, FindsByPathAndNamesWhatIsMissing) {
    TestDriver driver;
    driver.GetApp().GetScenes().Register("GameScene", [] {
        SceneObject& board = SceneObject::Create("Board");
        // The inner Create runs first, so Track exists under Board before Square12 is placed under
        // Track.
        SceneObject::Create("Square12", &SceneObject::Create("Track", &board));
    });
    driver.LoadScene("GameScene");
    EXPECT_NE(driver.Find("Board/Track/Square12"), nullptr);
    EXPECT_THROW(driver.Require("Board/Yard"), std::runtime_error);
    EXPECT_THROW(driver.LoadScene("Nope"), std::runtime_error);
}

TEST(TestDriverTest, EachDriverKeepsPreferencesInItsOwnTemporaryDirectory) {
    std::filesystem::path kept;
    {
        // Passing false keeps either app from staying the current one, as the last test checks, so
        // two can coexist.
        TestDriver first({}, TestDriver::DEFAULT_STEP, false);
        TestDriver second({}, TestDriver::DEFAULT_STEP, false);
        EXPECT_NE(first.DataDirectory(), second.DataDirectory());
        first.GetApp().GetPreferences().SetInt("PlayerAvatar", 3);
        EXPECT_TRUE(first.GetApp().GetPreferences().Flush());
        EXPECT_FALSE(second.GetApp().GetPreferences().HasKey("PlayerAvatar"));
        // The path is copied out because the driver is gone when it is checked again.
        kept = first.DataDirectory();
        EXPECT_TRUE(std::filesystem::exists(kept / "preferences.db"));
    }
    EXPECT_FALSE(std::filesystem::exists(kept)) << "removed with the driver";
}

TEST(TestDriverTest, SeveralDevicesStepInTurn) {
    TestDriver first({}, TestDriver::DEFAULT_STEP, false);
    TestDriver second({}, TestDriver::DEFAULT_STEP, false);
    // Three rounds of one and two steps give 3 and 6 frames.
    for (int i = 0; i < 3; ++i) {
        first.Step();
        second.Step(2);
    }
    EXPECT_EQ(first.GetApp().GetClock().FrameCount(), 3);
    EXPECT_EQ(second.GetApp().GetClock().FrameCount(), 6);
    EXPECT_EQ(App::Current(), nullptr);
}

}  // namespace
}  // namespace gallop::engine
