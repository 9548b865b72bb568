#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "engine/scene/scene_manager.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/photon_network_utils.h"
#include "rooms/pun_constants.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::match {
namespace {

using core::TeamEnum;
using testing::GameSceneHarness;
using testing::Phase;

// One device of an online match: its app with the game scene, and the distinct board states
// it went through, one per move (and per leaver's removal).
struct Device {
    explicit Device(int seat) : seat(seat), game(std::make_unique<GameSceneHarness>(false)) {}

    // Runs the call on this device's client, with its app current (the client logs there).
    template <class Call>
    decltype(auto) OnClient(Call call) {
        const engine::AppScope scope(game->driver.GetApp());
        return call(net::Network::Client());
    }
    net::RoomClient& Client() {
        return OnClient([](net::RoomClient& client) -> net::RoomClient& { return client; });
    }
    void Record() {
        if (!game->HasManager()) {
            return;
        }
        const auto& cells = game->Board().GetBoardLogicInfo().Positions();
        if (boards.empty() || boards.back() != cells) {
            boards.push_back(cells);
        }
    }

    int seat;
    std::unique_ptr<GameSceneHarness> game;
    std::vector<core::Board::PositionArray> boards;
    bool active = true;  // stepped and compared
};

class OnlineMatchTest : public ::testing::Test {
  protected:
    framework::testing::QuietLog quiet;
    net::testing::ServerProcess server;
    std::vector<std::unique_ptr<Device>> devices;

