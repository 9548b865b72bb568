// Draws the start of the app and the menus through the GL backend (under Xvfb with Mesa in CI)
// on a portrait phone (720 x 1280) and a landscape one (1280 x 720), from the boot scene as
// `gallop` starts: the logo, the preload bar, the home panel, the profile and rules popups and
// the offline modes panel. Each frame goes to menu_screens/ in the build tree; the test checks
// that every part a person reads or taps lies whole on the screen and apart from the others.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/menu_scene.h"
#include "content/splash_screens.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/game/base_popup.h"
#include "menu/menu_home.h"
#include "menu/menu_offline_modes.h"
#include "menu/menu_state.h"
#include "services/ads/house_ad_host.h"
#include "support/gl_screen.h"
#include "support/png_frame.h"

namespace gallop::menu {
namespace {

using content::MenuScene;
using test_support::PngFrame;
using test_support::Screen;

// Seconds of app time for one step. The backend is opened with the same value, so the waits below
// count simulated time: Run(1.0f) is about 30 steps however long they take to draw.
constexpr double STEP = 1.0 / 30.0;

// Upright bounds in screen pixels, with y growing upwards from the bottom edge.
struct Box {
    glm::vec2 min;
    glm::vec2 max;
};

class MenuScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    // A skip here leaves app and scope empty. TearDown still runs after it, and resetting an empty
    // pointer or optional does nothing.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        // The call also fills in backend, a plain pointer that owns nothing and is used by the
        // captures.
        app = test_support::OpenScreenApp(
            GetParam().size, STEP, std::filesystem::path(GALLOP_FRAMES_DIR) / "data", backend);
        scope.emplace(*app);
        // The override is static and would carry over into later tests, so TearDown clears it.
        engine::Platform::SetOverride(engine::RuntimePlatform::LINUX_PLAYER);
        content::GameManifests::Register(*app);
        content::BootScene::Settings settings;
        settings.firstScene = MenuScene::NAME;
        settings.splash = true;
        ASSERT_TRUE(content::BootScene::Boot(*app, std::move(settings)));
    }

    void TearDown() override {
        engine::Platform::SetOverride(std::nullopt);
        // The scope refers to the app and has to go first.
        scope.reset();
        app.reset();
    }

    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            app->Step();
        }
    }
    // Tests the condition before each step and once more after the last, so a change made by the
    // final step still counts.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            if (condition()) {
                return true;
            }
            app->Step();
        }
        return condition();
    }

    std::unique_ptr<PngFrame> Capture(const std::string& what) {
        return test_support::CaptureScreen(*app, *backend, what, GetParam().name);
    }

    // Gives nothing when the path finds no object. An object that is found must have a
    // RectTransform.
    std::optional<Box> BoxOf(const std::string& path) {
        engine::SceneObject* object = engine::SceneObject::Find(path);
        if (object == nullptr) {
            return std::nullopt;
        }
        const auto corners = object->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        // Starts as a point at the first corner and grows over the others, so the result does not
        // depend on the order of the corners.
        Box box{corners[0], corners[0]};
        for (const auto& c : corners) {
            box.min = glm::min(box.min, glm::vec2(c));
            box.max = glm::max(box.max, glm::vec2(c));
        }
        return box;
    }

    // Each part lies whole on the screen, and no two of them overlap.
    void ExpectLaidOut(const std::vector<std::string>& parts) {
        const glm::vec2 size = GetParam().size;
        std::vector<Box> boxes;
        for (const std::string& part : parts) {
            const std::optional<Box> box = BoxOf(part);
            ASSERT_TRUE(box) << part;
            // Half a pixel of slack on each side allows for rounding in the layout.
            EXPECT_TRUE(box->min.x >= -0.5f && box->min.y >= -0.5f && box->max.x <= size.x + 0.5f &&
                        box->max.y <= size.y + 0.5f)
                << part << " runs off the screen";
            boxes.push_back(*box);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart if one ends before the other begins on either axis, give or
                // take half a pixel. With a right edge at 100, a neighbour starting at 99.6 is
                // still apart (100 <= 100.1), while one starting at 99 overlaps unless the two are
                // separated vertically.
                const bool apart = boxes[i].max.x <= boxes[j].min.x + 0.5f ||
                                   boxes[j].max.x <= boxes[i].min.x + 0.5f ||
                                   boxes[i].max.y <= boxes[j].min.y + 0.5f ||
                                   boxes[j].max.y <= boxes[i].min.y + 0.5f;
                EXPECT_TRUE(apart) << parts[i] << " overlaps " << parts[j];
            }
        }
    }

    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    test_support::FixedStepBackend* backend = nullptr;
};

