/*
 * Tests the camera manager on a real rig that a test driver steps frame by frame. CameraRig builds
 * the scene objects and wires the manager to the orbit, distance keeper, shaker and auto-rotator;
 * the fixtures own the driver and that rig. A test usually steps once to settle the scene, calls
 * the manager, steps a counted number of frames and then reads the result from the neighbouring
 * components. Frame counts stand for time at 60 frames a second unless a test sets its own step.
 * CameraFitTest adds the board model and measures how its box lands on the screen.
 */
#include "board/camera_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "board/camera_shaker.h"
#include "content/board_model.h"
#include "content/showcase_scene.h"
#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/app/gui_draw_list.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/input/auto_rotator.h"
#include "engine/input/distance_keeper.h"
#include "engine/input/orbit_controller.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"

namespace gallop::board {
namespace {

using engine::SceneObject;

// The field of view the built camera starts with. The manager must store it as OriginalFov and
// every zoom-out must end on it.
constexpr float AUTHORED_FOV = 36.0f;

// The game scene's camera rig: the orbit on "CameraRig" with the manager and the
// auto-rotator, the camera with its distance keeper and the shaker on "MainCamera".
struct CameraRig {
    // Runs without a frame step, so tests can look at the state right after creation. The manager
    // is added last because its references point at the components made before it.
    explicit CameraRig(engine::TestDriver& driver) {
        const engine::ObjectStore::BuildScope build(driver.GetApp().Objects());
        SceneObject& root = content::ShowcaseScene::BuildCameraRig(50.0f, 10.0f, 20.0f);
        SceneObject& cameraObject = *engine::SceneObject::Find("CameraRig/MainCamera");
        camera = cameraObject.GetComponent<engine::Camera>();
        keeper = cameraObject.GetComponent<engine::DistanceKeeper>();
        orbit = root.GetComponent<engine::OrbitController>();
        // Starting from a yaw of 10, a drag to the right has 20 degrees left before it is clamped.
        // The 60 degree range also sets the length of one auto-rotation leg.
        orbit->SetYawLimits(-30.0f, 30.0f);
        rotator = &root.AddComponent<engine::AutoRotator>();
        // At 40 degrees a second one leg between the yaw limits takes 60 / 40 = 1.5 s, which the
        // swing test counts on.
        rotator->SetSpeed(40.0f);
        shaker = &cameraObject.AddComponent<CameraShaker>();
        manager = &root.AddComponent<CameraManager>();
        manager->CameraWorld = engine::Ref<engine::Camera>(camera);
        manager->cameraShaker = engine::Ref<CameraShaker>(shaker);
        manager->orbit = engine::Ref<engine::OrbitController>(orbit);
        manager->distanceKeeper = engine::Ref<engine::DistanceKeeper>(keeper);
        manager->autoRotator = engine::Ref<engine::AutoRotator>(rotator);
        // Pitch, yaw and distance, the same numbers BuildCameraRig was given, so returning to the
        // normal view means returning to the starting pose.
        manager->InitViewConfigs = {50.0f, 10.0f, 20.0f};
        // The distance of 0 is not where the top view ends up: the tests expect the keeper's
        // MaxDistance there.
        manager->TopViewConfigs = {89.0f, 0.0f, 0.0f};
    }

