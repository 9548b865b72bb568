/*
 * Checks the data that rendering works from: mesh vertices, indices and bounds, texture pixels,
 * the ids that link sprites to textures, and where renderers and billboards end up in the world.
 * The mesh, bounds, texture and library tests run on plain values without an app. The tests that
 * create scene objects declare a TestDriver first, so that it outlives their use of those objects.
 * UnitQuad supplies the geometry for both the mesh tests and the renderer test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/billboard.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/sprite.h"

namespace gallop::engine {
namespace {

// One unit wide and deep, flat at y = 0 and centred on the origin, so a scale factor is also the
// resulting width. The two triangles share the corners a and c.
Mesh UnitQuad() {
    Mesh mesh;
    const auto a = mesh.AddVertex({{-0.5f, 0, -0.5f}});
    const auto b = mesh.AddVertex({{0.5f, 0, -0.5f}});
    const auto c = mesh.AddVertex({{0.5f, 0, 0.5f}});
    const auto d = mesh.AddVertex({{-0.5f, 0, 0.5f}});
    mesh.AddTriangle(a, c, b);
    mesh.AddTriangle(a, d, c);
    return mesh;
}

TEST(MeshTest, BoundsFollowVerticesAndAppendMovesThem) {
    Mesh mesh = UnitQuad();
    EXPECT_EQ(mesh.LocalBounds().min, glm::vec3(-0.5f, 0, -0.5f));
    EXPECT_EQ(mesh.LocalBounds().max, glm::vec3(0.5f, 0, 0.5f));

    Mesh combined;
    // The moved copy spans x 2.5 to 3.5 at y = 1 and the scaled copy spans -1 to 1 at y = 0. Their
    // union runs from (-1, 0, -1) to (3.5, 1, 1).
    combined.Append(mesh, glm::translate(glm::mat4(1.0f), {3, 1, 0}));
    combined.Append(mesh, glm::scale(glm::mat4(1.0f), {2, 1, 2}));
    EXPECT_EQ(combined.Vertices().size(), 8u);
    EXPECT_EQ(combined.TriangleCount(), 4u);
    // The second copy's indices point at its own vertices.
    EXPECT_EQ(combined.Indices()[6], 4u);
    EXPECT_EQ(combined.LocalBounds().min, glm::vec3(-1, 0, -1));
    EXPECT_EQ(combined.LocalBounds().max, glm::vec3(3.5f, 1, 1));
}

TEST(MeshTest, RefusesIndicesPastTheLastVertexAndCountsVersions) {
    Mesh mesh = UnitQuad();
    const auto before = mesh.Version();
    // The quad has vertices 0 to 3, so 4 is the first index out of range. The unchanged version
    // shows that a refused triangle does not count as an edit.
    EXPECT_THROW(mesh.AddTriangle(0, 1, 4), std::out_of_range);
    EXPECT_EQ(mesh.Version(), before);
    mesh.Clear();
    EXPECT_TRUE(mesh.LocalBounds().Empty());
    EXPECT_GT(mesh.Version(), before);
}

TEST(BoundsTest, RotatedBoxGrowsToHoldItsCorners) {
    Bounds box;
    box.Encapsulate(glm::vec3(-1, -1, -1));
    box.Encapsulate(glm::vec3(1, 1, 1));
    const Bounds turned =
        box.Transformed(glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0}));
    // Turning about y by 45 degrees brings a corner at (1, 1) in the xz plane onto an axis, at
    // distance sqrt(2). The height is unaffected.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y, 1.0f, 1e-5f);
    // An empty box has no corners to transform and must stay empty.
    EXPECT_TRUE(Bounds{}.Transformed(glm::mat4(1.0f)).Empty());
}

TEST(TextureTest, PixelsReadBackAndBlendByCoverage) {
    Texture texture(4, 2, {0, 0, 1, 1});
    texture.SetPixel(3, 1, {1, 0, 0, 1});
    EXPECT_EQ(texture.GetPixel(3, 1), (Color{1, 0, 0, 1}));
    // Outside the image: writes ignored, reads transparent.
    texture.SetPixel(4, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixel(-1, 0), (Color{0, 0, 0, 0}));

    // Half coverage of white over opaque blue gives red 0 + 0.5, while blue and alpha are already
    // 1 and stay there.
    texture.BlendPixel(0, 0, {1, 1, 1, 1}, 0.5f);
    const Color half = texture.GetPixel(0, 0);
    EXPECT_NEAR(half.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.b, 1.0f, 0.01f);
    EXPECT_NEAR(half.a, 1.0f, 0.01f);
    EXPECT_THROW(Texture(0, 3), std::invalid_argument);
}

// UI sprites carry a texture's id; the renderer resolves it. Replacing a texture under its
// name must keep the id, or sprites handed out before would draw nothing.
TEST(TextureLibraryTest, IdsStayWithTheirNamesAndSpritesCarryThem) {
    TextureLibrary library;
    const auto frame = std::make_shared<Texture>(64, 32);
    const std::uint32_t frameId = library.Add("Sprites/Frame", frame, glm::vec4(8.0f));
    const std::uint32_t iconId = library.Add("Sprites/Icon", std::make_shared<Texture>(16, 16));
    // Ids count up from 1, which leaves 0 to mean that no texture has that name.
    EXPECT_EQ(frameId, 1u);
    EXPECT_EQ(iconId, 2u);
    EXPECT_EQ(library.IdOf("Sprites/Icon"), iconId);
    EXPECT_EQ(library.IdOf("Sprites/None"), 0u);
    EXPECT_EQ(library.ById(frameId), frame);
    EXPECT_EQ(library.ById(0), nullptr);
    EXPECT_EQ(library.ById(3), nullptr);
    const auto sprite = library.Sprite("Sprites/Frame");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TextureId(), frameId);
    EXPECT_EQ(sprite->Size(), glm::vec2(64.0f, 32.0f));
    EXPECT_EQ(sprite->Border(), glm::vec4(8.0f));
    EXPECT_EQ(library.Sprite("Sprites/Frame"), sprite);
    EXPECT_EQ(library.Sprite("Sprites/None"), nullptr);

    const auto repainted = std::make_shared<Texture>(32, 32);
    // Added again without a border, the name keeps its id, so the old sprite resolves to the new
    // image. A fresh lookup yields a sprite without the old border.
    EXPECT_EQ(library.Add("Sprites/Frame", repainted), frameId);
    EXPECT_EQ(library.ById(sprite->TextureId()), repainted);
    EXPECT_EQ(library.Count(), 2u);
    EXPECT_FALSE(library.Sprite("Sprites/Frame")->HasBorder());
}

TEST(MeshRendererTest, WorldBoundsFollowTheObjectAndItsParent) {
    TestDriver driver;
    SceneObject& parent = SceneObject::Create("Board");
    parent.GetTransform().SetLocalScale({10, 1, 10});
    SceneObject& child = SceneObject::Create("Square", &parent);
    child.GetTransform().SetLocalPosition({0.2f, 0, 0});
    auto& renderer =
        child.AddComponent<MeshRenderer>(std::make_shared<Mesh>(UnitQuad()), Material{});
    const Bounds world = renderer.WorldBounds();
    // The parent's scale of 10 applies to the child's offset and to its mesh: 0.2 * 10 = 2 for the
    // centre and 0.5 * 10 = 5 for the half width.
    EXPECT_NEAR(world.Center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.Extents().x, 5.0f, 1e-5f);
    // A renderer that was given no mesh reports empty bounds.
    EXPECT_TRUE(SceneObject::Create("Empty").AddComponent<MeshRenderer>().WorldBounds().Empty());
}

TEST(BillboardTest, TurnsParallelToTheMainCamera) {
    TestDriver driver;
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetEulerAngles({50, 30, 0});
    SceneObject& label = SceneObject::Create("Label");
    label.AddComponent<Billboard>();
    driver.Step(1);
    // The label shares the camera's view direction rather than pointing at the camera, so its own
    // position does not matter.
    const glm::vec3 forward = label.GetTransform().Forward();
    const glm::vec3 view = cameraObject.GetTransform().Forward();
    EXPECT_NEAR(forward.x, view.x, 1e-5f);
    EXPECT_NEAR(forward.y, view.y, 1e-5f);
    EXPECT_NEAR(forward.z, view.z, 1e-5f);
}

}  // namespace
}  // namespace gallop::engine
