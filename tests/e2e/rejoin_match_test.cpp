// A refereed online match against a real gallop-server with three game instances, each played
// by taps on its own seat: one instance's socket closed under it mid-match comes back on its
// own and plays on in step; one that stays away past the grace period becomes a leaver on the
// others; one whose app is killed is started again and goes back in from the menu's offer.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scene.h"
#include "core/board.h"
#include "engine/temp_dir.h"
#include "engine/ui/rect_transform.h"
#include "game_ui/game_ui_manager.h"
#include "game_ui/player_hud.h"
#include "game_ui/player_huds.h"
#include "match/rejoin_ticket.h"
#include "menu_app.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/photon_network_utils.h"
#include "support/game_scene_harness.h"
#include "support/online_device.h"
#include "support/quiet_log.h"
#include "support/tap_player.h"

namespace gallop::match {
namespace {

using testing::GameSceneHarness;
using testing::Phase;

using RejoinDevice = testing::OnlineDevice;

class RejoinMatchTest : public ::testing::Test {
  protected:
    static constexpr std::chrono::seconds CEILING{90};
    static constexpr int PLAYERS = 3;

    // The devices play many times faster than real time (see the online match tests).
    std::vector<std::string> ServerFlags(int graceSeconds) {
        return {"--messages-per-second",  "10000",
                "--message-burst",        "10000",
                "--rejoin-grace-seconds", std::to_string(graceSeconds)};
    }

    void StepAll() {
        for (auto& device : devices) {
            if (device->active) {
                device->game->Step();
                device->Record();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + CEILING;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "timed out waiting for " << what;
                return false;
            }
            StepAll();
        }
        return true;
    }
    bool All(const std::function<bool(RejoinDevice&)>& condition) {
        return std::all_of(devices.begin(), devices.end(),
                           [&](auto& device) { return !device->active || condition(*device); });
    }

    // Three instances in one room, each seated as its "playerIndex"; the master loads the game
    // scene, the referee starts the match and every game screen starts it by itself.
    // `keptData`: the data directory of the last seat's app, for a launch after it.
    void StartMatch(std::uint16_t port, const std::filesystem::path& keptData = {}) {
        for (int seat = 0; seat < PLAYERS; ++seat) {
            engine::AppConfig config = GameSceneHarness::DefaultConfig();
            if (seat == PLAYERS - 1 && !keptData.empty()) {
                config.dataDirectory = keptData;
            }
            devices.push_back(std::make_unique<RejoinDevice>(seat, std::move(config)));
            ASSERT_TRUE(devices.back()->Connect(port));
        }
        ASSERT_TRUE(
            WaitUntil([&] { return All([](auto& d) { return d.Client().IsConnectedAndReady(); }); },
                      "connections"));
        net::RoomOptions options;
        options.MaxPlayers = 4;
        ASSERT_TRUE(devices[0]->Client().CreateRoom("", options));
        ASSERT_TRUE(WaitUntil([&] { return devices[0]->Client().InRoom(); }, "the room"));
        const std::string room = devices[0]->Client().CurrentRoom()->Name;
        for (int seat = 1; seat < PLAYERS; ++seat) {
            ASSERT_TRUE(devices[static_cast<std::size_t>(seat)]->Client().JoinRoom(room));
        }
        ASSERT_TRUE(WaitUntil(
            [&] { return All([&](RejoinDevice& d) { return d.SeesEveryoneSeated(PLAYERS); }); },
            "everyone seated in the room"));
        for (auto& device : devices) {
            device->SeatOnline(PLAYERS);
        }
        {
            const engine::AppScope scope(devices[0]->game->driver.GetApp());
            rooms::PhotonNetworkUtils::LoadLevel(content::GameScene::NAME);
        }
        ASSERT_TRUE(WaitUntil([&] { return All([](auto& d) { return d.game->HasManager(); }); },
                              "the game scene everywhere"));
        for (auto& device : devices) {
            device->WatchCalls();
            device->game->ListenIn();
        }
    }

    // The socket of the device closed under it: the service sees the connection drop.
    void CutConnection(RejoinDevice& device) {
        const engine::AppScope scope(device.game->driver.GetApp());
        net::Network::Client().DropConnection();
    }
    bool ReconnectingCardShown(RejoinDevice& viewer, core::TeamEnum team) {
        const engine::AppScope scope(viewer.game->driver.GetApp());
        game_ui::GameUIManager* screen = viewer.game->Screen();
        const game_ui::PlayerHud* hud =
            screen != nullptr && screen->PlayerHuds ? screen->PlayerHuds->GetItem(team) : nullptr;
        return hud != nullptr && hud->IsReconnecting();
    }
    int Throws(RejoinDevice& device, core::TeamEnum team) {
        return device.game->events.CountStarting(
            fmt::format("diceRolled:{}", core::ToString(team)));
    }