    // Plain pointers into the scene, not owned here. They must not be used once the "CameraRig"
    // object has been destroyed.
    engine::Camera* camera = nullptr;
    engine::DistanceKeeper* keeper = nullptr;
    engine::OrbitController* orbit = nullptr;
    engine::AutoRotator* rotator = nullptr;
    CameraShaker* shaker = nullptr;
    CameraManager* manager = nullptr;
};

class CameraManagerTest : public ::testing::Test {
  protected:
    // Declared before the rig because the rig's initializer uses it; members are built in this
    // order and destroyed in reverse.
    engine::TestDriver driver;
    CameraRig rig{driver};
};

// Reads the state before any step, so the manager must have set it up during creation. The orbit
// must also ignore raw pointer drags, leaving RotateByDrag as the way to turn it; otherwise one
// drag could be applied twice.
TEST_F(CameraManagerTest, CreationRemembersTheFovStopsTheRotatorAndLeavesDragsToTheGameLoop) {
    EXPECT_FLOAT_EQ(rig.manager->OriginalFov, AUTHORED_FOV);
    EXPECT_FALSE(rig.rotator->Enabled());
    EXPECT_EQ(rig.shaker->targetCamera.Get(), rig.camera);
    const float yaw = rig.orbit->Yaw();
    driver.Drag({100.0f, 100.0f}, {400.0f, 100.0f}, 10);
    EXPECT_FLOAT_EQ(rig.orbit->Yaw(), yaw);
    // Only the x part turns the yaw, and 100 pixels must stay short of the 30 degree limit or the
    // clamp would hide the factor.
    rig.manager->RotateByDrag({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(rig.orbit->Yaw(), yaw + 100.0f * CameraManager::DRAG_DEGREES_PER_PIXEL);
    // A positive y lowers the pitch, hence the minus sign in the expected value.
    rig.manager->RotateByDrag({0.0f, 100.0f});
    EXPECT_FLOAT_EQ(rig.orbit->Pitch(), 50.0f - 100.0f * CameraManager::DRAG_DEGREES_PER_PIXEL);
}

TEST_F(CameraManagerTest, TwoSwitchesReturnToTheNormalViewEvenAfterADragAndAPinch) {
    driver.Step();
    rig.manager->RotateByDrag({-120.0f, 60.0f});
    driver.Wheel(3.0f);
    driver.Step();
    // Guards the test itself: had the wheel not changed the distance, finding 20 again at the end
    // would prove nothing.
    ASSERT_NE(rig.keeper->Distance(), 20.0f);

    // The orbit and keeper are read without a step in between, so the switch has to take effect at
    // once rather than through an animation.
    rig.manager->SwitchView();
    EXPECT_TRUE(rig.manager->IsTopView);
    EXPECT_FLOAT_EQ(rig.orbit->Pitch(), 89.0f);
    EXPECT_FLOAT_EQ(rig.orbit->Yaw(), 0.0f);
    // The top view frames the whole board from the keeper's farthest distance.
    EXPECT_FLOAT_EQ(rig.keeper->Distance(), rig.keeper->MaxDistance());

    // A drag made in the top view must not leak into the normal view that the next switch
    // restores.
    rig.manager->RotateByDrag({200.0f, -40.0f});
    rig.manager->SwitchView();
    driver.Step();
    EXPECT_FALSE(rig.manager->IsTopView);
    EXPECT_FLOAT_EQ(rig.orbit->Pitch(), 50.0f);
    EXPECT_FLOAT_EQ(rig.orbit->Yaw(), 10.0f);
    EXPECT_FLOAT_EQ(rig.orbit->DefaultPitch(), 50.0f);
    EXPECT_FLOAT_EQ(rig.orbit->DefaultYaw(), 10.0f);
    EXPECT_FLOAT_EQ(rig.keeper->Distance(), 20.0f);
    // The transform is checked as well as the orbit's own numbers, since the transform is what
    // places the camera. The tolerance allows for rounding in the angles.
    const glm::vec3 euler = rig.orbit->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 50.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 10.0f, 1e-3f);
}

// The zoom-out under different frame times: fixed steps, and steps varied by the time scale.
struct ZoomCase {
    // Seconds per frame before the time scale is applied, handed to the driver's constructor.
    double step;
    bool varyTimeScale;
    // Seconds the zoom holds StartFov before it begins to rise.
    float delay;
};

// Does not derive from CameraManagerTest, because the step length is a constructor argument and
// each case has to build its own driver.
class CameraZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoomTest, TheZoomOutRisesSmoothlyAndEndsExactlyOnTheAuthoredFov) {
    const ZoomCase zoom = GetParam();
    engine::TestDriver driver({}, zoom.step);
    CameraRig rig(driver);
    driver.Step();
    rig.manager->AnimZoomOut(zoom.delay);
    // AnimZoomOut must set the starting value itself. Waiting for the first step would show one
    // frame at the old field of view.
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), rig.manager->StartFov);
    float previous = rig.camera->FieldOfView();
    double elapsed = 0.0;
    int frames = 0;
    // Mixes slow, fast and nearly stopped frames. At a step of 1/30 s the factor 2.9 gives about
    // 0.097 s and 0.05 gives about 0.0017 s.
    const float scales[] = {0.4f, 1.7f, 1.0f, 2.9f, 0.05f};
    // The cap turns a zoom that never ends into a failed IsZooming check after the loop instead of
    // a hung test.
    while (rig.manager->IsZooming() && frames < 2000) {
        if (zoom.varyTimeScale) {
            engine::Time::SetTimeScale(scales[frames % 5]);
        }
        driver.Step();
        ++frames;
        // Sums the same per-frame delta the scaled frames produce, so delay and duration are
        // measured in game time, not in frames.
        elapsed += engine::Time::DeltaTime();
        const float fov = rig.camera->FieldOfView();
        // Equal values are allowed because the field of view stands still during the delay.
        EXPECT_GE(fov, previous);
        if (elapsed <= zoom.delay) {
            EXPECT_FLOAT_EQ(fov, rig.manager->StartFov);
        }
        previous = fov;
    }
    EXPECT_FALSE(rig.manager->IsZooming());
    // An exact comparison on purpose: the last frame has to land on the authored value itself, not
    // on an interpolation close to it.
    EXPECT_EQ(rig.camera->FieldOfView(), AUTHORED_FOV);
    // The zoom may overshoot its time by part of a frame but must not end early. With 0.3 s steps
    // and a 1 s zoom, three frames reach only 0.9 s, so the fourth, at 1.2 s, is the earliest end.
    EXPECT_GE(elapsed, zoom.delay + rig.manager->ZoomTimeSecs);
}

