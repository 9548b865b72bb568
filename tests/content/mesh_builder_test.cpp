/*
 * Checks the geometry that MeshBuilder generates by properties that hold for any correct result:
 * total area, triangle counts, bounds and the direction of normals. No exact vertex order is
 * fixed, so the algorithms may change as long as the shapes stay the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/mesh_builder.h"

namespace gallop::content {
namespace {

// Adds half the absolute cross product of each triangle, so winding has no effect on the sum.
// Because nothing cancels, triangles that overlap or spill into a notch push the total above the
// outline's true area. The index count must be a multiple of three.
float TriangleArea(const std::vector<glm::vec2>& points, const std::vector<std::uint32_t>& tris) {
    float area = 0.0f;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec2 a = points[tris[i]];
        const glm::vec2 b = points[tris[i + 1]];
        const glm::vec2 c = points[tris[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

TEST(MeshBuilderTest, TriangulationCoversConcaveOutlinesInEitherWinding) {
    // An L shape (area 3) and the same outline clockwise.
    std::vector<glm::vec2> shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        const auto tris = MeshBuilder::Triangulate(shape);
        // A simple outline of n points splits into n - 2 triangles: six points give four
        // triangles, or 12 indices.
        EXPECT_EQ(tris.size(), 3u * (shape.size() - 2));
        EXPECT_NEAR(TriangleArea(shape, tris), 3.0f, 1e-5f);
        std::reverse(shape.begin(), shape.end());
    }
    EXPECT_TRUE(MeshBuilder::Triangulate({{0, 0}, {1, 0}}).empty());
}

TEST(MeshBuilderTest, LatheAndExtrusionNormalsPointOutward) {
    MeshBuilder lathe;
    lathe.Lathe({{0.5f, 0.0f}, {0.3f, 0.5f}, {0.0f, 1.0f}}, 16);
    for (const auto& v : lathe.GetMesh().Vertices()) {
        const glm::vec3 radial{v.position.x, 0, v.position.z};
        // Vertices on the axis have no outward direction to compare with, so the tip at radius 0
        // is skipped.
        if (glm::length(radial) > 1e-3f) {
            EXPECT_GT(glm::dot(v.normal, radial), 0.0f);
        }
    }
    EXPECT_NEAR(lathe.GetMesh().LocalBounds().max.x, 0.5f, 1e-5f);

    MeshBuilder prism;
    prism.Extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.4f);
    const auto& mesh = prism.GetMesh();
    // Two caps of two triangles and four sides of two make 12.
    EXPECT_EQ(mesh.TriangleCount(), 2u * 2u + 4u * 2u);
    const glm::vec3 center = mesh.LocalBounds().Center();
    for (const auto& v : mesh.Vertices()) {
        // Comparing with the direction from the centre works because this prism is convex.
        EXPECT_GE(glm::dot(v.normal, v.position - center), 0.0f);
    }
    EXPECT_NEAR(mesh.LocalBounds().Extents().z, 0.2f, 1e-6f);
}

}  // namespace
}  // namespace gallop::content
