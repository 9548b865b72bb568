// The way between the menu scene and the game scene, behind the loading screens: the menu
// controller's start of a match (what a room asks for), the versus screen, the match, the way
// back; and the same hand-over on
// two devices of an online room, where only the master loads the game scene.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/ui_driver.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/ui_panel.h"
#include "match/scene_navigation.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_manager.h"
#include "menu/menu_state.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/room_options.h"
#include "net/server_process.h"
#include "services/ads/ads_manager.h"
#include "support/game_scene_harness.h"
#include "support/online_device.h"
#include "support/quiet_log.h"

namespace gallop::match {
namespace {

using framework::ui::loading::BaseProgressScreen;
using testing::GameSceneHarness;

constexpr const char* VERSUS_4P = "Screen_Versus_4P";
constexpr const char* RETURN = "Screen_Loading_ReturnToMenu";
constexpr int LOAD_BUDGET = 400;  // frames of 1/30 s: a versus screen's two steps and fades

std::string CardName(const std::string& screen, int seat) {
    return fmt::format("{}/Safe/Cards/Player_{}/NamePlate/TxtName", screen, seat);
}

class MenuNavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Seat({PlayerTypeEnum::LOCAL_PLAYER, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT,
                   PlayerTypeEnum::BOT},
                  GameModeEnum::SINGLE_OFFLINE);
        game.AppData().SetPlayerData(0, PlayerTypeEnum::LOCAL_PLAYER, "Minh", 4, true, true);
        game.UseGameScreen();
        services::ads::AdsManager::SetAdsEnabled(false);
        game.driver.LoadScene(content::MenuScene::NAME);
        game.driver.Step();
    }
    bool StepUntil(const std::function<bool()>& condition, int frames = LOAD_BUDGET) {
        return game.RunUntil(condition, frames);
    }
    std::string ActiveScene() { return game.driver.GetApp().GetScenes().ActiveSceneName(); }

    // What the offline room does once its seats are filled: the device's local room, then
    // the menu controller's start (no ads here, so no interstitial stands in the way).
    void StartFromMenu() {
        net::RoomClient& client = net::Network::Client();
        if (!client.InRoom()) {
            ASSERT_TRUE(client.SetOfflineMode(true));
            net::RoomOptions options;
            options.MaxPlayers = 4;
            client.CreateRoom("", options);
        }
        menu::IMenuManagerAction* menu = menu::MenuState::Shared().MenuManagerAction();
        ASSERT_NE(menu, nullptr);
        menu->StartGame();
    }

    // From the menu: the versus screen of the seats, then the match.
    void PlayAgain() {
        StartFromMenu();
        ui.WaitShown(VERSUS_4P);
        EXPECT_EQ(ui.ReadText(CardName(VERSUS_4P, 1)), "Minh");
        EXPECT_EQ(ui.ReadText(CardName(VERSUS_4P, 4)), "Player 4");
        BaseProgressScreen* screen = BaseProgressScreen::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->ProgressMilestones().size(), 1u);
        EXPECT_GE(screen->ProgressMilestones()[0], 0.4f);
        EXPECT_LE(screen->ProgressMilestones()[0], 0.7f);
        EXPECT_EQ(ActiveScene(), content::MenuScene::NAME) << "the scene loads at the milestone";

        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == content::GameScene::NAME; }));
        // The game scene is there under the screen; the match waits for it to finish.
        EXPECT_TRUE(ui.IsShown(VERSUS_4P));
        EXPECT_FALSE(game.Manager().IsLoopRunning());
        // The game queues the end (the screen is destroyed once it has faded out).
        ASSERT_TRUE(StepUntil([&] { return screen->ProgressMilestones().size() == 2; }, 5));
        EXPECT_EQ(screen->ProgressMilestones().back(), 1.0f);
        ui.WaitHidden(VERSUS_4P, LOAD_BUDGET);
        // Half a second after the screen has gone, the game screen reports ready.
        ASSERT_TRUE(StepUntil([&] { return game.Manager().IsLoopRunning(); }, 30));
        ASSERT_NE(game.Screen(), nullptr);
        EXPECT_TRUE(game.Screen()->UIReadySent());
    }

    framework::testing::QuietLog quiet;
    GameSceneHarness game;
    engine::UiDriver ui{game.driver};
};

TEST_F(MenuNavigationTest, AStartFromTheMenuGoesThroughTheVersusScreenIntoTheMatch) {
    PlayAgain();
    const std::vector<PlayerData> seats = game.AppData().JoinedPlayers();
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].name, "Minh");
}

TEST_F(MenuNavigationTest, LeavingAMatchReturnsToTheMenuWhichCanStartAgainWithTheSameSeats) {
    PlayAgain();
    // What the game screen does when the player leaves (its own path is the finish tests').
    BaseProgressScreen* screen = SceneNavigation::LoadMenuSceneFromGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->MenuPanel->Fader()->fadeOutDuration, SceneNavigation::RETURN_FADE_OUT);
    ASSERT_EQ(screen->ProgressMilestones().size(), 1u);
    EXPECT_GE(screen->ProgressMilestones()[0], 0.16f);
    EXPECT_LE(screen->ProgressMilestones()[0], 0.36f);
    ui.WaitShown(RETURN);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == content::MenuScene::NAME; }));
    // The menu finishes the screen: 0.68, then the end.
    ASSERT_TRUE(StepUntil([&] { return screen->ProgressMilestones().size() == 3; }, 5));
    const std::vector<float> expected{screen->ProgressMilestones()[0],
                                      menu::MenuManager::MENU_LOADED_PROGRESS, 1.0f};
    EXPECT_EQ(screen->ProgressMilestones(), expected);
    ui.WaitHidden(RETURN, LOAD_BUDGET);
    ASSERT_TRUE(StepUntil([&] { return !ui.Exists(RETURN); }, 3)) << "gone after its fade-out";
    // The home panel fades in as the screen completes.
    EXPECT_TRUE(StepUntil(
        [&] { return ui.WhyNotClickable(content::MenuScene::PLAY_OFFLINE).empty(); }, 30));
    PlayAgain();
}