// Covers smooth, coarse and uneven frames; only the last case has a delay, so only there does the
// hold on StartFov get checked.
INSTANTIATE_TEST_SUITE_P(FrameTimes, CameraZoomTest,
                         ::testing::Values(ZoomCase{1.0 / 60.0, false, 0.0f},
                                           ZoomCase{1.0 / 7.0, false, 0.0f},
                                           ZoomCase{0.3, false, 0.0f},
                                           ZoomCase{1.0 / 144.0, true, 0.0f},
                                           ZoomCase{1.0 / 30.0, true, 0.5f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                             const ZoomCase& c = info.param;
                             // Test names may not contain a dot, so the rate is rounded: a step of
                             // 0.3 gives 1 / 0.3 = 3.33 and the name "3fps". The suffixes keep the
                             // cases apart.
                             return std::to_string(std::lround(1.0 / c.step)) + "fps" +
                                    (c.varyTimeScale ? "_varyingTimeScale" : "") +
                                    (c.delay > 0.0f ? "_delayed" : "");
                         });

// Smooth step is 3t² - 2t³. At t = 0.5 it gives 0.75 - 0.25 = 0.5, the same as a straight line, so
// a second point is needed to tell them apart: at 0.6 it gives 1.08 - 0.432 = 0.648 instead of
// 0.6.
TEST_F(CameraManagerTest, TheZoomOutFollowsTheSmoothStepHalfWay) {
    driver.Step();
    rig.manager->AnimZoomOut(0.0f);
    driver.Step(30);  // t = 0.5 s of 1 s
    EXPECT_NEAR(rig.camera->FieldOfView(), (rig.manager->StartFov + AUTHORED_FOV) * 0.5f, 1e-3f);
    driver.Step(6);  // t = 0.6: weight 0.648
    EXPECT_NEAR(rig.camera->FieldOfView(),
                rig.manager->StartFov + (AUTHORED_FOV - rig.manager->StartFov) * 0.648f, 1e-2f);
}

TEST_F(CameraManagerTest, AShakeFreezesTheKeeperUntilDurationPlusASettleOfRealTime) {
    driver.Step();
    // Taken after a step and before the shake, as the position the camera has to come back to.
    const glm::vec3 rest = rig.camera->GetTransform().LocalPosition();
    int pre = 0;
    int done = 0;
    bool keeperOnBeforeShake = false;
    // The first callback runs inside the call, before the keeper is switched off; the second waits
    // for the end of the settle. The keeper flag is recorded inside the callback because it is
    // already false when the call returns.
    rig.manager->ShakeCamera(
        [&] {
            ++pre;
            keeperOnBeforeShake = rig.keeper->Enabled();
        },
        [&] { ++done; });
    EXPECT_EQ(pre, 1);
    EXPECT_TRUE(keeperOnBeforeShake);
    EXPECT_FALSE(rig.keeper->Enabled());
    float moved = 0.0f;
    // 20 frames are a third of a second. The largest offset is kept, since a single sample could
    // catch the camera near its rest position.
    for (int i = 0; i < 20; ++i) {
        driver.Step();
        moved = std::max(moved, glm::length(rig.camera->GetTransform().LocalPosition() - rest));
    }
    EXPECT_GT(moved, 0.2f);
    // Paused: the settle runs on in real time. 0.75 s at 60 frames a second is 45 frames.
    engine::Time::SetTimeScale(0.0f);
    // 20 + 23 = 43 frames, two short of the 45, so nothing may have been released yet. Three more
    // make 46, just past the end.
    driver.Step(23);
    EXPECT_FALSE(rig.keeper->Enabled());
    EXPECT_EQ(done, 0);
    driver.Step(3);
    EXPECT_TRUE(rig.keeper->Enabled());
    EXPECT_EQ(done, 1);
    engine::Time::SetTimeScale(1.0f);
    // Another second with time running again shows that neither callback fires twice.
    driver.Step(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pre, 1);
    const glm::vec3 back = rig.camera->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::length(back - rest), 0.0f, 1e-5f);
}

