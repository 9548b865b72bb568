#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "core/enum_utils.h"
#include "engine/app/time.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/text.h"
#include "framework/log_utils.h"
#include "framework/ui/game/popup_notification.h"
#include "game_ui/game_ui_manager.h"
#include "game_ui/player_huds.h"
#include "match/game_data.h"
#include "net/fair_dice.h"
#include "net/match_record.h"
#include "net/network.h"
#include "net/protocol.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/chat_bubble.h"
#include "rooms/chat_spawner.h"
#include "rooms/photon_network_utils.h"
#include "support/board_fixtures.h"
#include "support/game_scene_harness.h"
#include "support/online_device.h"

namespace gallop::match {
namespace {

using core::TeamEnum;
using testing::GameSceneHarness;
using testing::Phase;

constexpr const char* POPUPS = "CanvasMainUI/DynamicPopupParent";
constexpr const char* BUBBLES = "CanvasMainUI/Hud/ChatBubbles";
constexpr const char* BTN_CHAT = "CanvasMainUI/SafeArea/ButtonsSafeArea/ButtonsRight/BtnChat";
constexpr const char* BTN_PAUSE = "CanvasMainUI/SafeArea/ButtonsSafeArea/ButtonsLeft/BtnPause";
constexpr const char* WHEEL = "CanvasMainUI/DynamicPopupParent/PopupChatWheel";
constexpr const char* PAUSE = "CanvasMainUI/DynamicPopupParent/PopupGamePause";
constexpr const char* CONFIRM = "CanvasMainUI/DynamicPopupParent/PopupConfirmGame";

using Device = testing::OnlineDevice;

// Keeps the game's last log lines, of every device, for the report of a wait that ran out.
class GameLogTail {
  public:
    static constexpr std::size_t KEEP = 60;

    GameLogTail() : wasEnabled(framework::LogUtils::IsEnabled()) {
        previous =
            framework::LogUtils::SetSink([this](framework::LogUtils::Level, std::string_view line) {
                if (lines.size() == KEEP) {
                    lines.pop_front();
                }
                lines.emplace_back(line);
            });
        framework::LogUtils::EnableLog(true);
    }
    ~GameLogTail() {
        framework::LogUtils::EnableLog(wasEnabled);
        framework::LogUtils::SetSink(previous);
    }
    GameLogTail(const GameLogTail&) = delete;
    GameLogTail& operator=(const GameLogTail&) = delete;

    std::deque<std::string> lines;

  private:
    bool wasEnabled;
    framework::LogUtils::Sink previous;
};

class OnlineMatchTest : public ::testing::Test {
  protected:
    GameLogTail gameLog;
    // The devices play as fast as the machine steps them, game time many times faster than real
    // time: a device left alone sends the calls of a whole match, some hundreds, within a second
    // or two, and the server reads them in bursts when it was kept off the CPU. At the default
    // rate limit (60 a second, burst 120) it refuses them and at the tenth refusal closes the
    // connection, as it must for a real client; a real device, whose calls are half a second of
    // game time apart at least, sends a few a second. The limit is for real time, so it goes up
    // here by the factor the devices outpace it.
    net::testing::ServerProcess server{
        {"--messages-per-second", "10000", "--message-burst", "10000"}};
    std::vector<std::unique_ptr<Device>> devices;

    // How many frames a message takes to arrive depends on how loaded the machine is, not on
    // the game: every wait that involves the server is bounded in wall time. The ceilings only
    // stop a hung test and stay below the test runner's own timeout, so that a stalled match is
    // reported with what every device was doing. A whole match has no total ceiling (four
    // devices under the sanitizers on a busy machine take many minutes): it fails when no
    // device's loop has raised an event for STALL_CEILING.
    static constexpr std::chrono::seconds WAIT_CEILING{90};
    static constexpr std::chrono::seconds STALL_CEILING{90};
    static constexpr std::size_t EVENTS_SHOWN = 16;
    static constexpr std::size_t ENGINE_LINES_SHOWN = 40;

