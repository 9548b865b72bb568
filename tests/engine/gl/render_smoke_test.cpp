// Draws the board through the GL backend (under Xvfb with Mesa in CI), writes the frame to a
// PNG and checks the PNG's colours at the screen points of the board's own geometry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/board_geometry.h"
#include "content/board_model.h"
#include "content/content_manifest.h"
#include "content/finished_label.h"
#include "content/showcase_controller.h"
#include "content/showcase_scene.h"
#include "core/board.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/gui.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/scene_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "support/png_frame.h"

namespace gallop::engine::gl {
namespace {

using core::TeamEnum;
using test_support::Hue;
using test_support::HueName;
using test_support::Pixel;
using test_support::TeamHue;

// Coarse colour classes that survive lighting, anti-aliasing and small palette changes.
Hue Classify(Pixel p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    if (low > 215) {
        return Hue::WHITE;
    }
    if (p.r > 170 && p.g < 120 && p.b < 120) {
        return Hue::RED;
    }
    if (p.r > 190 && p.g > 150 && p.b < 110) {
        return Hue::YELLOW;
    }
    if (p.g > 130 && p.r < 120 && p.b < 140 && p.g == high) {
        return Hue::GREEN;
    }
    if (p.b > 170 && p.r < 110 && p.b == high) {
        return p.g > 150 ? Hue::SKY : Hue::BLUE;
    }
    return Hue::OTHER;
}

// Draws a white square in the overlay so the OnGUI pass is checked too.
class OverlayProbe : public Component {
  protected:
    void OnGUI() override { Gui::DrawRect({10, 10, 40, 30}, {1, 0, 1, 1}); }
};

class RenderSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        GlBackend::Options options;
        options.windowSize = {800, 600};
        options.sound = false;
        options.hidden = true;
        auto created = std::make_unique<GlBackend>(options);
        test_support::KeepGlDriverLoaded();
        backend = created.get();
        AppConfig config;
        config.backend = std::move(created);
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-render-smoke";
        app = std::make_unique<App>(std::move(config));
    }

    // Runs a frame, then draws the next one into a PNG under the temporary directory and reads
    // it back; null when nothing was written.
    std::unique_ptr<test_support::PngFrame> Capture(const std::string& name) {
        const auto file = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove(file);
        app->Step();
        backend->RequestScreenshot(file);
        app->Step();
        if (!backend->ScreenshotWritten()) {
            return nullptr;
        }
        return std::make_unique<test_support::PngFrame>(file);
    }

    std::unique_ptr<App> app;
    GlBackend* backend = nullptr;
};

TEST_F(RenderSmokeTest, BoardColoursLandOnTheComputedBoardPoints) {
    const AppScope scope(*app);
    content::ContentManifest::Register(*app);
    ASSERT_TRUE(app->GetScenes().LoadScene(content::ShowcaseScene::NAME));
    // The showcase's UI would cover the front squares: only the probe draws overlay.
    SceneObject::Find(content::ShowcaseScene::UI_NAME)->SetActive(false);
    SceneObject::Create("Probe").AddComponent<OverlayProbe>();
    const auto captured = Capture("gallop-render-smoke.png");
    ASSERT_TRUE(captured && captured->Loaded());
    const test_support::PngFrame& image = *captured;
    EXPECT_EQ(image.Width(), backend->DrawableSize().x);
    EXPECT_EQ(image.Height(), backend->DrawableSize().y);
    EXPECT_GT(backend->Renderer().LastStats().opaque, 96);

    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const board::BoardGeometry layout(content::BoardModel::DEFAULT_RADIUS);
    const float r = layout.Radius();
    auto check = [&](const glm::vec3& world, Hue expected, const std::string& what) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world + glm::vec3(0, 0.02f, 0));
        const Pixel p = image.At({screen.x, screen.y});
        EXPECT_EQ(Classify(p), expected)
            << what << " at (" << screen.x << ", " << screen.y << ") is " << HueName(Classify(p))
            << " rgb(" << p.r << ", " << p.g << ", " << p.b << "), expected " << HueName(expected);
    };
    for (const TeamEnum team : {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}) {
        const std::string name(core::ToString(team));
        const Hue hue = TeamHue(team);
        // The finish places (upper ladder rungs) are painted in the team's colour.
        for (int order = 2; order < 6; ++order) {
            check(layout.FinishPoint(team, order), hue,
                  name + " ladder rung " + std::to_string(order));
        }
        // The yard's coloured band, between its white centre and its dark rim.
        check(layout.HomeCenter(team) + glm::vec3(0.22f * r, 0, 0), hue, name + " yard band");
        check(layout.HomeCenter(team) - glm::vec3(0, 0, 0.22f * r), hue, name + " yard band");
        // The start square beside its white arrow's stem.
        const glm::vec3 start = layout.ActivatePoint(team);
        const glm::vec3 d = layout.BaseDirection(team);
        const glm::vec3 side{d.z, 0, -d.x};
        check(start - d * 0.025f * r + side * 0.028f * r, hue, name + " start square");
        // Plain track squares of the team's area are white (away from the dice and their
        // shadows, which rest beside the inner corners).
        const int first = core::Board::TeamActivatePosition(team);
        for (const int step : {2, 3, 9}) {
            check(layout.PositionPoint(first + step), Hue::WHITE,
                  name + " track square " + std::to_string(first + step));
        }
    }
    // The sky around the board, and the overlay's magenta rectangle in the bottom-left corner.
    check(glm::vec3(0, 0, 4.0f * r), Hue::SKY, "sky beyond the board");
    const Pixel probe = image.At({30, 25});
    EXPECT_GT(probe.r, 230);
    EXPECT_LT(probe.g, 30);
    EXPECT_GT(probe.b, 230);
}