// The first shake ends at frame 45 and the second, started at frame 30, at frame 75. The checks
// fall at frame 50, when only one is over, and at frame 80. A plain on/off flag would free the
// keeper at the first end.
TEST_F(CameraManagerTest, AShakeInsideAShakeKeepsTheKeeperFrozenUntilBothEnd) {
    driver.Step();
    int done = 0;
    rig.manager->ShakeCamera({}, [&] { ++done; });
    driver.Step(30);
    rig.manager->ShakeCamera({}, [&] { ++done; });
    driver.Step(20);  // the first one's settle is over
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rig.keeper->Enabled());
    driver.Step(30);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(rig.keeper->Enabled());
}

TEST_F(CameraManagerTest, AShakeEndingAfterTheRigIsGoneCallsNothing) {
    driver.Step();
    int done = 0;
    rig.manager->ShakeCamera({}, [&] { ++done; });
    // Removes the whole rig while the shake is running. The 90 frames that follow are twice the 45
    // a shake needs, so a surviving callback would have had time to fire.
    engine::SceneObject::Destroy(engine::SceneObject::Find("CameraRig"));
    driver.Step(90);
    EXPECT_EQ(done, 0);
}

TEST_F(CameraManagerTest, TheAutoRotationSwingsBetweenTheYawLimitsEvenFromALimit) {
    driver.Step();
    // The player left the camera dragged against the right limit.
    rig.manager->RotateByDrag({1000.0f, 0.0f});
    ASSERT_FLOAT_EQ(rig.orbit->Yaw(), 30.0f);
    rig.manager->AutoRotate(true);
    EXPECT_TRUE(rig.rotator->Enabled());
    float low = 0.0f;
    float high = 0.0f;
    int turns = 0;
    float lastSpeed = rig.rotator->Speed();
    // 12 s at 40°/s over a 60° range: about eight legs.
    for (int i = 0; i < 720; ++i) {
        driver.Step();
        low = std::min(low, rig.orbit->Yaw());
        high = std::max(high, rig.orbit->Yaw());
        // A turn shows up as a change of sign in the rotator's speed.
        if ((rig.rotator->Speed() > 0.0f) != (lastSpeed > 0.0f)) {
            ++turns;
        }
        lastSpeed = rig.rotator->Speed();
    }
    // One frame moves the yaw 40 / 60 = 0.67 degrees, so a turn is always seen within a degree of
    // the limit.
    EXPECT_LE(low, -29.0f);
    EXPECT_GE(high, 29.0f);
    // 12 s hold 12 / 1.5 = 8 legs; the bounds leave room for the turn at the start and the one at
    // the end. A rotator jittering on a limit would go far beyond 9.
    EXPECT_GE(turns, 6);
    EXPECT_LE(turns, 9);
    rig.manager->AutoRotate(false);
    const float yaw = rig.orbit->Yaw();
    // Switching it off leaves the yaw where it was; the camera does not drift on or swing back.
    driver.Step(30);
    EXPECT_FLOAT_EQ(rig.orbit->Yaw(), yaw);
}

