// Draws the offline room through the GL backend (under Xvfb with Mesa in CI) on a portrait
// phone (720 x 1280) and a landscape one (1280 x 720), with two seats taken and with four,
// writes each frame to room_screens/ in the build tree, and checks that every part a person
// reads or taps lies whole on the screen and that no two of them overlap.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "content/splash_art.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "menu/app_prefs.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "rooms/room_offline.h"
#include "rooms/room_offline_panel.h"
#include "rooms/slot_player_inactive.h"
#include "support/gl_screen.h"
#include "support/png_frame.h"
#include "support/sky_canvas.h"

namespace gallop::rooms {
namespace {

using test_support::ScreenRect;
using test_support::ScreenRectOf;

// Plays one scenario on four parameter sets, two orientations by two or four taken seats. The test
// saves the players first, then builds the panel, registers a small menu controller and lets the
// room load and connect, since each step reads what the one before left behind. The layout is
// checked from the rectangles of scene objects, and the frames are written beside that for a
// person to look at. The two-seat sets go on to the refused start and the seat-type question.
constexpr double STEP = 1.0 / 30.0;

// The menu controller as far as the room needs one: it shows the room's panel when asked.
class ShowRoom final : public menu::IMenuManagerAction {
  public:
    // Requests for other menus do nothing, and neither does one that arrives before the test has
    // set `panel`.
    void GoTo(menu::MenuEnum menu) override {
        if (menu == menu::MenuEnum::RoomOffline && panel != nullptr) {
            panel->Show();
        }
    }
    void GoHome() override {}
    void StartGame() override {}
    void ShowAdThenTakeAction(std::function<void()> action) override { action(); }
    void StopBgMusic() override {}
    // Not owned: it points into the room on the canvas and has to be set before the room asks to
    // be shown.
    framework::ui::UIPanel* panel = nullptr;
};

struct Screen {
    const char* name;
    glm::ivec2 size;
    // With 2 the test saves its own seat types. With 4 it saves none and takes the seats the game
    // loads by itself.
    int seats;
};

// The seat count is part of the name because each orientation occurs twice: "portrait_2_seats" and
// "portrait_4_seats" must not share a test name, data directory or frame.
std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.seats) + "_seats";
}

class RoomScreensTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display: run through xvfb-run";
        }
        // Also fills `backend`, which Capture needs later. The directory differs per parameter
        // set, so the seats saved by a two-seat run don't reach a four-seat one.
        app = test_support::OpenScreenApp(
            GetParam().size, STEP,
            std::filesystem::path(GALLOP_FRAMES_DIR) / ("data_" + ScreenName({GetParam(), 0})),
            backend);
        scope.emplace(*app);
        content::ContentLibrary::RegisterSprites(*app);
        content::SplashArt::Register(*app);
        content::GameManifests::Register(*app);
    }

    // The registration and the scope go before the app they depend on. This also runs after a
    // skipped SetUp, when there is no app.
    void TearDown() override {
        registration.Unregister();
        scope.reset();
        app.reset();
    }

    void Run(float seconds) {
        for (double t = 0.0; t < seconds; t += STEP) {
            app->Step();
        }
    }

    void Capture(const std::string& what) {
        const auto frame =
            test_support::CaptureScreen(*app, *backend, what, ScreenName({GetParam(), 0}));
        // Has to be fatal, because the next line reads through `frame`.
        ASSERT_TRUE(frame) << what;
        EXPECT_TRUE(frame->Loaded()) << what;
    }

    std::unique_ptr<engine::App> app;
    std::optional<engine::AppScope> scope;
    test_support::FixedStepBackend* backend = nullptr;
    ShowRoom actions;
    menu::MenuState::Registration registration;
};

TEST_P(RoomScreensTest, TheRoomIsDrawnWholeInsideTheScreen) {
    using namespace engine::ui;
    if (GetParam().seats == 2) {
        // One entry per seat, where 0 leaves it empty: {1, 0, 3, 0} takes seats 0 and 2. It has to
        // be saved before LoadPlayerData reads it below.
        const int seats[] = {1, 0, 3, 0};
        menu::AppPrefs::SavePlayerTypes(seats);
    }
    menu::AppPrefs::SavePlayerName("Nguyễn Văn Ánh");
    auto& canvas = gallop::testing::SkyCanvas();
    RoomOffline& room = RoomOfflinePanel::Build(canvas);
    // Set before the controller is registered, since GoTo ignores the request while the pointer is
    // null.
    actions.panel = &room.Panel();
    registration = menu::MenuState::Shared().RegisterMenuManager(actions);
    menu::MenuState::Shared().LoadPlayerData();
    app->Step();
    room.SetupComponents();
    room.ConnectToPhotonServer();
    // About 18 frames for the panel to come up and settle before anything is measured.
    Run(0.6f);

    const std::string root = "MainCanvas/RoomOffline";
    std::vector<std::string> parts = {root + "/Title", root + "/BtnBack", root + "/BtnHome",
                                      root + "/BtnReady"};
    for (int seat = 0; seat < 4; ++seat) {
        parts.push_back(root + "/Slots/Slot" + std::to_string(seat));
    }
    test_support::ExpectInsideAndApart(parts, GetParam().size);
    // Each seat's contents stay inside its card.
    for (int seat = 0; seat < 4; ++seat) {
        const std::string slot = root + "/Slots/Slot" + std::to_string(seat);
        const ScreenRect card = ScreenRectOf(slot);
        // Which face to measure is read from the scene, not from the parameter. A taken seat is
        // checked by its head and name, an empty one by its head and add button.
        const bool taken = engine::SceneObject::Find(slot + "/Active")->ActiveSelf();
        const std::string face = slot + (taken ? "/Active" : "/Inactive");
        for (const char* part : {"/Head", taken ? "/Name" : "/Offline/BtnAdd"}) {
            const ScreenRect box = ScreenRectOf(face + part);
            // Touching the card's edge still counts as inside.
            EXPECT_TRUE(box.min.x >= card.min.x && box.min.y >= card.min.y &&
                        box.max.x <= card.max.x && box.max.y <= card.max.y)
                << face + part;
        }
    }

    Capture("room_offline");

    if (GetParam().seats == 2) {
        // One seat left: the start is refused with the notice over the room.
        room.OnTeamRemoved(2);
        // Seats 0 and 2 were taken, so with seat 2 removed only seat 0 is left and the room can't
        // start.
        room.OnBtnReadyClicked(true);
        Run(0.5f);
        const ScreenRect notice = ScreenRectOf("MainCanvas/PopupNotification");
        // Checks the width only: the notice may not run off the left or right edge.
        EXPECT_TRUE(notice.min.x >= 0.0f && notice.max.x <= static_cast<float>(GetParam().size.x))
            << "the notice is cut off";
        Capture("room_offline_notice");
        // Gives the notice time to leave, so that it isn't in the next frame.
        Run(2.0f);
        // The seat-type question over the room.
        engine::SceneObject::Find(root + "/Slots/Slot1/Inactive")
            ->GetComponent<SlotPlayerInactive>()
            ->OnBtnAddClicked();
        Run(0.5f);
        Capture("room_offline_chooser");
    }
}

// The seat counts share a size but not a path through the test: only the sets with 2 reach the
// notice and the chooser.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomScreensTest,
                         ::testing::Values(Screen{"portrait", {720, 1280}, 2},
                                           Screen{"portrait", {720, 1280}, 4},
                                           Screen{"landscape", {1280, 720}, 2},
                                           Screen{"landscape", {1280, 720}, 4}),
                         ScreenName);

}  // namespace
}  // namespace gallop::rooms