// ---- online: two devices through a real gallop-server

struct Device : gallop::testing::OnlineDevice {
    using OnlineDevice::OnlineDevice;
    std::string ActiveScene() { return game->driver.GetApp().GetScenes().ActiveSceneName(); }
    BaseProgressScreen* Screen() {
        const engine::AppScope scope(game->driver.GetApp());
        return BaseProgressScreen::Instance();
    }
};

class OnlineNavigationTest : public ::testing::Test {
  protected:
    void StepAll() {
        for (auto& device : devices) {
            device->game->driver.Step();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    bool WaitReal(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "timed out waiting for " << what;
                return false;
            }
            StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    framework::testing::QuietLog quiet;
    net::testing::ServerProcess server;
    std::vector<std::unique_ptr<Device>> devices;
};

TEST_F(OnlineNavigationTest, EveryDeviceShowsTheVersusScreenAndOnlyTheMasterLoads) {
    for (int seat = 0; seat < 2; ++seat) {
        devices.push_back(std::make_unique<Device>(seat));
        ASSERT_TRUE(devices.back()->Connect(server.port));
    }
    ASSERT_TRUE(WaitReal(
        [&] {
            return devices[0]->Client().IsConnectedAndReady() &&
                   devices[1]->Client().IsConnectedAndReady();
        },
        "connections"));
    net::RoomOptions options;
    options.MaxPlayers = 4;
    ASSERT_TRUE(
        devices[0]->OnClient([&](net::RoomClient& c) { return c.CreateRoom("", options); }));
    ASSERT_TRUE(WaitReal([&] { return devices[0]->Client().InRoom(); }, "the room"));
    const std::string room = devices[0]->Client().CurrentRoom()->Name;
    ASSERT_TRUE(devices[1]->OnClient([&](net::RoomClient& c) { return c.JoinRoom(room); }));
    ASSERT_TRUE(WaitReal(
        [&] {
            const net::Room* current = devices[0]->Client().CurrentRoom();
            return devices[1]->Client().InRoom() && current != nullptr &&
                   current->PlayerCount() == 2;
        },
        "both in the room"));
    ASSERT_FALSE(devices[1]->Client().IsMasterClient());

    // Each device in its menu scene starts the room's match: its own seat local, the other
    // online, and the versus screen of both.
    for (auto& device : devices) {
        GameSceneHarness& game = *device->game;
        const engine::AppScope scope(game.driver.GetApp());
        game.driver.LoadScene(content::MenuScene::NAME);
        game.driver.Step();  // the menu has started, as it has long before a match starts
        game.Seat(
            {device->seat == 0 ? PlayerTypeEnum::LOCAL_PLAYER : PlayerTypeEnum::ONLINE_PLAYER,
             device->seat == 1 ? PlayerTypeEnum::LOCAL_PLAYER : PlayerTypeEnum::ONLINE_PLAYER},
            GameModeEnum::MULTI_ONLINE);
        game.UseGameScreen();
        ASSERT_NE(SceneNavigation::LoadGameScene(game.AppData().JoinedPlayers(),
                                                 GameModeEnum::MULTI_ONLINE),
                  nullptr);
    }
    engine::UiDriver guest(devices[1]->game->driver);
    // The guest alone, well past its milestone: it shows its screen and loads nothing itself.
    for (int frame = 0; frame < 150; ++frame) {
        devices[1]->game->driver.Step();
    }
    {
        const engine::AppScope scope(devices[1]->game->driver.GetApp());
        EXPECT_TRUE(guest.IsShown("Screen_Versus_2P")) << guest.WhyHidden("Screen_Versus_2P");
    }
    BaseProgressScreen* guestScreen = devices[1]->Screen();
    ASSERT_NE(guestScreen, nullptr);
    EXPECT_GT(guestScreen->CurrentProgress(), 0.0f) << "its milestone is passed";
    EXPECT_EQ(devices[1]->ActiveScene(), content::MenuScene::NAME);

    // The master reaches its milestone and loads the game scene for the room.
    ASSERT_TRUE(WaitReal(
        [&] {
            return devices[0]->ActiveScene() == content::GameScene::NAME &&
                   devices[1]->ActiveScene() == content::GameScene::NAME;
        },
        "the game scene on both devices"));
    // Then each screen finishes and each match starts.
    ASSERT_TRUE(WaitReal(
        [&] {
            return devices[0]->Screen() == nullptr && devices[1]->Screen() == nullptr &&
                   devices[0]->game->Manager().IsLoopRunning() &&
                   devices[1]->game->Manager().IsLoopRunning();
        },
        "both matches running"));
}

}  // namespace
}  // namespace gallop::match
