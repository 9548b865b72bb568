/*
 * Builds the board at several radii and measures it through MeshRenderer::WorldBounds, against the
 * requested radius in one test and against the points BoardGeometry computes in the other. The
 * fixture's TestDriver exists before each test body runs. No frame is stepped, so the checks read
 * the geometry just as Build leaves it.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/board_geometry.h"
#include "content/board_model.h"
#include "core/board.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"

namespace gallop::content {
namespace {

using engine::MeshRenderer;
using engine::SceneObject;

class BoardModelTest : public ::testing::Test {
  protected:
    engine::TestDriver driver;
};

TEST_F(BoardModelTest, FrameBoundsGiveTheRadiusAndTheSurfaceIsAtZero) {
    for (const float radius : {1.0f, 5.0f, 7.5f}) {
        SceneObject& board = BoardModel::Build(nullptr, radius);
        const engine::Bounds bounds = board.GetComponent<MeshRenderer>()->WorldBounds();
        // Extents are half sizes, so a board of radius 5 spans 10 units along x and z and its
        // extent equals the radius.
        EXPECT_NEAR(bounds.Extents().x, radius, 1e-4f);
        EXPECT_NEAR(bounds.Extents().z, radius, 1e-4f);
        EXPECT_NEAR(bounds.Center().x, 0.0f, 1e-5f);
        EXPECT_NEAR(bounds.Center().z, 0.0f, 1e-5f);
        EXPECT_NEAR(bounds.max.y, 0.0f, 1e-6f);
        // Nothing painted on top pokes out of the frame or rises above a square's top.
        for (const MeshRenderer* part : board.GetComponentsInChildren<MeshRenderer>()) {
            const engine::Bounds b = part->WorldBounds();
            EXPECT_LE(b.max.x, radius + 1e-4f) << part->Name();
            EXPECT_LE(b.max.y, BoardModel::SQUARE_TOP + 0.01f) << part->Name();
        }
        // Removed before the next radius is built, so boards of different sizes never coexist.
        SceneObject::DestroyImmediate(&board);
    }
}

TEST_F(BoardModelTest, EveryPaintedCellIsCentredOnItsPositionPoint) {
    constexpr float RADIUS = 5.0f;
    BoardModel::Build(nullptr, RADIUS);
    const board::BoardGeometry layout(RADIUS);
    for (int position = 0; position < core::Board::TOTAL_POSITIONS; ++position) {
        SceneObject* cell = SceneObject::Find("BoardModel/Cells/Cell_" + std::to_string(position));
        // Stops the test on a missing name, since the next line dereferences the cell.
        ASSERT_NE(cell, nullptr) << position;
        const engine::Bounds bounds = cell->GetComponent<MeshRenderer>()->WorldBounds();
        const glm::vec3 point = layout.PositionPoint(position);
        EXPECT_NEAR(bounds.Center().x, point.x, 1e-3f) << position;
        EXPECT_NEAR(bounds.Center().z, point.z, 1e-3f) << position;
        // Smaller than the closest spacing, so neighbouring squares never touch.
        EXPECT_LT(bounds.Extents().x, 0.06f * RADIUS) << position;
        // At radius 5 the limit is a half size of 0.3, so a square must be under 0.6 wide.
        EXPECT_LT(bounds.Extents().z, 0.06f * RADIUS) << position;
    }
}

}  // namespace
}  // namespace gallop::content