TEST_P(MenuScreensTest, TheStartAndTheMenusAreDrawnWholeOnScreen) {
    Run(0.6f);
    ASSERT_TRUE(Capture("splash"));
    // The reveal counts as over whether its object has been destroyed or merely switched off.
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::SceneObject::Find("SplashCanvas/LogoReveal") == nullptr ||
                   !engine::SceneObject::Find("SplashCanvas/LogoReveal")->ActiveInHierarchy();
        },
        5.0f));
    Run(1.0f);
    ExpectLaidOut({std::string(content::SplashScreens::PRELOAD_SCREEN) + "/Logo",
                   std::string(content::SplashScreens::PRELOAD_SCREEN) + "/Title",
                   std::string(content::SplashScreens::PRELOAD_SCREEN) + "/Bar"});
    ASSERT_TRUE(Capture("preload"));

    // The preload screen is removed when it is done, so the wait is for its object to be gone.
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneObject::Find(content::SplashScreens::PRELOAD_SCREEN) == nullptr; },
        8.0f));
    Run(0.4f);
    const std::string home = "MainCanvas/Home/Safe/";
    ExpectLaidOut({home + "TopBar/BtnProfile", home + "TopBar/BtnRules", home + "Main/Logo",
                   home + "Main/Title", MenuScene::PLAY_OFFLINE, MenuScene::PLAY_ONLINE,
                   MenuScene::RATE, MenuScene::MORE_GAMES});
    ASSERT_TRUE(Capture("home"));

    // Kept for the rest of the menu steps: the home panel's object stays in place while popups
    // open and close over it.
    auto* homePanel = engine::SceneObject::Find(MenuScene::HOME)->GetComponent<MenuHome>();
    homePanel->ShowPopup(MenuHome::POPUP_PROFILE_USER);
    // Time for the popup to open, so that the layout and the picture are taken at rest.
    Run(0.5f);
    ExpectLaidOut({"MainCanvas/PopupProfileUser/Content"});
    ASSERT_TRUE(Capture("profile"));
    engine::SceneObject::Find("MainCanvas/PopupProfileUser")
        ->GetComponent<framework::ui::game::BasePopup>()
        ->Hide();
    // Lets the popup leave before the next one opens; otherwise both could be in the next picture.
    Run(0.8f);

    homePanel->ShowPopup(MenuHome::POPUP_GAME_RULES);
    Run(0.5f);
    const std::string rules = "MainCanvas/PopupGameRules/Content";
    // The content is checked alone because the parts in the next call lie inside it, and one
    // shared list would report each of them as overlapping it.
    ExpectLaidOut({rules});
    ExpectLaidOut({rules + "/Body/Title", rules + "/Body/Rule_0", rules + "/Body/Rule_1",
                   rules + "/Body/Rule_2", rules + "/Body/Rule_3", rules + "/Body/Buttons/BtnOk"});
    ASSERT_TRUE(Capture("rules"));
    engine::SceneObject::Find("MainCanvas/PopupGameRules")
        ->GetComponent<framework::ui::game::BasePopup>()
        ->Hide();
    Run(0.8f);

    homePanel->OnBtnPlayOfflineClicked();
    Run(0.6f);
    ExpectLaidOut({MenuScene::OFFLINE_BACK, "MainCanvas/OfflineModes/Safe/Title",
                   MenuScene::NEW_GAME, MenuScene::LOAD_GAME});
    ASSERT_TRUE(Capture("offline_modes"));

    // The offline room of a first visit (a human and three bots), then with two seats; the
    // menu's banner shows over the rooms, below everything of the room.
    engine::SceneObject::Find("MainCanvas/OfflineModes")
        ->GetComponent<MenuOfflineModes>()
        ->OnBtnNewGameClicked();
    Run(0.8f);
    const std::string room = "MainCanvas/RoomOffline/";
    std::vector<std::string> seats;
    for (int seat = 0; seat < 4; ++seat) {
        seats.push_back(room + "Slots/Slot" + std::to_string(seat));
    }
    // The list is kept for a second check after two seats are emptied, so these paths must stay
    // valid in both states.
    std::vector<std::string> parts = seats;
    for (const char* part : {"Title", "BtnBack", "BtnHome", "BtnReady"}) {
        parts.push_back(room + part);
    }
    ExpectLaidOut(parts);
    // The banner: 50 dp at the bottom, at the ad layer's pixels per dp.
    const float bannerTop = 50.0f * services::ads::HouseAdHost::PixelsPerDp();
    for (const std::string& part : parts) {
        EXPECT_GE(BoxOf(part)->min.y + 0.5f, bannerTop) << part << " under the banner";
    }
    ASSERT_TRUE(Capture("room_four"));
    // Seat numbers start at 0, so this empties the third and fourth seats and leaves the human and
    // one bot.
    for (const int seat : {2, 3}) {
        engine::SceneObject::Find(seats[static_cast<std::size_t>(seat)] + "/Active/BtnRemove")
            ->GetComponent<engine::ui::Button>()
            ->Click();
        Run(0.2f);
    }
    Run(0.5f);
    // An emptied slot keeps its place in the room, so the same parts must still be found and lie
    // apart.
    ExpectLaidOut(parts);
    ASSERT_TRUE(Capture("room_two"));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuScreensTest, test_support::PhoneScreens(),
                         test_support::ScreenName);

}  // namespace
}  // namespace gallop::menu
