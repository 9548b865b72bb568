// The framework helpers that run on the engine: waits, time freezing, frame rate, templates,
// the on-screen component lookup and colours.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_registry.h"
#include "engine/testing/test_driver.h"
#include "framework/app_utils.h"
#include "framework/color_utils.h"
#include "framework/on_screen_component.h"
#include "framework/resource_utils.h"
#include "framework/routine_utils.h"
#include "framework/time_utils.h"
#include "support/log_capture.h"

namespace gallop::framework {
namespace {

using engine::Routine;
using engine::Wait;

// Runs one wait or routine and notes the frame it finished in.
class Waiter : public engine::Component {
  public:
    // Holds -1 while the wait is running and the finishing frame number afterwards. Tests that
    // start a second wait set it back to -1 first.
    std::shared_ptr<long long> doneAt = std::make_shared<long long>(-1);

    // Takes the wait by value, so the coroutine frame has its own copy and a cached constant can
    // be used for many waits.
    Routine WaitOn(Wait wait) {
        co_await wait;
        *doneAt = engine::Time::FrameCount();
    }
    Routine WaitFrames(int frames) {
        Routine inner = RoutineUtils::WaitForFrames(frames);
        // Suspends this routine until the inner one has finished, so the frame noted next is the
        // one in which the inner wait ended.
        co_await std::move(inner);
        *doneAt = engine::Time::FrameCount();
    }
    Routine WaitTouch() {
        Routine inner = RoutineUtils::WaitForTouch();
        co_await std::move(inner);
        *doneAt = engine::Time::FrameCount();
    }
};

// A 1 ms step measures the waits to the millisecond.
struct RuntimeFixture : ::testing::Test {
    engine::TestDriver driver{{}, 0.001};
    Waiter& waiter = engine::SceneObject::Create("waiter").AddComponent<Waiter>();

