/*
 * Builds the board as a tree of painted meshes: the frame on the root, one surface mesh, then one
 * object per board position. Each mesh has its own builder, where a colour is set before the
 * shapes that use it, and is then handed to a renderer. Overlapping flat shapes are kept apart by
 * small height differences, so those differences decide what covers what. Widths scale with the
 * radius, but the layer heights are fixed.
 */
#include "content/board_model.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "content/mesh_builder.h"
#include "content/team_palette.h"
#include "core/board.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace gallop::content {
namespace {

using core::Board;
using core::TeamEnum;
using engine::Material;
using engine::MeshRenderer;
using engine::SceneObject;

constexpr TeamEnum TEAMS[] = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN};

// Decal layers above the frame's top (y = 0), far enough apart for a 24-bit depth buffer at
// the game's camera distance.
constexpr float INLAY_Y = 0.003f;
constexpr float PATH_Y = 0.006f;
constexpr float YARD_Y = 0.009f;
constexpr float YARD_INNER_Y = 0.012f;
// At 0.018 this clears both the square's top (0.015) and the inner paint laid 0.001 above it.
constexpr float MARK_Y = BoardModel::SQUARE_TOP + 0.003f;

Material Matte() {
    Material material;
    material.specular = 0.08f;
    return material;
}

// The mesh is taken out of the builder, so fill the builder completely before calling this.
void AddRenderer(SceneObject& object, MeshBuilder& builder, Material material = Matte()) {
    object.AddComponent<MeshRenderer>(std::make_shared<engine::Mesh>(builder.Take()),
                                      std::move(material));
}

// An arrow on the start square pointing the way the team enters the track.
void Arrow(MeshBuilder& builder, const glm::vec3& center, const glm::vec3& direction, float size) {
    // The direction turned a quarter in the ground plane; it must be flat and of unit length for
    // the proportions below to hold.
    const glm::vec3 side{direction.z, 0, -direction.x};
    const glm::vec3 c{center.x, MARK_Y, center.z};
    const glm::vec3 tip = c + direction * size * 0.55f;
    const glm::vec3 backL = c - direction * size * 0.1f + side * size * 0.45f;
    const glm::vec3 backR = c - direction * size * 0.1f - side * size * 0.45f;
    // The fourth corner is a notch slightly ahead of the two back corners. The stem ends at that
    // notch, so its outer edges reach into the head and leave no gap.
    builder.FlatQuad(backL, tip, backR, c - direction * size * 0.05f);
    const float stem = size * 0.16f;
    builder.FlatQuad(
        c - direction * size * 0.5f + side * stem, c - direction * size * 0.05f + side * stem,
        c - direction * size * 0.05f - side * stem, c - direction * size * 0.5f - side * stem);
}

void PaintSurface(SceneObject& root, const board::BoardGeometry& layout) {
    const float r = layout.Radius();
    MeshBuilder builder;
    builder.SetColor(TeamPalette::CREAM);
    // Equal bottom and top heights make the slab a flat sheet.
    builder.RoundedSlab({0, 0, 0}, glm::vec2(1.95f * r), 0.05f * r, INLAY_Y, INLAY_Y);

    // The road under the track: a cross with rounded ends.
    builder.SetColor(TeamPalette::PATH);
    // The arm is 0.491 R wide. The outer lanes' squares reach 0.2295 R from the axis, which leaves
    // a margin of 0.016 R on each side.
    const float arm = 2.0f * (board::BoardGeometry::LANE + 0.068f) * r;
    builder.RoundedSlab({0, 0, 0}, {1.92f * r, arm}, 0.06f * r, PATH_Y, PATH_Y);
    // Both arms lie at one height and cross in the middle; sharing a colour keeps that overlap
    // from showing.
    builder.RoundedSlab({0, 0, 0}, {arm, 1.92f * r}, 0.06f * r, PATH_Y, PATH_Y);

    for (const TeamEnum team : TEAMS) {
        const glm::vec3 home = layout.HomeCenter(team);
        builder.SetColor(TeamPalette::Dark(team));
        builder.RoundedSlab(home, glm::vec2(0.56f * r), 0.07f * r, YARD_Y, YARD_Y);
        builder.SetColor(TeamPalette::Main(team));
        // The smaller square lies 0.001 higher and leaves a dark rim 0.015 R wide.
        builder.RoundedSlab(home, glm::vec2(0.53f * r), 0.06f * r, YARD_Y + 0.001f,
                            YARD_Y + 0.001f);
        builder.SetColor(TeamPalette::WHITE);
        // Wide enough for the yard spots: their centres are 0.08 R from the middle along each axis
        // and their radius is 0.052 R, so they reach 0.132 R of the 0.165 R available.
        builder.RoundedSlab(home, glm::vec2(0.33f * r), 0.05f * r, YARD_INNER_Y, YARD_INNER_Y);
    }

    // The centre: four triangles, each pointing from its team's ladder to the middle.
    const float c =
        (board::BoardGeometry::EDGE - board::BoardGeometry::STEP * 6.0f - BoardModel::SQUARE_HALF) *
        r;
    for (const TeamEnum team : TEAMS) {
        const glm::vec3 d = layout.BaseDirection(team);
        const glm::vec3 side{d.z, 0, -d.x};
        // Here c is (0.905 - 0.726 - 0.052) R = 0.127 R, the inner edge of the sixth rung. Being
        // as wide to each side as it is deep, each triangle fills a quarter of the middle square.
        const glm::vec3 base = -d * c;
        builder.SetColor(TeamPalette::Main(team));
        const glm::vec3 y{0, PATH_Y + 0.002f, 0};
        // The repeated middle corner folds the quad into a triangle.
        builder.FlatQuad(base + side * c + y, y, y, base - side * c + y);
    }
    builder.SetColor(TeamPalette::WHITE);
    builder.Disc({0, PATH_Y + 0.004f, 0}, 0.045f * r, 40);
    builder.SetColor(TeamPalette::WOOD);
    // The ring's inner radius equals the disc's radius, so the two meet without a gap.
    builder.Ring({0, PATH_Y + 0.005f, 0}, 0.045f * r, 0.055f * r, 40);

    SceneObject& surface = SceneObject::Create("Surface", &root);
    AddRenderer(surface, builder);
}

