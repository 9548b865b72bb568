// Draws the board through the GL backend (under Xvfb with Mesa in CI), writes the frame to a
// PNG and checks the PNG's colours at the screen points of the board's own geometry.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "content/board_layout.h"
#include "content/board_model.h"
#include "content/showcase_controller.h"
#include "content/showcase_scene.h"
#include "core/board.h"
#include "engine/app.h"
#include "engine/app_scope.h"
#include "engine/camera.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gui.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace gallop::engine::gl {
namespace {

using core::TeamEnum;

enum class Hue { RED, BLUE, YELLOW, GREEN, WHITE, SKY, OTHER };

const char* HueName(Hue hue) {
    constexpr const char* NAMES[] = {"red", "blue", "yellow", "green", "white", "sky", "other"};
    return NAMES[static_cast<int>(hue)];
}

struct Pixel {
    int r, g, b;
};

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

Hue TeamHue(TeamEnum team) {
    switch (team) {
        case TeamEnum::RED:
            return Hue::RED;
        case TeamEnum::BLUE:
            return Hue::BLUE;
        case TeamEnum::YELLOW:
            return Hue::YELLOW;
        default:
            return Hue::GREEN;
    }
}

class Image {
public:
    explicit Image(const std::filesystem::path& file) {
        int channels = 0;
        data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    }
    ~Image() { stbi_image_free(data); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool Loaded() const { return data != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Screen points are from the bottom-left; PNG rows run top-down.
    Pixel At(glm::vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        const unsigned char* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
};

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
        backend = created.get();
        AppConfig config;
        config.backend = std::move(created);
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-render-smoke";
        app = std::make_unique<App>(std::move(config));
    }

    std::unique_ptr<App> app;
    GlBackend* backend = nullptr;
};

TEST_F(RenderSmokeTest, BoardColoursLandOnTheComputedBoardPoints) {
    const AppScope scope(*app);
    content::ShowcaseScene::Register(*app);
    ASSERT_TRUE(app->GetScenes().LoadScene(content::ShowcaseScene::NAME));
    // The showcase's sprite row would cover the front squares: only the probe draws overlay.
    SceneObject::Find("Showcase")->GetComponent<content::ShowcaseController>()->SetEnabled(false);
    SceneObject::Create("Probe").AddComponent<OverlayProbe>();
    const auto file = std::filesystem::temp_directory_path() / "gallop-render-smoke.png";
    std::filesystem::remove(file);
    app->Step();
    backend->RequestScreenshot(file);
    app->Step();
    ASSERT_TRUE(backend->ScreenshotWritten());
    const Image image(file);
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), backend->DrawableSize().x);
    EXPECT_EQ(image.Height(), backend->DrawableSize().y);
    EXPECT_GT(backend->Renderer().LastStats().opaque, 96);

    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const content::BoardLayout layout(content::BoardModel::DEFAULT_RADIUS);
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
            check(layout.FinishPoint(team, order), hue, name + " ladder rung " + std::to_string(order));
        }
        // The yard's coloured band, between its white centre and its dark rim.
        check(layout.HomeCenter(team) + glm::vec3(0.22f * r, 0, 0), hue, name + " yard band");
        check(layout.HomeCenter(team) - glm::vec3(0, 0, 0.22f * r), hue, name + " yard band");
        // The start square beside its white arrow's stem.
        const glm::vec3 start = layout.ActivatePoint(team);
        const glm::vec3 d = content::BoardLayout::BaseDirection(team);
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

TEST_F(RenderSmokeTest, StillFramesAreNotDrawnAgainUntilSomethingMoves) {
    const AppScope scope(*app);
    content::ShowcaseScene::Register(*app);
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
}

}  // namespace
}  // namespace gallop::engine::gl
