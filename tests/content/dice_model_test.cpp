/*
 * Checks the dice from single animation clips up to a whole showcase scene. The first tests sample
 * roll clips directly onto a model and read its transform, with no frames involved. The later ones
 * register the content manifest, then instantiate the die template or load the scene, where taps
 * and driver time make the controller and animator run the same kind of roll.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "content/content_manifest.h"
#include "content/dice_model.h"
#include "content/piece_model.h"
#include "content/showcase_controller.h"
#include "content/showcase_scene.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"

namespace gallop::content {
namespace {

using engine::SceneObject;

class DiceModelTest : public ::testing::Test {
  protected:
    engine::TestDriver driver;
};

TEST_F(DiceModelTest, EveryRollClipEndsAtRestWithItsValueOnTop) {
    SceneObject& root = SceneObject::Create("Die");
    SceneObject& model = SceneObject::Create("Model", &root);
    for (const int die : {1, 2}) {
        for (int value = 1; value <= 6; ++value) {
            for (int variant = 0; variant < 2; ++variant) {
                // Names the failing value, variant and die, since the body runs 2 x 6 x 2 = 24
                // times.
                SCOPED_TRACE(DiceModel::StateName(value, variant) + " of die " +
                             std::to_string(die));
                const auto clip = DiceModel::MakeRollClip(die, value, variant);
                EXPECT_EQ(clip->Name(), DiceModel::StateName(value, variant));
                clip->Sample(model, clip->Length());
                const glm::vec3 up =
                    model.GetTransform().LocalRotation() * DiceModel::FaceNormal(value);
                // Turning the face's own normal by the final rotation gives the direction that
                // face points in. A y of 0.999 allows a tilt of about 2.6 degrees, so no other
                // face could pass as the top.
                EXPECT_GT(up.y, 0.999f);
                // The position is the cube's centre, which rests half an edge above the board.
                EXPECT_NEAR(model.GetTransform().LocalPosition().y, DiceModel::SIZE * 0.5f, 1e-4f);
                // It starts in the air off the rest point and never sinks into the board.
                clip->Sample(model, 0.0f);
                EXPECT_GT(model.GetTransform().LocalPosition().y, 1.0f);
                // Sampling every 0.02 seconds catches a dip between the start and the end, which
                // the two end checks would miss.
                for (float t = 0.0f; t <= clip->Length(); t += 0.02f) {
                    clip->Sample(model, t);
                    EXPECT_GE(model.GetTransform().LocalPosition().y,
                              DiceModel::SIZE * 0.5f - 1e-3f)
                        << t;
                }
            }
        }
    }
}

TEST_F(DiceModelTest, ClipsAreDeterministicAndDifferBetweenVariantsAndDice) {
    SceneObject& model = SceneObject::Create("Model");
    // Builds a fresh clip on each call and samples it 0.3 seconds in. Equal results for equal
    // arguments therefore show that the clip's path depends on nothing but die, value and variant.
    auto startOf = [&](int die, int value, int variant) {
        DiceModel::MakeRollClip(die, value, variant)->Sample(model, 0.3f);
        return model.GetTransform().LocalPosition();
    };
    EXPECT_EQ(startOf(1, 4, 1), startOf(1, 4, 1));
    // Tuples are used because std::set needs an ordering, which glm::vec3 doesn't provide.
    std::set<std::tuple<float, float, float>> distinct;
    for (const int die : {1, 2}) {
        for (const int variant : {0, 1}) {
            const glm::vec3 p = startOf(die, 4, variant);
            distinct.insert({p.x, p.y, p.z});
        }
    }
    // Two dice times two variants give four positions, and the set would shrink if any two rolls
    // of a 4 coincided at this moment.
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(DiceModelTest, TemplateHoldsTwelveStatesAGroundTriggerAndAShadow) {
    ContentManifest::Register(driver.GetApp());
    SceneObject* die = engine::Resources::Instantiate(DiceModel::TemplatePath(1));
    ASSERT_NE(die, nullptr);
    SceneObject* model = SceneObject::Find("Dice_1/Model");
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (int value = 1; value <= 6; ++value) {
        for (const int variant : {0, 1}) {
            // Play's result is the check that the state is there: six values times two variants
            // make the twelve states. The names come from StateName, so the template and the clips
            // must agree on it.
            EXPECT_TRUE(animator->Play(DiceModel::StateName(value, variant), 0, 0.0f));
        }
    }
    ASSERT_NE(model->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(model->GetComponent<engine::BoxCollider>()->IsTrigger());
    EXPECT_NE(model->GetComponent<engine::RigidBody>(), nullptr);
    EXPECT_NE(SceneObject::Find("Dice_1/Shadow"), nullptr);
}

TEST_F(DiceModelTest, ShowcaseBuildsHeadlessWithSixteenPiecesAndRollsOnATap) {
    ContentManifest::Register(driver.GetApp());
    driver.LoadScene(ShowcaseScene::NAME);
    SceneObject* pieces = SceneObject::Find("Pieces");
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->GetTransform().ChildCount(), 16u);
    for (std::size_t i = 0; i < pieces->GetTransform().ChildCount(); ++i) {
        SceneObject& piece = pieces->GetTransform().Child(i)->Object();
        // The lookup is by full path, because each piece has a child with this same name.
        SceneObject* model = SceneObject::Find(piece.Path() + "/model");
        ASSERT_NE(model, nullptr) << piece.Name();
        EXPECT_NE(model->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_NE(SceneObject::Find(piece.Path() + "/shadow"), nullptr);
    }
    driver.Step(2);
    auto* controller = SceneObject::Find("Showcase")->GetComponent<ShowcaseController>();
    ASSERT_NE(controller, nullptr);
    driver.TapScreen({540, 960});
    driver.Step(2);
    EXPECT_EQ(controller->RollCount(), 1);
    // Two frames after the tap the roll has been counted but the dice are still moving, so no
    // landing may have sounded yet.
    EXPECT_EQ(controller->LandingSoundCount(), 0);
    auto* animator = SceneObject::Find("Dice/Dice_1/Model")->GetComponent<engine::Animator>();
    EXPECT_LT(animator->NormalizedTime(), 1.0f);
    // Played through, the die comes to rest and its shadow sits under it.
    driver.FastForward(DiceModel::ROLL_SECONDS + 0.2f);
    // The extra 0.2 seconds carries the animator past the end of the clip, where its normalized
    // time reaches 1.
    EXPECT_GE(animator->NormalizedTime(), 1.0f);
    // One roll ends in two landing sounds.
    EXPECT_EQ(controller->LandingSoundCount(), 2);
    const glm::vec3 die = animator->GetTransform().Position();
    const glm::vec3 shadow = SceneObject::Find("Dice/Dice_1/Shadow")->GetTransform().Position();
    // Only x and z are compared, since the die's centre and its shadow lie at different heights.
    EXPECT_NEAR(die.x, shadow.x, 1e-4f);
    EXPECT_NEAR(die.z, shadow.z, 1e-4f);
}

}  // namespace
}  // namespace gallop::content