    // What each device was doing when a wait ran out: its phase, turn and round, and the last
    // events of its loop and lines of its engine log.
    std::string DescribeDevices() {
        std::string text;
        for (auto& device : devices) {
            GameSceneHarness& game = *device->game;
            text +=
                fmt::format("--- seat {} ({}{})", device->seat, device->active ? "active" : "left",
                            device->paused ? ", paused" : "");
            if (!game.HasManager()) {
                text += ": no game scene\n";
                continue;
            }
            const match::GameState& state = game.GameState();
            text += fmt::format(
                ": phase {}, turn of seat {}, round {}, turn #{}, extra throws {}, loop {}, "
                "connected {}\n",
                BaseGameManager::ToString(game.CurrentPhase()), state.CurrentPlayerTurn,
                state.RoundNum, state.TurnCount, state.RollNum,
                game.Manager().IsLoopRunning() ? "running" : "stopped",
                device->Client().IsConnected());
            const auto tail = [&](const std::vector<std::string>& lines, std::size_t count) {
                const std::size_t from = lines.size() > count ? lines.size() - count : 0;
                for (std::size_t i = from; i < lines.size(); ++i) {
                    text += "    " + lines[i] + "\n";
                }
            };
            text += "  last events:\n";
            tail(game.events.lines, EVENTS_SHOWN);
            text += "  last engine lines:\n";
            tail(game.engineLog, ENGINE_LINES_SHOWN);
        }
        text += "--- the game's last log lines, of every device:\n";
        for (const std::string& line : gameLog.lines) {
            text += "    " + line + "\n";
        }
        return text;
    }
    bool TimedOut(const std::string& what) {
        ADD_FAILURE() << "timed out waiting for " << what << "\n" << DescribeDevices();
        return false;
    }

    // Steps every active device once, in turn, with a breath for the network thread.
    void StepAll() {
        for (auto& device : devices) {
            if (device->active && !device->paused) {
                device->game->Step();
                device->Record();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Frames of game time on every device, for what has to pass in the game, not on the wire.
    void StepRounds(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            StepAll();
        }
    }
    // The devices play until the condition holds.
    bool WaitUntil(const std::function<bool()>& condition, const std::string& what,
                   std::chrono::seconds ceiling = WAIT_CEILING) {
        const auto deadline = std::chrono::steady_clock::now() + ceiling;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return TimedOut(what);
            }
            StepAll();
        }
        return true;
    }
    // As WaitUntil for a whole match: it goes on as long as some device's loop moves on.
    bool WaitForMatch(const std::function<bool()>& condition, const std::string& what) {
        const auto eventsSoFar = [&] {
            std::size_t count = 0;
            for (auto& device : devices) {
                count += device->game->events.lines.size();
            }
            return count;
        };
        std::size_t seen = eventsSoFar();
        auto deadline = std::chrono::steady_clock::now() + STALL_CEILING;
        while (!condition()) {
            if (const std::size_t now = eventsSoFar(); now != seen) {
                seen = now;
                deadline = std::chrono::steady_clock::now() + STALL_CEILING;
            } else if (std::chrono::steady_clock::now() > deadline) {
                return TimedOut(what + " (no device moved on for 90 s)");
            }
            StepAll();
        }
        return true;
    }
    // As WaitUntil, with a longer breath: for the connections and the room, where no game runs.
    bool WaitReal(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + WAIT_CEILING;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return TimedOut(what);
            }
            StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps until every active device has got there, holding each one as it gets there: news
    // reaches the devices one after the other, and the first ones must not play on meanwhile,
    // or what the test checks at that moment has moved on by as many frames as the news was
    // late. The held devices go on at the next wait.
    bool HoldEachUntil(const std::function<bool(Device&)>& reached, const std::string& what) {
        std::vector<Device*> held;
        const bool all = WaitUntil(
            [&] {
                for (auto& device : devices) {
                    if (device->active && !device->paused && reached(*device)) {
                        device->paused = true;
                        held.push_back(device.get());
                    }
                }
                return AllActive([&](Device& d) {
                    return std::find(held.begin(), held.end(), &d) != held.end();
                });
            },
            what);
        for (Device* device : held) {
            device->paused = false;
        }
        return all;
    }
    bool AllActive(const std::function<bool(Device&)>& condition) {
        for (auto& device : devices) {
            if (device->active && !condition(*device)) {
                return false;
            }
        }
        return true;
    }

    // Each device connects and joins one room with its seat as "playerIndex".
    void GatherInRoom(int players) {
        for (int seat = 0; seat < players; ++seat) {
            devices.push_back(std::make_unique<Device>(seat));
            ASSERT_TRUE(devices.back()->Connect(server.port));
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
            [&] { return AllActive([&](Device& d) { return d.SeesEveryoneSeated(players); }); },
            "everyone in the room with a seat"));
    }

