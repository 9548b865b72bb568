// The splash sequence and the preload screen on their own, with a small test screen: the
// logo's place in the sequence, the bar's milestones and the fixed time after the load.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "framework/splash/anim_logo_reveal.h"
#include "framework/splash/app_preload_behavior.h"
#include "framework/splash/splash_manager.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/ui_panel.h"
#include "support/log_capture.h"
#include "support/quiet_log.h"

namespace gallop::framework::splash {
namespace {

using engine::SceneObject;
using engine::ui::testing::UiFixture;

constexpr const char* NEXT = "TestNextScene";
constexpr const char* LOGO = "Test/Logo";

// Gives every test an app that knows one empty scene to load into and one logo template, so the
// sequence can run from the logo to the scene change without game content.
struct SplashTest : ::testing::Test {
    // Declared before ui, so it is in place while the app is built and is destroyed after it.
    testing::QuietLog quiet;
    UiFixture ui;

    SplashTest() {
        ui.driver.GetApp().GetScenes().Register(
            NEXT, [] { SceneObject::Create("Next"); }, "test");
        ui.driver.GetApp().Templates().Register(
            LOGO,
            [](SceneObject& root) {
                auto& reveal = root.AddComponent<AnimLogoReveal>();
                reveal.holdDuration = 0.5f;
            },
            "test");
    }

    // A preload screen the way its template builds one.
    AppPreloadBehavior& Preload(bool consentOpen = false, float showDuration = 3.0f) {
        // The scope lasts until the function returns, so the parts and settings below are in place
        // before the build ends.
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        SceneObject& screen = SceneObject::Create("Preload");
        screen.AddComponent<engine::ui::RectTransform>();
        screen.AddComponent<engine::ui::CanvasGroup>();
        SceneObject& bar = SceneObject::Create("Bar", &screen);
        bar.AddComponent<engine::ui::RectTransform>();
        auto& fill = bar.AddComponent<engine::ui::Image>();
        fill.SetFillMethod(engine::ui::Image::FillMethod::HORIZONTAL);
        screen.AddComponent<ui::AnimFadeCanvasGroup>();
        auto& panel = screen.AddComponent<ui::UIPanel>();
        auto& preload = screen.AddComponent<AppPreloadBehavior>();
        preload.SetParts(&panel, &bar, &fill);
        preload.NextScene = NEXT;
        preload.showDuration = showDuration;
        // Captures the answer by value: it stays the same for the life of the screen and doesn't
        // refer to the parameter after the call.
        preload.IsConsentUndetermined = [consentOpen] { return consentOpen; };
        return preload;
    }

