// The start-up sequence as the app runs it from the boot scene: the logo, the consent step
// where the platform asks, the preload bar loading the next scene, and the scene joining the
// preload's progress. Durations are counted in stepped frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/splash_screens.h"
#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "framework/splash/anim_logo_reveal.h"
#include "framework/splash/app_preload_behavior.h"
#include "services/app_tracking_manager.h"
#include "support/quiet_log.h"

namespace gallop::content {
namespace {

using engine::RuntimePlatform;
using framework::splash::AppPreloadBehavior;

constexpr const char* TEST_SCENE = "TestJoiningScene";
constexpr int FPS = 60;
const std::string CONSENT_KEY(services::AppTrackingManager::PrefKeyAttConsentEditor);

// What the menu will do when it starts: find the preload, listen for its end and queue its own
// milestones behind the preload's.
class JoiningScene : public engine::Component {
  public:
    std::optional<int> completedAtFrame;
    bool foundPreload = false;
    std::vector<float> queueAtStart;

  protected:
    void Start() override {
        AppPreloadBehavior* preload = AppPreloadBehavior::Instance();
        foundPreload = preload != nullptr;
        if (preload == nullptr) {
            return;
        }
        queueAtStart = preload->ProgressMilestones();
        preload->OnProgressCompleted.AddListener([this] {
            completedAtFrame = static_cast<int>(engine::App::Require().GetClock().FrameCount());
        });
        preload->QueueProgressTo(AppPreloadBehavior::MID_MILESTONE);
        preload->QueueProgressToEnd();
    }
};

struct SplashBootTest : ::testing::Test {
    engine::TempDir dir;
    // Where a launch keeps its data: the test's directory unless a case names its own.
    std::filesystem::path dataDirectory;
    std::unique_ptr<engine::TestDriver> driver;
    std::unique_ptr<engine::UiDriver> ui;

    void Boot(RuntimePlatform platform, int loadFrames = 1) {
        // The previous launch ends first: a driver restores the app before it when it goes.
        ui.reset();
        driver.reset();
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = dataDirectory.empty() ? dir.Path() : dataDirectory;
        config.language = "en";
        driver = std::make_unique<engine::TestDriver>(std::move(config));
        ui = std::make_unique<engine::UiDriver>(*driver);
        engine::App& app = driver->GetApp();
        GameManifests::Register(app);
        app.GetScenes().Register(
            TEST_SCENE, [] { engine::SceneObject::Create("Joining").AddComponent<JoiningScene>(); },
            "test");
        app.GetScenes().SetAsyncLoadFrames(loadFrames);
        engine::Platform::SetOverride(platform);
        BootScene::Settings settings;
        settings.firstScene = TEST_SCENE;
        settings.splash = true;
        ASSERT_TRUE(BootScene::Boot(app, std::move(settings)));
    }

