/*
 * Builds a playing piece as two children of the root: a solid model and a flat shadow. The model's
 * plinth, body, head, mane and eyes go into one mesh through a single MeshBuilder, whose current
 * colour applies to the shapes that follow it. Mesh coordinates are unscaled, with y = 0 at the
 * foot; the model's transform applies SCALE, while the shadow, being its sibling, has to include
 * that factor in its own size.
 */
#include "content/piece_model.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/board_model.h"
#include "content/mesh_builder.h"
#include "content/procedural_textures.h"
#include "content/team_palette.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace gallop::content {
namespace {

using core::TeamEnum;
using engine::Material;
using engine::MeshRenderer;
using engine::SceneObject;

engine::Mesh PieceMesh(TeamEnum team) {
    MeshBuilder builder;
    // Plinth in the dark shade, body in the main colour.
    builder.SetColor(TeamPalette::Dark(team));
    // The profile starts on the axis, which closes the underside, and stops open at radius 0.17,
    // height 0.08. The body's profile begins at that same point with the same 36 segments, so the
    // two rims meet without a gap while the colour changes there.
    builder.Lathe({{0.0f, 0.0f}, {0.205f, 0.0f}, {0.21f, 0.03f}, {0.2f, 0.065f}, {0.17f, 0.08f}},
                  36);
    builder.SetColor(TeamPalette::Main(team));
    builder.Lathe({{0.17f, 0.08f},
                   {0.15f, 0.11f},
                   {0.115f, 0.16f},
                   {0.095f, 0.24f},
                   {0.09f, 0.31f},
                   {0.115f, 0.34f},
                   {0.125f, 0.365f},
                   {0.0f, 0.375f}},
                  36);
    // The head in profile, looking along +X.
    const std::vector<glm::vec2> head = {
        {-0.10f, 0.35f},   {0.05f, 0.35f},  {0.06f, 0.43f},  {0.14f, 0.42f},   {0.205f, 0.44f},
        {0.215f, 0.49f},   {0.16f, 0.57f},  {0.07f, 0.635f}, {0.045f, 0.71f},  {0.015f, 0.66f},
        {-0.025f, 0.725f}, {-0.05f, 0.64f}, {-0.10f, 0.56f}, {-0.125f, 0.46f},
    };
    // The head's outline starts at height 0.35, below the body's top at 0.375, so the neck is sunk
    // into the base and no gap shows.
    builder.Extrude(head, 0.11f);
    // The mane along the back of the neck, in the dark shade.
    builder.SetColor(TeamPalette::Dark(team));
    const std::vector<glm::vec2> mane = {
        {-0.125f, 0.46f}, {-0.10f, 0.56f}, {-0.05f, 0.64f}, {-0.035f, 0.67f},
        {-0.085f, 0.63f}, {-0.14f, 0.56f}, {-0.16f, 0.45f},
    };
    // The mane shares three outline points with the head. Being thinner, 0.075 against 0.11, its
    // side caps lie inside the head's and do not flicker against them where the outlines overlap.
    builder.Extrude(mane, 0.075f);
    // Eyes on both sides.
    builder.SetColor(TeamPalette::INK);
    for (const float side : {-1.0f, 1.0f}) {
        // The head's caps are at z = 0.055 on either side. Each eye spans 0.053 to 0.059, so it is
        // rooted in the head and stands out by 0.004.
        builder.Box({0.075f, 0.575f, side * 0.056f}, {0.035f, 0.035f, 0.006f});
    }
    return builder.Take();
}

}  // namespace

std::string PieceModel::TemplatePath(TeamEnum team) {
    std::string name(core::ToString(team));
    // Starts at 1 to keep the first letter as it is: "RED" would give "Board/Piece_Red". The cast
    // to unsigned char is needed because std::tolower is undefined for negative char values.
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return "Board/Piece_" + name;
}

void PieceModel::Build(SceneObject& root, TeamEnum team) {
    SceneObject& model = SceneObject::Create("model", &root);
    model.GetTransform().SetLocalPosition({0, MODEL_LOCAL_Y, 0});
    model.GetTransform().SetLocalScale(glm::vec3(SCALE));
    Material plastic;
    plastic.specular = 0.45f;
    model.AddComponent<MeshRenderer>(std::make_shared<engine::Mesh>(PieceMesh(team)), plastic);
    auto& collider = model.AddComponent<engine::BoxCollider>();
    // The box is given in mesh units, before SCALE. Its centre is raised by half the height
    // because the mesh stands on y = 0 and is not centred on it.
    collider.SetCenter({0.0f, HEIGHT * 0.5f, 0.0f});
    collider.SetSize({2.0f * BASE_RADIUS, HEIGHT, 2.0f * BASE_RADIUS});
    model.AddComponent<engine::RigidBody>().SetKinematic(true);

    SceneObject& shadow = SceneObject::Create("shadow", &root);
    // Parented to the root, so turning the model leaves the shadow still. The extra 0.006 keeps
    // the quad from lying in the same plane as the square and flickering.
    shadow.GetTransform().SetLocalPosition({0, BoardModel::SQUARE_TOP + 0.006f, 0});
    MeshBuilder quad;
    // Half the quad's side: 0.21 * 1.3 * 1.45 is about 0.396, against a scaled base radius of
    // 0.273, which leaves room for the soft edge.
    const float r = BASE_RADIUS * SCALE * 1.45f;
    quad.FlatQuad({-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r});
    Material soft;
    soft.texture = ProceduralTextures::SoftShadow();
    soft.transparent = true;
    soft.unlit = true;
    shadow.AddComponent<MeshRenderer>(std::make_shared<engine::Mesh>(quad.Take()), soft);
}

}  // namespace gallop::content
