// Draws the start-up screens through GL (under Xvfb with Mesa in CI) in portrait and landscape
// and writes PNGs to splash_frames/ in the build tree: the logo, the consent explanation, the
// privacy popup, the stand-in prompt and the preload bar. Each frame is checked at a few
// points of what it must show.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/splash_screens.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "framework/splash/app_preload_behavior.h"
#include "services/popup_dummy_app_tracking_native.h"
#include "services/popup_ios_app_tracking_explain.h"
#include "support/capture_backend.h"

namespace gallop::testing {
namespace {

using test_support::CaptureBackend;

// Seconds per frame: Steps(60) is one second and Steps(30) half a second.
constexpr double STEP = 1.0 / 60.0;
// Used three times: to register the scene, as the boot's first scene and in the check of the
// active scene.
constexpr const char* NEXT_SCENE = "SplashFramesNext";

// Each parameter is a window size with its own data directory, emptied before and after the test,
// so nothing stored by an earlier run reaches the start-up screens.
class SplashFramesTest : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        auto capture =
            std::make_unique<CaptureBackend>(test_support::OpenHiddenGlWindow(GetParam()), STEP);
        // Taken before the move below leaves capture null.
        backend = capture.get();
        engine::AppConfig config;
        config.backend = std::move(capture);
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.language = "en";
        // The width tells the two orientations apart, 720 and 1280, so they never share a
        // directory.
        dataDir = std::filesystem::temp_directory_path() /
                  ("gallop-splash-frames-" + std::to_string(GetParam().x));
        // Must come before the app is built on this directory. A missing directory is not an error
        // for remove_all.
        std::filesystem::remove_all(dataDir);
        config.dataDirectory = dataDir;
        app = std::make_unique<engine::App>(std::move(config));
        const engine::AppScope scope(*app);
        content::GameManifests::Register(*app);
        // A scene with an empty builder: the boot has somewhere to go, and the scene adds nothing
        // of its own to the preload frame.
        app->GetScenes().Register(
            NEXT_SCENE, [] {}, "test");
        frames = std::filesystem::path(GALLOP_FRAMES_DIR);
        std::filesystem::create_directories(frames);
    }
    void TearDown() override {
        // The app ends before its data directory is deleted.
        app.reset();
        std::filesystem::remove_all(dataDir);
    }

    // The default budget of 1200 steps is 20 seconds. The condition is tested before each step and
    // once more at the end.
    bool RunUntil(const std::function<bool()>& condition, int budget = 1200) {
        for (int frame = 0; frame < budget; ++frame) {
            if (condition()) {
                return true;
            }
            app->Step();
        }
        return condition();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app->Step();
        }
    }

    // Reads the picture back from the file just written, so the pixel checks see the same image as
    // a person opening the PNG.
    test_support::PngFrame Capture(const std::string& moment) {
        const auto file = test_support::FrameFile(frames, moment, GetParam());
        EXPECT_TRUE(backend->CaptureFrame(*app, file)) << file;
        return test_support::PngFrame(file);
    }

    // The screen's middle, a fraction of the way from the bottom.
    glm::vec2 At(float x, float y) const {
        // Turns fractions into pixels: in the 720 by 1280 window, (0.5, 0.97) becomes (360,
        // 1241.6), close to the top because y counts from the bottom.
        return {static_cast<float>(GetParam().x) * x, static_cast<float>(GetParam().y) * y};
    }

    // Null when the path does not exist and also when the object lacks the component, so a wait
    // can poll it before the screen is there.
    template <class T>
    T* Find(const char* path) {
        engine::SceneObject* object = engine::SceneObject::Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::App> app;
    CaptureBackend* backend = nullptr;
    std::filesystem::path frames;
    std::filesystem::path dataDir;
};