// A UI canvas over the board, scaled 2x from its reference resolution as on a high-DPI screen.
// Each element is checked where the layout puts it: a sprite's texture rectangle, a nine-slice
// frame (its border kept at its pixel width, the centre hollow), text from the glyph cache, an
// alpha group and a clipped child; the floating finished label is drawn in the 3D pass and the
// OnGUI probe on top of everything.
TEST_F(RenderSmokeTest, UiCanvasIsDrawnOverTheSceneWhereItsLayoutPutsIt) {
    const AppScope scope(*app);
    content::ContentManifest::Register(*app);
    ASSERT_TRUE(app->GetScenes().LoadScene(content::ShowcaseScene::NAME));
    SceneObject::Find(content::ShowcaseScene::UI_NAME)->SetActive(false);
    SceneObject::Create("Probe").AddComponent<OverlayProbe>();
    auto& library = app->SharedState().Get<TextureLibrary>(TextureLibrary::NAME);

    // Left half green, right half magenta; the sprite shows the right half only.
    auto halves = std::make_shared<Texture>(4, 2, Color{0, 1, 0, 1});
    for (int y = 0; y < 2; ++y) {
        halves->SetPixel(2, y, {1, 0, 1, 1});
        halves->SetPixel(3, y, {1, 0, 1, 1});
    }
    halves->SetFilter(Texture::Filter::NEAREST);
    const std::uint32_t halvesId = library.Add("Test/Halves", halves);

    SceneObject& root = SceneObject::Create("TestCanvas");
    root.AddComponent<ui::Canvas>();
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.SetReferenceResolution({400.0f, 300.0f});
    scaler.SetMatchWidthOrHeight(0.0f);
    // Rectangles by their bottom-left corner, in UI units.
    auto element = [](const std::string& name, SceneObject& parent, glm::vec2 at,
                      glm::vec2 size) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name, &parent);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return object;
    };
    element("Panel", root, {10, 10}, {180, 120})
        .AddComponent<ui::Image>()
        .SetColor({0.05f, 0.05f, 0.1f, 1});
    SceneObject& group = element("Group", root, {20, 20}, {40, 40});
    group.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    element("White", group, {0, 0}, {40, 40}).AddComponent<ui::Image>();
    element("Half", root, {80, 20}, {40, 40})
        .AddComponent<ui::Image>()
        .SetSprite(
            std::make_shared<ui::Sprite>("half", halvesId, glm::ivec2{4, 2}, Rect{2, 0, 2, 2}));
    auto& text = element("Text", root, {130, 20}, {120, 60}).AddComponent<ui::Text>();
    text.SetFontSize(40.0f);
    text.SetColor({1.0f, 0.9f, 0.0f, 1});
    text.SetText("\u2588\u2588");
    auto& frame = element("Frame", root, {10, 160}, {160, 120}).AddComponent<ui::Image>();
    frame.SetSprite(library.Sprite("Sprites/Frame"));
    frame.SetType(ui::Image::Type::SLICED);
    frame.SetColor({0.9f, 0.1f, 0.1f, 1});
    SceneObject& mask = element("Mask", root, {220, 20}, {60, 60});
    mask.AddComponent<ui::RectMask>();
    element("Wide", mask, {0, 0}, {160, 60}).AddComponent<ui::Image>().SetColor({1, 0, 1, 1});
    // The finished label over the board's centre, in the 3D pass.
    SceneObject* label = Resources::Instantiate(content::FinishedLabel::TEMPLATE);
    ASSERT_NE(label, nullptr);
    label->GetTransform().SetPosition({0, 1.9f, 0});

    const auto captured = Capture("gallop-render-ui.png");
    ASSERT_TRUE(captured && captured->Loaded());
    const test_support::PngFrame& image = *captured;
    ASSERT_EQ(backend->DrawableSize(), glm::ivec2(800, 600));
    const auto& stats = backend->Renderer().LastUiStats();
    EXPECT_EQ(stats.canvases, 1);
    EXPECT_EQ(stats.quads, 13);  // panel, white, half, wide and the frame's nine
    EXPECT_EQ(stats.glyphs, 2);

    auto at = [&](glm::vec2 units) { return image.At(units * 2.0f); };
    auto near = [](Pixel p, Pixel expected, int tolerance, const char* what) {
        EXPECT_NEAR(p.r, expected.r, tolerance) << what;
        EXPECT_NEAR(p.g, expected.g, tolerance) << what;
        EXPECT_NEAR(p.b, expected.b, tolerance) << what;
    };
    near(at({15, 100}), {13, 13, 26}, 6, "dark panel");
    // White at half opacity over the dark panel.
    near(at({40, 40}), {134, 134, 140}, 12, "alpha group");
    near(at({100, 40}), {255, 0, 255}, 6, "texture rectangle");
    // Inside the two full blocks, from the glyphs' own pen positions.
    const auto& list = root.GetComponent<ui::Canvas>()->GetDrawList();
    ASSERT_EQ(list.Glyphs().size(), 2u);
    const float pixelSize = list.GlyphRuns().at(0).pixelSize;
    EXPECT_FLOAT_EQ(pixelSize, 80.0f);
    for (const auto& glyph : list.Glyphs()) {
        near(image.At(glyph.origin + glm::vec2(pixelSize * 0.3f, pixelSize * 0.3f)), {255, 230, 0},
             8, "text");
    }
    // The frame's border keeps its 24-unit slice: solid 4 units in, hollow 14 units in (a
    // stretched sprite would still be solid there), and open in the middle.
    near(at({10 + 4, 220}), {230, 26, 26}, 10, "frame border");
    near(at({90, 160 + 4}), {230, 26, 26}, 10, "frame bottom edge");
    EXPECT_GT(at({10 + 14, 220}).g, 60) << "inside the frame's slice";
    EXPECT_GT(at({90, 220}).g, 60) << "the frame's open centre";
    // The wide child is cut off at its mask's edge.
    near(at({250, 50}), {255, 0, 255}, 6, "clipped child inside its mask");
    const Pixel outside = at({320, 50});
    EXPECT_FALSE(outside.r > 200 && outside.g < 60 && outside.b > 200)
        << "clipped child outside its mask";
    // The badge's golden end, left of its words.
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 1.9f, 0});
    const auto* badge = label->GetComponent<MeshRenderer>();
    const float halfWidth = content::FinishedLabel::HEIGHT * 0.5f *
                            static_cast<float>(badge->GetMaterial().texture->Width()) /
                            static_cast<float>(badge->GetMaterial().texture->Height());
    const glm::vec3 end = camera->WorldToScreenPoint(
        glm::vec3(0, 1.9f, 0) - camera->GetTransform().Right() * halfWidth * 0.8f);
    EXPECT_EQ(Classify(image.At({end.x, end.y})), Hue::YELLOW)
        << "finished label at " << centre.x << ", " << centre.y;
    // The OnGUI probe covers the panel: the overlay is drawn last.
    near(image.At({30, 25}), {255, 0, 255}, 25, "overlay over the UI");
}

TEST_F(RenderSmokeTest, StillFramesAreNotDrawnAgainUntilSomethingMoves) {
    const AppScope scope(*app);
    content::ContentManifest::Register(*app);
    ASSERT_TRUE(app->GetScenes().LoadScene(content::ShowcaseScene::NAME));
    for (int i = 0; i < 3; ++i) {
        app->Step();
    }
    const std::uint64_t drawn = backend->DrawnFrames();
    for (int i = 0; i < 10; ++i) {
        app->Step();
    }
    EXPECT_EQ(backend->DrawnFrames(), drawn);
    SceneObject::Find("CameraRig")->GetTransform().Rotate({0, 5, 0});
    app->Step();
    EXPECT_EQ(backend->DrawnFrames(), drawn + 1);
    // A change on the UI canvas alone is drawn too.
    app->Step();
    SceneObject::Find(std::string(content::ShowcaseScene::UI_NAME) + "/Strip")
        ->GetComponent<ui::Image>()
        ->SetColor({1, 1, 1, 1});
    app->Step();
    EXPECT_EQ(backend->DrawnFrames(), drawn + 2);
    app->Step();
    EXPECT_EQ(backend->DrawnFrames(), drawn + 2);
}

}  // namespace
}  // namespace gallop::engine::gl
