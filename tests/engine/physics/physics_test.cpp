/*
 * Places box and sphere colliders in a scene and checks camera rays, raycasts, tap picking,
 * trigger events and direct overlap tests against distances worked out by hand. Creating objects
 * and casting rays take no app argument, so the tests construct a TestDriver before anything else.
 * Raycasts and overlap tests are asked directly after objects are placed, while trigger events
 * arrive through the driver's steps. Box and Ball build the colliders, and the tests then change
 * layers, rotation or components as needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/gestures.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::engine {
namespace {

// The size is the full edge length: the default cube reaches 0.5 to either side of its position.
SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

SceneObject& Ball(const std::string& name, glm::vec3 position, float radius) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<SphereCollider>().SetRadius(radius);
    return object;
}

TEST(CameraTest, ScreenRaysAndWorldPointsAgree) {
    TestDriver driver;  // 1080 x 1920
    SceneObject& rig = SceneObject::Create("Camera");
    Camera& camera = rig.AddComponent<Camera>();
    rig.GetTransform().SetPosition({1, 2, 3});
    rig.GetTransform().SetEulerAngles({30, 45, 0});
    // The middle of a 1080 x 1920 screen must look straight along the camera's forward axis.
    const Ray center = camera.ScreenPointToRay({540, 960});
    EXPECT_NEAR(glm::distance(center.direction, rig.GetTransform().Forward()), 0.0f, 1e-5f);
    for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(200, 1500)}) {
        const Ray ray = camera.ScreenPointToRay(screen);
        // Going from the screen out to 7 units along the ray and back must return the same pixel.
        // Opposite corners and an off-centre point would expose a flipped axis or a wrong aspect
        // ratio, which the centre can't show.
        const glm::vec3 back = camera.WorldToScreenPoint(ray.At(7.0f));
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_GT(back.z, 0.0f);
    }
    // The sign of z tells front from back: a point one unit behind the camera gives a negative
    // value.
    EXPECT_LT(
        camera.WorldToScreenPoint(rig.GetTransform().Position() - rig.GetTransform().Forward()).z,
        0.0f);
    EXPECT_EQ(Camera::Main(), &camera);
}

TEST(RaycastTest, NearestHitOnTheMaskedLayersWins) {
    TestDriver driver;
    Box("Far", {0, 0, 10});
    SceneObject& near = Ball("Near", {0, 0, 5}, 1.0f);
    SceneObject& ignored = Box("Ignored", {0, 0, 2});
    ignored.SetLayer(5);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    // The mask has all bits set except bit 5, so the box on layer 5 is passed over. The ball is
    // then nearest, hit at 5 - 1 = 4, with its normal facing back towards the ray's origin.
    auto hit = Physics::Raycast(ray, 100.0f, ~(1u << 5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &near);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    // Without a mask the layer 5 box counts as well and is nearest: 2 - 0.5 = 1.5. That is also
    // why a maximum distance of 1 finds nothing.
    hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &ignored);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(ray, 1.0f)) << "beyond the maximum distance";
    // An inactive object and a disabled collider both drop out of raycasts, which leaves the far
    // box as the single hit.
    ignored.SetActive(false);
    near.GetComponent<SphereCollider>()->SetEnabled(false);
    hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "Far");
    EXPECT_EQ(driver.GetApp().Physics().RaycastAll(ray).size(), 1u);
}

TEST(RaycastTest, RotatedScaledBoxAndRaysStartingInside) {
    TestDriver driver;
    SceneObject& box = Box("Tilted", {0, 0, 5}, {2, 2, 2});
    box.GetTransform().SetEulerAngles({0, 45, 0});
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.GetComponent<BoxCollider>()->SetCenter({0, 0, 0});
    // Along +Z the rotated box's corner-to-corner is what the ray meets first.
    auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    // In local space rotation and scale are undone, so a point on the surface has x or z at half
    // the size of 2, that is 1. Here the ray enters at z = 5 - 1.414 = 3.586, where local z is 1
    // in magnitude and local x is 0.5.
    const glm::vec3 local = box.GetTransform().InverseTransformPoint(hit->point);
    EXPECT_NEAR(std::max(std::abs(local.x), std::abs(local.z)), 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, {0, 0, 1}})) << "starts inside";
    // The ray starts at the centre of this ball, so the ball is skipped and the box beyond it is
    // still found.
    Ball("Around", {0, 0, 0}, 1.0f);
    EXPECT_EQ(&Physics::Raycast({{0, 0, 0}, {0, 0, 1}})->collider->Object(), &box);
}

TEST(RaycastTest, TappingAWorldPointPicksTheObjectThere) {
    TestDriver driver;
    SceneObject& rig = SceneObject::Create("Main Camera");
    rig.SetTag(Camera::MAIN_CAMERA_TAG);
    rig.AddComponent<Camera>();
    rig.GetTransform().SetPosition({0, 10, -10});
    rig.GetTransform().LookAt({0, 0, 0});
    Box("Piece A", {-2, 0, 0}, {0.5f, 0.5f, 0.5f});
    Box("Piece B", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    std::vector<std::string> picked;
    // The whole path is under test: TapWorld projects the point to the screen, the gesture reports
    // a tap there, and the handler casts a ray back into the scene.
    Connection taps = driver.GetApp().GetGestures().fingerTap.Connect([&](const Finger& finger) {
        if (auto hit = Physics::RaycastFromScreen(finger.position)) {
            picked.push_back(hit->collider->Object().Name());
        }
    });
    // The boxes are 0.5 high and centred on y = 0, so y = 0.25 is the middle of the top face,
    // which the raised camera can see.
    ASSERT_TRUE(driver.TapWorld({2, 0.25f, 0}));
    ASSERT_TRUE(driver.TapWorld({-2, 0.25f, 0}));
    // This tap lands between the boxes, whose inner sides are at x = -1.75 and 1.75. TapWorld
    // still returns true, since its result does not depend on hitting an object, and nothing is
    // added to the list.
    ASSERT_TRUE(driver.TapWorld({0, 0, 0}));
    EXPECT_EQ(picked, (std::vector<std::string>{"Piece B", "Piece A"}));
    EXPECT_FALSE(driver.TapWorld({0, 20, -20})) << "behind the camera";
}

// Keeps one entry per enter event, so the size shows repeats and the names show which object was
// met.
class TriggerCounter : public Component {
  public:
    std::vector<std::string> entered;

  protected:
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.Object().Name()); }
};

TEST(TriggerTest, EnterFiresOnceOnBothSidesWhenABodyIsInvolved) {
    TestDriver driver;
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneCounter = zone.AddComponent<TriggerCounter>();
    SceneObject& piece = Ball("Piece", {5, 0, 0}, 0.5f);
    // The body on the piece is enough for both sides to be told; the zone has none.
    piece.AddComponent<RigidBody>();
    auto& pieceCounter = piece.AddComponent<TriggerCounter>();
    driver.Step(2);
    EXPECT_TRUE(zoneCounter.entered.empty());
    // The ball now reaches x = 1.4 - 0.5 = 0.9, inside the zone's edge at 1. Three steps in
    // contact must still give one event.
    piece.GetTransform().SetPosition({1.4f, 0, 0});
    driver.Step(3);
    EXPECT_EQ(zoneCounter.entered, std::vector<std::string>{"Piece"});
    EXPECT_EQ(pieceCounter.entered, std::vector<std::string>{"Zone"});
    piece.GetTransform().SetPosition({5, 0, 0});
    // A step apart is needed so that the end of the overlap is noticed; otherwise moving back in
    // would look like the same contact.
    driver.Step();
    piece.GetTransform().SetPosition({0, 0, 0});
    driver.Step();
    EXPECT_EQ(zoneCounter.entered.size(), 2u) << "a new overlap enters again";
    piece.GetTransform().SetPosition({5, 0, 0});
    driver.Step();
    // The body is removed while the two are apart, so the next contact is a new one and would
    // count if a body were not required.
    SceneObject::Destroy(piece.GetComponent<RigidBody>());
    piece.GetTransform().SetPosition({0, 0, 0});
    driver.Step(2);
    EXPECT_EQ(zoneCounter.entered.size(), 2u) << "no body, no trigger";
}

TEST(TriggerTest, OverlapTestsForEveryShapePair) {
    TestDriver driver;
    SceneObject& a = Box("A", {0, 0, 0}, {2, 2, 2});
    SceneObject& rotated = Box("R", {2.3f, 0, 0}, {2, 2, 2});
    // That is about 0.886, inside A's edge at 1. Without the rotation the side would stop at 1.3
    // and miss, so the test fails if rotation is ignored.
    rotated.GetTransform().SetEulerAngles({0, 45, 0});  // corner reaches x = 2.3 - 1.414
    SceneObject& apart = Box("Apart", {3.5f, 0, 0}, {2, 2, 2});
    SceneObject& ball = Ball("Ball", {1.9f, 1.9f, 0}, 1.0f);  // corner distance 1.27 > 1
    SceneObject& touching = Ball("Touching", {1.5f, 0, 0}, 0.6f);
    auto* box = a.GetComponent<BoxCollider>();
    EXPECT_TRUE(PhysicsWorld::Overlaps(*box, *rotated.GetComponent<BoxCollider>()));
    EXPECT_FALSE(PhysicsWorld::Overlaps(*box, *apart.GetComponent<BoxCollider>()));
    // The ball's bounding box does reach into A, from 0.9 on both axes, so a test on bounds alone
    // would wrongly report an overlap.
    EXPECT_FALSE(PhysicsWorld::Overlaps(*box, *ball.GetComponent<SphereCollider>()));
    // The sphere comes first here, so both argument orders are covered. It reaches x = 1.5 - 0.6 =
    // 0.9, inside the edge at 1.
    EXPECT_TRUE(PhysicsWorld::Overlaps(*touching.GetComponent<SphereCollider>(), *box));
    SceneObject& neighbour = Ball("Neighbour", {1.5f, 1.5f, 0}, 1.0f);  // 1.5 apart, radii 1.6
    EXPECT_TRUE(PhysicsWorld::Overlaps(*touching.GetComponent<SphereCollider>(),
                                       *neighbour.GetComponent<SphereCollider>()));
    // The centres are about 1.94 apart, from offsets of 0.4 and 1.9, which is more than the
    // radii's sum of 1.6.
    EXPECT_FALSE(PhysicsWorld::Overlaps(*touching.GetComponent<SphereCollider>(),
                                        *ball.GetComponent<SphereCollider>()));
}

}  // namespace
}  // namespace gallop::engine
