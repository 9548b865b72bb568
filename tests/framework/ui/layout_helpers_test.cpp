/*
 * Checks the small layout components and helpers one by one: safe area distances and margins,
 * refreshing nested fitters, converting points between spaces, scrolling backgrounds and the
 * version label. Each test builds its own UiFixture with a chosen screen size, and where it
 * matters a frame length, then adds the component and steps frames or forces a layout. Expected
 * numbers follow from the sizes set in the same test, so changing a size means working out its
 * expectations again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/localisation/localizer.h"
#include "engine/platform/platform.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/vertical_layout_group.h"
#include "framework/ui/content_fitter_refresh.h"
#include "framework/ui/game/anim_tiled_background.h"
#include "framework/ui/game/moving_background.h"
#include "framework/ui/game/text_app_version.h"
#include "framework/ui/rect_transform_utils.h"
#include "framework/ui/safe_area_utils.h"
#include "framework/ui/safe_area_vertical_margin_modifier.h"

namespace gallop::framework::ui {
namespace {

using engine::SceneObject;
using engine::ui::RectTransform;
using engine::ui::testing::UiFixture;

// One device: the screen in pixels, the safe rectangle as x, y, width and height with y counted
// from the bottom edge, and what the helpers should report for each axis.
struct SafeAreaCase {
    const char* device;
    glm::ivec2 screen;
    engine::Rect safe;
    bool horizontal;
    bool vertical;
    float horizontalDistance;
    float verticalDistance;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, DistancesAreHalfTheTotalInset) {
    const SafeAreaCase c = GetParam();
    UiFixture ui;
    ui.SetScreen(c.screen, c.safe);
    EXPECT_EQ(SafeAreaUtils::HasSafeAreaDistanceHorizontal(), c.horizontal) << c.device;
    EXPECT_EQ(SafeAreaUtils::HasSafeAreaDistanceVertical(), c.vertical) << c.device;
    // The distance is half of what the safe area lacks in size, wherever the insets lie. The home
    // bar case is (2532 - 2289) / 2 = 121.5, and the landscape one (2532 - 2250) / 2 = 141 across
    // and (1170 - 1107) / 2 = 31.5 down.
    EXPECT_FLOAT_EQ(SafeAreaUtils::DistanceSafeAreaToScreenHorizontal(), c.horizontalDistance)
        << c.device;
    EXPECT_FLOAT_EQ(SafeAreaUtils::DistanceSafeAreaToScreenVertical(), c.verticalDistance)
        << c.device;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"plain phone", {1080, 1920}, {0, 0, 1080, 1920}, false, false, 0.0f, 0.0f},
        // A top notch of 90 px alone still reports half of it.
        SafeAreaCase{"top notch", {1080, 2340}, {0, 0, 1080, 2250}, false, true, 0.0f, 45.0f},
        SafeAreaCase{
            "notch and home bar", {1170, 2532}, {0, 102, 1170, 2289}, false, true, 0.0f, 121.5f},
        SafeAreaCase{
            "landscape notch", {2532, 1170}, {141, 63, 2250, 1107}, true, true, 141.0f, 31.5f}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // case, so "top notch" becomes "top_notch".
        std::string name = info.param.device;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(SafeAreaVerticalMarginModifierTest, MovesStretchedEdgesOnceAFrameAfterStartOnlyWithInsets) {
    // The same steps with and without a notch, each on a fresh fixture. The second pass shows that
    // a full-screen safe area leaves the panel as it was.
    for (const bool notch : {true, false}) {
        UiFixture ui;
        ui.SetScreen({1080, 2340},
                     notch ? engine::Rect{0, 0, 1080, 2250} : engine::Rect{0, 0, 1080, 2340});
        RectTransform& panel = ui.Element("Panel");
        // With stretched anchors the offsets are distances from the parent's edges, which is what
        // the margins below are checked against.
        panel.Stretch();
        SafeAreaVerticalMarginModifier& modifier =
            panel.Object().AddComponent<SafeAreaVerticalMarginModifier>();
        modifier.modifiedMarginTop = 120.0f;
        modifier.modifiedMarginBottom = 40.0f;
        ui.driver.Step();  // Start: waits a frame
        EXPECT_FALSE(modifier.Applied());
        ui.driver.Step();
        EXPECT_EQ(modifier.Applied(), notch);
        // Offsets grow upwards, so a top margin of 120 is -120 on the upper edge, while the bottom
        // margin is +40 on the lower one. The configured margins are used as they are; the notch's
        // 90 px only decides whether they apply.
        EXPECT_FLOAT_EQ(panel.OffsetMax().y, notch ? -120.0f : 0.0f);
        EXPECT_FLOAT_EQ(panel.OffsetMin().y, notch ? 40.0f : 0.0f);
        EXPECT_FLOAT_EQ(panel.OffsetMin().x, 0.0f);
    }
}

TEST(ContentFitterRefreshTest, SettlesNestedLayoutsChildrenFirstAndSkipsInactiveObjects) {
    UiFixture ui;
    RectTransform& outer = ui.Element("Outer");
    outer.Object().AddComponent<engine::ui::VerticalLayoutGroup>().SetChildForceExpand(false,
                                                                                       false);
    engine::ui::ContentSizeFitter& outerFit =
        outer.Object().AddComponent<engine::ui::ContentSizeFitter>();
    outerFit.SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    RectTransform& inner = ui.Element("Inner", &outer.Object());
    inner.Object().AddComponent<engine::ui::VerticalLayoutGroup>().SetChildForceExpand(false,
                                                                                       false);
    inner.Object().AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
    ContentFitterRefresh& refresh = outer.Object().AddComponent<ContentFitterRefresh>();
    // With no rows yet both fitters settle at height 0, the starting point that later shows
    // whether Refresh() changed anything.
    ui.Layout();
    EXPECT_FLOAT_EQ(outer.GetRect().height, 0.0f);
    // Three rows of 30 make the 90 expected at the end. Adding them doesn't resize anything by
    // itself within this test, as no layout or frame runs after it.
    for (int i = 0; i < 3; ++i) {
        ui.Element("Row" + std::to_string(i), &inner.Object())
            .Object()
            .AddComponent<engine::ui::LayoutElement>()
            .SetPreferredHeight(30.0f);
    }
    inner.Object().SetActive(false);
    refresh.Refresh();
    EXPECT_FLOAT_EQ(inner.GetRect().height, 0.0f);  // inactive: left alone
    // The opposite case: the inner object is active again, but the refresh starts from an inactive
    // one.
    outer.Object().SetActive(false);
    inner.Object().SetActive(true);
    refresh.Refresh();  // an inactive root stops it, active children included
    EXPECT_FLOAT_EQ(inner.GetRect().height, 0.0f);
    outer.Object().SetActive(true);
    refresh.Refresh();  // no frame in between: settled now
    // The order matters here. The outer height is the sum of its children, so the inner object has
    // to reach 90 first; settled the other way round, the outer one would still measure the old 0.
    EXPECT_FLOAT_EQ(inner.GetRect().height, 90.0f);
    EXPECT_FLOAT_EQ(outer.GetRect().height, 90.0f);
}

TEST(RectTransformUtilsTest, WorldPointsLandInRectanglesAndOverlayCanvasesIgnoreTheirCamera) {
    UiFixture ui({1000, 2000});
    SceneObject& eye = SceneObject::Create("Main Camera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    // Ten units up and ten back, looking at the origin, so the piece at (1, 0, 2) is in view and
    // the point at z = -20 lies behind.
    eye.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    SceneObject& uiEye = SceneObject::Create("UI Camera");
    engine::Camera& uiCamera = uiEye.AddComponent<engine::Camera>();
    // Far off to the side, so a conversion that went through this camera would miss the expected
    // values.
    uiEye.GetTransform().SetPosition({500.0f, 0.0f, 0.0f});
    ui.canvas.SetWorldCamera(&uiCamera);  // set, but the canvas is an overlay
    // Half the screen's 1000 x 2000 in each direction, so one canvas unit is two pixels. That is
    // the division by 2 in the checks below.
    ui.scaler.SetReferenceResolution({500.0f, 1000.0f});
    RectTransform& parent = ui.Element("HudLayer");
    parent.Stretch();
    ui.Layout();

    const glm::vec3 piece{1.0f, 0.0f, 2.0f};
    const glm::vec3 screen = camera.WorldToScreenPoint(piece);
    const glm::vec2 local =
        RectTransformUtils::WorldPointToLocalPointInRectangle(piece, &camera, &ui.canvas, parent);
    // The parent fills the canvas and its origin is the centre, pixel (500, 1000). A point at
    // pixel x = 600 would be (600 - 500) / 2 = 50.
    EXPECT_NEAR(local.x, (screen.x - 500.0f) / 2.0f, 1e-3f);
    EXPECT_NEAR(local.y, (screen.y - 1000.0f) / 2.0f, 1e-3f);
    // Without a camera the helper returns zero instead of failing, the same answer as for a point
    // that can't be seen.
    EXPECT_EQ(
        RectTransformUtils::WorldPointToLocalPointInRectangle(piece, nullptr, &ui.canvas, parent),
        glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(RectTransformUtils::WorldPointToLocalPointInRectangle({0.0f, 10.0f, -20.0f}, &camera,
                                                                    &ui.canvas, parent),
              glm::vec2(0.0f, 0.0f));  // behind the camera

    // An element under another parent, placed over a target.
    RectTransform& avatar = ui.Element("Avatar", &parent.Object());
    avatar.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    avatar.SetAnchoredPosition({100.0f, 200.0f});
    RectTransform& other = ui.Element("Marker layer");
    // The target layer hangs from the upper right corner and the avatar from the lower left, so
    // the conversion has to cross the whole canvas.
    other.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    other.SetSizeDelta({50.0f, 50.0f});
    ui.Layout();
    const glm::vec2 moved = RectTransformUtils::TranslateLocalPointBetweenRectangles(
        &camera, &ui.canvas, avatar, other);
    // In canvas units the corners are 500 x 1000 apart, so (100, 200) from the lower left is
    // (-400, -800) from the upper right.
    EXPECT_NEAR(moved.x, 100.0f - 500.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 200.0f - 1000.0f, 1e-3f);
}

TEST(BackgroundTest, TiledBackgroundStepsByItsSpeedAndMovingBackgroundScrollsContinuously) {
    // Two frame lengths with the same expected numbers: the tiled background moves by scrollSpeed
    // at each update, not for each second. Ten updates of 0.01 make 0.1.
    for (const double step : {1.0 / 60.0, 1.0 / 20.0}) {
        UiFixture ui({1080, 1920}, step);
        RectTransform& rect = ui.Element("Tiles");
        engine::ui::RawImage& image = rect.Object().AddComponent<engine::ui::RawImage>();
        image.SetUvRect({0.0f, 0.0f, 4.0f, 8.0f});
        game::AnimTiledBackground& tiles = rect.Object().AddComponent<game::AnimTiledBackground>();
        tiles.scrollSpeed = {0.01f, -0.02f};
        ui.driver.Step(10);
        EXPECT_NEAR(image.UvRect().x, 0.1f, 1e-5f) << step;  // every frame, whatever its length
        EXPECT_NEAR(image.UvRect().y, -0.2f, 1e-5f) << step;
        EXPECT_FLOAT_EQ(image.UvRect().width, 4.0f);
        // Two and a half frames, so rounding in the added-up time can't decide which frame is the
        // one that moves. Two moves in six frames take x from 0.1 to 0.12.
        tiles.delayUpdate = static_cast<float>(step * 2.5);
        ui.driver.Step(6);  // moves on the 3rd and 6th frames
        EXPECT_NEAR(image.UvRect().x, 0.12f, 1e-5f) << step;
    }

    // A frame of a quarter second makes four steps exactly one second, so the offset can be
    // compared with the scroll speed itself.
    UiFixture ui({1080, 1920}, 0.25);
    RectTransform& parent = ui.Element("Frame");
    parent.SetSizeDelta({300.0f, 400.0f});
    engine::ui::RawImage* image = nullptr;
    game::MovingBackground* background = nullptr;
    {
        // repeatCount and scroll are set before the build ends, so the background already sees
        // them when it is created.
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        RectTransform& rect = ui.Element("Pattern", &parent.Object());
        image = &rect.Object().AddComponent<engine::ui::RawImage>();
        background = &rect.Object().AddComponent<game::MovingBackground>();
        background->repeatCount = {6.0f, 6.0f};
        background->scroll = {0.5f, 0.25f};
    }
    EXPECT_FLOAT_EQ(image->UvRect().width, 6.0f);  // set when created, before any layout
    ui.driver.Step(4);                             // one second of scrolling
    EXPECT_NEAR(background->Offset().x, 0.5f, 1e-5f);
    EXPECT_NEAR(image->UvRect().y, 0.25f, 1e-5f);
    // The pattern is sized by the frame's diagonal, the root of 300² + 400², and not by either
    // side.
    EXPECT_FLOAT_EQ(image->GetRectTransform().GetRect().width,
                    500.0f);  // the diagonal of 300 × 400
}

TEST(TextAppVersionTest, ShowsTheVersionThroughItsTerm) {
    UiFixture ui;
    // An ASSERT, because without the term the label has nothing to fill in. The name between the
    // brackets has to match the parameter that the version component sets.
    ASSERT_TRUE(ui.driver.GetApp().GetLocalizer().LoadText(
        "term,en\nlabel_version,Version {[appVersion]}\n"));
    RectTransform& rect = ui.Element("Version");
    engine::ui::Text& text = rect.Object().AddComponent<engine::ui::Text>();
    rect.Object().AddComponent<engine::ui::LocalizedText>().SetTerm("label_version");
    rect.Object().AddComponent<game::TextAppVersion>();
    ui.driver.Step();
    // Compared with the platform's own version, so the test doesn't need changing when the version
    // does.
    EXPECT_EQ(text.GetText(), "Version " + engine::Platform::Version());
}

}  // namespace
}  // namespace gallop::framework::ui
