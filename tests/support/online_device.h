#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/board.h"
#include "engine/app/app_scope.h"
#include "match/game_data.h"
#include "net/network.h"
#include "net/network_view.h"
#include "net/room_client.h"
#include "rooms/pun_constants.h"
#include "support/game_scene_harness.h"

namespace gallop::testing {

// One device of an online match against a real server: its app with the game scene, and the
// distinct board states it went through, one per move (and per leaver's removal).
struct OnlineDevice : net::RoomClient::IRpcTarget {
    explicit OnlineDevice(int seat, engine::AppConfig config = GameSceneHarness::DefaultConfig())
        : seat(seat), game(std::make_unique<GameSceneHarness>(false, std::move(config))) {}

    // Runs the call on this device's client, with its app current (the client logs there).
    template <class Call>
    decltype(auto) OnClient(Call call) {
        const engine::AppScope scope(game->driver.GetApp());
        return call(net::Network::Client());
    }
    net::RoomClient& Client() {
        return OnClient([](net::RoomClient& client) -> net::RoomClient& { return client; });
    }
    const core::Board::PositionArray& Cells() {
        return game->Board().GetBoardLogicInfo().Positions();
    }
    void Record() {
        if (game->HasManager() && (boards.empty() || boards.back() != Cells())) {
            boards.push_back(Cells());
        }
    }

    // Connects as "Player <seat + 1>" with its seat as "playerIndex", following the master's
    // scene loads.
    bool Connect(std::uint16_t port) {
        return OnClient([&](net::RoomClient& client) {
            client.SetGameVersion("e2e");
            client.SetNickName(fmt::format("Player {}", seat + 1));
            client.SetAutomaticallySyncScene(true);
            client.SetLocalPlayerProperties(
                nlohmann::json{{rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX, seat}});
            return client.Connect("127.0.0.1", port);
        });
    }
    // In a room of `players`, each of whom has a seat.
    bool SeesEveryoneSeated(int players) {
        const net::Room* current = Client().CurrentRoom();
        return current != nullptr && current->PlayerCount() == players &&
               std::all_of(current->Players.begin(), current->Players.end(),
                           [](const net::Player& player) {
                               return player.CustomProperties.contains(
                                   rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX);
                           });
    }
    // Fills the seats for the next game scene: its own local, the others online.
    void SeatOnline(int players, const std::shared_ptr<match::GameData>& layout = nullptr) {
        std::vector<match::PlayerTypeEnum> seats;
        for (int other = 0; other < players; ++other) {
            seats.push_back(other == seat ? match::PlayerTypeEnum::LOCAL_PLAYER
                                          : match::PlayerTypeEnum::ONLINE_PLAYER);
        }
        game->Seat(seats, match::GameModeEnum::MULTI_ONLINE);
        if (layout) {
            game->AppData().CustomGameData = std::make_shared<match::GameData>(*layout);
        }
        game->UseGameScreen();
    }

    // The calls to the game manager pass through this device on their way, so that the board
    // each one leaves is recorded: a device that lags behind the room runs all the calls that
    // piled up in one frame, moves included, and a look once a frame would miss boards.
    void WatchCalls() {
        const engine::AppScope scope(game->driver.GetApp());
        auto* view = game->driver.Require("GameManager").GetComponent<net::NetworkView>();
        if (view == nullptr) {
            throw std::runtime_error("the game manager has no NetworkView");
        }
        managerView = view;
        callWatch = net::Network::Client().RegisterRpcTarget(view->ViewId(), *this);
    }
    void OnRpc(const std::string& method, const nlohmann::json& args, int sender) override {
        managerView->OnRpc(method, args, sender);
        Record();
    }

    int seat;
    std::unique_ptr<GameSceneHarness> game;
    std::vector<core::Board::PositionArray> boards;
    bool active = true;   // stepped and compared
    bool paused = false;  // compared but not stepped: what reaches it waits
    net::RoomClient::IRpcTarget* managerView = nullptr;  // the scene's, which outlives callWatch
    net::TargetRegistration callWatch;
};

}  // namespace gallop::testing
