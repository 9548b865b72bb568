/*
 * Instantiates the board's markers and effects from their template paths and checks what a player
 * would see: flat translucent decals, particles that burst on request, and a light that sparkles
 * by itself. Registration in SetUp comes first, because the templates are then made by path
 * through Resources. The particle checks depend on driver steps, as the counts are read only after
 * frames have run.
 */
#include <gtest/gtest.h>

#include "content/board_props.h"
#include "content/content_manifest.h"
#include "engine/animation/particle_system.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"

namespace gallop::content {
namespace {

using engine::SceneObject;

class BoardPropsTest : public ::testing::Test {
  protected:
    // The driver member is already constructed when SetUp runs, so its app can take the manifest
    // before any test body asks for a template.
    void SetUp() override { ContentManifest::Register(driver.GetApp()); }
    engine::TestDriver driver;
};

TEST_F(BoardPropsTest, MarkersAreFlatTranslucentDecalsOnTheSquares) {
    const std::pair<const char*, float> markers[] = {
        {BoardProps::TURN_MARKER, 0.9f},
        {BoardProps::HIGHLIGHT_MOVE, 1.0f},
        {BoardProps::HIGHLIGHT_KICK, BoardProps::KICK_ALPHA},
    };
    for (const auto& [path, alpha] : markers) {
        SCOPED_TRACE(path);
        SceneObject* marker = engine::Resources::Instantiate(path);
        ASSERT_NE(marker, nullptr);
        auto* renderer = marker->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->GetMaterial().transparent);
        EXPECT_FLOAT_EQ(renderer->GetMaterial().color.a, alpha);
        const engine::Bounds bounds = renderer->WorldBounds();
        EXPECT_LT(bounds.Extents().y, 0.01f);
        // The lowest point must lie above 0.015, which keeps the decal off the plane at zero. With
        // the half height under 0.01, the whole marker is less than 0.02 thick.
        EXPECT_GT(bounds.min.y, 0.015f);
    }
}

TEST_F(BoardPropsTest, EffectsBurstWhenPlayedAndTheFinishLightSparklesAtOnce) {
    for (const char* path :
         {BoardProps::MOVE_EFFECT, BoardProps::ACTIVATE_EFFECT, BoardProps::KICK_EFFECT}) {
        SCOPED_TRACE(path);
        SceneObject* effect = engine::Resources::Instantiate(path);
        ASSERT_NE(effect, nullptr);
        auto* particles = effect->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        // A frame passes without Play, which shows that the burst waits for the call and doesn't
        // start on creation.
        driver.Step(1);
        EXPECT_EQ(particles->AliveCount(), 0u);
        particles->Play();
        driver.Step(1);
        EXPECT_GT(particles->AliveCount(), 0u);
        // Two seconds must outlast every particle, so an effect that looped would fail here.
        driver.FastForward(2.0f);
        EXPECT_EQ(particles->AliveCount(), 0u);
    }
    SceneObject* light = engine::Resources::Instantiate(BoardProps::FINISH_LIGHT);
    ASSERT_NE(light, nullptr);
    // There is no Play call here: the light has to start its sparkles by itself within two frames.
    driver.Step(2);
    auto* sparkles =
        SceneObject::Find("FinishLight/Sparkles")->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(sparkles->AliveCount(), 0u);
    EXPECT_TRUE(SceneObject::Find("FinishLight/Glow")
                    ->GetComponent<engine::MeshRenderer>()
                    ->GetMaterial()
                    .additive);
}

}  // namespace
}  // namespace gallop::content
