/*
 * Pushes raw touch, mouse, wheel and key events into an app's InputState, steps the app, and
 * checks what Input, Gestures and the camera components made of them. Pushed events take effect at
 * the next driver step, so the tests push, step and then read. One fixture records taps from the
 * gesture signal. The other builds a pivot with a child camera, where gestures end up as yaw,
 * pitch and distance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/auto_rotator.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/orbit_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::engine {
namespace {

// Members are destroyed in reverse order, so the connection goes first, then the vector its
// handler writes to, and the driver with its app last.
class GestureTest : public ::testing::Test {
  protected:
    GestureTest() {
        // A fixed threshold of 40 px lets the tests pick moves that are clearly below or above it.
        gestures().SetSwipeThreshold(40.0f);
        taps = gestures().fingerTap.Connect([this](const Finger& f) { tapped.push_back(f); });
    }
    Gestures& gestures() { return driver.GetApp().GetGestures(); }

    TestDriver driver;
    std::vector<Finger> tapped;
    Connection taps;
};

TEST_F(GestureTest, TapReportsItsPositionAndAMovePastTheThresholdMakesADrag) {
    struct Case {
        float move;
        bool tap;
    };
    // 30 px stays under the 40 px threshold and still counts as a tap; 200 px is past it and gives
    // none.
    for (const Case c : {Case{0.0f, true}, Case{30.0f, true}, Case{200.0f, false}}) {
        tapped.clear();
        driver.Drag({100, 100}, {100 + c.move, 100}, 3);
        EXPECT_EQ(tapped.size(), c.tap ? 1u : 0u) << c.move;
    }
    tapped.clear();
    driver.TapScreen({320, 480});
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].position, glm::vec2(320, 480));
    EXPECT_FALSE(tapped[0].startedOverUi);
}

TEST_F(GestureTest, PressAndReleaseInOneFrameIsStillATap) {
    // Both events wait for the same step, so the finger is never seen resting on the screen
    // between frames. The tap has to come from the events themselves.
    driver.GetApp().GetInput().PushTouchDown(3, {10, 20});
    driver.GetApp().GetInput().PushTouchUp(3, {10, 20});
    driver.Step();
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].startPosition, glm::vec2(10, 20));
}

TEST_F(GestureTest, LongPressIsNoTap) {
    driver.TapScreen({50, 50}, 60);  // a second held
    EXPECT_TRUE(tapped.empty());
}

TEST_F(GestureTest, DragDeltaCountsOnlyAfterTheThresholdAndSkipsFingersStartedOverUi) {
    InputState& input = driver.GetApp().GetInput();
    input.PushTouchDown(0, {100, 100});
    driver.Step();
    // 20 px from the start is below 40, so this frame reports no drag at all.
    input.PushTouchMove(0, {120, 100});
    driver.Step();
    EXPECT_EQ(gestures().DragDelta(), glm::vec2(0, 0)) << "still under the threshold";
    // The finger is now 60 px right of its start, past the threshold. The delta is this frame's
    // move alone, (160, 90) - (120, 100) = (40, -10); the 20 px made earlier are not added.
    input.PushTouchMove(0, {160, 90});
    driver.Step();
    EXPECT_EQ(gestures().DragDelta(), glm::vec2(40, -10));
    input.PushTouchUp(0, {160, 90});
    driver.Step();

    // From here on, points with y above 1000 count as UI, so a finger put down at y = 1500 starts
    // over it.
    gestures().SetOverUiQuery([](glm::vec2 p) { return p.y > 1000.0f; });
    input.PushTouchDown(1, {100, 1500});
    driver.Step();
    input.PushTouchMove(1, {300, 1500});
    driver.Step();
    // The argument says whether to leave out fingers that started over UI: true drops this one,
    // false gives its full 200 px.
    EXPECT_EQ(gestures().DragDelta(true), glm::vec2(0, 0));
    EXPECT_EQ(gestures().DragDelta(false), glm::vec2(200, 0));
    input.PushTouchUp(1, {300, 1500});
    driver.Step();
    tapped.clear();
    // A tap over UI is still reported; the flag leaves it to the listener to ignore it.
    driver.TapScreen({10, 1200});
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_TRUE(tapped[0].startedOverUi);
}

TEST_F(GestureTest, PinchFromTwoFingersOrTheWheel) {
    InputState& input = driver.GetApp().GetInput();
    input.PushTouchDown(0, {100, 100});
    input.PushTouchDown(1, {200, 100});
    driver.Step();
    EXPECT_FLOAT_EQ(gestures().PinchScale(), 1.0f);
    // The gap between the fingers grows from 100 to 200 px, a scale of 2. The scale compares one
    // frame with the last, so the next step without movement returns to 1.
    input.PushTouchMove(1, {300, 100});
    driver.Step();
    EXPECT_FLOAT_EQ(gestures().PinchScale(), 2.0f);
    driver.Step();
    EXPECT_FLOAT_EQ(gestures().PinchScale(), 1.0f);
    // Lifting both fingers first leaves the wheel as the sole source of the scale.
    input.PushTouchUp(0, {100, 100});
    input.PushTouchUp(1, {300, 100});
    driver.Step();
    // A wheel notch is a factor of 1.1, and negative notches divide: -2 gives 1 / 1.21, about
    // 0.826.
    driver.GetApp().GetInput().PushWheel(-2.0f);
    driver.Step();
    EXPECT_NEAR(gestures().PinchScale(), 1.0f / (1.1f * 1.1f), 1e-5f);
}

TEST(InputTest, KeysAndTextLastOneFrameAndHeldKeysStay) {
    TestDriver driver;
    InputState& input = driver.GetApp().GetInput();
    input.PushKey(Key::ESCAPE, true);
    input.PushText("hé");
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::ESCAPE));
    EXPECT_TRUE(Input::GetKey(Key::ESCAPE));
    EXPECT_EQ(Input::InputString(), "hé");
    // With no new events, the down edge and the text are gone, while the key stays held until its
    // release is pushed.
    driver.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::ESCAPE));
    EXPECT_TRUE(Input::GetKey(Key::ESCAPE));
    EXPECT_TRUE(Input::InputString().empty());
    input.PushKey(Key::ESCAPE, false);
    driver.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::ESCAPE));
    input.PushMouseMove({5, 6});
    input.PushMouseButton(0, true);
    driver.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0) << "the mouse is a pointer, not a touch";
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, InputState::MOUSE_POINTER_ID);
}

class CameraRigTest : public ::testing::Test {
  protected:
    // The keeper sits on the camera and moves it along the pivot's local axis, while the orbit
    // turns the pivot, so distance and rotation don't disturb each other.
    CameraRigTest() {
        driver.GetApp().GetGestures().SetSwipeThreshold(10.0f);
        pivot = &SceneObject::Create("Pivot");
        camera = &SceneObject::Create("Camera", pivot);
        orbit = &pivot->AddComponent<OrbitController>();
        keeper = &camera->AddComponent<DistanceKeeper>();
        keeper->SetLimits(5.0f, 20.0f);
        keeper->SetDistance(10.0f);
    }

    TestDriver driver;
    SceneObject* pivot = nullptr;
    SceneObject* camera = nullptr;
    OrbitController* orbit = nullptr;
    DistanceKeeper* keeper = nullptr;
};

TEST_F(CameraRigTest, DragTurnsTheOrbitWithinItsYawLimitsAndResetRestoresTheDefault) {
    orbit->SetSensitivity(0.5f);
    orbit->SetYawLimits(-30.0f, 30.0f);
    // Pitch comes first, then yaw, as the values read back after the last reset show.
    orbit->SetDefaultRotation(40.0f, 0.0f);
    orbit->ResetToDefault();
    driver.Drag({500, 500}, {540, 500}, 4);  // 40 px, 30 counted after the 10 px threshold
    // 30 counted px at 0.5 degrees per px make 15 degrees. The next drag of 400 px would go far
    // beyond 30 and stops at the limit.
    EXPECT_NEAR(orbit->Yaw(), 15.0f, 1e-4f);
    driver.Drag({500, 500}, {900, 500}, 4);
    EXPECT_FLOAT_EQ(orbit->Yaw(), 30.0f);
    EXPECT_NEAR(pivot->GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
    orbit->ResetToDefault();
    EXPECT_FLOAT_EQ(orbit->Yaw(), 0.0f);
    EXPECT_FLOAT_EQ(orbit->Pitch(), 40.0f);
}

TEST_F(CameraRigTest, PinchChangesDistanceWithinLimitsUnlessTheKeeperIsDisabled) {
    driver.Wheel(2.0f);
    // Two notches forward divide the distance by 1.1 twice: 10 / 1.21 is about 8.26. The camera
    // sits behind the pivot, hence the negative local z.
    EXPECT_NEAR(keeper->Distance(), 10.0f / 1.21f, 1e-4f);
    EXPECT_NEAR(camera->GetTransform().LocalPosition().z, -keeper->Distance(), 1e-5f);
    driver.Wheel(-40.0f);
    EXPECT_FLOAT_EQ(keeper->Distance(), 20.0f);
    // Disabling the keeper cuts it off from the wheel, but SetDistance still works and still
    // clamps: 1 becomes 5.
    keeper->SetEnabled(false);
    driver.Wheel(5.0f);
    EXPECT_FLOAT_EQ(keeper->Distance(), 20.0f);
    keeper->SetDistance(1.0f);
    EXPECT_FLOAT_EQ(keeper->Distance(), 5.0f) << "clamped to the minimum";
}

TEST_F(CameraRigTest, AutoRotatorTurnsYawAtItsSignedSpeed) {
    auto& rotator = camera->AddComponent<AutoRotator>();
    // The rotator is added to the camera, yet finds the orbit on its parent, the pivot.
    EXPECT_EQ(rotator.Orbit(), orbit);
    rotator.SetSpeed(-30.0f);
    driver.FastForward(1.0f);
    EXPECT_NEAR(orbit->Yaw(), -30.0f, 1e-3f);
    rotator.SetEnabled(false);
    driver.FastForward(1.0f);
    EXPECT_NEAR(orbit->Yaw(), -30.0f, 1e-3f);
}

}  // namespace
}  // namespace gallop::engine
