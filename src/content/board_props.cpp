/*
 * Fills a given root object with one prop: a flat translucent mesh for the markers, a particle
 * burst for the move, activate and kick effects, and three child objects for the finish light. The
 * markers lie above everything painted on the squares. Sizes are fixed for the default board
 * radius and do not follow a board built with another one.
 */
#include "content/board_props.h"

#include <memory>

#include "content/board_model.h"
#include "content/mesh_builder.h"
#include "content/procedural_textures.h"
#include "engine/animation/particle_system.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::content {
namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::ParticleSystem;
using engine::SceneObject;

// Half a painted square in world units: 0.052 * 5 = 0.26.
constexpr float SQUARE = BoardModel::SQUARE_HALF * BoardModel::DEFAULT_RADIUS;
// At 0.027 this is above the painted marks, which lie at 0.018.
constexpr float PROP_MARK_Y = BoardModel::SQUARE_TOP + 0.012f;

// Unlit, so the colour shows as given whatever the scene's lighting, and double-sided, so a mesh
// is also seen from behind or inside.
Material Decal(const engine::Color& color) {
    Material material;
    material.color = color;
    material.transparent = true;
    material.unlit = true;
    material.doubleSided = true;
    return material;
}

void AddMesh(SceneObject& object, MeshBuilder& builder, Material material) {
    object.AddComponent<MeshRenderer>(std::make_shared<engine::Mesh>(builder.Take()),
                                      std::move(material));
}

ParticleSystem::Settings Burst(int count, float lifetime, float speed, float cone, float size,
                               float gravity, engine::Color start, engine::Color end) {
    ParticleSystem::Settings settings;
    settings.burstCount = count;
    settings.lifetime = lifetime;
    settings.speed = speed;
    settings.coneAngle = cone;
    settings.size = size;
    // A positive argument pulls the particles down and a negative one lifts them.
    settings.gravity = {0, -gravity, 0};
    settings.startColor = start;
    settings.endColor = end;
    return settings;
}

// Particle systems emit around their forward axis: effects aim it up.
void Upward(SceneObject& root) {
    root.GetTransform().SetLocalEulerAngles({-90, 0, 0});
}

}  // namespace

void BoardProps::BuildTurnMarker(SceneObject& root) {
    MeshBuilder builder;
    // Small enough to sit between the inner track corner and the yard.
    const float r = 0.44f;
    // The inner radius is about 0.37, so the arrow, whose tip is at 0.32, fits inside. The head
    // repeats its last corner to make a triangle.
    builder.Ring({0, PROP_MARK_Y, 0}, r * 0.84f, r, 48);
    // The arrow points along +Z.
    builder.FlatQuad({-0.22f, PROP_MARK_Y, 0.03f}, {0.22f, PROP_MARK_Y, 0.03f},
                     {0, PROP_MARK_Y, 0.32f}, {0, PROP_MARK_Y, 0.32f});
    // The stem runs to 0.04, past the head's base at 0.03, so the two join without a gap.
    builder.FlatQuad({-0.08f, PROP_MARK_Y, -0.27f}, {0.08f, PROP_MARK_Y, -0.27f},
                     {0.08f, PROP_MARK_Y, 0.04f}, {-0.08f, PROP_MARK_Y, 0.04f});
    AddMesh(root, builder, Decal({1, 1, 1, 0.9f}));
}

void BoardProps::BuildHighlightMove(SceneObject& root) {
    MeshBuilder builder;
    builder.Disc({0, PROP_MARK_Y, 0}, SQUARE * 0.62f, 40);
    AddMesh(root, builder, Decal({1.0f, 0.86f, 0.25f, 1.0f}));
}

void BoardProps::BuildHighlightKick(SceneObject& root) {
    MeshBuilder builder;
    // Raised 0.002 above the move disc, so the two do not share a depth when they mark the same
    // square. The outer radius, 0.273, reaches just past the square's half side.
    builder.Ring({0, PROP_MARK_Y + 0.002f, 0}, SQUARE * 0.7f, SQUARE * 1.05f, 40);
    builder.Disc({0, PROP_MARK_Y + 0.002f, 0}, SQUARE * 0.3f, 24);
    AddMesh(root, builder, Decal({0.92f, 0.12f, 0.12f, BoardProps::KICK_ALPHA}));
}

void BoardProps::BuildMoveEffect(SceneObject& root) {
    // This turns the root itself, so setting the root's rotation afterwards would undo the upward
    // aim.
    Upward(root);
    // Start and end differ only in alpha, so the dust fades without changing colour.
    root.AddComponent<ParticleSystem>().SetSettings(Burst(10, 0.45f, 0.9f, 75.0f, 0.16f, 1.5f,
                                                          {0.93f, 0.87f, 0.74f, 0.85f},
                                                          {0.93f, 0.87f, 0.74f, 0.0f}));
}

void BoardProps::BuildActivateEffect(SceneObject& root) {
    Upward(root);
    root.AddComponent<ParticleSystem>().SetSettings(Burst(
        26, 0.8f, 1.8f, 35.0f, 0.14f, 1.2f, {1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.9f, 0.0f}));
}

void BoardProps::BuildKickEffect(SceneObject& root) {
    // The root is not turned here; the 180 degree cone throws sparks far wider than the other
    // effects do.
    root.AddComponent<ParticleSystem>().SetSettings(Burst(30, 0.7f, 2.6f, 180.0f, 0.17f, 4.0f,
                                                          {1.0f, 0.32f, 0.18f, 1.0f},
                                                          {1.0f, 0.85f, 0.3f, 0.0f}));
}

void BoardProps::BuildFinishLight(SceneObject& root) {
    SceneObject& glow = SceneObject::Create("Glow", &root);
    glow.GetTransform().SetLocalPosition({0, 0.45f, 0});
    // Only this child is a billboard, so the shaft and sparkles do not turn with it.
    glow.AddComponent<engine::Billboard>();
    MeshBuilder quad;
    quad.Billboard({1.6f, 1.6f});
    Material warm = Decal({1.0f, 0.88f, 0.55f, 0.85f});
    warm.additive = true;
    warm.texture = ProceduralTextures::Glow();
    AddMesh(glow, quad, warm);

    SceneObject& shaft = SceneObject::Create("Shaft", &root);
    MeshBuilder cone;
    // The pairs are radius and height: the shaft narrows from 0.32 at the foot to 0.16 at 1.8.
    cone.Lathe({{0.32f, 0.0f}, {0.26f, 0.9f}, {0.16f, 1.8f}}, 32);
    Material light = Decal({1.0f, 0.93f, 0.7f, 0.28f});
    light.additive = true;
    AddMesh(shaft, cone, light);

    SceneObject& sparkles = SceneObject::Create("Sparkles", &root);
    // Only the child is turned, which leaves the glow and the shaft upright.
    Upward(sparkles);
    // The gravity of -0.3 becomes an upward pull, so the sparkles keep rising.
    auto settings = Burst(30, 1.4f, 1.1f, 25.0f, 0.1f, -0.3f, {1.0f, 0.95f, 0.6f, 1.0f},
                          {1.0f, 1.0f, 1.0f, 0.0f});
    settings.playOnAwake = true;
    sparkles.AddComponent<ParticleSystem>().SetSettings(settings);
}

}  // namespace gallop::content
