/*
 * Checks that loading the game scene puts up a progress screen matched to the number of seats, and
 * that the match still loads when there is none for that number. The fixture first enters an
 * offline room as its master and opens the menu scene. A test then calls LoadGameScene with
 * made-up seats and steps the driver until the game scene is active. The screen outlives the scene
 * change, so it is driven to its end and hidden before the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/ui_driver.h"
#include "framework/ui/loading/base_progress_screen.h"
#include "framework/ui/loading/versus_screen.h"
#include "match/scene_navigation.h"
#include "net/network.h"
#include "net/room_client.h"
#include "support/game_scene_harness.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::ui::loading::BaseProgressScreen;
using framework::ui::loading::VersusScreen;

// The device is master of its own local room, as an offline match is played.
class SceneNavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        net::RoomClient& client = net::Network::Client();
        ASSERT_TRUE(client.SetOfflineMode(true));
        net::RoomOptions options;
        options.MaxPlayers = 4;
        client.CreateRoom("", options);
        ASSERT_TRUE(client.IsMasterClient());
        game.driver.LoadScene(content::MenuScene::NAME);
        game.driver.Step();
    }
    // Seat 0 is the human and the rest are bots. Teams run from 1 to 4 and then repeat, so in a
    // list of five the last seat gets 4 % 4 + 1 = 1, the team of the first.
    std::vector<PlayerData> Seats(int count) {
        std::vector<PlayerData> seats;
        for (int seat = 0; seat < count; ++seat) {
            PlayerData data;
            data.team = static_cast<core::TeamEnum>(seat % 4 + 1);
            data.type = seat == 0 ? PlayerTypeEnum::LOCAL_PLAYER : PlayerTypeEnum::BOT;
            data.name = "Seat " + std::to_string(seat + 1);
            seats.push_back(data);
        }
        return seats;
    }
    std::string ActiveScene() { return game.driver.GetApp().GetScenes().ActiveSceneName(); }

    testing::GameSceneHarness game;
    // Built from game.driver, so it has to be declared after game: members are initialised in the
    // order of declaration.
    engine::UiDriver ui{game.driver};
};

TEST_F(SceneNavigationTest, TheVersusScreenIsTheOneForTheNumberOfPlayers) {
    for (const int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        const std::string name = "Screen_Versus_" + std::to_string(players) + "P";
        EXPECT_EQ(SceneNavigation::VersusScreenName(players), name);
        BaseProgressScreen* screen =
            SceneNavigation::LoadGameScene(Seats(players), GameModeEnum::SINGLE_OFFLINE);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Object().Name(), name);
        auto* versus = dynamic_cast<VersusScreen*>(screen);
        ASSERT_NE(versus, nullptr);
        EXPECT_EQ(versus->Players.size(), static_cast<std::size_t>(players));
        ui.WaitShown(name);
        // Cards and names count from 1 while Seats counts from 0, so Player_1 shows the name of
        // seat 0.
        for (int seat = 1; seat <= players; ++seat) {
            EXPECT_EQ(ui.ReadText(name + "/Safe/Cards/Player_" + std::to_string(seat) +
                                  "/NamePlate/TxtName"),
                      "Seat " + std::to_string(seat));
        }
        ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == content::GameScene::NAME; }, 200));
        // Nothing finishes the screen here: it waits over the game scene for the last milestone.
        screen->QueueProgressToEnd();
        ui.WaitHidden(name, 200);
        // Back to the menu, or the next round would find the game scene active already and its
        // wait would prove nothing.
        game.driver.LoadScene(content::MenuScene::NAME);
        game.driver.Step();
    }
}

TEST_F(SceneNavigationTest, WithoutAVersusScreenTheMatchStillLoads) {
    framework::testing::LogCapture log;
    // A null result means only that there is no screen to show. The load has been asked for all
    // the same, and one step is enough to make the game scene active.
    EXPECT_EQ(SceneNavigation::LoadGameScene(Seats(5), GameModeEnum::MULTI_OFFLINE), nullptr);
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "SceneNavigation: no versus screen for 5 players"),
              log.lines.end());
    game.driver.Step();
    EXPECT_EQ(ActiveScene(), content::GameScene::NAME);
}

}  // namespace
}  // namespace gallop::match