TEST_F(CameraManagerTest, TheFadeLowersItsAlphaOnEveryOverlayDrawAndThenStops) {
    rig.manager->FadeOnStart = true;
    // 1.7 / 60 is 0.0283 a frame, which does not divide 1 evenly: 35 frames leave about 0.008 and
    // the 36th crosses zero.
    rig.manager->FadeSpeed = 1.7f;
    const auto& textures =
        engine::Resources::Shared<engine::TextureLibrary>(engine::TextureLibrary::NAME);
    ASSERT_NE(textures.Find(rig.manager->FadeTexture), nullptr);
    const engine::Display& display = driver.GetApp().GetDisplay();
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(display.Width()),
                              static_cast<float>(display.Height())};
    std::vector<float> alphas;
    int frames = 0;
    while (rig.manager->FadeOnStart && frames < 100) {
        const float before = rig.manager->FadeAlpha;
        driver.Step();
        ++frames;
        // Holds for the last frame too, so FadeAlpha itself is not clamped and ends near -0.02,
        // while the last command is drawn at exactly 0.
        EXPECT_NEAR(rig.manager->FadeAlpha, before - engine::Time::DeltaTime() * 1.7f, 1e-5f);
        for (const engine::GuiCommand& command : driver.GetApp().GetGui().Commands()) {
            ASSERT_EQ(command.kind, engine::GuiCommand::Kind::TEXTURE);
            EXPECT_EQ(command.texture, CameraManager::FADE_TEXTURE_NAME);
            EXPECT_EQ(command.rect, screen);
            EXPECT_EQ(command.depth, CameraManager::FADE_DEPTH);
            // The texture is tinted black, so only the alpha changes from one draw to the next.
            EXPECT_EQ(command.color.r + command.color.g + command.color.b, 0.0f);
            alphas.push_back(command.color.a);
        }
    }
    EXPECT_FALSE(rig.manager->FadeOnStart);
    // 1.7 per second at 60 frames a second goes below 0 on the 36th draw, which adds one
    // more at alpha 0.
    EXPECT_EQ(frames, 36);
    ASSERT_EQ(alphas.size(), 37u);
    // Sorted when read backwards means that the alpha does not rise between draws.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    EXPECT_EQ(alphas.back(), 0.0f);
    driver.Step(5);
    EXPECT_TRUE(driver.GetApp().GetGui().Commands().empty());
}

TEST_F(CameraManagerTest, PushesMoveTheRigAlongItsForwardAxis) {
    driver.Step();
    // Position and forward axis are saved once, and both later targets are measured from them, so
    // errors of the first push are not hidden by the second.
    const glm::vec3 start = rig.manager->GetTransform().Position();
    const glm::vec3 forward = rig.manager->GetTransform().Forward();
    rig.manager->PushIn(4.0f, 5.0f);
    driver.FastForward(1.0f);
    // Ease-out: well past a fifth of the way after a fifth of the time.
    const float early = glm::dot(rig.manager->GetTransform().Position() - start, forward);
    // A linear push would have covered 4 × 0.2 = 0.8 after one of its five seconds; the test asks
    // for more than 1.6.
    EXPECT_GT(early, 4.0f * 0.4f);
    driver.FastForward(4.1f);
    EXPECT_NEAR(glm::length(rig.manager->GetTransform().Position() - (start + forward * 4.0f)),
                0.0f, 1e-4f);
    // Backs off half a unit from the end of the first push: 4.0 - 0.5 = 3.5 along the same axis.
    rig.manager->PushOut(0.5f, 1.0f);
    driver.FastForward(1.1f);
    EXPECT_NEAR(glm::length(rig.manager->GetTransform().Position() - (start + forward * 3.5f)),
                0.0f, 1e-4f);
}

// The board model (frame and yards) as the fit target, seen on several screen shapes.
class CameraFitTest : public CameraManagerTest {
  protected:
    // The base fixture has already built the driver and rig by now. The box is gathered from the
    // same renderers that sit under FitTarget, so Slack measures what the manager was asked to
    // frame.
    CameraFitTest() {
        const engine::ObjectStore::BuildScope build(driver.GetApp().Objects());
        SceneObject& model = content::BoardModel::Build(nullptr);
        for (const engine::MeshRenderer* renderer :
             model.GetComponentsInChildren<engine::MeshRenderer>()) {
            box.Encapsulate(renderer->WorldBounds());
        }
        rig.manager->FitTarget = model.GetRef();
    }