    // The devices gather in a room (GatherInRoom), each fills its seats (its own local, the
    // others online), and the master loads the game scene for the room; then every game screen
    // reports ready by itself.
    void StartMatch(int players, const std::shared_ptr<GameData>& layout = nullptr) {
        GatherInRoom(players);
        if (HasFatalFailure()) {
            return;
        }
        for (auto& device : devices) {
            device->SeatOnline(players, layout);
        }
        {
            const engine::AppScope scope(devices[0]->game->driver.GetApp());
            rooms::PhotonNetworkUtils::LoadLevel(content::GameScene::NAME);
        }
        ASSERT_TRUE(
            WaitReal([&] { return AllActive([](Device& d) { return d.game->HasManager(); }); },
                     "the game scene on every device"));
        // Each recorder goes between its loop and its game screen, whose controller then
        // starts the match half a second after it is up.
        for (auto& device : devices) {
            device->WatchCalls();
            device->game->ListenIn();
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

    // As ExpectSameBoards, with the pieces of the teams that left taken off every board: a leave
    // reaches each device at its own moment, before a move on one and after it on another.
    void ExpectSameBoardsApartFrom(const std::vector<TeamEnum>& left) {
        const auto withoutLeavers = [&](const Device& device) {
            std::vector<core::Board::PositionArray> seen;
            for (core::Board::PositionArray board : device.boards) {
                for (int& cell : board) {
                    if (std::find(left.begin(), left.end(), core::EnumUtils::TeamOfPiece(cell)) !=
                        left.end()) {
                        cell = core::Board::PIECE_EMPTY_VALUE;
                    }
                }
                if (seen.empty() || seen.back() != board) {
                    seen.push_back(board);
                }
            }
            return seen;
        };
        std::optional<std::vector<core::Board::PositionArray>> first;
        for (auto& device : devices) {
            if (!device->active) {
                continue;
            }
            const auto boards = withoutLeavers(*device);
            if (!first) {
                first = boards;
                continue;
            }
            ASSERT_EQ(boards.size(), first->size()) << "seat " << device->seat;
            for (std::size_t i = 0; i < boards.size(); ++i) {
                ASSERT_EQ(boards[i], (*first)[i]) << "seat " << device->seat << ", board " << i;
            }
        }
    }

    // The seat's player leaves the room, as a player who quits the match: its device is no longer
    // stepped nor compared. (A dropped connection would keep the seat for its return.)
    static void Leave(Device& leaver) {
        leaver.active = false;
        leaver.OnClient([](net::RoomClient& client) { client.LeaveRoom(); });
    }
    // The seat's player leaves, and each other device is held as the leave reaches it, to be
    // checked as the leave found it: the first to hear of it would otherwise play the next
    // turn while the leave is still on its way to another.
    bool LeaveAndHoldEachAsItHears(Device& leaver) {
        Leave(leaver);
        return HoldEachUntil(
            [](Device& d) { return d.game->events.CountStarting("otherDisconnected:") > 0; },
            "the others learn of the leave");
    }
    // Every device's loop stopped on the loss of the service.
    bool WaitForEveryLoopToStop(const std::string& what) {
        return WaitReal(
            [&] {
                return AllActive(
                    [](Device& d) { return d.game->CurrentPhase() == Phase::DISCONNECTED; });
            },
            what);
    }
    bool AllActiveSawTheLeave(const std::string& line) {
        return WaitReal(
            [&] {
                return AllActive(
                    [&](Device& d) { return d.paused || d.game->events.Count(line) > 0; });
            },
            line);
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

    void LeaveDuringAChoice(int players);
    // The referee's dice are fresh in every match, so the choice a test needs may not come up
    // before a match ends: plays new matches, up to CHOICE_MATCHES, until seat `chooser`'s
    // human is offered one that `wanted` accepts, before its first tap (every other choice is
    // played as usual); the human then waits for the test.
    bool StartMatchWithAChoice(int players, std::size_t chooser,
                               const std::function<bool(const core::MoveList&)>& wanted,
                               const std::string& what);
    static constexpr int CHOICE_MATCHES = 5;

    // The messages of the notices on the device's game screen, oldest first.
    static std::vector<std::string> Notices(Device& device) {
        const engine::AppScope scope(device.game->driver.GetApp());
        std::vector<std::string> messages;
        engine::SceneObject* parent = device.game->driver.Find(POPUPS);
        for (std::size_t i = 0; parent != nullptr && i < parent->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& child = parent->GetTransform().Child(i)->Object();
            if (auto* notice = child.GetComponent<framework::ui::game::PopupNotification>()) {
                messages.push_back(notice->TxtMessage()->GetText());
            }
        }
        return messages;
    }
    static int Bubbles(Device& device) {
        const engine::AppScope scope(device.game->driver.GetApp());
        engine::SceneObject* parent = device.game->driver.Find(BUBBLES);
        int count = 0;
        for (std::size_t i = 0; parent != nullptr && i < parent->GetTransform().ChildCount(); ++i) {
            count += parent->GetTransform().Child(i)->Object().GetComponent<rooms::ChatBubble>() !=
                             nullptr
                         ? 1
                         : 0;
        }
        return count;
    }
    static std::string Term(Device& device, const char* term) {
        const engine::AppScope scope(device.game->driver.GetApp());
        return engine::Localization::Get(term);
    }

    // Until every active device has finished; a device whose match ended otherwise (a lost
    // connection, a failure) never will, and is reported at once.
    bool RunToFinish() {
        const auto ended = [](Device& d) {
            const Phase phase = d.game->CurrentPhase();
            return phase == Phase::DISCONNECTED || phase == Phase::QUIT;
        };
        if (!WaitForMatch(
                [&] {
                    return AllActive([](Device& d) {
                               return d.game->CurrentPhase() == Phase::FINISH_GAME;
                           }) ||
                           !AllActive([&](Device& d) { return !ended(d); });
                },
                "the end of the match")) {
            return false;
        }
        if (!AllActive([&](Device& d) { return !ended(d); })) {
            ADD_FAILURE() << "a match ended before its finish\n" << DescribeDevices();
            return false;
        }
        return true;
    }
};

// The moves of `team` for the dice the device shows, on its board with `gone`'s pieces taken off.
core::MoveList MovesWithout(GameSceneHarness& game, TeamEnum team, TeamEnum gone) {
    const core::Board& board = game.Board().GetBoardLogicInfo();
    core::Board::PositionArray cells = board.Positions();
    for (int& cell : cells) {
        if (cell != core::Board::PIECE_EMPTY_VALUE && core::EnumUtils::TeamOfPiece(cell) == gone) {
            cell = core::Board::PIECE_EMPTY_VALUE;
        }
    }
    core::Board without(game.GameState().SeatTeams());
    without.SetBoardPositions(cells);
    match::GameManager& manager = game.Manager();
    return without.GenerateAvailableMoves(team, manager.dice1->number, manager.dice2->number);
}

bool OnlineMatchTest::StartMatchWithAChoice(
    int players, std::size_t chooser, const std::function<bool(const core::MoveList&)>& wanted,
    const std::string& what) {
    for (int match = 1; match <= CHOICE_MATCHES; ++match) {
        StartMatch(players);
        if (HasFatalFailure()) {
            return false;
        }
        Device& device = *devices[chooser];
        if (!WaitForMatch(
                [&] {
                    GameSceneHarness& game = *device.game;
                    if (game.CurrentPhase() == Phase::FINISH_GAME) {
                        return true;
                    }
                    if (game.CurrentPhase() != Phase::MAKE_MOVE ||
                        !game.Manager().IsLocalPlayerTurn() || game.choiceTaps != 0 ||
                        !wanted(game.Board().GetRecentAvailableMoves())) {
                        return false;
                    }
                    game.pickPieces = false;
                    return true;
                },
                what)) {
            return false;
        }
        if (device.game->CurrentPhase() != Phase::FINISH_GAME) {
            return true;
        }
        devices.clear();
    }
    ADD_FAILURE() << CHOICE_MATCHES << " matches ended without " << what;
    return false;
}

// Red's human is to choose a move that blue's pieces bear on (a kick of one, or a move one of
// them blocks), with the referee's dice. Blue leaves before red picks: red's pieces then carry
// the moves of the board without blue, red's tap plays one of those on every board that stays,
// and the match goes on to its end.
void OnlineMatchTest::LeaveDuringAChoice(int players) {
    core::MoveList without;
    ASSERT_TRUE(StartMatchWithAChoice(
        players, 0,
        [&](const core::MoveList& moves) {
            without = MovesWithout(*devices[0]->game, TeamEnum::RED, TeamEnum::BLUE);
            return moves != without;
        },
        "a choice of red's that blue's pieces bear on"));
    Device& red = *devices[0];
    ASSERT_FALSE(without.empty());
    const int promptsBefore = red.game->events.CountStarting("prepareGoPiece:");

    Leave(*devices[1]);
    ASSERT_TRUE(AllActiveSawTheLeave("otherDisconnected:Player 2:BLUE"));
    EXPECT_EQ(red.game->CurrentPhase(), Phase::MAKE_MOVE);
    EXPECT_EQ(red.game->Board().GetRecentAvailableMoves(), without);
    for (const core::PieceMovementDto& move : without) {
        EXPECT_EQ(red.game->Board().GetPiece(move.piece)->PieceMovement, move);
    }
    EXPECT_EQ(red.game->events.CountStarting("prepareGoPiece:"), promptsBefore + 1)
        << "the moves are offered anew";
    red.game->pickPieces = true;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return std::any_of(without.begin(), without.end(), [&](const auto& move) {
                return AllActive([&](Device& d) {
                    return d.game->Board().GetBoardLogicInfo().PositionOfPiece(move.piece) ==
                           move.toPosition;
                });
            });
        },
        "one of red's new moves on every device"));
    ExpectSameBoardsApartFrom({TeamEnum::BLUE});
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoardsApartFrom({TeamEnum::BLUE});
    for (auto& device : devices) {
        if (device->active) {
            EXPECT_EQ(device->game->events.CountStarting("networkFailure"), 0);
            EXPECT_EQ(device->game->events.finishOrder.size(), static_cast<std::size_t>(players));
        }
    }
}

TEST_F(OnlineMatchTest, TheOtherPlayerLeavingWhileAHumanChoosesLeavesItsMovesToTheBoard) {
    LeaveDuringAChoice(2);
}

TEST_F(OnlineMatchTest, APlayerLeavingWhileAHumanChoosesLeavesTheSameBoardsOnTheOthers) {
    LeaveDuringAChoice(3);
}

// Blue's human chooses a move that kicks a yellow piece, on a device that has not yet heard that
// yellow left. The referee, which has, judges it on its board without yellow: it plays it, or
// refuses it when yellow's going changed blue's moves and blue plays one of those it is offered
// anew; either way every board that stays is the same, cell for cell, after every move to the
// end of the match.
TEST_F(OnlineMatchTest, AMoveThatCrossesALeaveIsPlayedOnEveryBoard) {
    std::optional<core::PieceMovementDto> kick;
    ASSERT_TRUE(StartMatchWithAChoice(
        3, 1,
        [&](const core::MoveList& moves) {
            const core::Board& board = devices[1]->game->Board().GetBoardLogicInfo();
            for (const core::PieceMovementDto& move : moves) {
                const int victim = board.CurrentPieceAtPosition(move.toPosition);
                if (victim != core::Board::PIECE_EMPTY_VALUE &&
                    core::EnumUtils::TeamOfPiece(victim) == TeamEnum::YELLOW) {
                    kick = move;
                    return true;
                }
            }
            return false;
        },
        "a kick of yellow's for blue to choose"));
    Device& red = *devices[0];
    Device& blue = *devices[1];
    const auto bluePieces = [](Device& d) {
        std::vector<int> cells;
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamEnum::BLUE)) {
            cells.push_back(d.game->Board().GetBoardLogicInfo().PositionOfPiece(piece));
        }
        return cells;
    };
    const std::vector<int> before = bluePieces(blue);

    // Blue's device hears nothing until it has chosen.
    blue.paused = true;
    Leave(*devices[2]);
    ASSERT_TRUE(AllActiveSawTheLeave("otherDisconnected:Player 3:YELLOW"));
    {
        // As the tap would, without a frame in which the leave could reach blue's device.
        const engine::AppScope scope(blue.game->driver.GetApp());
        blue.game->Manager().CurrentPlayer()->MakeMove(*kick);
    }
    EXPECT_EQ(blue.game->CurrentPhase(), Phase::MAKE_MOVE) << "the move waits for the referee";
    blue.paused = false;
    blue.game->pickPieces = true;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return bluePieces(red) != before && bluePieces(blue) == bluePieces(red) &&
                   blue.game->events.Count("otherDisconnected:Player 3:YELLOW") == 1;
        },
        "blue's move on red and blue, and the leave on blue"));
    ExpectSameBoardsApartFrom({TeamEnum::YELLOW});
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoardsApartFrom({TeamEnum::YELLOW});
    EXPECT_EQ(red.game->events.finishOrder, blue.game->events.finishOrder);
}

