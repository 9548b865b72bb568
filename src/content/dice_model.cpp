#include "content/dice_model.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/mesh_builder.h"
#include "content/procedural_textures.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::SceneObject;

// A small deterministic generator (SplitMix64): the same clips on every platform and library.
class Seeded {
  public:
    explicit Seeded(std::uint64_t seed) : state(seed) {}
    float Next(float low, float high) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }

  private:
    std::uint64_t state;
};

// Keys sampled from a smooth function with its derivative as tangents.
template <class F>
AnimationCurve Sampled(F f, float length, int samples) {
    std::vector<Keyframe> keys;
    const float h = length * 1e-3f;
    for (int i = 0; i <= samples; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(samples);
        const float slope = (f(std::min(t + h, length)) - f(std::max(t - h, 0.0f))) /
                            (std::min(t + h, length) - std::max(t - h, 0.0f));
        keys.push_back({t, f(t), slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

// How far along the ground path the die is at u (0..1): fast at first, easing to rest.
float Travel(float u) {
    return 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
}

}  // namespace

glm::vec3 DiceModel::FaceNormal(int value) {
    // Opposite faces add up to seven.
    switch (value) {
        case 1:
            return {0, 1, 0};
        case 6:
            return {0, -1, 0};
        case 2:
            return {0, 0, 1};
        case 5:
            return {0, 0, -1};
        case 3:
            return {1, 0, 0};
        default:
            return {-1, 0, 0};
    }
}

glm::vec3 DiceModel::RestEuler(int value) {
    // Found through the transform's own Euler convention, so it cannot disagree with it.
    for (const float x : {0.0f, 90.0f, 180.0f, 270.0f}) {
        for (const float z : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const glm::vec3 up = engine::Transform::EulerToQuat({x, 0, z}) * FaceNormal(value);
            if (up.y > 0.999f) {
                return {x, 0, z};
            }
        }
    }
    return {0, 0, 0};
}

std::string DiceModel::StateName(int value, int variant) {
    return std::to_string(value) + (variant == 0 ? "a" : "b");
}

std::string DiceModel::TemplatePath(int dieIndex) {
    return "Board/Dice_" + std::to_string(dieIndex);
}

std::shared_ptr<AnimationClip> DiceModel::MakeRollClip(int dieIndex, int value, int variant) {
    Seeded random(static_cast<std::uint64_t>(dieIndex * 1000 + value * 10 + variant) * 7919u + 17u);
    const float length = ROLL_SECONDS;
    const float half = SIZE * 0.5f;
    auto clip = std::make_shared<AnimationClip>(StateName(value, variant), length, false);

    // From off the near edge of the board toward the rest point, thrown a little across.
    const float side = dieIndex == 1 ? -1.0f : 1.0f;
    const glm::vec3 start{side * random.Next(1.6f, 2.6f), 0.0f, -random.Next(2.6f, 3.6f)};
    const glm::vec3 end{random.Next(-0.08f, 0.08f), 0.0f, random.Next(-0.08f, 0.08f)};
    clip->SetCurve(
        "", AnimationClip::Property::POSITION_X,
        Sampled([=](float t) { return start.x + (end.x - start.x) * Travel(t / length); }, length,
                16));
    clip->SetCurve(
        "", AnimationClip::Property::POSITION_Z,
        Sampled([=](float t) { return start.z + (end.z - start.z) * Travel(t / length); }, length,
                16));

    // Height: a drop from the hand, then three bounces of falling height, each a parabola
    // between ground contacts (exact in Hermite form with slopes of ±4h/dt).
    const float drop = random.Next(1.4f, 1.9f);
    const std::array<float, 4> contacts = {FIRST_CONTACT, 0.68f, 0.96f, 1.14f};
    const std::array<float, 3> heights = {random.Next(0.55f, 0.75f), random.Next(0.22f, 0.32f),
                                          random.Next(0.06f, 0.1f)};
    std::vector<Keyframe> y;
    const float fall = contacts[0];
    y.push_back({0.0f, half + drop, 0.0f, 0.0f});
    Keyframe contact{fall, half, -2.0f * drop / fall, 0.0f};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const float dt = contacts[i + 1] - contacts[i];
        contact.outTangent = 4.0f * heights[i] / dt;
        y.push_back(contact);
        contact = {contacts[i + 1], half, -4.0f * heights[i] / dt, 0.0f};
    }
    y.push_back(contact);
    y.push_back({length, half, 0.0f, 0.0f});
    clip->SetCurve("", AnimationClip::Property::POSITION_Y, AnimationCurve(std::move(y)));

    // Tumbling: whole turns about each axis that slow to nothing on the resting angles, so
    // the last frame shows the value on top.
    const glm::vec3 rest = RestEuler(value);
    const float yaw = random.Next(-35.0f, 35.0f);
    const std::array<float, 3> spins = {360.0f * std::round(random.Next(2.0f, 3.0f)),
                                        360.0f * std::round(random.Next(0.0f, 1.0f)),
                                        360.0f * std::round(random.Next(1.0f, 2.0f))};
    const std::array<float, 3> finals = {rest.x, rest.y + yaw, rest.z};
    const std::array<AnimationClip::Property, 3> axes = {AnimationClip::Property::ROTATION_X,
                                                         AnimationClip::Property::ROTATION_Y,
                                                         AnimationClip::Property::ROTATION_Z};
    // The tumble is over by the last contact; the die then only slides to a stop.
    const float settle = contacts[3];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float spin = spins[axis] * (axis == 1 ? 1.0f : side);
        const float final = finals[axis];
        clip->SetCurve("", axes[axis],
                       Sampled(
                           [=](float t) {
                               const float u = std::min(t / settle, 1.0f);
                               return final - spin * (1.0f - u) * (1.0f - u);
                           },
                           length, 24));
    }
    return clip;
}

void DiceModel::Build(SceneObject& root, int dieIndex) {
    SceneObject& model = SceneObject::Create("Model", &root);
    MeshBuilder builder;
    // Each face maps its column of the face atlas; the slightly smaller inner cube's
    // bevel is suggested by the texture's darker rim.
    const float h = SIZE * 0.5f;
    for (int value = 1; value <= 6; ++value) {
        const glm::vec3 n = FaceNormal(value);
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * h;
        const float u0 = static_cast<float>(value - 1) / 6.0f;
        const float u1 = static_cast<float>(value) / 6.0f;
        engine::Mesh& mesh = builder.GetMesh();
        const auto a = mesh.AddVertex({c - u * h - v * h, n, {u0, 0}, glm::vec4(1.0f)});
        const auto b = mesh.AddVertex({c + u * h - v * h, n, {u1, 0}, glm::vec4(1.0f)});
        const auto cc = mesh.AddVertex({c + u * h + v * h, n, {u1, 1}, glm::vec4(1.0f)});
        const auto d = mesh.AddVertex({c - u * h + v * h, n, {u0, 1}, glm::vec4(1.0f)});
        mesh.AddTriangle(a, b, cc);
        mesh.AddTriangle(a, cc, d);
    }
    engine::Material ivory;
    ivory.texture = ProceduralTextures::DieFaces();
    ivory.specular = 0.35f;
    model.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(builder.Take()), ivory);
    model.GetTransform().SetLocalPosition({0, h, 0});
    model.GetTransform().SetLocalEulerAngles(RestEuler(1));
    auto& animator = model.AddComponent<engine::Animator>();
    for (int value = 1; value <= 6; ++value) {
        for (int variant = 0; variant < 2; ++variant) {
            animator.AddState(StateName(value, variant), MakeRollClip(dieIndex, value, variant));
        }
    }
    auto& trigger = model.AddComponent<engine::BoxCollider>();
    trigger.SetSize(glm::vec3(SIZE));
    trigger.SetTrigger(true);
    model.AddComponent<engine::RigidBody>().SetKinematic(true);

    SceneObject& shadow = SceneObject::Create("Shadow", &root);
    shadow.GetTransform().SetLocalPosition({0, 0.025f, 0});
    MeshBuilder quad;
    const float r = SIZE * 0.95f;
    quad.FlatQuad({-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r});
    engine::Material soft;
    soft.texture = ProceduralTextures::SoftShadow();
    soft.transparent = true;
    soft.unlit = true;
    shadow.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(quad.Take()), soft);
}

SceneObject& DiceModel::BuildGround(SceneObject* parent, float radius) {
    SceneObject& ground = SceneObject::Create("Ground", parent);
    auto& box = ground.AddComponent<engine::BoxCollider>();
    // A hair above the surface, so a die resting on the board still counts as touching it.
    box.SetCenter({0, -0.49f, 0});
    box.SetSize({2.0f * radius, 1.0f, 2.0f * radius});
    return ground;
}

}  // namespace gallop::content