    // Call it right after starting the routine, as the count begins at the current frame. If 5000
    // frames pass without an end, doneAt is still -1 and the result is negative, which fails the
    // comparisons.
    long long FramesUntilDone() {
        const long long start = engine::Time::FrameCount();
        driver.WaitFor([&] { return *waiter.doneAt >= 0; }, 5000);
        return *waiter.doneAt - start;
    }
};

TEST_F(RuntimeFixture, CachedWaitsLastWhatTheyAreSetTo) {
    // With a 1 ms step the expected frame counts are also milliseconds. The names do not give the
    // length: WAIT_FOR_FRAMES_5 lasts 80 ms, but WAIT_FOR_FRAMES_20 just 33 ms.
    const std::pair<const Wait*, long long> cases[] = {
        {&RoutineUtils::WAIT_FOR_FRAMES_1, 16},     {&RoutineUtils::WAIT_FOR_FRAMES_5, 80},
        {&RoutineUtils::WAIT_FOR_FRAMES_10, 160},   {&RoutineUtils::WAIT_FOR_FRAMES_20, 33},
        {&RoutineUtils::WAIT_FOR_FRAMES_25, 40},    {&RoutineUtils::WAIT_FOR_FRAMES_30, 50},
        {&RoutineUtils::WAIT_FOR_SECONDS_01, 100},  {&RoutineUtils::WAIT_FOR_SECONDS_02, 200},
        {&RoutineUtils::WAIT_FOR_SECONDS_03, 300},  {&RoutineUtils::WAIT_FOR_SECONDS_05, 500},
        {&RoutineUtils::WAIT_FOR_SECONDS_075, 750}, {&RoutineUtils::WAIT_FOR_SECONDS_1, 1000},
        {&RoutineUtils::WAIT_FOR_SECONDS_2, 2000},
    };
    for (const auto& [wait, frames] : cases) {
        *waiter.doneAt = -1;
        waiter.StartRoutine(waiter.WaitOn(*wait));
        // One frame of tolerance absorbs the rounding of summed float steps.
        EXPECT_NEAR(static_cast<double>(FramesUntilDone()), static_cast<double>(frames), 1.0)
            << frames;
    }
}

TEST_F(RuntimeFixture, FrozenTimeHoldsScaledWaitsUntilUnfrozen) {
    waiter.StartRoutine(waiter.WaitOn(RoutineUtils::WAIT_FOR_SECONDS_1));
    TimeUtils::FreezeTime();
    // Three seconds of frames, three times the wait, must not finish it. The full 1000 ms are
    // still due after unfreezing, so none of the frozen time was counted.
    driver.Step(3000);
    EXPECT_EQ(*waiter.doneAt, -1);
    TimeUtils::UnfreezeTime();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_NEAR(static_cast<double>(FramesUntilDone()), 1000.0, 2.0);
}

TEST_F(RuntimeFixture, FrameWaitsRunWhileFrozen) {
    TimeUtils::FreezeTime();
    // Counts frames and not scaled time, so a time scale of zero does not hold it up.
    waiter.StartRoutine(waiter.WaitFrames(5));
    EXPECT_EQ(FramesUntilDone(), 5);
    *waiter.doneAt = -1;
    const long long now = engine::Time::FrameCount();
    // With zero frames the routine runs to its end inside StartRoutine, so the frame is noted
    // without a step.
    waiter.StartRoutine(waiter.WaitFrames(0));
    EXPECT_EQ(*waiter.doneAt, now) << "no frames to wait: done when started";
}

TEST_F(RuntimeFixture, TouchWaitEndsOnThePrimaryPointerGoingDown) {
    waiter.StartRoutine(waiter.WaitTouch());
    // Twenty frames without input show that the wait does not end by itself.
    driver.Step(20);
    EXPECT_EQ(*waiter.doneAt, -1);
    driver.TapScreen({100.0f, 100.0f});
    driver.Step(2);
    EXPECT_GE(*waiter.doneAt, 0);
}

TEST_F(RuntimeFixture, FrameRateTargets) {
    AppUtils::SetAppFramerate(TargetFramerateEnum::FPS_30);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    // Needs the target of 30 set just before, as otherwise an unchanged value could not be told
    // from a newly set one.
    AppUtils::SetAppFramerate(TargetFramerateEnum::NOT_FIXED);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30) << "NOT_FIXED keeps the earlier target";
    AppUtils::SetAppFramerate(TargetFramerateEnum::FPS_60);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(RuntimeFixture, TemplatesByPath) {
    driver.GetApp().Templates().Register("UI/Popups/PopupConfirm", [](engine::SceneObject&) {});
    testing::LogCapture capture;
    engine::SceneObject& parent = engine::SceneObject::Create("canvas");
    engine::SceneObject* popup =
        ResourceUtils::CreateObjectFromTemplate("UI/Popups/PopupConfirm", &parent);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), "PopupConfirm");
    EXPECT_EQ(popup->GetTransform().Parent(), &parent.GetTransform());
    // An unknown path gives null and logs one error. The comparison below is exact, so it also
    // shows that the successful creation logged nothing.
    EXPECT_EQ(ResourceUtils::CreateObjectFromTemplate("UI/Missing"), nullptr);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"Error: UI/Missing prefab not found!"}));
}

TEST_F(RuntimeFixture, OnScreenComponentIsTheFirstActiveOne) {
    EXPECT_EQ(OnScreenComponent<Waiter>::component(), &waiter);
    // The waiter still exists but is inactive, and the lookup then gives null instead of falling
    // back to it.
    waiter.Object().SetActive(false);
    driver.Step();
    EXPECT_EQ(OnScreenComponent<Waiter>::component(), nullptr);
}

TEST(ColorUtilsTest, HtmlColours) {
    // The leading # is optional and names ignore case. Short forms double each digit, so the 8 in
    // "#F008" becomes 0x88, or 136/255, about 0.53 alpha. Text that cannot be read gives zero in
    // all four channels, which differs from opaque black by its alpha.
    const std::pair<const char*, engine::Color> cases[] = {
        {"76C7FF", {0x76 / 255.0f, 0xC7 / 255.0f, 1.0f, 1.0f}},
        {"#76C7FF", {0x76 / 255.0f, 0xC7 / 255.0f, 1.0f, 1.0f}},
        {"#F00", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#F008", {1.0f, 0.0f, 0.0f, 0x88 / 255.0f}},
        {"#00FF0080", {0.0f, 1.0f, 0.0f, 0x80 / 255.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#White", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"#12345", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"#GGGGGG", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"12#34", {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& [text, expected] : cases) {
        const engine::Color color = ColorUtils::ColorFromString(text);
        EXPECT_NEAR(color.r, expected.r, 1e-6) << text;
        EXPECT_NEAR(color.g, expected.g, 1e-6) << text;
        EXPECT_NEAR(color.b, expected.b, 1e-6) << text;
        EXPECT_NEAR(color.a, expected.a, 1e-6) << text;
    }
}

}  // namespace
}  // namespace gallop::framework