// A failure inside one device's loop ends its match with the failure notice; that device
// leaves the room, so the other plays on instead of waiting for its calls.
TEST_F(OnlineMatchTest, ADeviceWhoseLoopFailsLeavesAndTheOthersPlayOn) {
    StartMatch(3);
    Device& failing = *devices[1];
    failing.game->events.failOn = "diceRolled:";
    ASSERT_TRUE(WaitUntil([&] { return failing.game->CurrentPhase() == Phase::DISCONNECTED; },
                          "the failing loop's end"));
    EXPECT_EQ(failing.game->events.Count("networkFailure"), 1);
    EXPECT_EQ(failing.game->events.Count("quitFinalize"), 0);
    ASSERT_TRUE(
        WaitReal([&] { return !failing.Client().IsConnected(); }, "the failing device leaves"));
    failing.active = false;
    ASSERT_TRUE(AllActiveSawTheLeave("otherDisconnected:Player 2:BLUE"));
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoardsApartFrom({TeamEnum::BLUE});
    for (auto& device : devices) {
        if (device->active) {
            EXPECT_EQ(device->game->events.Count("networkFailure"), 0);
            EXPECT_EQ(device->game->events.finishCount, 1);
        }
    }
}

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

// A device that keeps falling behind (stopped for a while, as a phone on a poor connection)
// runs the calls that piled up all in one frame, moves overtaking the walks it still shows,
// and still goes through the same boards as the room.
TEST_F(OnlineMatchTest, ALaggingDeviceCatchesUpThroughTheSameBoards) {
    StartMatch(2);
    int round = 0;
    ASSERT_TRUE(WaitForMatch(
        [&] {
            devices[1]->paused = ++round % 400 > 250;
            return AllActive(
                [](Device& d) { return d.game->CurrentPhase() == Phase::FINISH_GAME; });
        },
        "the end of the match"));
    ExpectSameBoards();
    EXPECT_EQ(devices[1]->game->events.finishOrder, devices[0]->game->events.finishOrder);
}

