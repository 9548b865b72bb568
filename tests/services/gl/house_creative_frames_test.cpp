// Draws the house network's interstitial card and a banner through the GL backend (under Xvfb
// with Mesa in CI), portrait and landscape, into PNGs in house_frames/ in the build tree, and
// checks the colours at the card's and the banner's middles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/gl/gl_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_host.h"
#include "services/ads/house_ad_palette.h"
#include "services/ads/house_banner.h"
#include "services/ads/house_full_screen_card.h"
#include "support/capture_backend.h"

namespace gallop::services::ads {
namespace {

class HouseCreativeFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        auto window = test_support::OpenHiddenGlWindow(GetParam());
        backend = window.get();
        engine::AppConfig config;
        config.backend = std::move(window);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-house-frames";
        app = std::make_unique<engine::App>(std::move(config));
        const engine::AppScope scope(*app);
        content::GameManifests::Register(*app);
        content::ContentLibrary::RegisterSprites(*app);
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(frames);
    }

    // Draws the next frame into the named PNG.
    test_support::PngFrame Capture(const std::string& name) {
        const auto file = test_support::FrameFile(frames, name, GetParam());
        std::filesystem::remove(file);
        backend->RequestScreenshot(file);
        app->Step();
        EXPECT_TRUE(backend->ScreenshotWritten()) << file;
        return test_support::PngFrame(file);
    }

    std::unique_ptr<engine::App> app;
    engine::gl::GlBackend* backend = nullptr;
    std::filesystem::path frames;
};

TEST_P(HouseCreativeFramesTest, TheBannerAndTheCardAreDrawnInTheirColours) {
    const engine::AppScope scope(*app);
    const HouseAdCreative& creative = HouseAdCreative::Catalogue().front();
    HouseAdHost& host = HouseAdHost::Create({});
    app->Step();
    HouseBanner& banner = HouseBanner::Create(*host.BannerArea(), creative);
    banner.Place(AdSize::Banner(), AdPosition::BOTTOM, host.BannerAreaSize());
    app->Step();
    const float width = static_cast<float>(GetParam().x);
    const float height = static_cast<float>(GetParam().y);
    {
        const test_support::PngFrame image = Capture("banner");
        ASSERT_TRUE(image.Loaded());
        // The team colour on the strip's left, between the horse and the words.
        const test_support::Pixel strip =
            image.At({width * 0.5f - HouseAdHost::PixelsPerDp() * 105.0f, 4.0f});
        const engine::Color main = HouseAdPalette::Main(creative.Accent);
        EXPECT_NEAR(strip.r, main.r * 255.0f, 3.0f);
        EXPECT_NEAR(strip.g, main.g * 255.0f, 3.0f);
        EXPECT_NEAR(strip.b, main.b * 255.0f, 3.0f);
    }

    HouseFullScreenCard& card =
        host.ShowCard(creative, HouseFullScreenCard::Mode::INTERSTITIAL, 0.0, 5.0);
    // Past the pop-in and the fades.
    for (int frame = 0; frame < 40; ++frame) {
        app->Step();
    }
    ASSERT_TRUE(card.CloseButtonShown());
    const test_support::PngFrame image = Capture("interstitial");
    ASSERT_TRUE(image.Loaded());
    // The dim over the screen's corner, the card's cream below its header in portrait and
    // right of it in landscape.
    const test_support::Pixel corner = image.At({2.0f, height - 2.0f});
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 100);
    const bool wide = GetParam().x > GetParam().y;
    const test_support::Pixel cream = image.At(wide ? glm::vec2{width * 0.72f, height * 0.4f}
                                                    : glm::vec2{width * 0.5f, height * 0.3f});
    EXPECT_GT(cream.r, 200);
    EXPECT_GT(cream.g, 190);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HouseCreativeFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}));

}  // namespace
}  // namespace gallop::services::ads
