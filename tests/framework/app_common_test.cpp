/*
 * Runs the app-wide helpers on a headless engine: launch counting, settings, tap handlers, delayed
 * events, key input, spawning and the frame rate display. The Launches tests start apps on a
 * temporary directory, and what one driver saves there is what the next one on that directory
 * reads. The Wiring tests put a component on a ready-made object, feed it clicks, presses or keys,
 * move time on through the driver, then read a listener's counter, object state or the captured
 * log. AppCommonManager, Time and SceneObject are reached through static calls that take no app,
 * so a driver has to be alive before they are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/time.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/asset_store.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_registry.h"
#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/text.h"
#include "framework/app_common_behavior.h"
#include "framework/app_common_manager.h"
#include "framework/app_framerate.h"
#include "framework/app_manager_invoker.h"
#include "framework/debug_build_only_behavior.h"
#include "framework/event_trigger_behavior.h"
#include "framework/fps_counter.h"
#include "framework/framework_manifest.h"
#include "framework/long_tap_handler.h"
#include "framework/multiple_tap_handler.h"
#include "framework/numeric_key_event_listener.h"
#include "framework/single_tap_handler.h"
#include "framework/start_active.h"
#include "framework/template_spawner.h"
#include "framework/time_utils.h"
#include "support/log_capture.h"

namespace gallop::framework {
namespace {

// The targetFramerate of 1 selects an enum entry and is not a rate: the launch test sees it come
// out as 30. The identifiers must be present too, since Read throws when AppIdAndroid is missing.
constexpr const char* SETTINGS = R"({"targetFramerate": 1, "AppIdAndroid": "a", "AppIdIOS": "1",
    "DeveloperIdAndroid": "d", "DeveloperIdIOS": "2", "DeveloperNameIOS": "n"})";

// One launch of the app: a fresh app on the same data directory.
struct Launches : ::testing::Test {
    // Belongs to the fixture and not to a launch, so preferences written by one driver are still
    // there when the same test starts another.
    engine::TempDir dir;

    // The settings are written before the driver exists, and the manifest is registered before the
    // caller gets it, so the service can find its asset and template on first use. The caller owns
    // the driver, and destroying it ends the launch.
    std::unique_ptr<engine::TestDriver> Launch(bool development = false) {
        dir.Write("assets/AppCommonData.json", SETTINGS);
        engine::AppConfig config;
        config.dataDirectory = dir.Path() / "data";
        config.assetsRoot = dir.Path() / "assets";
        config.developmentBuild = development;
        auto driver = std::make_unique<engine::TestDriver>(std::move(config));
        FrameworkManifest::Register(driver->GetApp());
        return driver;
    }
};

TEST_F(Launches, EachLaunchCountsOnceAndTheFirstIsTheFirst) {
    {
        // The braces end this launch before the next one begins. Without them both drivers would
        // be alive on the same data directory.
        auto driver = Launch();
        // Capturing starts after Launch, so the exact comparison below covers just what the
        // service itself logs.
        testing::LogCapture capture;
        // This first query already creates the service. The three calls after it reuse the
        // instance, which is why the log holds one CreateInstance line and one save of the count.
        EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);
        EXPECT_TRUE(AppCommonManager::FirstTimeAppLaunch());
        AppCommonManager::CreateInstance();
        AppCommonManager::Instance();
        EXPECT_EQ(capture.lines,
                  (std::vector<std::string>{"AppCommonManager: CreateInstance",
                                            "PlayerPrefsUtils - SaveInt: [appOpenCount, 1]"}));
        // The settings are applied when the common object starts, which takes a frame. Reading the
        // target before this step would be too early.
        driver->Step();
        EXPECT_EQ(engine::Time::TargetFrameRate(), 30) << "the asset's frame rate applies at start";
    }
    {
        auto driver = Launch();
        // The invoker works on the same service, so adding it does not count a further launch: the
        // total goes from 1 to 2, not 3.
        engine::SceneObject::Create("invoker").AddComponent<AppManagerInvoker>();
        EXPECT_EQ(AppCommonManager::AppLaunchCount(), 2);
        EXPECT_FALSE(AppCommonManager::FirstTimeAppLaunch());
    }
    // Both drivers are gone by now, so a value of 2 must come from the preference file and not
    // from memory.
    engine::PreferenceStore store(dir.Path() / "data" / engine::PreferenceStore::FILE_NAME);
    EXPECT_EQ(store.GetInt("appOpenCount"), 2);
}

TEST_F(Launches, TheCommonObjectOutlivesSceneLoadsAndRunsRoutinesAcrossThem) {
    auto driver = Launch();
    driver->GetApp().GetScenes().Register("A", [] { engine::SceneObject::Create("a"); });
    driver->GetApp().GetScenes().Register("B", [] { engine::SceneObject::Create("b"); });
    driver->LoadScene("A");
    AppCommonManager::CreateInstance();
    // Shared between the test and the routine, so the count stays readable here whatever becomes
    // of the routine.
    auto ticks = std::make_shared<int>(0);
    struct Ticker {
        // The counter is taken by value, which puts a copy in the coroutine frame. Captures of a
        // coroutine lambda would stay in the lambda object and could be gone by the time the
        // routine resumes.
        static engine::Routine Run(std::shared_ptr<int> counter) {
            while (true) {
                ++*counter;
                // Gives control back until a later frame; without it the endless loop would never
                // return to the engine.
                co_yield nullptr;
            }
        }
    };
    AppCommonManager::RunRoutine(Ticker::Run(ticks));
    driver->LoadScene("B");
    // Taken after scene B has loaded, so ticks from before or during the load cannot satisfy the
    // check. If this reads 2, the five steps must bring the counter to at least 7.
    const int before = *ticks;
    driver->Step(5);
    EXPECT_GE(*ticks, before + 5);
    EXPECT_NE(driver->Find("AppCommonBehavior"), nullptr);
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);
}

TEST_F(Launches, FreshStartHoldsUntilSwitchedOff) {
    auto driver = Launch();
    EXPECT_TRUE(AppCommonManager::FreshStart());
    auto& invoker = engine::SceneObject::Create("invoker").AddComponent<AppManagerInvoker>();
    // The switch is made through a scene component but read back through the static service, which
    // shows that both use the same state.
    invoker.TurnOffFreshStart();
    EXPECT_FALSE(AppCommonManager::FreshStart());
}

TEST_F(Launches, WithoutTheTemplateTheServiceReportsItAndStaysSafe) {
    dir.Write("assets/AppCommonData.json", SETTINGS);
    engine::AppConfig config;
    config.dataDirectory = dir.Path() / "data";
    // FrameworkManifest::Register is not called for this driver, so the common object has no
    // template to be built from. The service then reports zero launches and still accepts a
    // routine.
    engine::TestDriver driver(std::move(config));
    testing::LogCapture capture;
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 0);
    AppCommonManager::RunRoutine(engine::Routine{});
    // Stops the test before lines[1] is read from a log that is too short.
    ASSERT_GE(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1], "Error: AppCommonBehavior prefab not found!");
}

TEST_F(Launches, SeveralAppsHaveTheirOwnService) {
    auto first = Launch();
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);
    // Declared before the second driver and so destroyed after it, which keeps the directory in
    // place for as long as that driver runs.
    engine::TempDir other;
    other.Write("assets/AppCommonData.json", SETTINGS);
    engine::AppConfig config;
    // A separate directory makes this count start from nothing. On the first app's directory the
    // saved 1 would lead to 2, as in the launch counting test.
    config.dataDirectory = other.Path();
    config.assetsRoot = other.Path() / "assets";
    engine::TestDriver second(std::move(config));
    FrameworkManifest::Register(second.GetApp());
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1) << "the second device counts its own launch";
}

TEST_F(Launches, TheShippedSettingsAssetReads) {
    engine::AppConfig config;
    config.dataDirectory = dir.Path();
    // Points at the real assets directory set by the build instead of a temporary one, so a broken
    // shipped file fails here.
    config.assetsRoot = GALLOP_ASSETS_DIR;
    engine::TestDriver driver(std::move(config));
    FrameworkManifest::Register(driver.GetApp());
    const auto settings = driver.GetApp().Assets().Load<AppCommonData>("AppCommonData");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->targetFramerate, TargetFramerateEnum::FPS_60);
    EXPECT_FALSE(settings->AppIdAndroid.empty());
}

TEST(AppCommonDataTest, AMalformedSettingsAssetNamesTheField) {
    // Turns the outcome into text: the error message when Read throws an AssetError, otherwise the
    // word "read". Any other exception leaves the lambda and fails the test.
    const auto read = [](const char* text) {
        try {
            AppCommonData::Read(engine::AssetReader(nlohmann::json::parse(text), "AppCommonData"));
        } catch (const engine::AssetError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    // Both inputs lack the identifiers. With 7 the message names the rate, because 7 is no enum
    // entry; with 2 the rate passes and the missing AppIdAndroid is named instead.
    EXPECT_NE(read(R"({"targetFramerate": 7})").find("targetFramerate"), std::string::npos);
    EXPECT_NE(read(R"({"targetFramerate": 2})").find("AppIdAndroid"), std::string::npos);
    EXPECT_EQ(read(SETTINGS), "read");
}

// The order of the members matters, as they are built from top to bottom. The driver must exist
// before Create is called, and the capture comes last so that it leaves out what building the
// others logs.
struct Wiring : ::testing::Test {
    engine::TestDriver driver;
    engine::SceneObject& object = engine::SceneObject::Create("thing");
    int fired = 0;
    testing::LogCapture capture;
};

TEST_F(Wiring, LongTapCountsGameTime) {
    auto& handler = object.AddComponent<LongTapHandler>();
    handler.OnTapTriggered.AddListener([this] { ++fired; });
    handler.OnPointerDown();
    // One second is too short for a long tap, and the release cancels it: the three seconds that
    // follow do not complete the press.
    driver.FastForward(1.0f);
    handler.OnPointerUp();
    driver.FastForward(3.0f);
    EXPECT_EQ(fired, 0) << "released early";
    handler.OnPointerDown();
    TimeUtils::FreezeTime();
    driver.FastForward(5.0f);
    EXPECT_EQ(fired, 0) << "frozen time does not count";
    TimeUtils::UnfreezeTime();
    // The press has lasted 7.1 s by now, but 5 s of that were frozen. The remaining 2.1 s of game
    // time are enough to fire, without a release.
    driver.FastForward(2.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handler.IsTiming());
    EXPECT_EQ(capture.lines.back(), "LongTapHandler: OnTapTriggered.");
}

TEST_F(Wiring, MultipleTapNeedsQuickClicks) {
    auto& handler = object.AddComponent<MultipleTapHandler>();
    handler.OnTapTriggered.AddListener([this] { ++fired; });
    handler.OnClick();
    driver.FastForward(0.5f);
    handler.OnClick();
    // The second click came 0.5 s after the first and continued the series. This gap of 1.6 s
    // exceeds the 1.5 s limit and drops the count to 0.
    driver.FastForward(1.6f);
    EXPECT_EQ(handler.TapCount(), 0) << "a pause of 1.5 s starts again";
    // Clicks at 0, 1 and 2 s still count as one series, although it spans more than 1.5 s, so the
    // limit applies to the gap between clicks and not to the whole series.
    for (int click = 0; click < 3; ++click) {
        handler.OnClick();
        driver.FastForward(1.0f);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(handler.TapCount(), 0);
    EXPECT_NE(
        std::find(capture.lines.begin(), capture.lines.end(), "MultipleTapHandler: tapCount 3"),
        capture.lines.end());
    EXPECT_EQ(capture.lines.back(), "MultipleTapHandler: OnTapTriggered.");
}

TEST_F(Wiring, SingleTapFiresOnEveryClick) {
    auto& handler = object.AddComponent<SingleTapHandler>();
    handler.OnTapTriggered.AddListener([this] { ++fired; });
    // Both clicks arrive without a frame between them, and each one fires by itself.
    handler.OnClick();
    handler.OnClick();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(capture.lines.back(), "SingleTapHandler: OnTapTriggered.");
}

TEST_F(Wiring, DelayedEventFiresInRealTimeEvenWhenFrozen) {
    auto& trigger = object.AddComponent<EventTriggerBehavior>();
    trigger.TargetEvent.AddListener([this] { ++fired; });
    trigger.InvokeEvent();
    EXPECT_EQ(fired, 1) << "no delay: at once";
    trigger.delay = 0.5f;
    TimeUtils::FreezeTime();
    // Frozen game time would hold back a scaled wait for good. The delay follows real time, so the
    // event is still pending right after this call and has fired 0.6 s later.
    trigger.InvokeEvent();
    EXPECT_EQ(fired, 1);
    driver.FastForward(0.6f);
    EXPECT_EQ(fired, 2);
}

TEST_F(Wiring, NumericKeysFireInTheirOrder) {
    auto& keys = object.AddComponent<NumericKeyEventListener>();
    // The listeners hold this string by reference and live on a component that outlasts it, so no
    // frame may run once the test body has ended.
    std::string order;
    keys.OnNum1.AddListener([&] { order += "1"; });
    keys.OnNum0.AddListener([&] { order += "0"; });
    keys.OnMinus.AddListener([&] { order += "-"; });
    keys.OnEqual.AddListener([&] { order += "="; });
    auto& input = driver.GetApp().GetInput();
    // Pushed in the reverse of the expected order. The result "10-=" therefore comes from the
    // order in which the listener checks its keys, not from the order of arrival.
    for (const auto key :
         {engine::Key::EQUALS, engine::Key::MINUS, engine::Key::DIGIT_0, engine::Key::DIGIT_1}) {
        input.PushKey(key, true);
    }
    driver.Step();
    EXPECT_EQ(order, "10-=") << "all in one frame, in keyboard order";
    // No key was released, so this frame sees them as held and not as newly pressed.
    driver.Step();
    EXPECT_EQ(order, "10-=") << "held keys do not fire again";
}

TEST_F(Wiring, SpawnerStartActiveAndDebugOnlyObjects) {
    driver.GetApp().Templates().Register("Effects/Spark", [](engine::SceneObject&) {});
    auto& spawner = object.AddComponent<TemplateSpawner>();
    spawner.templatePath = "Effects/Spark";
    spawner.ParentTransform = &object;
    // The new object is named after the last part of the path, so "Effects/Spark" gives "Spark".
    engine::SceneObject* spark = spawner.Spawn();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_EQ(spark->Parent(), &object);

    engine::SceneObject& hidden = engine::SceneObject::Create("hidden");
    // Set before the first step, because the component acts on the field once frames run.
    hidden.AddComponent<StartActive>().Active = false;
    engine::SceneObject& debugOnly = engine::SceneObject::Create("debug");
    debugOnly.AddComponent<DebugBuildOnlyBehavior>();
    engine::SceneObject& framerate = engine::SceneObject::Create("framerate");
    framerate.AddComponent<AppFramerate>().targetFramerate = TargetFramerateEnum::FPS_30;
    driver.Step(2);
    EXPECT_FALSE(hidden.ActiveSelf());
    // Looked up by name, since the object is expected to be gone and the debugOnly reference must
    // not be used after the steps.
    EXPECT_EQ(driver.Find("debug"), nullptr) << "not a development build";
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_NE(std::find(capture.lines.begin(), capture.lines.end(),
                        "AppFramerate: Target frame rate: 30"),
              capture.lines.end());
}

}  // namespace
}  // namespace gallop::framework

namespace gallop::framework {
namespace {

TEST(FpsCounterTest, ReadingsRoundHalvesToEvenAndPickTheColour) {
    engine::TestDriver driver({}, 1.0 / 60.0);
    auto& counter = engine::SceneObject::Create("fps").AddComponent<FpsCounter>();
    const struct {
        float fps;
        const char* text;
        // A pointer to member lets each row name the colour field, so the expected colour is read
        // from the counter itself and follows a change of its defaults.
        engine::Color FpsCounter::*colour;
    } cases[] = {
        {59.5f, "60", &FpsCounter::m_cautionFpsColor},
        {58.5f, "58", &FpsCounter::m_cautionFpsColor},
        {61.0f, "61", &FpsCounter::m_goodFpsColor},
        {30.0f, "30", &FpsCounter::m_criticalFpsColor},
    };
    for (const auto& c : cases) {
        // No text is attached yet, and the displayed values are set all the same. Of the two
        // halves, 59.5 goes up to 60 and 58.5 goes down to 58; rounding halves up would give 59.
        counter.Show(c.fps);
        EXPECT_EQ(counter.displayedText, c.text) << c.fps;
        EXPECT_EQ(counter.displayedColor, counter.*(c.colour)) << c.fps;
    }
    auto& text = engine::SceneObject::Create("label").AddComponent<engine::ui::Text>();
    counter.txtFps = engine::Ref<engine::ui::Text>(text);
    // Thirty steps of 1/60 s make half a second, long enough for a measured reading to replace the
    // last one passed to Show.
    driver.Step(30);
    EXPECT_NEAR(counter.Fps(), 60.0f, 0.5f) << "measured on the headless fixed step";
    EXPECT_EQ(text.GetText(), "60");
    EXPECT_EQ(text.GetColor(), counter.m_cautionFpsColor) << "60 is not above the good threshold";
    int clicks = 0;
    counter.OnClickEvent.AddListener([&] { ++clicks; });
    counter.OnClicked();
    EXPECT_EQ(clicks, 1);
}

TEST(FpsCounterTest, OutlivesTheTextOfTheSceneItCameFrom) {
    engine::TestDriver driver({}, 1.0 / 60.0);
    FpsCounter* counter = nullptr;
    // The scene builder fills this in when Menu is loaded, not when it is registered, so it stays
    // null until then.
    driver.GetApp().GetScenes().Register("Menu", [&counter] {
        counter = &engine::SceneObject::Create("fps").AddComponent<FpsCounter>();
        counter->txtFps = engine::Ref<engine::ui::Text>(
            engine::SceneObject::Create("label").AddComponent<engine::ui::Text>());
    });
    driver.GetApp().GetScenes().Register("Game", [] {});
    driver.LoadScene("Menu");
    driver.Step(30);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->txtFps);
    EXPECT_EQ(counter->txtFps->GetText(), "60");

    driver.LoadScene("Game");
    // Has to hold before counter is used again: it is a plain pointer and would dangle if the load
    // had destroyed its object.
    ASSERT_NE(driver.Find("fps"), nullptr) << "kept across the load";
    // The Ref turns false once its target is destroyed, which is how the counter can tell that
    // there is no label left to write to.
    EXPECT_FALSE(counter->txtFps) << "the label went with its scene";
    counter->m_updateRate = 60.0f;
    driver.Step(30);
    EXPECT_NEAR(counter->Fps(), 60.0f, 0.5f) << "still measuring, with nothing to write to";
}

}  // namespace
}  // namespace gallop::framework