TEST_F(OnlineMatchTest, FourDevicesPlayAWholeMatchInStep) {
    PlayWholeMatch(4);
}

// Three devices play a refereed match to its end with the referee's dice, one of them a
// modified client whose first throw request names its own dice: the referee refuses it, the
// match goes on, and at the end every device finds the revealed seed reproduces every throw it
// applied, says "dice verified" on its finish popup and keeps the match's record.
TEST_F(OnlineMatchTest, ThreeDevicesVerifyTheRefereesDiceAndAForgedThrowIsRefused) {
    struct Refusals : net::RoomClient::ICallbacks {
        void OnRequestRefused(int code, const std::string& request, const std::string&) override {
            refused.push_back(fmt::format("{}:{}", request, code));
        }
        std::vector<std::string> refused;
    };
    StartMatch(3);
    Device& forger = *devices[1];
    Refusals refusals;
    const net::TargetRegistration heard = forger.Client().AddCallbackTarget(refusals);
    forger.game->forgeNextThrow = core::DiceData::Double(6);
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoards();
    EXPECT_EQ(forger.game->forgedThrows, 1);
    EXPECT_EQ(refusals.refused, std::vector<std::string>{fmt::format(
                                    "rpc:{}", static_cast<int>(net::ErrorCode::ILLEGAL_PLAY))});

    // The seed comes after the finishing move, before the finish sequence ends in the popup.
    const auto popupLine = std::string(POPUPS) + "/PopupFinish/Stack/Content/DiceVerdict";
    ASSERT_TRUE(WaitUntil(
        [&] {
            return AllActive([&](Device& d) {
                const engine::AppScope scope(d.game->driver.GetApp());
                return engine::UiDriver(d.game->driver).IsShown(popupLine);
            });
        },
        "the verdict on every finish popup"));
    const std::vector<core::DiceData> applied = devices[0]->game->Manager().DiceRecord().throws;
    EXPECT_GT(applied.size(), 20u);
    for (auto& device : devices) {
        SCOPED_TRACE(device->seat);
        GameSceneHarness& game = *device->game;
        EXPECT_EQ(game.events.CountStarting("diceVerdict:"), 1);
        EXPECT_EQ(game.events.Count("diceVerdict:verified"), 1);
        ASSERT_TRUE(game.Manager().Verdict().has_value());
        EXPECT_TRUE(game.Manager().Verdict()->verified) << game.Manager().Verdict()->reason;
        {
            const engine::AppScope scope(game.driver.GetApp());
            EXPECT_EQ(engine::UiDriver(game.driver).ReadText(popupLine),
                      engine::Localization::Get("label_dice_verified"));
        }
        // Every device applied the same throws and saved them with the seed.
        EXPECT_EQ(game.Manager().DiceRecord().throws, applied);
        std::string problem;
        const auto record = net::MatchRecord::Read(game.Manager().LastMatchRecordFile(), problem);
        ASSERT_TRUE(record) << problem;
        EXPECT_EQ(record->throws, applied);
        EXPECT_EQ(record->room, devices[0]->Client().CurrentRoom()->Name);
        EXPECT_TRUE(record->Verify().ok);
        const net::MatchStart* start = device->Client().CurrentMatch();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(record->commitment, start->commitment);
        EXPECT_EQ(net::FairDice::Commitment(*net::FairDice::ParseHex(record->seed)),
                  start->commitment);
    }
}