    // Steps every active device once, in turn, with a breath for the network thread.
    void StepAll() {
        for (auto& device : devices) {
            if (device->active) {
                device->game->Step();
                device->Record();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    bool WaitUntil(const std::function<bool()>& condition, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            if (condition()) {
                return true;
            }
            StepAll();
        }
        return condition();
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
    bool AllActive(const std::function<bool(Device&)>& condition) {
        for (auto& device : devices) {
            if (device->active && !condition(*device)) {
                return false;
            }
        }
        return true;
    }

    // Each device connects and joins one room with its seat as "playerIndex", fills its seats
    // (its own local, the others online), and the master loads the game scene for the room;
    // then every UI reports ready.
    void StartMatch(int players) {
        for (int seat = 0; seat < players; ++seat) {
            devices.push_back(std::make_unique<Device>(seat));
            const bool connecting = devices.back()->OnClient([&](net::RoomClient& client) {
                client.SetGameVersion("e2e");
                client.SetNickName(fmt::format("Player {}", seat + 1));
                client.SetAutomaticallySyncScene(true);
                client.SetLocalPlayerProperties(
                    nlohmann::json{{rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX, seat}});
                return client.Connect("127.0.0.1", server.port);
            });
            ASSERT_TRUE(connecting);
        }
        ASSERT_TRUE(WaitReal(
            [&] { return AllActive([](Device& d) { return d.Client().IsConnectedAndReady(); }); },
            "connections"));
        net::RoomOptions options;
        options.MaxPlayers = 4;
        ASSERT_TRUE(devices[0]->OnClient(
            [&](net::RoomClient& client) { return client.CreateRoom("", options); }));
        ASSERT_TRUE(WaitReal([&] { return devices[0]->Client().InRoom(); }, "the room"));
        const std::string room = devices[0]->Client().CurrentRoom()->Name;
        for (int seat = 1; seat < players; ++seat) {
            ASSERT_TRUE(devices[static_cast<std::size_t>(seat)]->OnClient(
                [&](net::RoomClient& client) { return client.JoinRoom(room); }));
            ASSERT_TRUE(
                WaitReal([&] { return devices[static_cast<std::size_t>(seat)]->Client().InRoom(); },
                         "joining"));
        }
        ASSERT_TRUE(WaitReal(
            [&] {
                return AllActive([&](Device& d) {
                    const net::Room* current = d.Client().CurrentRoom();
                    if (current == nullptr || current->PlayerCount() != players) {
                        return false;
                    }
                    for (const net::Player& player : current->Players) {
                        if (!player.CustomProperties.contains(
                                rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX)) {
                            return false;
                        }
                    }
                    return true;
                });
            },
            "everyone in the room with a seat"));

        for (auto& device : devices) {
            std::vector<PlayerTypeEnum> seats;
            for (int seat = 0; seat < players; ++seat) {
                seats.push_back(seat == device->seat ? PlayerTypeEnum::LOCAL_PLAYER
                                                     : PlayerTypeEnum::ONLINE_PLAYER);
            }
            device->game->Seat(seats, GameModeEnum::MULTI_ONLINE);
            device->game->AttachUi();
        }
        {
            const engine::AppScope scope(devices[0]->game->driver.GetApp());
            rooms::PhotonNetworkUtils::LoadLevel(content::GameScene::NAME);
        }
        ASSERT_TRUE(
            WaitReal([&] { return AllActive([](Device& d) { return d.game->HasManager(); }); },
                     "the game scene on every device"));
        StepAll();  // the managers start
        for (auto& device : devices) {
            device->game->Ready();
        }
    }

    // Every device that stayed went through the same boards, in the same order.
    void ExpectSameBoards() {
        const Device* first = nullptr;
        for (auto& device : devices) {
            if (!device->active) {
                continue;
            }
            if (first == nullptr) {
                first = device.get();
                continue;
            }
            ASSERT_EQ(device->boards.size(), first->boards.size()) << "seat " << device->seat;
            for (std::size_t i = 0; i < first->boards.size(); ++i) {
                ASSERT_EQ(device->boards[i], first->boards[i])
                    << "seat " << device->seat << ", board " << i;
            }
        }
    }

    // Every device plays its own seat by taps, the whole match, in step with the others.
    void PlayWholeMatch(int players) {
        StartMatch(players);
        ASSERT_EQ(devices[0]->game->AppData().CurrentGameMode, GameModeEnum::MULTI_ONLINE);
        ASSERT_TRUE(RunToFinish());
        ExpectSameBoards();
        EXPECT_GT(devices[0]->boards.size(), 20u);
        for (auto& device : devices) {
            GameSceneHarness& game = *device->game;
            EXPECT_EQ(game.events.finishCount, 1);
            EXPECT_EQ(game.events.finishOrder, game.Board().GetOrderedTeamResult());
            EXPECT_EQ(game.events.finishOrder, devices[0]->game->events.finishOrder);
            EXPECT_EQ(game.events.finishOrder.size(), static_cast<std::size_t>(players));
            EXPECT_GT(game.humanThrowTaps, 0);
            EXPECT_EQ(game.events.CountStarting("networkFailure"), 0);
            // Moves are searched only for this device's own seat; the others' choices arrive.
            ASSERT_FALSE(game.events.prepareGoPieceSeats.empty());
            for (const int seat : game.events.prepareGoPieceSeats) {
                EXPECT_EQ(seat, device->seat);
            }
        }
    }

    bool RunToFinish(int rounds = 400000) {
        return WaitUntil(
            [&] {
                return AllActive(
                    [](Device& d) { return d.game->CurrentPhase() == Phase::FINISH_GAME; });
            },
            rounds);
    }
};

TEST_F(OnlineMatchTest, TwoDevicesPlayAWholeMatchInStep) {
    PlayWholeMatch(2);
    if (HasFatalFailure()) {
        return;
    }

    // A player leaving after the finish changes nothing.
    devices[1]->OnClient([](net::RoomClient& client) { client.Disconnect(); });
    devices[1]->active = false;
    ASSERT_TRUE(WaitReal([&] { return devices[0]->Client().CurrentRoom()->PlayerCount() == 1; },
                         "the leave after the finish"));
    GameSceneHarness& stayer = *devices[0]->game;
    EXPECT_EQ(stayer.events.CountStarting("otherDisconnected:"), 0);
    EXPECT_EQ(stayer.CurrentPhase(), Phase::FINISH_GAME);
    EXPECT_NE(stayer.GameState().Players[1], nullptr);
    EXPECT_EQ(stayer.AppData().PlayerData[1].type, PlayerTypeEnum::ONLINE_PLAYER);
}

TEST_F(OnlineMatchTest, FourDevicesPlayAWholeMatchInStep) {
    PlayWholeMatch(4);
}

TEST_F(OnlineMatchTest, APlayerLeavingDuringItsThrowHandsTheTurnOn) {
    StartMatch(3);
    Device& leaver = *devices[2];
    // Yellow's throw is in the air on the others.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return AllActive([](Device& d) {
                return d.game->GameState().CurrentPlayerTurn == 2 &&
                       d.game->CurrentPhase() == Phase::DICE_ROLLING;
            });
        },
        40000));
    const int round = devices[0]->game->GameState().RoundNum;
    leaver.active = false;
    leaver.OnClient([](net::RoomClient& client) { client.Disconnect(); });
    ASSERT_TRUE(WaitReal(
        [&] {
            return AllActive(
                [](Device& d) { return d.game->events.CountStarting("otherDisconnected:") > 0; });
        },
        "the others learn of the leave"));
    for (auto& device : devices) {
        if (!device->active) {
            continue;
        }
        GameSceneHarness& game = *device->game;
        EXPECT_EQ(game.events.Count("otherDisconnected:Player 3:YELLOW"), 1);
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0);
        EXPECT_EQ(game.GameState().RoundNum, round + 1);
        EXPECT_EQ(game.GameState().Players[2], nullptr);
        EXPECT_EQ(game.AppData().PlayerData[2].type, PlayerTypeEnum::NOT_JOINED);
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamEnum::YELLOW)) {
            EXPECT_EQ(game.Board().GetBoardLogicInfo().PositionOfPiece(piece), -1);
            EXPECT_EQ(game.Board().GetPiece(piece), nullptr);
        }
    }
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoards();
    for (auto& device : devices) {
        if (device->active) {
            EXPECT_EQ(device->game->events.finishOrder,
                      device->game->Board().GetOrderedTeamResult());
            EXPECT_EQ(device->game->events.finishOrder.size(), 3u);  // yellow still ranks
        }
    }
}