    // Only replaces the display's metrics. The tests step afterwards to let the manager notice the
    // new size.
    void SetScreen(glm::ivec2 size) {
        engine::Display::Metrics metrics;
        metrics.size = size;
        driver.GetApp().GetDisplay().SetOverride(metrics);
    }

    // How far inside the free band the box's corners stay, as fractions of the screen
    // (negative: a corner is outside it).
    float Slack() {
        const engine::Display& display = driver.GetApp().GetDisplay();
        const auto width = static_cast<float>(display.Width());
        const auto height = static_cast<float>(display.Height());
        const CameraManager& manager = *rig.manager;
        // Larger than a real result can be, since the distances to two opposite edges add up to at
        // most 1.
        float slack = 1.0f;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the index picks max or min on one axis: corner 5, binary 101, is max x,
            // min y, max z.
            const glm::vec3 point{(corner & 1) != 0 ? box.max.x : box.min.x,
                                  (corner & 2) != 0 ? box.max.y : box.min.y,
                                  (corner & 4) != 0 ? box.max.z : box.min.z};
            const glm::vec3 screen = rig.camera->WorldToScreenPoint(point);
            const float x = screen.x / width;
            const float y = screen.y / height;
            // Screen y is counted from the bottom, so FitMarginBottom limits small values and
            // FitMarginTop large ones. The smallest of the four distances over all corners
            // decides.
            slack = std::min({slack, x - manager.FitMarginSide, 1.0f - manager.FitMarginSide - x,
                              y - manager.FitMarginBottom, 1.0f - manager.FitMarginTop - y});
        }
        return slack;
    }

    engine::Bounds box;
};

TEST_F(CameraFitTest, TheWholeBoardFitsBetweenTheMarginsInBothViewsOnEveryScreenShape) {
    struct Case {
        const char* name;
        glm::ivec2 size;
    };
    const Case cases[] = {{"phone portrait", {1080, 1920}},
                          {"phone landscape", {1920, 1080}},
                          {"tall phone", {1080, 2400}},
                          {"tablet", {1536, 2048}},
                          {"square", {1000, 1000}}};
    // One rig goes through all shapes in turn, so each pass has to end in the normal view for the
    // next one to start from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.size);
        driver.Step();
        ASSERT_FALSE(rig.manager->IsTopView);
        // Tight: inside the band, touching it at one edge.
        EXPECT_NEAR(Slack(), 0.0f, 2e-3f);
        // The fit writes its distance back into InitViewConfigs, so a later return from the top
        // view uses the fitted distance and not the original 20.
        EXPECT_FLOAT_EQ(rig.keeper->Distance(), rig.manager->InitViewConfigs.distance);
        EXPECT_FLOAT_EQ(rig.keeper->MinDistance(),
                        rig.manager->InitViewConfigs.distance * rig.manager->PinchInRatio);
        rig.manager->SwitchView();
        driver.Step();
        // Here the board only has to stay inside the band; unlike the normal view, the top view
        // need not touch an edge.
        EXPECT_GT(Slack(), -2e-3f);
        EXPECT_FLOAT_EQ(rig.keeper->Distance(), rig.keeper->MaxDistance());
        rig.manager->SwitchView();
        driver.Step();
    }
}

TEST_F(CameraFitTest, AResizeRefitsTheViewOnceNoShakeHoldsTheCamera) {
    SetScreen({1920, 1080});
    driver.Step();
    const float landscape = rig.keeper->Distance();
    rig.manager->ShakeCamera({}, {});
    SetScreen({1080, 1920});
    driver.Step();
    // Moving the keeper during the shake would fight the shaker over the camera, so the refit has
    // to wait.
    EXPECT_FLOAT_EQ(rig.keeper->Distance(), landscape);
    // The extra 0.1 s gives the manager frames after the settle in which to do the postponed
    // refit.
    driver.FastForward(rig.shaker->duration + CameraManager::SHAKE_SETTLE_SECONDS + 0.1f);
    // A narrow screen needs the camera further back to keep the board's width.
    EXPECT_GT(rig.keeper->Distance(), landscape * 1.3f);
    EXPECT_NEAR(Slack(), 0.0f, 2e-3f);
}

}  // namespace
}  // namespace gallop::board