TEST_F(OnlineMatchTest, APlayerLeavingDuringItsThrowHandsTheTurnOn) {
    StartMatch(3);
    Device& leaver = *devices[2];
    // Yellow's throw is in the air on the others (yellow's own dice wait for the others').
    ASSERT_TRUE(HoldEachUntil(
        [](Device& d) {
            return d.game->GameState().CurrentPlayerTurn == 2 &&
                   d.game->CurrentPhase() == Phase::DICE_ROLLING;
        },
        "yellow's throw on every device"));
    const int round = devices[0]->game->GameState().RoundNum;
    ASSERT_TRUE(LeaveAndHoldEachAsItHears(leaver));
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
        // The screen takes the leaver's card off and says who left.
        EXPECT_EQ(game.Screen()->PlayerHuds->GetItem(TeamEnum::YELLOW), nullptr);
        EXPECT_NE(game.Screen()->PlayerHuds->GetItem(TeamEnum::RED), nullptr);
        EXPECT_EQ(Notices(*device),
                  std::vector<std::string>{"Player 3 " + Term(*device, "msg_player_disconnected")});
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

// Yellow leaves while its move still hops on the others. The referee hands the turn on before
// the leave reaches them: the hop is in the next player's turn by then, yet it stops with the
// leave, yellow's pieces go, and the match plays on to its end on the same boards.
TEST_F(OnlineMatchTest, APlayerLeavingWhileItsMoveHopsLeavesTheNextTurnToPlayOn) {
    StartMatch(3);
    Device& leaver = *devices[2];
    ASSERT_TRUE(HoldEachUntil(
        [](Device& d) {
            return d.game->GameState().CurrentPlayerTurn == 2 &&
                   d.game->CurrentPhase() == Phase::PIECE_MOVING && d.game->Board().IsPieceMoving();
        },
        "yellow's move hopping on every device"));
    ASSERT_TRUE(LeaveAndHoldEachAsItHears(leaver));
    for (auto& device : devices) {
        if (!device->active) {
            continue;
        }
        GameSceneHarness& game = *device->game;
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0);
        EXPECT_FALSE(game.Board().IsPieceMoving()) << "the leaver's hop stopped";
        for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamEnum::YELLOW)) {
            EXPECT_EQ(game.Board().GetPiece(piece), nullptr);
        }
    }
    ASSERT_TRUE(RunToFinish());
    ExpectSameBoardsApartFrom({TeamEnum::YELLOW});
}