// Blue must be strong and also clearly above red, which rules out white: 255 > 255 + 20 is false.
bool Sky(test_support::Pixel p) {
    return p.b > 200 && p.b > p.r + 20;
}
// The upper limit on blue keeps pure white out. No pixel passes both tests, since red above 235
// would need a blue above 255 to count as sky.
bool Cream(test_support::Pixel p) {
    return p.r > 235 && p.g > 225 && p.b > 200 && p.b < 240;
}

// One pass through the start-up in its real order. Each screen is reached by answering the one
// before it, so the blocks cannot be reordered.
TEST_P(SplashFramesTest, TheStartUpScreensInBothOrientations) {
    const engine::AppScope scope(*app);
    // Set before the boot, so that the start-up runs for iOS from its first frame.
    engine::Platform::SetOverride(engine::RuntimePlatform::IOS);
    content::BootScene::Settings settings;
    settings.firstScene = NEXT_SCENE;
    settings.splash = true;
    ASSERT_TRUE(content::BootScene::Boot(*app, settings));

    // The logo once it has fully revealed: the emblem's yards in the middle, the sky around.
    Steps(60);
    {
        const auto frame = Capture("splash_logo");
        // Stops the test if the PNG could not be read, before its pixels are used.
        ASSERT_TRUE(frame.Loaded());
        EXPECT_TRUE(Sky(frame.At(At(0.5f, 0.97f)))) << "sky at the top";
        EXPECT_FALSE(Sky(frame.At(At(0.5f, 0.56f)))) << "the emblem in the middle";
    }

    // An ASSERT, because the calls below use the found popup without a null check.
    ASSERT_TRUE(RunUntil([&] {
        return Find<services::PopupIosAppTrackingExplain>("PopupIosAppTrackingExplain") != nullptr;
    }));
    // Half a second for the popup to finish appearing before its colour is sampled.
    Steps(30);
    {
        const auto frame = Capture("consent_explain");
        EXPECT_TRUE(Cream(frame.At(At(0.5f, 0.5f)))) << "the cream card in the middle";
    }
    Find<services::PopupIosAppTrackingExplain>("PopupIosAppTrackingExplain")->OnBtnPrivacyClicked();
    Steps(30);
    {
        const auto frame = Capture("consent_privacy");
        EXPECT_TRUE(Cream(frame.At(At(0.5f, 0.5f))));
    }
    // The explanation is still there under the privacy popup, and its OK button is what leads on
    // to the system prompt.
    engine::SceneObject::Destroy(engine::SceneObject::Find("PopupAppTrackingPrivacy"));
    Find<services::PopupIosAppTrackingExplain>("PopupIosAppTrackingExplain")->OnBtnOKClicked();
    ASSERT_TRUE(RunUntil([&] {
        return Find<services::PopupDummyAppTrackingNative>("DummyAppTrackingNativeDialog") !=
               nullptr;
    }));
    Steps(20);
    {
        const auto frame = Capture("consent_native");
        const auto middle = frame.At(At(0.5f, 0.5f));
        EXPECT_GT(middle.r, 220) << "the white alert in the middle";
    }
    Find<services::PopupDummyAppTrackingNative>("DummyAppTrackingNativeDialog")
        ->OnBtnAllowClicked();

    // The preload bar past its middle milestone, in the next scene already.
    ASSERT_TRUE(RunUntil([&] {
        // Looked up again on every poll: the preload screen does not exist until the prompt has
        // been answered, so null means keep waiting.
        auto* preload =
            Find<framework::splash::AppPreloadBehavior>(content::SplashScreens::PRELOAD_SCREEN);
        return preload != nullptr &&
               preload->BarProgress() >= framework::splash::AppPreloadBehavior::MID_MILESTONE;
    }));
    // The scene change happens under the preload screen, before the bar is full.
    EXPECT_EQ(app->GetScenes().ActiveSceneName(), NEXT_SCENE);
    Steps(30);
    {
        const auto frame = Capture("preload");
        EXPECT_TRUE(Sky(frame.At(At(0.5f, 0.97f))));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SplashFramesTest,
                         ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             // The name suffix, different for the two sizes as test names require.
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace gallop::testing