    int Frame() { return static_cast<int>(driver->GetApp().GetClock().FrameCount()); }
    AppPreloadBehavior* Preload() {
        engine::SceneObject* screen = driver->Find(SplashScreens::PRELOAD_SCREEN);
        return screen != nullptr ? screen->GetComponent<AppPreloadBehavior>() : nullptr;
    }
    JoiningScene* Joined() {
        engine::SceneObject* object = driver->Find("Joining");
        return object != nullptr ? object->GetComponent<JoiningScene>() : nullptr;
    }
    bool InTestScene() { return driver->GetApp().GetScenes().ActiveSceneName() == TEST_SCENE; }
};

// A desktop: the logo, no question, the bar from the start, then exactly the preload's fixed
// time from the loaded scene to its end, whatever the loading took.
TEST_F(SplashBootTest, TheLogoThenTheBarThenTheSceneWhichJoinsTheProgress) {
    for (const int loadFrames : {1, 150}) {
        SCOPED_TRACE(loadFrames);
        Boot(RuntimePlatform::LINUX_PLAYER, loadFrames);
        driver->Step();
        ASSERT_TRUE(ui->IsShown("SplashCanvas/LogoReveal"));
        EXPECT_FALSE(ui->IsShown("PreloadScreen/Bar"));
        const float logoSeconds = driver->Find("SplashCanvas/LogoReveal")
                                      ->GetComponent<framework::splash::AnimLogoReveal>()
                                      ->TotalDuration();
        const int logoFrames = ui->WaitHidden("SplashCanvas/LogoReveal", 300);
        EXPECT_NEAR(logoFrames, logoSeconds * FPS, 3);
        ui->WaitShown("PreloadScreen/Bar/Track", 30);
        EXPECT_FALSE(InTestScene());
        EXPECT_FALSE(ui->Exists("PopupIosAppTrackingExplain"));

        // A slow scene holds the bar at the load's milestone until it is active.
        driver->WaitFor(
            [&] { return Preload()->BarProgress() >= AppPreloadBehavior::LOAD_MILESTONE; }, 200,
            "the bar at the load's milestone");
        while (!InTestScene()) {
            ASSERT_FLOAT_EQ(Preload()->BarProgress(), AppPreloadBehavior::LOAD_MILESTONE);
            ASSERT_LT(Frame(), 1000) << "the next scene never came";
            driver->Step();
        }
        const int loadedAt = Frame();
        ASSERT_NE(Preload(), nullptr) << "the preload screen stays into the scene";
        EXPECT_FLOAT_EQ(Preload()->BarProgress(), AppPreloadBehavior::LOAD_MILESTONE);
        EXPECT_TRUE(ui->IsShown("PreloadScreen/Bar/Track/Inner/Fill"));
        driver->Step();
        ASSERT_NE(Joined(), nullptr);
        EXPECT_TRUE(Joined()->foundPreload);
        EXPECT_EQ(Joined()->queueAtStart, (std::vector<float>{0.36f, 0.68f, 1.0f}));

        driver->WaitFor([&] { return Joined()->completedAtFrame.has_value(); }, 400,
                        "the preload's end");
        const int shown = *Joined()->completedAtFrame - loadedAt;
        // showDuration (3 s) and a few frames: each step waits a frame to start and to end.
        EXPECT_GE(shown, 3 * FPS);
        EXPECT_LE(shown, 3 * FPS + 10);
        EXPECT_FLOAT_EQ(Preload()->CurrentProgress(), 1.0f);
        driver->WaitFor([&] { return Preload() == nullptr; }, 60,
                        "the preload screen to destroy itself after its fade-out");
        driver->Step(30);
        EXPECT_TRUE(InTestScene());
    }
}

// An iPhone: on its first launch the question waits behind the bar, which shows only once it
// has been answered, and the answer is kept; a launch after an answer asks nothing.
TEST_F(SplashBootTest, ADeviceThatAsksHoldsThePreloadUntilAnswered) {
    const char* ok = "PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnOK";
    const struct {
        const char* name;
        int storedBefore;  // -1: never answered
        const char* answer;
        int stored;
    } cases[] = {
        {"allowed", -1, "DummyAppTrackingNativeDialog/Content/BtnAllow", 1},
        {"denied", -1, "DummyAppTrackingNativeDialog/Content/BtnDeny", 0},
        {"decided before, allowed", 1, nullptr, 1},
        {"decided before, denied", 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataDirectory = dir.Path() / c.name;
        if (c.storedBefore >= 0) {
            // What an earlier launch kept, in the store this launch reads.
            Boot(RuntimePlatform::LINUX_PLAYER);
            engine::Preferences::SetInt(CONSENT_KEY, c.storedBefore);
            engine::Preferences::Save();
        }
        Boot(RuntimePlatform::IOS);
        driver->Step();
        ASSERT_TRUE(ui->IsShown("SplashCanvas/LogoReveal"));
        ui->WaitHidden("SplashCanvas/LogoReveal", 300);
        if (c.answer == nullptr) {
            ui->WaitShown("PreloadScreen/Bar", 60);
            EXPECT_FALSE(ui->Exists("PopupIosAppTrackingExplain")) << "asked again";
        } else {
            ui->WaitShown(ok, 60);
            EXPECT_TRUE(ui->IsShown("PreloadScreen/Logo"));
            EXPECT_FALSE(ui->IsShown("PreloadScreen/Bar")) << "no bar while the question is open";
            driver->Step(120);
            EXPECT_FALSE(InTestScene());
            ui->Click(ok);
            ui->WaitShown(c.answer);
            ui->Click(c.answer);
            const int shownAfter = ui->WaitShown("PreloadScreen/Bar", 60);
            // Two of the short waits (0.033 s) and a frame or two.
            EXPECT_LE(shownAfter, 5);
        }
        EXPECT_EQ(engine::Preferences::GetInt(CONSENT_KEY, -1), c.stored);
        driver->WaitFor([&] { return InTestScene(); }, 120, "the next scene");
    }
}

// Quitting at any moment of the start-up leaves what was saved as it was, and an answer given
// is kept even when the app quits right after it.
TEST_F(SplashBootTest, QuittingDuringTheStartUpLosesNothingSaved) {
    const auto path = dir.Path() / engine::PreferenceStore::FILE_NAME;
    for (const int quitAfter : {1, 60, 150, 200, 300, 400}) {
        SCOPED_TRACE(quitAfter);
        {
            engine::PreferenceStore store(path);
            store.DeleteAll();
            store.SetString("PlayerName", "Nguyễn");
            store.SetInt("PlayerAvatar", 5);
            store.SetInt("statsOfflineWin", 7);
            store.SetString("saveGameBoardState", "1;0;3");
        }
        Boot(RuntimePlatform::IOS);
        for (int frame = 0; frame < quitAfter; ++frame) {
            // Whoever is asked answers at once.
            if (ui->IsShown("PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnOK") &&
                ui->WhyNotClickable(
                      "PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnOK")
                    .empty()) {
                ui->Click("PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnOK");
            } else if (ui->IsShown("DummyAppTrackingNativeDialog/Content/BtnDeny") &&
                       ui->WhyNotClickable("DummyAppTrackingNativeDialog/Content/BtnDeny")
                           .empty()) {
                ui->Click("DummyAppTrackingNativeDialog/Content/BtnDeny");
            } else {
                driver->Step();
            }
        }
        const bool answered = engine::Preferences::HasKey(CONSENT_KEY);
        ui.reset();
        driver.reset();
        engine::PreferenceStore store(path);
        EXPECT_EQ(store.GetString("PlayerName"), "Nguyễn");
        EXPECT_EQ(store.GetInt("PlayerAvatar", -1), 5);
        EXPECT_EQ(store.GetInt("statsOfflineWin", -1), 7);
        EXPECT_EQ(store.GetString("saveGameBoardState"), "1;0;3");
        EXPECT_EQ(store.GetInt("appOpenCount", -1), 1);
        EXPECT_EQ(store.HasKey(CONSENT_KEY), answered);
    }
}

TEST_F(SplashBootTest, TheSplashOpensOnlyARegisteredSceneOtherThanItself) {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    engine::TestDriver device(std::move(config));
    GameManifests::Register(device.GetApp());
    for (const char* scene : {"Nowhere", BootScene::NAME}) {
        BootScene::Settings settings;
        settings.firstScene = scene;
        settings.splash = true;
        EXPECT_FALSE(BootScene::Boot(device.GetApp(), settings)) << scene;
    }
}

}  // namespace
}  // namespace gallop::content