TEST_F(OnlineMatchTest, AKilledServerStopsEveryLoopWithAFailureNotice) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->GameState().RoundNum == 3; }, "round 3"));
    server.Kill();
    ASSERT_TRUE(WaitForEveryLoopToStop("every device sees the failure"));
    StepRounds(30);
    for (auto& device : devices) {
        EXPECT_EQ(device->game->events.Count("networkFailure"), 1);
        EXPECT_EQ(device->game->events.Count("quitFinalize"), 0);
        EXPECT_FALSE(device->game->Manager().IsLoopRunning());
        EXPECT_EQ(Notices(*device), std::vector<std::string>{Term(*device, "msg_network_failure")});
    }
}

// A service that shuts down mid-match first closes the match and reveals its seed: every device
// checks the throws so far, and its loop stops with one failure notice.
TEST_F(OnlineMatchTest, AServerShuttingDownRevealsTheDiceSoFarAndStopsEveryLoop) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->GameState().RoundNum == 3; }, "round 3"));
    const int status = server.Terminate();
    EXPECT_TRUE(WIFEXITED(status)) << status;
    ASSERT_TRUE(WaitForEveryLoopToStop("every device sees the end"));
    StepRounds(30);
    for (auto& device : devices) {
        SCOPED_TRACE(device->seat);
        EXPECT_EQ(device->game->events.Count("diceVerdict:verified"), 1);
        EXPECT_GT(device->game->Manager().DiceRecord().throws.size(), 2u);
        EXPECT_EQ(device->game->events.Count("networkFailure"), 1);
        EXPECT_EQ(device->game->events.Count("quitFinalize"), 0);
        EXPECT_EQ(Notices(*device), std::vector<std::string>{Term(*device, "msg_network_failure")});
    }
    EXPECT_EQ(devices[0]->game->Manager().DiceRecord().throws,
              devices[1]->game->Manager().DiceRecord().throws);
}