    framework::testing::QuietLog quiet;
    std::vector<std::unique_ptr<RejoinDevice>> devices;
};

TEST_F(RejoinMatchTest, ACutConnectionComesBackOnItsOwnAndThePlayerPlaysOnInStep) {
    net::testing::ServerProcess server(ServerFlags(60));
    StartMatch(server.port);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->boards.size() > 6; }, "a few moves"));

    RejoinDevice& blue = *devices[1];
    CutConnection(blue);
    ASSERT_TRUE(WaitUntil([&] { return blue.game->events.Count("reconnecting") == 1; },
                          "the reconnecting notice"));
    ASSERT_NE(blue.game->Screen()->ReconnectingNotice(), nullptr);
    // The device is away (not stepped) while the others see its card reconnecting and the
    // referee plays its seat.
    blue.active = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ReconnectingCardShown(*devices[0], core::TeamEnum::BLUE) &&
                   ReconnectingCardShown(*devices[2], core::TeamEnum::BLUE);
        },
        "blue's card reconnecting on the others"));
    const int blueThrowsBefore = Throws(*devices[0], core::TeamEnum::BLUE);
    ASSERT_TRUE(
        WaitUntil([&] { return Throws(*devices[0], core::TeamEnum::BLUE) > blueThrowsBefore; },
                  "the referee's bot throwing for blue"));
    // Ten seconds of the others' game time.
    for (int frame = 0; frame < static_cast<int>(10.0 / GameSceneHarness::STEP); ++frame) {
        StepAll();
    }

    // Back: the device tries again by itself and takes the referee's match over.
    blue.active = true;
    ASSERT_TRUE(WaitUntil([&] { return blue.game->events.Count("reconnected") == 1; },
                          "blue back in the match"));
    EXPECT_EQ(blue.game->Screen()->ReconnectingNotice(), nullptr);
    // Every cell as the referee sent it, and as the others had it at that point.
    const net::MatchState* state = blue.Client().RejoinedMatchState();
    ASSERT_NE(state, nullptr);
    const auto snapshot = MatchSnapshot::FromState(*state);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(blue.Cells(), snapshot->Cells);
    EXPECT_NE(std::find(devices[0]->boards.begin(), devices[0]->boards.end(), snapshot->Cells),
              devices[0]->boards.end());
    const auto rejoinedAt = std::find(blue.boards.rbegin(), blue.boards.rend(), snapshot->Cells);
    ASSERT_NE(rejoinedAt, blue.boards.rend());
    const auto firstAfter = static_cast<long>(blue.boards.rend() - rejoinedAt) - 1;
    ASSERT_TRUE(WaitUntil([&] { return !ReconnectingCardShown(*devices[0], core::TeamEnum::BLUE); },
                          "blue's card back to normal"));

    ASSERT_TRUE(WaitUntil(
        [&] { return All([](auto& d) { return d.game->CurrentPhase() == Phase::FINISH_GAME; }); },
        "the finish everywhere"));
    // From its return on, blue went through the others' boards in their order.
    const std::vector<core::Board::PositionArray> after(blue.boards.begin() + firstAfter,
                                                        blue.boards.end());
    const auto& red = devices[0]->boards;
    const auto from = std::find(red.begin(), red.end(), snapshot->Cells);
    ASSERT_NE(from, red.end());
    const std::vector<core::Board::PositionArray> redAfter(from, red.end());
    ASSERT_EQ(after.size(), redAfter.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i], redAfter[i]) << "board " << i << " after blue's return";
    }
    for (auto& device : devices) {
        EXPECT_EQ(device->Cells(), devices[0]->Cells()) << "seat " << device->seat;
        EXPECT_EQ(device->game->events.finishOrder, devices[0]->game->events.finishOrder);
        EXPECT_EQ(device->game->events.CountStarting("networkFailure"), 0);
        EXPECT_EQ(device->game->events.Count("diceVerdict:verified"), 1) << "seat " << device->seat;
    }
    // The match is over: no ticket is kept.
    const engine::AppScope scope(blue.game->driver.GetApp());
    EXPECT_FALSE(RejoinTicket::Load().has_value());
}

