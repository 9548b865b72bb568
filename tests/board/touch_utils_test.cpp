/*
 * Checks that a routine waiting for a tap ends on the first tap after it began and cleans up
 * behind it. A small component awaits the tap and counts each finished wait, while the test driver
 * sends taps and steps frames. The number of listeners on the tap gesture shows whether a wait is
 * still attached.
 */
#include "board/touch_utils.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/app/app.h"
#include "engine/input/gestures.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::board {
namespace {

// A tooltip-like component that waits for a tap and counts how often its wait ended.
class TapWaiter : public engine::Component {
  public:
    int ended = 0;
    engine::RoutineId Begin() { return StartRoutine(WaitThenCount(this)); }

  private:
    static engine::Routine WaitThenCount(TapWaiter* self) {
        engine::Routine tap = TouchUtils::WaitForTap();
        co_await std::move(tap);
        ++self->ended;
    }
};

class TouchUtilsTest : public ::testing::Test {
  protected:
    TapWaiter& AddWaiter() {
        return engine::SceneObject::Create("Waiter").AddComponent<TapWaiter>();
    }
    std::size_t TapListeners() { return driver.GetApp().GetGestures().fingerTap.ListenerCount(); }

    engine::TestDriver driver;
    const glm::vec2 point{120.0f, 80.0f};
};

TEST_F(TouchUtilsTest, EndsOnTheFirstTapAfterItStartsAlsoOverTheUi) {
    // Every point now counts as lying over the UI, so the wait must end even on taps that a UI
    // would cover.
    driver.GetApp().GetGestures().SetOverUiQuery([](glm::vec2) { return true; });
    TapWaiter& waiter = AddWaiter();
    driver.TapScreen(point);  // before the wait: not counted
    waiter.Begin();
    // The wait listens as soon as it starts, before any frame is stepped.
    EXPECT_EQ(TapListeners(), 1u);
    driver.Step(30);
    EXPECT_EQ(waiter.ended, 0);
    driver.TapScreen(point);
    driver.Step();
    EXPECT_EQ(waiter.ended, 1);
    EXPECT_FALSE(TouchUtils::isTouched());
    EXPECT_EQ(TapListeners(), 0u);
    driver.TapScreen(point);
    driver.Step();
    EXPECT_EQ(waiter.ended, 1);
}

// A tap is not used up by the first waiter that sees it.
TEST_F(TouchUtilsTest, TwoWaitersBothEndOnTheSameTap) {
    TapWaiter& first = AddWaiter();
    TapWaiter& second = AddWaiter();
    first.Begin();
    second.Begin();
    driver.Step(5);
    driver.TapScreen(point);
    driver.Step();
    EXPECT_EQ(first.ended, 1);
    EXPECT_EQ(second.ended, 1);
}

TEST_F(TouchUtilsTest, AStoppedWaitLeavesNoListenerBehind) {
    TapWaiter& waiter = AddWaiter();
    const engine::RoutineId id = waiter.Begin();
    driver.Step(3);
    EXPECT_EQ(TapListeners(), 1u);
    waiter.StopRoutine(id);
    // Checked without a step in between: stopping the routine must detach its listener at once.
    EXPECT_EQ(TapListeners(), 0u);
    driver.TapScreen(point);
    driver.Step();
    EXPECT_EQ(waiter.ended, 0);
}

}  // namespace
}  // namespace gallop::board
