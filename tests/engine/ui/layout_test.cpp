/*
 * Checks where UI rectangles land on screen and which quads a canvas draws for them. Each test
 * builds its own UiFixture, adds elements, sets their properties and then runs Layout() or
 * driver.Step(), because rectangles, world corners and the draw list are read from the result of
 * that pass. Expected numbers are worked out by hand, mostly for a 1080 x 1920 screen whose centre
 * is (540, 960), with y growing upwards. World corners are indexed from the bottom-left: 0 is
 * bottom-left, 1 top-left and 2 top-right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace gallop::engine::ui {
namespace {

using testing::UiFixture;

// One window and scaler setting with the scale factor it must give. The factor is written as a
// ratio to the 1080 x 1920 reference, so a case does not depend on the scaler's own arithmetic.
struct ScreenCase {
    glm::ivec2 screen;
    CanvasScaler::ScreenMatchMode mode;
    // 0 follows the width, 1 follows the height and 0.5 blends them evenly; the expected scales
    // for EXPAND and SHRINK do not depend on it.
    float match;
    float expectedScale;
};

class ScalerLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// A corner badge and a stretched panel must land on the same screen places a designer sees
// on the reference phone, scaled, whatever the window.
TEST_P(ScalerLayoutTest, AnchoredAndStretchedRectanglesFollowTheScreen) {
    const ScreenCase c = GetParam();
    UiFixture ui(c.screen);
    ui.scaler.SetScreenMatchMode(c.mode);
    ui.scaler.SetMatchWidthOrHeight(c.match);

    // Anchors and pivot both sit in the top-right corner, so the anchored position is the distance
    // from the screen's corner to the badge's own corner. At 720 x 1280 the scale is 2/3, which
    // puts the right edge at 720 - 13.3 = 706.7 and the left edge at 720 - 146.7 = 573.3.
    RectTransform& badge = ui.Element("Badge");
    badge.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});
    badge.SetAnchoredPosition({-20.0f, -30.0f});
    badge.SetSizeDelta({200.0f, 100.0f});

    RectTransform& panel = ui.Element("Panel");
    // With the anchors spread over the whole parent, the offsets act as insets: 10 at the left and
    // right, 40 at the bottom and 60 at the top. The maximum offsets are negative because they
    // point inwards from the top-right corner.
    panel.Stretch();
    panel.SetOffsetMin({10.0f, 40.0f});
    panel.SetOffsetMax({-10.0f, -60.0f});

    ui.Layout();
    const float s = c.expectedScale;
    EXPECT_NEAR(ui.canvas.ScaleFactor(), s, 1e-4f);
    const float w = static_cast<float>(c.screen.x);
    const float h = static_cast<float>(c.screen.y);

    const auto b = badge.GetWorldCorners();
    EXPECT_NEAR(b[2].x, w - 20.0f * s, 1e-2f);  // top-right corner
    EXPECT_NEAR(b[2].y, h - 30.0f * s, 1e-2f);
    EXPECT_NEAR(b[0].x, w - 220.0f * s, 1e-2f);  // bottom-left corner
    EXPECT_NEAR(b[0].y, h - 130.0f * s, 1e-2f);

    const auto p = panel.GetWorldCorners();
    EXPECT_NEAR(p[0].x, 10.0f * s, 1e-2f);
    EXPECT_NEAR(p[0].y, 40.0f * s, 1e-2f);
    EXPECT_NEAR(p[2].x, w - 10.0f * s, 1e-2f);
    EXPECT_NEAR(p[2].y, h - 60.0f * s, 1e-2f);
    // GetRect() is in canvas units while the corners are in pixels, so the window width is divided
    // by the scale before the two insets come off. For 2400 x 1080 with EXPAND that is 2400 /
    // 0.5625 - 20, about 4246.7.
    EXPECT_NEAR(panel.GetRect().width, w / s - 20.0f, 1e-2f);
}

// The two 2400 x 1080 cases differ only in mode. The axis ratios are 2400/1080 = 2.22 and
// 1080/1920 = 0.5625; EXPAND must take the smaller and SHRINK the larger.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerLayoutTest,
    ::testing::Values(
        ScreenCase{{1080, 1920}, CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT, 0.0f, 1.0f},
        ScreenCase{{720, 1280},
                   CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
                   0.0f,
                   720.0f / 1080.0f},
        // Tablet, portrait, matched on height.
        ScreenCase{{1536, 2048},
                   CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
                   1.0f,
                   2048.0f / 1920.0f},
        // Landscape desktop window blended halfway in log space: sqrt(1920/1080 * 1080/1920) = 1.
        ScreenCase{{1920, 1080}, CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT, 0.5f, 1.0f},
        ScreenCase{{2400, 1080}, CanvasScaler::ScreenMatchMode::EXPAND, 0.0f, 1080.0f / 1920.0f},
        ScreenCase{{2400, 1080}, CanvasScaler::ScreenMatchMode::SHRINK, 0.0f, 2400.0f / 1080.0f}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        const ScreenCase& c = info.param;
        // The mode has to be part of the name: 2400 x 1080 appears twice with the same match
        // value, and GoogleTest requires unique parameter names.
        const char* mode = c.mode == CanvasScaler::ScreenMatchMode::EXPAND   ? "Expand"
                           : c.mode == CanvasScaler::ScreenMatchMode::SHRINK ? "Shrink"
                                                                             : "Match";
        // The match value goes in as a whole percentage because a test name may not contain a
        // decimal point. The blended case becomes "1920x1080_Match50".
        return std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + "_" + mode +
               std::to_string(std::lround(c.match * 100.0f));
    });

// Sets a rectangle through its two offsets and reads both back, so setting the maximum must leave
// the minimum where it was. The pivot is off-centre on x, which would expose a conversion between
// offsets and position that assumes a centred pivot.
TEST(RectTransformTest, OffsetsAndAnchoredPositionAreOneState) {
    UiFixture ui;
    RectTransform& rect = ui.Element("Box");
    // Stretched across the width but pinned to the bottom edge, so the two axes are sized
    // differently: the width is the parent's plus the offset difference, 1080 + (-50 - 30) = 1000,
    // and the height is the difference alone, 110 - 10 = 100.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.25f, 0.5f});
    rect.SetOffsetMin({30.0f, 10.0f});
    rect.SetOffsetMax({-50.0f, 110.0f});
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 30.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMin().y, 10.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -50.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().y, 110.0f);
    ui.Layout();
    EXPECT_FLOAT_EQ(rect.GetRect().width, 1080.0f - 80.0f);
    EXPECT_FLOAT_EQ(rect.GetRect().height, 100.0f);
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 30.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 10.0f, 1e-3f);
}

// A stretched child must inherit its parent's scale. The 400 x 200 popup at half scale covers 200
// x 100 pixels around (540, 960), so the child's left edge is at 440 and its top at 1010.
TEST(RectTransformTest, ScaleAndNestingGoThroughTheTransform) {
    UiFixture ui;
    RectTransform& parent = ui.Element("Popup");
    parent.SetSizeDelta({400.0f, 200.0f});
    RectTransform& child = ui.Element("Content", &parent.Object());
    child.Stretch();
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ui.Layout();
    const auto corners = child.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 540.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960.0f + 50.0f, 1e-3f);
    // Hit testing follows the scaled quad, not the unscaled rectangle.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {540.0f + 90.0f, 960.0f},
                                                                   nullptr));
    // 110 to the right is past the scaled half-width of 100 but still within the unscaled 200, so
    // this point tells the two apart.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
        child, {540.0f + 110.0f, 960.0f}, nullptr));
}

// Window and reference resolution have the same shape, giving a scale of 2. The camera is moved
// away from the origin, so the canvas fills the view only if it is placed relative to the camera.
TEST(CanvasTest, CameraCanvasFillsTheViewAndConvertsPointsThroughTheCamera) {
    UiFixture ui({1000, 2000});
    SceneObject& eye = SceneObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    ui.canvas.SetRenderMode(Canvas::RenderMode::SCREEN_SPACE_CAMERA);
    ui.canvas.SetWorldCamera(&camera);
    ui.canvas.SetPlaneDistance(5.0f);
    ui.scaler.SetReferenceResolution({500.0f, 1000.0f});
    // The third argument gives the element an Image, without which it would add no quad to the
    // draw list.
    RectTransform& full = ui.Element("Full", nullptr, true);
    full.Stretch();
    ui.Layout();

    const auto& quads = ui.canvas.GetDrawList().Quads();
    // The size is asserted before indexing, so a wrong count ends the test instead of reading past
    // the end of the list.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(quads[0].corners[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(quads[0].corners[2].x, 1000.0f, 0.5f);
    EXPECT_NEAR(quads[0].corners[2].y, 2000.0f, 0.5f);

    // The screen centre is (500, 1000), so the point lies 250 pixels right and 500 below it.
    // Divided by the scale of 2 this gives (125, -250) in the rectangle's units.
    const auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(full, {750.0f, 500.0f}, &camera);
    // The conversion returns an optional, and reading an empty one is undefined, hence the
    // assertion before the coordinates are used.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 125.0f, 0.05f);  // UI units: a quarter of 500 right of the centre
    EXPECT_NEAR(local->y, -250.0f, 0.05f);
}

TEST(CanvasTest, DrawOrderIsParentsFirstThenSiblingsAndGroupsMultiplyAlpha) {
    UiFixture ui;
    RectTransform& back = ui.Element("Back", nullptr, true);
    RectTransform& front = ui.Element("Front", nullptr, true);
    // Created last but parented to Back, so it must be drawn between Back and Front: the order
    // follows the tree and not the time of creation.
    RectTransform& inner = ui.Element("Inner", &back.Object(), true);
    back.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.Object().GetComponent<Image>()->SetColor({1.0f, 0.0f, 0.0f, 0.8f});
    ui.Layout();
    const auto& quads = ui.canvas.GetDrawList().Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].objectId, back.Object().Id());
    EXPECT_EQ(quads[1].objectId, inner.Object().Id());
    EXPECT_EQ(quads[2].objectId, front.Object().Id());
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    // The image's own 0.8 is multiplied by both groups, 0.5 * 0.5, which leaves 0.2.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f * 0.25f);
    // Inactive subtrees are neither laid out nor drawn.
    back.Object().SetActive(false);
    ui.Layout();
    // Inner goes with its inactive parent, and Front's quad is the one that remains.
    EXPECT_EQ(ui.canvas.GetDrawList().Quads().size(), 1u);
}

// Changes the tree between steps in several ways and checks that the draw list matches the tree as
// it now stands, with no quads from objects or components that are gone.
TEST(CanvasTest, TreeChangesBetweenFramesAreSeenWithoutStaleParts) {
    UiFixture ui;
    RectTransform& panel = ui.Element("Panel", nullptr, true);
    RectTransform& first = ui.Element("First", &panel.Object(), true);
    ui.driver.Step();
    ASSERT_EQ(ui.canvas.GetDrawList().Quads().size(), 2u);
    // A child replaced between frames (its memory may be reused), a graphic removed, a
    // group added later: each shows up in the next rebuild.
    SceneObject::Destroy(&first.Object());
    ui.driver.Step();
    RectTransform& second = ui.Element("Second", &panel.Object(), true);
    // Removes just the graphic. Panel itself stays in the tree and its children must still be
    // drawn, so the next list holds Second and Third and nothing for Panel.
    SceneObject::DestroyImmediate(panel.Object().GetComponent<Image>());
    ui.Element("Third", &second.Object(), true)
        .Object()
        .AddComponent<CanvasGroup>()
        .SetAlpha(0.25f);
    ui.driver.Step();
    const auto& quads = ui.canvas.GetDrawList().Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].objectId, second.Object().Id());
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.25f);
    // Moving a subtree to another parent moves its drawing with it.
    RectTransform& other = ui.Element("Other", nullptr, true);
    // Other comes after Panel among the siblings. If Second were still drawn under Panel its quad
    // would come first; once moved, it must follow its new parent.
    second.Object().SetParent(&other.Object(), false);
    ui.driver.Step();
    EXPECT_EQ(ui.canvas.GetDrawList().Quads().front().objectId, other.Object().Id());
}

// The override sprite must win over the normal one for both texture coordinates and size. The two
// sprites share a texture but differ in position and size, so a mix-up shows in the numbers.
TEST(CanvasTest, ImageUsesTheOverrideSpriteAndItsNativeSize) {
    UiFixture ui;
    RectTransform& rect = ui.Element("Icon", nullptr, true);
    Image& image = *rect.Object().GetComponent<Image>();
    image.SetSprite(
        std::make_shared<Sprite>("off", 7u, glm::ivec2{256, 256}, Rect{0.0f, 0.0f, 128.0f, 64.0f}));
    image.SetOverrideSprite(std::make_shared<Sprite>("on", 7u, glm::ivec2{256, 256},
                                                     Rect{128.0f, 128.0f, 64.0f, 32.0f}));
    // Called after the override is set, so it takes that sprite's 64 x 32 and not the 128 x 64 of
    // the normal one.
    image.SetNativeSize();
    ui.Layout();
    EXPECT_FLOAT_EQ(rect.GetRect().width, 64.0f);
    const auto& quad = ui.canvas.GetDrawList().Quads().at(0);
    EXPECT_EQ(quad.textureId, 7u);
    // The override starts at pixel 128 of 256, hence 0.5, and is 64 wide, hence 0.25.
    EXPECT_FLOAT_EQ(quad.uv.x, 0.5f);
    EXPECT_FLOAT_EQ(quad.uv.width, 0.25f);
    // The rectangle runs from 8 to 24 in a 16 pixel texture, and the constructor must refuse it.
    EXPECT_THROW(Sprite("bad", 1u, {16, 16}, Rect{8.0f, 8.0f, 16.0f, 16.0f}),
                 std::invalid_argument);
}

// A partial fill has to cut the quad and its texture coordinates by the same share, otherwise the
// picture would be squeezed instead of cropped. The bar spans x from 340 to 740.
TEST(CanvasTest, FilledImagesCropRectangleAndTextureAlike) {
    UiFixture ui;
    RectTransform& bar = ui.Element("Bar", nullptr, true);
    bar.SetSizeDelta({400.0f, 40.0f});
    Image& image = *bar.Object().GetComponent<Image>();
    image.SetSprite(
        std::make_shared<Sprite>("bar", 3u, glm::ivec2{512, 64}, Rect{0.0f, 0.0f, 256.0f, 64.0f}));
    image.SetFillMethod(Image::FillMethod::HORIZONTAL);
    image.SetFillAmount(0.25f);
    ui.Layout();
    // A reference into the draw list, read before the next Layout() rebuilds it; the later checks
    // fetch the quad again.
    const DrawList::Quad& quad = ui.canvas.GetDrawList().Quads().at(0);
    EXPECT_NEAR(quad.corners[0].x, 340.0f, 1e-3f);
    EXPECT_NEAR(quad.corners[2].x, 440.0f, 1e-3f);
    // The sprite covers 256 of 512 pixels, half the texture, and a quarter of that is 0.125.
    EXPECT_FLOAT_EQ(quad.uv.width, 0.125f);
    image.SetFillReversed(true);
    image.SetFillAmount(2.0f);  // clamped to full
    ui.Layout();
    EXPECT_NEAR(ui.canvas.GetDrawList().Quads().at(0).corners[0].x, 340.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ui.canvas.GetDrawList().Quads().at(0).uv.width, 0.5f);
    image.SetFillAmount(0.5f);
    ui.Layout();
    // A reversed fill keeps the right part: half of 400 starts at 340 + 200 = 540, and the texture
    // starts halfway into the sprite's 0.5, at 0.25.
    EXPECT_NEAR(ui.canvas.GetDrawList().Quads().at(0).corners[0].x, 540.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ui.canvas.GetDrawList().Quads().at(0).uv.x, 0.25f);
    image.SetFillAmount(0.0f);
    ui.Layout();
    // A fill of zero yields no quad at all rather than one of zero width.
    EXPECT_TRUE(ui.canvas.GetDrawList().Quads().empty());

    // Keeping the aspect fits the 4:1 sprite inside the 10:1 bar, centred.
    image.SetFillMethod(Image::FillMethod::NONE);
    image.SetPreserveAspect(true);
    ui.Layout();
    const DrawList::Quad& fitted = ui.canvas.GetDrawList().Quads().at(0);
    // At the bar's height of 40 a 4:1 sprite is 160 wide, so it reaches 80 to either side of the
    // centre.
    EXPECT_NEAR(fitted.corners[0].x, 540.0f - 80.0f, 1e-3f);
    EXPECT_NEAR(fitted.corners[2].x, 540.0f + 80.0f, 1e-3f);
    EXPECT_NEAR(fitted.corners[2].y - fitted.corners[0].y, 40.0f, 1e-3f);
}

// A 64 px frame sprite with 16 px borders sliced over 300x100: corners keep their pixels,
// edges and centre stretch, and a rectangle narrower than both borders shrinks them alike.
TEST(CanvasTest, SlicedImagesKeepTheirBordersUnstretched) {
    UiFixture ui;
    // Keeps one UI unit equal to one pixel, so the 16 pixel borders can be compared directly with
    // screen positions.
    ui.scaler.SetScaleMode(CanvasScaler::ScaleMode::CONSTANT_PIXEL_SIZE);
    RectTransform& frame = ui.Element("Frame", nullptr, true);
    frame.SetSizeDelta({300.0f, 100.0f});
    Image& image = *frame.Object().GetComponent<Image>();
    image.SetSprite(std::make_shared<Sprite>("frame", 5u, glm::ivec2{128, 64},
                                             Rect{64.0f, 0.0f, 64.0f, 64.0f},
                                             glm::vec4(16.0f, 16.0f, 16.0f, 16.0f)));
    image.SetType(Image::Type::SLICED);
    ui.Layout();
    // This reference stays in use across the later Layout() calls, and each one is expected to
    // show its new quads through it. The nine quads run row by row from the bottom-left: 0 is that
    // corner, 4 the centre and 8 the top-right.
    const auto& quads = ui.canvas.GetDrawList().Quads();
    ASSERT_EQ(quads.size(), 9u);
    const float left = 540.0f - 150.0f;
    const float bottom = 960.0f - 50.0f;
    const DrawList::Quad& corner = quads[0];  // bottom-left
    EXPECT_NEAR(corner.corners[0].x, left, 1e-3f);
    EXPECT_NEAR(corner.corners[2].x, left + 16.0f, 1e-3f);
    EXPECT_NEAR(corner.corners[2].y, bottom + 16.0f, 1e-3f);
    // The sprite starts at pixel 64 of 128, hence 0.5. Its border is 16 of 128 pixels wide and 16
    // of 64 high, hence 0.125 and 0.25.
    EXPECT_FLOAT_EQ(corner.uv.x, 0.5f);
    EXPECT_FLOAT_EQ(corner.uv.width, 0.125f);
    EXPECT_FLOAT_EQ(corner.uv.height, 0.25f);
    const DrawList::Quad& centre = quads[4];
    // The centre takes what the borders leave, 300 - 32 = 268 by 100 - 32 = 68, while its texture
    // part is the sprite's inner 32 pixels, from (64 + 16) / 128 = 0.625.
    EXPECT_NEAR(centre.corners[2].x - centre.corners[0].x, 268.0f, 1e-3f);
    EXPECT_NEAR(centre.corners[2].y - centre.corners[0].y, 68.0f, 1e-3f);
    EXPECT_FLOAT_EQ(centre.uv.x, 0.625f);
    EXPECT_FLOAT_EQ(centre.uv.width, 0.25f);
    const DrawList::Quad& topRight = quads[8];
    EXPECT_NEAR(topRight.corners[2].x, left + 300.0f, 1e-3f);
    EXPECT_NEAR(topRight.corners[2].y, bottom + 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(topRight.uv.x + topRight.uv.width, 1.0f);
    for (const DrawList::Quad& quad : quads)
        EXPECT_EQ(quad.textureId, 5u);

    frame.SetSizeDelta({20.0f, 100.0f});
    ui.Layout();
    // Both borders want 32 units but have 20, so each shrinks to 16 * 20/32 = 10. Two columns of
    // three rows remain.
    ASSERT_EQ(quads.size(), 6u);  // no centre column left
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 10.0f, 1e-3f);

    // A sprite without a border draws as one quad whatever the type.
    image.SetSprite(
        std::make_shared<Sprite>("plain", 5u, glm::ivec2{64, 64}, Rect{0.0f, 0.0f, 64.0f, 64.0f}));
    ui.Layout();
    EXPECT_EQ(quads.size(), 1u);
    // The two 10 pixel borders add up to 20, more than the sprite's 16, so construction must fail.
    EXPECT_THROW(Sprite("wide", 1u, {16, 16}, Rect{0.0f, 0.0f, 16.0f, 16.0f},
                        glm::vec4(10.0f, 0.0f, 10.0f, 0.0f)),
                 std::invalid_argument);
}

TEST(LayoutGroupTest, VerticalGroupStacksChildrenAndFitterSizesTheGroup) {
    UiFixture ui;
    RectTransform& list = ui.Element("List");
    // Anchored and pivoted at the top centre, so the list keeps its top edge at 1920 and grows
    // downwards when the fitter changes its height from 0.
    list.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    list.SetPivot({0.5f, 1.0f});
    list.SetSizeDelta({300.0f, 0.0f});
    VerticalLayoutGroup& group = list.Object().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10.0f, 10.0f, 20.0f, 5.0f});
    group.SetSpacing(8.0f);
    // Rows are widened to the inner width, but their heights are not expanded and stay at the
    // preferred values.
    group.SetChildForceExpand(true, false);
    list.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PREFERRED_SIZE);
    const float heights[] = {40.0f, 60.0f, 25.0f};
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform& row = ui.Element("Row" + std::to_string(i), &list.Object(), true);
        row.Object().AddComponent<LayoutElement>().SetPreferredHeight(heights[i]);
        rows.push_back(&row);
    }
    // An ignored child and an inactive one must add neither height nor spacing, so the total below
    // counts three rows and two gaps: 166.
    RectTransform& ignored = ui.Element("Badge", &list.Object(), true);
    ignored.Object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    ignored.SetSizeDelta({33.0f, 33.0f});
    RectTransform& hidden = ui.Element("Hidden", &list.Object(), true);
    hidden.Object().SetActive(false);

    ui.Layout();
    EXPECT_FLOAT_EQ(list.GetRect().height, 20.0f + 40.0f + 8.0f + 60.0f + 8.0f + 25.0f + 5.0f);
    // Rows fill the inner width and sit one below the other from the top padding.
    float top = 1920.0f - 20.0f;
    // Row tops come out at 1900, 1852 and 1784, each one a row height plus the spacing of 8 below
    // the last. The width is 300 less the side paddings of 10, so 280.
    for (int i = 0; i < 3; ++i) {
        const auto c = rows[i]->GetWorldCorners();
        EXPECT_NEAR(c[1].y, top, 1e-3f) << i;
        EXPECT_NEAR(c[1].x, 540.0f - 150.0f + 10.0f, 1e-3f) << i;
        EXPECT_NEAR(c[2].x - c[1].x, 280.0f, 1e-3f) << i;
        EXPECT_NEAR(c[1].y - c[0].y, heights[i], 1e-3f) << i;
        top -= heights[i] + 8.0f;
    }
    EXPECT_FLOAT_EQ(ignored.GetRect().width, 33.0f);
}

TEST(LayoutGroupTest, HorizontalGroupSharesFreeRoomByFlexibleWidth) {
    UiFixture ui;
    RectTransform& bar = ui.Element("Bar");
    bar.SetSizeDelta({500.0f, 100.0f});
    HorizontalLayoutGroup& group = bar.Object().AddComponent<HorizontalLayoutGroup>();
    // Width expansion is off so that Fixed, which sets no flexible width, gets no share of the
    // free room; height expansion is on, so the children fill the full 100.
    group.SetChildForceExpand(false, true);
    group.SetSpacing(10.0f);
    RectTransform& fixed = ui.Element("Fixed", &bar.Object(), true);
    fixed.Object().AddComponent<LayoutElement>().SetPreferredWidth(100.0f);
    RectTransform& one = ui.Element("One", &bar.Object(), true);
    LayoutElement& oneElement = one.Object().AddComponent<LayoutElement>();
    oneElement.SetPreferredWidth(50.0f);
    oneElement.SetFlexibleWidth(1.0f);
    RectTransform& three = ui.Element("Three", &bar.Object(), true);
    LayoutElement& threeElement = three.Object().AddComponent<LayoutElement>();
    threeElement.SetPreferredWidth(50.0f);
    threeElement.SetFlexibleWidth(3.0f);
    ui.Layout();
    // Free room: 500 - 200 - 20 = 280, shared 1:3.
    EXPECT_FLOAT_EQ(fixed.GetRect().width, 100.0f);
    // One share is 280 / 4 = 70, added on top of the preferred width. The results, 100 + 120 + 260
    // plus two gaps of 10, fill the 500 exactly.
    EXPECT_FLOAT_EQ(one.GetRect().width, 50.0f + 70.0f);
    EXPECT_FLOAT_EQ(three.GetRect().width, 50.0f + 210.0f);
    EXPECT_FLOAT_EQ(three.GetRect().height, 100.0f);
    EXPECT_NEAR(three.GetWorldCorners()[0].x - bar.GetWorldCorners()[0].x,
                100.0f + 10.0f + 120.0f + 10.0f, 1e-3f);
}

TEST(LayoutGroupTest, ChildAlignmentPlacesChildrenInTheFreeRoom) {
    struct Case {
        TextAnchor alignment;
        float left;  // of the first child, from the group's left edge
        float top;   // of the first child, down from the group's top edge
    };
    // A 500 × 300 group, two 100 × 50 children side by side with 10 between: 290 free across,
    // 250 free down.
    const Case cases[] = {{TextAnchor::UPPER_LEFT, 0.0f, 0.0f},
                          {TextAnchor::MIDDLE_CENTER, 145.0f, 125.0f},
                          {TextAnchor::LOWER_RIGHT, 290.0f, 250.0f}};
    for (const Case& c : cases) {
        // A new fixture for each alignment, so no layout state carries over from the case before.
        UiFixture ui;
        RectTransform& group = ui.Element("Group");
        group.SetSizeDelta({500.0f, 300.0f});
        HorizontalLayoutGroup& layout = group.Object().AddComponent<HorizontalLayoutGroup>();
        // Expansion is off on both axes; otherwise the children's slots would take up the free
        // room that the alignment is meant to distribute.
        layout.SetChildForceExpand(false, false);
        layout.SetSpacing(10.0f);
        layout.SetChildAlignment(c.alignment);
        RectTransform* first = nullptr;
        for (int i = 0; i < 2; ++i) {
            RectTransform& child = ui.Element("Child" + std::to_string(i), &group.Object(), true);
            LayoutElement& element = child.Object().AddComponent<LayoutElement>();
            element.SetPreferredWidth(100.0f);
            element.SetPreferredHeight(50.0f);
            if (i == 0)
                first = &child;
        }
        ui.Layout();
        const auto g = group.GetWorldCorners();
        const auto f = first->GetWorldCorners();
        // Both differences are taken between top-left corners. As y grows upwards, the drop is the
        // group's y minus the child's. The alignment is printed as a number to show which case
        // failed.
        EXPECT_NEAR(f[1].x - g[1].x, c.left, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(g[1].y - f[1].y, c.top, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(f[2].x - f[1].x, 100.0f, 1e-3f);
    }
}

TEST(LayoutGroupTest, FitterAroundHorizontalGroupOfImagesUsesSpriteSizes) {
    UiFixture ui;
    RectTransform& row = ui.Element("Row");
    HorizontalLayoutGroup& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({5.0f, 5.0f, 5.0f, 5.0f});
    group.SetChildForceExpand(false, false);
    ContentSizeFitter& fitter = row.Object().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PREFERRED_SIZE);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PREFERRED_SIZE);
    for (int i = 0; i < 3; ++i) {
        RectTransform& icon = ui.Element("Icon" + std::to_string(i), &row.Object(), true);
        // The icons have no LayoutElement, so their preferred sizes must come from the sprites:
        // 32, 48 and 64 wide and 48 high. With 5 of padding on every side the row becomes 154 x
        // 58.
        icon.Object().GetComponent<Image>()->SetSprite(
            Sprite::Create("icon", 1u, {32 + 16 * i, 48}));
    }
    ui.Layout();
    EXPECT_FLOAT_EQ(row.GetRect().width, 10.0f + 32.0f + 48.0f + 64.0f);
    EXPECT_FLOAT_EQ(row.GetRect().height, 58.0f);
}

// Without child control a group places its children at their own sizes: a fitter around it
// must see the authored sizes on the very first layout, and the group must not overwrite them
// with the still-empty rectangles of children never laid out.
TEST(LayoutGroupTest, GroupWithoutChildControlKeepsAuthoredSizesFromTheFirstLayout) {
    UiFixture ui;
    RectTransform& row = ui.Element("Row");
    HorizontalLayoutGroup& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10.0f);
    // The group may now move its children but not resize them, so their size deltas are the sizes
    // it has to add up.
    group.SetChildControlSize(false, false);
    ContentSizeFitter& fitter = row.Object().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PREFERRED_SIZE);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PREFERRED_SIZE);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) {
        RectTransform& cell = ui.Element("Cell" + std::to_string(i), &row.Object(), true);
        cell.SetSizeDelta({40.0f + 10.0f * static_cast<float>(i), 30.0f});
        cells.push_back(&cell);
    }
    // A single pass on purpose: a second one could hide a group that read empty rectangles in the
    // first.
    ui.Layout();
    EXPECT_FLOAT_EQ(row.GetRect().width, 40.0f + 50.0f + 60.0f + 20.0f);
    EXPECT_FLOAT_EQ(row.GetRect().height, 30.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(cells[static_cast<std::size_t>(i)]->GetRect().width,
                        40.0f + 10.0f * static_cast<float>(i));
    }
    // The third cell starts after two cells and two gaps: 40 + 10 + 50 + 10 = 110.
    EXPECT_NEAR(cells[2]->GetWorldCorners()[0].x - cells[0]->GetWorldCorners()[0].x, 110.0f, 1e-3f);
}

}  // namespace
}  // namespace gallop::engine::ui
