// The tracking-consent step as a person meets it: on the platforms that ask, the explanation,
// then the prompt, answered by a click; on the others nothing at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/consent_popups.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_info.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/widgets.h"
#include "services/app_tracking_manager.h"
#include "services/ios_app_tracking_behavior.h"
#include "support/log_capture.h"
#include "support/quiet_log.h"

namespace gallop::services {
namespace {

using engine::RuntimePlatform;
using AuthStatus = AppTrackingAuthorizationStatus;

// Object paths for the UI driver, written from the popup's root object down. These two lie under
// Portrait, the layout that shows while the fixture's screen is taller than wide; the landscape OK
// button has a different path, spelled out in the orientation test.
constexpr const char* EXPLAIN_OK = "PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnOK";
constexpr const char* EXPLAIN_PRIVACY =
    "PopupIosAppTrackingExplain/Content/Portrait/Body/Buttons/BtnPrivacy";
constexpr const char* NATIVE = "DummyAppTrackingNativeDialog";
constexpr const char* NATIVE_ALLOW = "DummyAppTrackingNativeDialog/Content/BtnAllow";
constexpr const char* NATIVE_DENY = "DummyAppTrackingNativeDialog/Content/BtnDeny";
const std::string KEY(AppTrackingManager::PrefKeyAttConsentEditor);

// The system's side on an iPhone build, answered by the test.
struct ScriptedAuthorization : AppTrackingManager::ITrackingAuthorization {
    // Status and completion are independent here: answering a request leaves this field alone, so
    // a test has to set it itself for a later status query to agree with the answer.
    AuthStatus status = AuthStatus::NOT_DETERMINED;
    int prompts = 0;
    std::function<void(AuthStatus)> completion;

    AuthStatus Status() const override { return status; }
    // Parks the callback instead of answering, so the request stays open until the test calls
    // `completion`. A second request would replace the parked callback, and `prompts` would show
    // it.
    void RequestAuthorization(std::function<void(AuthStatus)> done) override {
        ++prompts;
        completion = std::move(done);
    }
};

engine::Display::Metrics Screen(int width, int height) {
    engine::Display::Metrics metrics;
    metrics.size = {width, height};
    return metrics;
}

// The language is pinned because tests compare visible texts such as "Your privacy" and "Allow".
engine::AppConfig EnglishApp() {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.language = "en";
    return config;
}

// Member order matters: `ui` is built on `driver`, so `driver` has to come first, and `quiet`,
// declared before both, is destroyed after them.
struct ConsentTest : ::testing::Test {
    framework::testing::QuietLog quiet;
    engine::TestDriver driver{EnglishApp()};
    engine::UiDriver ui{driver};
    // What the scene heard, in order.
    std::vector<std::string> heard;

    ConsentTest() {
        content::GameManifests::Register(driver.GetApp());
        driver.GetApp().GetDisplay().SetOverride(Screen(1080, 1920));
        engine::ui::Widgets::Create(engine::ui::CanvasDef{.name = "Screen", .eventSystem = true});
    }