// The kind of position decides the paint: a round yard spot, a ladder rung or a track square.
// Rungs and track squares are a raised slab with a smaller sheet on top, so the slab's colour
// shows as a border.
void PaintCell(SceneObject& cells, const board::BoardGeometry& layout, int position) {
    const float r = layout.Radius();
    const float half = BoardModel::SQUARE_HALF * r;
    const glm::vec3 point = layout.PositionPoint(position);
    const TeamEnum area = Board::TeamAreaOfPosition(position);
    MeshBuilder builder;
    if (Board::IsHomePosition(position)) {
        // A yard spot: a light disc in a ring of the team's colour.
        builder.SetColor(TeamPalette::Dark(area));
        // Ring and disc can share a height because they only touch at 0.78 of the half side.
        builder.Ring({point.x, MARK_Y, point.z}, half * 0.78f, half, 40);
        builder.SetColor(TeamPalette::Light(area));
        builder.Disc({point.x, MARK_Y, point.z}, half * 0.78f, 40);
    } else if (Board::IsFinishPosition(position)) {
        const int order = Board::FinishOrderOfFinishPosition(position);
        builder.SetColor(TeamPalette::Dark(area));
        builder.RoundedSlab(point, glm::vec2(2.0f * half), 0.25f * half, 0.0f,
                            BoardModel::SQUARE_TOP);
        // The two lower rungs are paler: the top four are the finish places.
        builder.SetColor(order < 2 ? TeamPalette::Light(area) : TeamPalette::Main(area));
        builder.RoundedSlab({point.x, 0, point.z}, glm::vec2(1.7f * half), 0.2f * half,
                            BoardModel::SQUARE_TOP + 0.001f, BoardModel::SQUARE_TOP + 0.001f);
    } else {
        const bool start = position == Board::TeamActivatePosition(area);
        const bool door = position == Board::TeamFinishDoorPosition(area);
        builder.SetColor(start ? TeamPalette::Dark(area) : glm::vec4(0.80f, 0.74f, 0.64f, 1.0f));
        builder.RoundedSlab(point, glm::vec2(2.0f * half), 0.25f * half, 0.0f,
                            BoardModel::SQUARE_TOP);
        builder.SetColor(start ? TeamPalette::Main(area) : TeamPalette::WHITE);
        builder.RoundedSlab({point.x, 0, point.z}, glm::vec2(1.7f * half), 0.2f * half,
                            BoardModel::SQUARE_TOP + 0.001f, BoardModel::SQUARE_TOP + 0.001f);
        if (start) {
            builder.SetColor(TeamPalette::WHITE);
            // At this size the tip reaches 0.77 of the half side, inside the inner paint's edge at
            // 0.85.
            Arrow(builder, point, layout.BaseDirection(area), 1.4f * half);
        } else if (door) {
            builder.SetColor(TeamPalette::Main(area));
            builder.Ring({point.x, MARK_Y, point.z}, 0.45f * half, 0.7f * half, 32);
        }
    }
    SceneObject& cell = SceneObject::Create("Cell_" + std::to_string(position), &cells);
    AddRenderer(cell, builder);
}

}  // namespace

SceneObject& BoardModel::Build(SceneObject* parent, float radius) {
    const board::BoardGeometry layout(radius);
    SceneObject& root = SceneObject::Create("BoardModel", parent);
    MeshBuilder frame;
    frame.SetColor(TeamPalette::WOOD);
    // The top is exactly y = 0, the level from which all the layer heights above are measured.
    frame.RoundedSlab({0, 0, 0}, glm::vec2(2.0f * radius), 0.05f * radius, -0.06f * radius, 0.0f);
    Material wood = Matte();
    wood.specular = 0.25f;
    AddRenderer(root, frame, wood);

    // Surface and cells go on child objects, so the root's own renderer holds the frame alone.
    PaintSurface(root, layout);
    SceneObject& cells = SceneObject::Create("Cells", &root);
    for (int position = 0; position < Board::TOTAL_POSITIONS; ++position) {
        PaintCell(cells, layout, position);
    }
    return root;
}

}  // namespace gallop::content