TEST_F(RejoinMatchTest, ADeviceAwayPastTheGracePeriodIsALeaverOnTheOthers) {
    net::testing::ServerProcess server(ServerFlags(2));
    StartMatch(server.port);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->boards.size() > 3; }, "a few moves"));

    RejoinDevice& yellow = *devices[2];
    CutConnection(yellow);
    ASSERT_TRUE(WaitUntil([&] { return yellow.game->events.Count("reconnecting") == 1; },
                          "the reconnecting notice"));
    yellow.active = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return devices[0]->game->events.Count("otherDisconnected:Player 3:YELLOW") == 1 &&
                   devices[1]->game->events.Count("otherDisconnected:Player 3:YELLOW") == 1;
        },
        "yellow gone as a leaver"));
    EXPECT_EQ(devices[0]->game->events.Count("playerInactive:YELLOW"), 1);
    EXPECT_EQ(devices[0]->game->GameState().Players[2], nullptr);

    // Back too late: refused, the failure notice, and the way back to the menu.
    yellow.active = true;
    ASSERT_TRUE(WaitUntil([&] { return yellow.game->CurrentPhase() == Phase::DISCONNECTED; },
                          "yellow's match ended"));
    EXPECT_EQ(yellow.game->events.Count("networkFailure"), 1);
    EXPECT_EQ(yellow.game->events.Count("reconnected"), 0);
    {
        const engine::AppScope scope(yellow.game->driver.GetApp());
        EXPECT_FALSE(RejoinTicket::Load().has_value());
    }
    devices.erase(devices.begin() + 2);
    ASSERT_TRUE(WaitUntil(
        [&] { return All([](auto& d) { return d.game->CurrentPhase() == Phase::FINISH_GAME; }); },
        "the others' finish"));
    EXPECT_EQ(devices[0]->Cells(), devices[1]->Cells());
}

GameManager* ManagerOf(testing::MenuApp& app) {
    const engine::AppScope scope(app.driver.GetApp());
    engine::SceneObject* object = app.driver.Find("GameManager");
    return object != nullptr ? object->GetComponent<GameManager>() : nullptr;
}

TEST_F(RejoinMatchTest, AnAppKilledAndStartedAgainWithinTheGraceRejoinsFromTheMenusOffer) {
    engine::TempDir data;
    net::testing::ServerProcess server(ServerFlags(60));
    StartMatch(server.port, data.Path() / "yellow");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->boards.size() > 4; }, "a few moves"));
    {
        const engine::AppScope scope(devices[2]->game->driver.GetApp());
        ASSERT_TRUE(RejoinTicket::Load().has_value()) << "the ticket is kept from the start";
    }
    // Killed: the app goes without a word to the service.
    devices.erase(devices.begin() + 2);
    ASSERT_TRUE(
        WaitUntil([&] { return devices[0]->game->events.Count("playerInactive:YELLOW") == 1; },
                  "yellow inactive on the others"));

    // Started again on the same data: home offers the match, while the others play on.
    testing::MenuApp app(data.Path() / "yellow");
    const std::string yes = "MainCanvas/PopupConfirmGame/Content/Buttons/Yes";
    const auto stepApp = [&] {
        StepAll();
        app.driver.Step();
    };
    const auto deadline = std::chrono::steady_clock::now() + CEILING;
    while (!app.ui.WhyNotClickable(yes).empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "no offer: " << app.ui.WhyNotClickable(yes);
        stepApp();
    }
    app.ui.Click(yes);
    while (ManagerOf(app) == nullptr || !ManagerOf(app)->IsLoopRunning()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no match after the offer";
        stepApp();
    }
    {
        // The game scene started in the referee's match: its board, its seats.
        const engine::AppScope scope(app.driver.GetApp());
        const net::MatchState* state = net::Network::Client().RejoinedMatchState();
        ASSERT_NE(state, nullptr);
        const auto snapshot = MatchSnapshot::FromState(*state);
        ASSERT_TRUE(snapshot.has_value());
        GameManager& manager = *ManagerOf(app);
        EXPECT_EQ(manager.GameState->Players[2]->type, PlayerTypeEnum::LOCAL_PLAYER);
        EXPECT_EQ(manager.GameState->Players[0]->type, PlayerTypeEnum::ONLINE_PLAYER);
        EXPECT_NE(std::find(devices[0]->boards.begin(), devices[0]->boards.end(), snapshot->Cells),
                  devices[0]->boards.end());
    }
    ASSERT_TRUE(
        WaitUntil([&] { return devices[0]->game->events.Count("playerActive:YELLOW") == 1; },
                  "yellow active again on the others"));

    testing::TapPlayer taps;
    const auto finished = [&] {
        GameManager* manager = ManagerOf(app);
        return manager != nullptr && manager->Phase() == Phase::FINISH_GAME &&
               All([](auto& d) { return d.game->CurrentPhase() == Phase::FINISH_GAME; });
    };
    const auto matchDeadline = std::chrono::steady_clock::now() + 4 * CEILING;
    while (!finished()) {
        ASSERT_LT(std::chrono::steady_clock::now(), matchDeadline) << "the match did not finish";
        ASSERT_NE(ManagerOf(app)->Phase(), Phase::DISCONNECTED);
        taps.Play(app.driver);
        stepApp();
    }
    const engine::AppScope scope(app.driver.GetApp());
    EXPECT_EQ(ManagerOf(app)->BoardBehavior->GetBoardLogicInfo().Positions(), devices[0]->Cells());
}

}  // namespace
}  // namespace gallop::match