    bool InNextScene() { return ui.driver.GetApp().GetScenes().ActiveSceneName() == NEXT; }
};

TEST_F(SplashTest, WithoutALogoThePreloadWaitsForItsStartWithTheBarAtZero) {
    AppPreloadBehavior& preload = Preload();
    int created = 0;
    SplashManager* splash = nullptr;
    {
        // OnCreated is not raised inside AddComponent but by the time this scope closes. That
        // leaves room to hand over the preload screen and add the listener first; the count of 1
        // below depends on it.
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        splash = &SceneObject::Create("Splash").AddComponent<SplashManager>();
        splash->SetPreloading(&preload);
        splash->OnCreated.AddListener([&] { ++created; });
    }
    EXPECT_EQ(created, 1);
    int completed = 0;
    preload.OnProgressCompleted.AddListener([&] { ++completed; });
    // The fixture runs 60 frames a second, so this is four seconds, longer than the 3 second
    // showDuration. The bar therefore stands still because nothing has started the load, not
    // because its time isn't up.
    ui.driver.Step(240);
    EXPECT_TRUE(preload.Object().ActiveSelf());
    EXPECT_TRUE(preload.LoadingBarObject()->ActiveSelf());
    EXPECT_EQ(preload.BarProgress(), 0.0f);
    EXPECT_EQ(preload.CurrentProgress(), 0.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(InNextScene());

    // The bar is visible already: the milestones are queued without a pause.
    splash->OnRequestTermsDone();
    EXPECT_EQ(preload.ProgressMilestones(), (std::vector<float>{0.36f, 0.68f, 1.0f}));
    // The scene becomes active well before the preload ends: the load belongs to the first
    // milestone, 0.36, while the completion needs the bar to reach 1.0.
    ui.driver.WaitFor([&] { return InNextScene(); }, 60, "the next scene");
    ui.driver.WaitFor([&] { return completed == 1; }, 300, "the preload's end");
    // Half a second more, to catch a completion raised a second time.
    ui.driver.Step(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(SplashTest, TheLogoComesFirstAndThenThePreloadScreen) {
    AppPreloadBehavior& preload = Preload();
    std::vector<std::string> heard;
    {
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        auto& splash = SceneObject::Create("Splash").AddComponent<SplashManager>();
        splash.SetPreloading(&preload);
        // Set after AddComponent but still inside the build scope, early enough for the manager to
        // find it when it is created.
        splash.logoTemplate = LOGO;
        splash.OnCreated.AddListener([&] { heard.push_back("created"); });
        splash.OnLogoDone.AddListener([&] { heard.push_back("logo done"); });
    }
    EXPECT_EQ(heard, std::vector<std::string>{"created"});
    // The object is found by the last part of its template path: "Test/Logo" makes "Logo".
    SceneObject* logo = ui.driver.Find("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(preload.Object().ActiveSelf());
    // Asked of the component, since holdDuration is only one part of the whole reveal.
    const float seconds = logo->GetComponent<AnimLogoReveal>()->TotalDuration();
    const int frames = ui.driver.WaitFor([&] { return heard.size() == 2; }, 300, "the logo's end");
    // Frames against seconds at 60 a second: a reveal of 1.5 s should end after 90 frames, give or
    // take 2.
    EXPECT_NEAR(frames, seconds * 60.0f, 2.0f);
    EXPECT_FALSE(logo->ActiveSelf());
    EXPECT_TRUE(preload.Object().ActiveSelf());
}

TEST_F(SplashTest, AMissingLogoGoesStraightToThePreload) {
    // Created before the manager, whose message comes while the build scope closes.
    testing::LogCapture log;
    AppPreloadBehavior& preload = Preload();
    {
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        auto& splash = SceneObject::Create("Splash").AddComponent<SplashManager>();
        splash.SetPreloading(&preload);
        // Nothing is registered under this path. The manager then logs the path and shows the
        // preload screen in the logo's place, with no frame in between.
        splash.logoTemplate = "Test/NoSuchLogo";
    }
    EXPECT_TRUE(preload.Object().ActiveSelf());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "SplashManager: no logo animation at 'Test/NoSuchLogo'"),
              log.lines.end());
}

// While the consent question is open the bar is hidden; once it is answered the bar shows
// and the milestones follow a moment later.
TEST_F(SplashTest, AnOpenQuestionHidesTheBarUntilTheLoadStarts) {
    AppPreloadBehavior& preload = Preload(true);
    // Time alone doesn't show the bar while the question is open; it takes the Load() below.
    ui.driver.Step(10);
    EXPECT_FALSE(preload.LoadingBarObject()->ActiveSelf());
    preload.Load();
    // With the bar still hidden, Load() queues nothing yet. In the test without a logo the bar was
    // visible, and the milestones were there as soon as the call returned.
    EXPECT_TRUE(preload.ProgressMilestones().empty());
    const int shown =
        ui.driver.WaitFor([&] { return preload.LoadingBarObject()->ActiveSelf(); }, 30, "the bar");
    EXPECT_LE(shown, 3);
    // Counted from the frame the bar appeared, because the wait above has already used up the
    // frames before it. A pause of 0.3 s is 18 frames, so 16 to 20 pass.
    const int queued = ui.driver.WaitFor([&] { return !preload.ProgressMilestones().empty(); }, 60,
                                         "the milestones");
    EXPECT_NEAR(queued, 0.3f * 60.0f, 2.0f);
}

TEST_F(SplashTest, TheMiddlePauseIsWhatTheShowDurationLeaves) {
    // Both rows leave out the same 0.46 s: 3.0 - 0.46 = 2.54 and 2.0 - 0.46 = 1.54. A longer
    // showDuration goes wholly into the middle pause.
    const struct {
        float showDuration;
        float delayMid;
    } cases[] = {{3.0f, 2.54f}, {2.0f, 1.54f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Preload(false, c.showDuration).DelayMid(), c.delayMid, 1e-5f) << c.showDuration;
    }
}

// The loaded scene may queue milestones behind the preload's own: a value not above what was
// reached is passed over without its action.
TEST_F(SplashTest, AMilestoneBelowTheProgressIsPassedOver) {
    AppPreloadBehavior& preload = Preload();
    std::vector<float> reached;
    // Each action records its own milestone, so the vector shows both which ones ran and in what
    // order.
    preload.QueueProgressTo(0.7f, [&] { reached.push_back(0.7f); });
    preload.QueueProgressTo(0.5f, [&] { reached.push_back(0.5f); });
    preload.QueueProgressToEnd([&] { reached.push_back(1.0f); });
    int completed = 0;
    preload.OnProgressCompleted.AddListener([&] {
        ++completed;
        // Two entries are 0.7 and 1.0. The action for 0.5 never ran, as the bar was already past
        // it.
        EXPECT_EQ(reached.size(), 2u) << "the end's action runs before the completion";
    });
    ui.driver.WaitFor([&] { return completed == 1; }, 600, "the end");
    EXPECT_EQ(reached, (std::vector<float>{0.7f, 1.0f}));
    EXPECT_FALSE(InNextScene()) << "only a milestone up to 0.36 loads the scene";
}

}  // namespace
}  // namespace gallop::framework::splash