TEST_F(OnlineMatchTest, QuittingOnlineDisconnectsAndFinalisesWithoutAFailure) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->GameState().RoundNum == 2; }, "round 2"));
    Device& quitter = *devices[1];
    {
        // Pause online: no restart, and the game goes on under the popup.
        const engine::AppScope scope(quitter.game->driver.GetApp());
        engine::UiDriver person(quitter.game->driver);
        person.Click(BTN_PAUSE);
        person.WaitShown(std::string(PAUSE) + "/Content/Buttons/Quit");
        EXPECT_FALSE(person.IsShown(std::string(PAUSE) + "/Content/Buttons/Restart"));
        quitter.game->driver.Step(15);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        person.Click(std::string(PAUSE) + "/Content/Buttons/Quit");
        person.WaitShown(std::string(CONFIRM) + "/Content/Buttons/Yes");
        EXPECT_EQ(person.ReadText(std::string(CONFIRM) + "/Content/Message"),
                  engine::Localization::Get("msg_confirm_quit_game_online"));
        EXPECT_EQ(person.ReadText(std::string(CONFIRM) + "/Content/Buttons/Yes/Label"),
                  engine::Localization::Get("label_quit"));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        person.Click(std::string(CONFIRM) + "/Content/Buttons/Yes");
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
    ASSERT_TRUE(
        WaitUntil([&] { return static_cast<int>(stayer.events.newTurns.size()) >= turns + 2; },
                  "two more turns"));
    EXPECT_EQ(stayer.events.newTurns.back(), TeamEnum::RED);
    EXPECT_EQ(stayer.events.Count("networkFailure"), 0);
}

// One device's quick chat shows as a bubble on both; after a burst of them the spam guard
// answers the chat button with the warning instead of the wheel.
TEST_F(OnlineMatchTest, QuickChatShowsOnBothDevicesUntilTheSpamGuardRefusesTheWheel) {
    StartMatch(2);
    ASSERT_TRUE(WaitUntil([&] { return devices[0]->game->Manager().IsLoopRunning(); }, "the loop"));
    Device& talker = *devices[0];
    engine::UiDriver person(talker.game->driver);
    const auto chatting = [&] {
        const engine::AppScope scope(talker.game->driver.GetApp());
        return talker.game->Screen()->ChatSpawner->Spamming();
    };
    int sent = 0;
    while (!chatting()) {
        ASSERT_LT(sent, rooms::ChatSpawner::SPAM_LIMIT);
        {
            const engine::AppScope scope(talker.game->driver.GetApp());
            ASSERT_TRUE(person.IsShown(BTN_CHAT));
            person.Click(BTN_CHAT);
            person.WaitShown(std::string(WHEEL) + "/Content/Texts/Column_0/Text_1");
            talker.game->driver.Step(20);  // the wheel has popped to its size
            person.Click(std::string(WHEEL) + "/Content/Texts/Column_0/Text_1");
        }
        ++sent;
        ASSERT_TRUE(WaitUntil(
            [&] {
                return AllActive(
                    [&](Device& d) { return d.game->events.Count("chat:0:GAME_TEXT:1") == sent; });
            },
            "the chat on both devices"));

        for (auto& device : devices) {
            EXPECT_GE(Bubbles(*device), 1) << "seat " << device->seat;
        }
        ASSERT_TRUE(WaitUntil(
            [&] {
                const engine::AppScope scope(talker.game->driver.GetApp());
                return !person.Exists(WHEEL);
            },
            "the wheel gone"));
    }
    EXPECT_EQ(sent, rooms::ChatSpawner::SPAM_LIMIT);
    {
        const engine::AppScope scope(talker.game->driver.GetApp());
        person.Click(BTN_CHAT);
        talker.game->driver.Step(3);
        EXPECT_FALSE(person.Exists(WHEEL));
    }
    EXPECT_EQ(Notices(talker), std::vector<std::string>{Term(talker, "msg_warning_chat_spam")});
}

// The devices here play game time many times faster than real time: a device left alone sends
// the calls of a whole match in a second or two. The test server takes them all, or every test
// with a lone device would lose its connection to the rate limit whenever its match runs long.
TEST_F(OnlineMatchTest, TheServerTakesTheCallsOfAMatchPlayedFasterThanRealTime) {
    struct Counter : net::RoomClient::IRpcTarget {
        void OnRpc(const std::string&, const nlohmann::json&, int) override { ++calls; }
        int calls = 0;
    };
    constexpr int VIEW_ID = 900;
    constexpr int CALLS = 400;  // a long match alone: two or three calls a turn, 150 turns
    GatherInRoom(2);
    Counter counter;
    const net::TargetRegistration registration =
        devices[1]->Client().RegisterRpcTarget(VIEW_ID, counter);
    devices[0]->OnClient([&](net::RoomClient& client) {
        for (int call = 0; call < CALLS; ++call) {
            client.Rpc(VIEW_ID, "RpcNewTurn", nlohmann::json::array({0, call + 2}),
                       net::RpcTarget::OTHERS);
        }
    });
    ASSERT_TRUE(
        WaitReal([&] { return counter.calls == CALLS || !devices[0]->Client().IsConnected(); },
                 "the calls on the other device"));
    EXPECT_TRUE(devices[0]->Client().IsConnected());
    EXPECT_EQ(counter.calls, CALLS);
}

}  // namespace
}  // namespace gallop::match