TEST_F(OnlineMatchTest, AKilledServerStopsEveryLoopWithAFailureNotice) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->GameState().RoundNum == 3; }, 40000));
    server.Kill();
    ASSERT_TRUE(WaitReal(
        [&] {
            return AllActive(
                [](Device& d) { return d.game->CurrentPhase() == Phase::DISCONNECTED; });
        },
        "every device sees the failure"));
    WaitUntil([] { return false; }, 30);
    for (auto& device : devices) {
        EXPECT_EQ(device->game->events.Count("networkFailure"), 1);
        EXPECT_EQ(device->game->events.Count("quitFinalize"), 0);
        EXPECT_FALSE(device->game->Manager().IsLoopRunning());
    }
}

TEST_F(OnlineMatchTest, QuittingOnlineDisconnectsAndFinalisesWithoutAFailure) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->GameState().RoundNum == 2; }, 40000));
    Device& quitter = *devices[1];
    {
        const engine::AppScope scope(quitter.game->driver.GetApp());
        quitter.game->Manager().OnUIPrepareQuit();
        quitter.game->Manager().OnUIQuit();
    }
    ASSERT_TRUE(
        WaitReal([&] { return quitter.game->events.Count("quitFinalize") == 1; }, "the quit"));
    EXPECT_EQ(quitter.game->events.quitReady, std::vector{true});
    EXPECT_EQ(quitter.game->events.Count("networkFailure"), 0);
    EXPECT_EQ(quitter.game->CurrentPhase(), Phase::QUIT);
    quitter.active = false;

    // The one who stays plays on alone.
    GameSceneHarness& stayer = *devices[0]->game;
    ASSERT_TRUE(WaitReal(
        [&] { return stayer.events.Count("otherDisconnected:Player 2:BLUE") == 1; }, "the leave"));
    const int turns = static_cast<int>(stayer.events.newTurns.size());
    ASSERT_TRUE(WaitUntil(
        [&] { return static_cast<int>(stayer.events.newTurns.size()) >= turns + 2; }, 20000));
    EXPECT_EQ(stayer.events.newTurns.back(), TeamEnum::RED);
    EXPECT_EQ(stayer.events.Count("networkFailure"), 0);
}

}  // namespace
}  // namespace gallop::match
