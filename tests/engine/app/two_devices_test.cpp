/*
 * Runs two complete apps in one process and checks that a tap on the host moves the same piece on
 * both. The tap is turned into a ray and then a piece name, which moves the piece locally and is
 * passed on through sendMove. The test wires that function to the guest's main thread queue, so
 * the guest applies the move inside its own frame. Both devices build the same board, which is
 * what makes a name enough to identify a piece.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/main_thread_queue.h"
#include "engine/input/gestures.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/tween/tweens.h"

namespace gallop::engine {
namespace {

// A tiny board: a camera and two pieces. Tapping a piece moves it one square on this device
// and sends the same move to the other device, as the game's remote calls will.
class MiniBoard : public Component {
  public:
    std::function<void(const std::string&)> sendMove;
    int movesDone = 0;

    // Moves without sending anything, so a move replayed from the other device is not sent back.
    // An unknown piece name is ignored, and a move counts as done only when its tween completes.
    void ApplyMove(const std::string& piece) {
        SceneObject* target = SceneObject::Find("Board/" + piece);
        if (target == nullptr) {
            return;
        }
        const glm::vec3 to = target->GetTransform().LocalPosition() + glm::vec3(0, 0, 1);
        Tweens::LocalMove(*target, to, 0.25f).OnComplete([this] { ++movesDone; });
    }

  protected:
    void Start() override {
        // The subscription is made in Start, which is why the test steps each device once before
        // tapping.
        taps = GetApp().GetGestures().fingerTap.Connect([this](const Finger& finger) {
            if (auto hit = Physics::RaycastFromScreen(finger.position)) {
                const std::string piece = hit->collider->Object().Name();
                ApplyMove(piece);
                // The function is optional: the guest leaves it unset and still plays moves.
                if (sendMove) {
                    sendMove(piece);
                }
            }
        });
    }

  private:
    Connection taps;  // ends with the component
};

// Serves as the scene builder for both devices. The camera needs the main camera tag and a view of
// the board, since taps are resolved by a ray from the screen.
void BuildBoard() {
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag(Camera::MAIN_CAMERA_TAG);
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 8, -6});
    camera.GetTransform().LookAt({0, 0, 0});
    SceneObject& board = SceneObject::Create("Board");
    board.AddComponent<MiniBoard>();
    for (const auto& [name, x] : {std::pair{"Red1", -1.5f}, std::pair{"Blue1", 1.5f}}) {
        SceneObject& piece = SceneObject::Create(name, &board);
        piece.GetTransform().SetLocalPosition({x, 0, 0});
        piece.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
    }
}

TEST(TwoDevicesTest, AMoveTappedOnOneDeviceIsReplayedOnTheOther) {
    TestDriver host({}, TestDriver::DEFAULT_STEP, false);
    TestDriver guest({}, TestDriver::DEFAULT_STEP, false);
    for (TestDriver* device : {&host, &guest}) {
        device->GetApp().GetScenes().Register("GameScene", BuildBoard);
        // The board must be there when LoadScene returns, as it is looked up below before any
        // step.
        device->LoadScene("GameScene");
    }
    MiniBoard* hostBoard = host.Require("Board").GetComponent<MiniBoard>();
    MiniBoard* guestBoard = guest.Require("Board").GetComponent<MiniBoard>();
    // The "network": a move leaves the host and is delivered on the guest's main thread.
    MainThreadQueue& guestInbox = guest.GetApp().MainThread();
    // The name is copied into the posted callback, because the parameter is a reference and the
    // guest runs the callback only in a later step.
    hostBoard->sendMove = [&guestInbox, guestBoard](const std::string& piece) {
        guestInbox.Post([guestBoard, piece] { guestBoard->ApplyMove(piece); });
    };
    host.Step();
    guest.Step();

    // This point is the middle of Blue1's top face: x is 1.5, and y is half the box size of 0.6.
    ASSERT_TRUE(host.TapWorld({1.5f, 0.3f, 0.0f}));
    // Forty frames leave time for the tap, the delivery and the 0.25 s tween on both devices.
    for (int frame = 0; frame < 40; ++frame) {
        host.Step();
        guest.Step();
    }
    // Blue1 went from z = 0 to 1 exactly once on each device, and Red1 stayed where it was.
    for (TestDriver* device : {&host, &guest}) {
        EXPECT_FLOAT_EQ(device->Require("Board/Blue1").GetTransform().LocalPosition().z, 1.0f);
        EXPECT_FLOAT_EQ(device->Require("Board/Red1").GetTransform().LocalPosition().z, 0.0f);
    }
    EXPECT_EQ(hostBoard->movesDone, 1);
    EXPECT_EQ(guestBoard->movesDone, 1);
}

}  // namespace
}  // namespace gallop::engine