    // The scene's component, as the start-up scene sets it up.
    IosAppTrackingBehavior& Behavior(bool explain) {
        // The object's name is what the looping tests use to find and destroy it, so that the next
        // pass starts with a fresh component.
        auto& behavior =
            engine::SceneObject::Create("AppTracking").AddComponent<IosAppTrackingBehavior>();
        if (explain) {
            behavior.popupExplainTemplate = content::ConsentPopups::EXPLAIN_TEMPLATE;
        }
        // Each event appends one word to the same list, so comparing the whole list checks order
        // and number together. The listeners write into the fixture, and a loop has to clear
        // `heard` between passes.
        behavior.OnRequestDone.AddListener([this] { heard.push_back("done"); });
        behavior.OnNewAuthorizationAllowed.AddListener([this] { heard.push_back("allowed"); });
        behavior.OnNewAuthorizationDenied.AddListener([this] { heard.push_back("denied"); });
        return behavior;
    }
};

TEST_F(ConsentTest, APlatformThatDoesNotAskCompletesWithinTheCall) {
    // The Linux editor belongs with the platforms that do not ask, although the macOS editor does
    // ask in the tests below.
    for (const RuntimePlatform platform :
         {RuntimePlatform::ANDROID, RuntimePlatform::LINUX_PLAYER, RuntimePlatform::WINDOWS_PLAYER,
          RuntimePlatform::MACOS_PLAYER, RuntimePlatform::LINUX_EDITOR}) {
        SCOPED_TRACE(engine::RuntimePlatformName(platform));
        engine::Platform::SetOverride(platform);
        EXPECT_FALSE(AppTrackingManager::IsAppTrackingNotDetermined());
        // Counters rather than flags, so that a callback run twice fails as well. They are
        // compared before any frame is stepped, which is what proves that the completion came
        // inside the call.
        int done = 0;
        int received = 0;
        AppTrackingManager::RequestAppTrackingAuthorization([&] { ++done; },
                                                            [&](bool) { ++received; });
        EXPECT_EQ(done, 1);
        EXPECT_EQ(received, 0);
        // Half a second's worth of frames at 60 a second, to catch a prompt that opens late.
        driver.Step(30);
        EXPECT_FALSE(ui.Exists(NATIVE));
        EXPECT_FALSE(engine::Preferences::HasKey(KEY));
    }
}

// A first launch on an iPhone without the system's own prompt: the app's explanation, then the
// stand-in prompt; the answer is kept and reported before the step ends.
TEST_F(ConsentTest, AFirstLaunchExplainsThenAsksAndKeepsTheAnswer) {
    // One row per answer: the button to click, the value expected in the preferences and the event
    // expected before "done".
    const struct {
        const char* button;
        int stored;
        const char* event;
    } answers[] = {{NATIVE_ALLOW, 1, "allowed"}, {NATIVE_DENY, 0, "denied"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.event);
        // Makes the second pass a first launch too. Without it the 1 stored by Allow would still
        // be there and the platform would no longer count as undecided.
        engine::Preferences::DeleteAll();
        heard.clear();
        engine::Platform::SetOverride(RuntimePlatform::IOS);
        ASSERT_TRUE(AppTrackingManager::IsAppTrackingNotDetermined());
        Behavior(true).RequestAuthorizationIfNeeded();
        // Nothing during the short delay before the question.
        driver.Step(10);
        // Ten frames at 60 a second are about 0.17 s, well inside the default delay of 0.4 s.
        EXPECT_FALSE(ui.Exists("PopupIosAppTrackingExplain"));
        ui.WaitShown(EXPLAIN_OK, 60);
        EXPECT_EQ(ui.ReadText("PopupIosAppTrackingExplain/Content/Portrait/Body/Title"),
                  "Your privacy");
        EXPECT_FALSE(ui.Exists(NATIVE)) << "the prompt waits for the explanation";
        ui.Click(EXPLAIN_OK);
        ui.WaitShown(answer.button);
        EXPECT_FALSE(ui.Exists("PopupIosAppTrackingExplain"));
        EXPECT_TRUE(heard.empty());
        ui.Click(answer.button);
        // The answer has to come before "done", so that whoever continues on "done" has already
        // been told the outcome.
        EXPECT_EQ(heard, (std::vector<std::string>{answer.event, "done"}));
        // The fallback of -1 differs from both answers; with 0 a missing key would pass for a
        // denial.
        EXPECT_EQ(engine::Preferences::GetInt(KEY, -1), answer.stored);
        EXPECT_FALSE(AppTrackingManager::IsAppTrackingNotDetermined());
        // The prompt has to be gone before the next pass, which begins by checking that it is not
        // there.
        ui.WaitHidden(NATIVE);
        engine::SceneObject::Destroy(engine::SceneObject::Find("AppTracking"));
    }
}

// Asked once: every later launch goes on after the delay, with no popup and no answer event.
TEST_F(ConsentTest, AnAnswerGivenBeforeIsNotAskedAgain) {
    for (const RuntimePlatform platform : {RuntimePlatform::IOS, RuntimePlatform::MACOS_EDITOR}) {
        // A stored 0 matters as much as a 1: a refusal is an answer too and must not bring the
        // question back.
        for (const int stored : {0, 1}) {
            SCOPED_TRACE(std::string(engine::RuntimePlatformName(platform)) + " " +
                         std::to_string(stored));
            heard.clear();
            engine::Platform::SetOverride(platform);
            engine::Preferences::SetInt(KEY, stored);
            Behavior(true).RequestAuthorizationIfNeeded();
            const int frames = driver.WaitFor([&] { return !heard.empty(); }, 60, "the step's end");
            // 0.4 s of real time at 60 frames a second.
            EXPECT_GE(frames, 23);
            // 0.4 s × 60 is 24 frames, so the bounds leave room for one frame less and two more. A
            // step that skipped the delay, or waited twice, falls outside.
            EXPECT_LE(frames, 26);
            EXPECT_EQ(heard, std::vector<std::string>{"done"});
            // A few frames beyond "done" would reveal a popup that opens after the flow has
            // reported its end.
            driver.Step(5);
            EXPECT_FALSE(ui.Exists("PopupIosAppTrackingExplain"));
            EXPECT_FALSE(ui.Exists(NATIVE));
            engine::SceneObject::Destroy(engine::SceneObject::Find("AppTracking"));
        }
    }
}

// The editor without an explanation goes straight to the stand-in prompt.
TEST_F(ConsentTest, TheEditorWithoutAnExplanationShowsThePromptAtOnce) {
    engine::Platform::SetOverride(RuntimePlatform::MACOS_EDITOR);
    IosAppTrackingBehavior& behavior = Behavior(false);
    // Removes the wait before the question, so the prompt can be expected within a few frames.
    behavior.delayShowSecs = 0.0f;
    behavior.RequestAuthorizationIfNeeded();
    driver.Step();
    ui.WaitShown(NATIVE_ALLOW, 30);
    EXPECT_EQ(ui.ReadText(NATIVE_ALLOW), "Allow");
    ui.Click(NATIVE_ALLOW);
    EXPECT_EQ(heard, (std::vector<std::string>{"allowed", "done"}));
}

// With the system's own interface the app shows no stand-in and stores nothing itself; only
// AUTHORIZED counts as allowed.
TEST_F(ConsentTest, TheSystemsAnswerDecidesWhatIsReported) {
    const struct {
        AuthStatus answer;
        const char* event;
    } cases[] = {{AuthStatus::AUTHORIZED, "allowed"},
                 {AuthStatus::DENIED, "denied"},
                 {AuthStatus::RESTRICTED, "denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.answer));
        heard.clear();
        engine::Platform::SetOverride(RuntimePlatform::IOS);
        // Shared ownership lets the manager use the object while the test keeps a handle to count
        // prompts and give the answer.
        auto system = std::make_shared<ScriptedAuthorization>();
        AppTrackingManager::SetTrackingAuthorization(system);
        AppTrackingManager::SetPopupExplainTemplate("");
        IosAppTrackingBehavior& behavior = Behavior(false);
        behavior.delayShowSecs = 0.0f;
        behavior.RequestAuthorizationIfNeeded();
        // With no delay and no explanation the system is asked inside the call itself, before a
        // frame is stepped.
        ASSERT_EQ(system->prompts, 1);
        driver.Step(5);
        EXPECT_FALSE(ui.Exists(NATIVE));
        EXPECT_TRUE(heard.empty()) << "no timeout: the flow waits for the system";
        // The status changes before the completion runs, so anything that queries it from the
        // callback already sees the final answer.
        system->status = c.answer;
        system->completion(c.answer);
        EXPECT_EQ(heard, (std::vector<std::string>{c.event, "done"}));
        EXPECT_FALSE(engine::Preferences::HasKey(KEY));
        EXPECT_FALSE(AppTrackingManager::IsAppTrackingNotDetermined());
        engine::SceneObject::Destroy(engine::SceneObject::Find("AppTracking"));
    }
    AppTrackingManager::SetTrackingAuthorization(nullptr);
}

// The second driver never has the game manifests registered, so the prompt's template cannot be
// found. The failure has to show in the log, and the request must not be reported as done, since
// nobody answered.
TEST_F(ConsentTest, WithoutThePromptsTemplateTheRequestStaysOpen) {
    engine::TestDriver bare(EnglishApp());
    engine::Platform::SetOverride(RuntimePlatform::MACOS_EDITOR);
    framework::testing::LogCapture log;
    int done = 0;
    AppTrackingManager::RequestAppTrackingAuthorization([&] { ++done; }, {});
    bare.Step(10);
    EXPECT_EQ(done, 0);
    EXPECT_NE(
        std::find(
            log.lines.begin(), log.lines.end(),
            "AppTrackingManager: Error: Prefabs/DummyAppTrackingNativeDialog prefab not found!"),
        log.lines.end());
}

// Turning the phone while the explanation is open shows its other layout on the next frame.
TEST_F(ConsentTest, TheExplanationFollowsTheScreensOrientation) {
    engine::Platform::SetOverride(RuntimePlatform::IOS);
    AppTrackingManager::SetPopupExplainTemplate(content::ConsentPopups::EXPLAIN_TEMPLATE);
    // Both callbacks are empty; the flow has to run to its end and store the answer without them.
    AppTrackingManager::RequestAppTrackingAuthorization({}, {});
    ui.WaitShown(EXPLAIN_OK);
    EXPECT_FALSE(ui.IsShown("PopupIosAppTrackingExplain/Content/Landscape"));
    driver.GetApp().GetDisplay().SetOverride(Screen(1920, 1080));
    driver.Step();
    EXPECT_TRUE(ui.IsShown("PopupIosAppTrackingExplain/Content/Landscape"));
    EXPECT_FALSE(ui.IsShown("PopupIosAppTrackingExplain/Content/Portrait"));
    driver.Step();
    // The landscape layout has its own OK button, nested under Text, and it has to lead to the
    // same prompt as the portrait one.
    ui.Click("PopupIosAppTrackingExplain/Content/Landscape/Body/Text/Buttons/BtnOK");
    ui.WaitShown(NATIVE_DENY);
    // Turns the screen back while the prompt is open, to show that it still takes a click
    // afterwards.
    driver.GetApp().GetDisplay().SetOverride(Screen(1080, 1920));
    driver.Step();
    ui.Click(NATIVE_DENY);
    EXPECT_EQ(engine::Preferences::GetInt(KEY, -1), 0);
}

// The privacy popup opens over the explanation, links to the policy and closes again.
TEST_F(ConsentTest, ThePrivacyPopupLinksToThePolicy) {
    std::vector<std::string> opened;
    // Replaces the program launcher with one that records the arguments and reports success, so no
    // browser starts during the test.
    driver.GetApp().GetPlatform().Urls().SetLauncher(
        [&](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    engine::Platform::SetOverride(RuntimePlatform::IOS);
    AppTrackingManager::SetPopupExplainTemplate(content::ConsentPopups::EXPLAIN_TEMPLATE);
    AppTrackingManager::RequestAppTrackingAuthorization({}, {});
    ui.WaitShown(EXPLAIN_PRIVACY);
    ui.Click(EXPLAIN_PRIVACY);
    ui.WaitShown("PopupAppTrackingPrivacy/Content/Body/Buttons/BtnPolicy");
    // An empty reason would mean the button can be clicked; a non-empty one shows that the upper
    // popup keeps clicks from reaching the one below.
    EXPECT_NE(ui.WhyNotClickable(EXPLAIN_OK), "") << "the privacy popup covers the explanation";
    ui.Click("PopupAppTrackingPrivacy/Content/Body/Buttons/BtnPolicy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://gallop.games/privacy"});
    ui.Click("PopupAppTrackingPrivacy/Content/Body/Buttons/BtnClose");
    ui.WaitHidden("PopupAppTrackingPrivacy", 90);
    // Closing the privacy popup must leave the explanation open and usable, with the flow still
    // able to reach the prompt.
    ui.Click(EXPLAIN_OK);
    ui.WaitShown(NATIVE_ALLOW);
}

}  // namespace
}  // namespace gallop::services
