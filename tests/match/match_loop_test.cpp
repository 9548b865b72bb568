#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/turn_marker.h"
#include "core/board.h"
#include "engine/app/time.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/input/orbit_controller.h"
#include "match/game_data.h"
#include "net/network.h"
#include "net/network_view.h"
#include "net/room_client.h"
#include "support/board_fixtures.h"
#include "support/game_scene_harness.h"
#include "support/log_capture.h"
#include "support/quiet_log.h"

namespace gallop::match {
namespace {

using core::PieceEnum;
using core::PieceMovementDto;
using core::TeamEnum;
using framework::testing::LogCapture;
using nlohmann::json;
using testing::GameSceneHarness;
using testing::Phase;

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;
constexpr auto EMPTY = PlayerTypeEnum::NOT_JOINED;
constexpr auto ONLINE = PlayerTypeEnum::ONLINE_PLAYER;

// A throw that moves nothing while every piece is in its yard: no double, no one-and-six.
constexpr core::DiceData NO_MOVE_THROW{2, 3};

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// The phases the loop entered, from the "SetGamePhrase" lines, in order.
std::vector<std::string> Phases(const std::vector<std::string>& lines) {
    std::vector<std::string> phases;
    const std::string marker = "SetGamePhrase: ";
    for (const std::string& line : lines) {
        if (const auto at = line.find(marker); at != std::string::npos) {
            phases.push_back(line.substr(at + marker.size()));
        }
    }
    return phases;
}

// A game resumed from a layout of the given teams: the listed pieces on their cells, every other
// piece in its yard, the turn at `turn` in round 1.
std::shared_ptr<GameData> Layout(std::initializer_list<std::pair<PieceEnum, int>> placed,
                                 std::vector<TeamEnum> teams, int turn) {
    const core::Board board = core::testing::MakeBoard(placed, std::move(teams));
    auto data = std::make_shared<GameData>();
    data->SetData(fmt::format("{}", fmt::join(board.Positions(), ";")), turn, 1, 0);
    return data;
}

// The remote player of a seat, as the room reports it when it leaves.
net::Player Leaver(int seat, std::string name = "Leaver") {
    net::Player leaver;
    leaver.ActorNumber = 40 + seat;
    leaver.NickName = std::move(name);
    leaver.CustomProperties = json::object({{"playerIndex", seat}});
    return leaver;
}

// A bot match brought to a phase of its loop; after a move, the time it comes again once a
// throw's dice have flown.
void BringBotMatchTo(GameSceneHarness& device, Phase phase, bool afterAMove) {
    device.Seat({BOT, BOT});
    device.Load();
    device.Ready();
    // MOVE_MADE may begin and end within one frame: the throw's dice in the air come
    // before the pause after its move.
    if (afterAMove) {
        ASSERT_TRUE(
            device.RunUntil([&] { return device.CurrentPhase() == Phase::DICE_ROLLING; }, 3000));
    }
    ASSERT_TRUE(device.RunUntil([&] { return device.CurrentPhase() == phase; }, 3000));
}

struct GameLoopTest : ::testing::Test {
    LogCapture log;  // keeps the console quiet and lets a test read the lines
    GameSceneHarness game;

    void Start(const std::vector<PlayerTypeEnum>& seats) {
        game.Seat(seats);
        game.Load();
        game.Ready();
    }
    bool RunUntilPhase(Phase phase, int frames = 3000) {
        return game.RunUntil([&] { return game.CurrentPhase() == phase; }, frames);
    }
    // Until the loop waits for a throw of a local human.
    bool RunUntilLocalThrow(int frames = 3000) {
        return game.RunUntil(
            [&] {
                return game.CurrentPhase() == Phase::WAIT_ROLL_DICE &&
                       game.Manager().IsLocalPlayerTurn();
            },
            frames);
    }
    void TapAnywhere() { game.driver.TapScreen({30.0f, 30.0f}); }
};

TEST_F(GameLoopTest, BotThrowWithoutMoveGoesFromRolledToMoveMadeWithoutPieceEvents) {
    Start({BOT, BOT});
    ASSERT_TRUE(RunUntilPhase(Phase::WAIT_ROLL_DICE));
    game.Manager().TargetDiceResult = NO_MOVE_THROW;
    log.lines.clear();
    ASSERT_TRUE(RunUntilPhase(Phase::NEW_TURN, 600));

    const auto phases = Phases(log.lines);
    const auto rolled = std::find(phases.begin(), phases.end(), "DICE_ROLLED");
    ASSERT_NE(rolled, phases.end());
    ASSERT_NE(rolled + 1, phases.end());
    EXPECT_EQ(*(rolled + 1), "MOVE_MADE");
    EXPECT_EQ(game.events.CountStarting("prepareGoPiece"), 0);
    EXPECT_EQ(game.events.CountStarting("diceRolled:RED:2:3"), 1);
    EXPECT_EQ(game.GameState().Players[0]->IdleCount, 0);
    // No extra throw: the turn went to blue.
    EXPECT_EQ(game.GameState().CurrentPlayerTurn, 1);
}

TEST_F(GameLoopTest, FourIdleThrowsOfAHumanThenTheThrowComesFromTheExpectedNumbers) {
    game.playHumans = false;
    Start({LOCAL, LOCAL});
    ASSERT_EQ(game.AppData().CurrentGameMode, GameModeEnum::MULTI_OFFLINE);
    const auto red = game.GameState().Players[0];

    for (int idle = 1; idle <= 4; ++idle) {
        for (int seat = 0; seat < 2; ++seat) {
            ASSERT_TRUE(RunUntilLocalThrow());
            ASSERT_EQ(game.GameState().CurrentPlayerTurn, seat);
            game.Manager().TargetDiceResult = NO_MOVE_THROW;
            TapAnywhere();
            ASSERT_TRUE(RunUntilPhase(Phase::IGNORE_UPDATE, 600));
        }
        EXPECT_EQ(red->IdleCount, idle);
    }
    log.lines.clear();
    ASSERT_TRUE(RunUntilLocalThrow());
    ASSERT_EQ(game.GameState().CurrentPlayerTurn, 0);
    EXPECT_TRUE(
        Contains(log.lines, "BaseGameManager: RollRandomOneInExpectNumbers, roll EXPECT in: "));
    EXPECT_FALSE(Contains(log.lines, "Roll random lucky level"));
    TapAnywhere();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const Phase phase = game.CurrentPhase();
            return phase == Phase::MAKE_MOVE || phase == Phase::IGNORE_UPDATE;
        },
        600));
    // Back to 0 whether or not that throw gave a move.
    EXPECT_EQ(red->IdleCount, 0);
}

TEST_F(GameLoopTest, FirstThrowOfEverySeatInRoundOneOfASinglePlayerMatchIsADoubleOnAFirstLaunch) {
    Start({LOCAL, BOT, BOT, BOT});
    ASSERT_EQ(game.AppData().CurrentGameMode, GameModeEnum::SINGLE_OFFLINE);
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 2; }, 20000));

    std::vector<TeamEnum> lucky;
    for (const auto& thrown : game.events.throws) {
        if (thrown.round == 1 && thrown.rollNum == 0) {
            EXPECT_EQ(thrown.dice1, thrown.dice2) << core::ToString(thrown.team);
            lucky.push_back(thrown.team);
        }
    }
    EXPECT_EQ(lucky,
              (std::vector{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW, TeamEnum::GREEN}));
    EXPECT_TRUE(Contains(log.lines, "BaseGameManager: Lucky roll for fresh & loyal players!"));
}

TEST_F(GameLoopTest, TapsOutsideTheirPhaseOrTurnDoNothing) {
    game.playHumans = false;
    Start({LOCAL, BOT});
    ASSERT_TRUE(RunUntilLocalThrow());
    TapAnywhere();
    ASSERT_EQ(game.CurrentPhase(), Phase::DICE_ROLLING);
    // The tap and the throw call each announce the throw once.
    EXPECT_EQ(game.events.Count("startRollDice"), 2);

    TapAnywhere();  // while the dice roll
    EXPECT_EQ(game.events.Count("startRollDice"), 2);

    // The lucky first throw is a double: every yard piece may come out.
    ASSERT_TRUE(RunUntilPhase(Phase::MAKE_MOVE));
    game.playHumans = true;
    ASSERT_TRUE(RunUntilPhase(Phase::PIECE_MOVING, 60));
    game.playHumans = false;
    EXPECT_EQ(game.events.Count("startGoPiece"), 1);
    TapAnywhere();  // while the piece moves
    game.driver.TapWorld(game.Board().PositionPoint(0) + glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(game.events.Count("startGoPiece"), 1);
    EXPECT_EQ(game.events.Count("startRollDice"), 2);

    // The bot's turn: taps on its thinking time change nothing.
    game.playHumans = true;
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.CurrentPhase() == Phase::MAKE_MOVE && game.Manager().IsBotTurn(); },
        6000));
    const int starts = game.events.Count("startGoPiece");
    TapAnywhere();
    EXPECT_EQ(game.events.Count("startGoPiece"), starts);
}

// Red needs one rung on any double: the winning climb is the only move.
std::shared_ptr<GameData> NearlyWonLayout() {
    core::Board board(
        std::vector{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::UNKNOWN, TeamEnum::UNKNOWN});
    const int ladder = core::Board::FinishPositionOfTeam(TeamEnum::RED, 0);
    board.ChangePiecePosition(board.PositionOfPiece(core::PieceEnum::R1), ladder + 5);
    board.ChangePiecePosition(board.PositionOfPiece(core::PieceEnum::R2), ladder + 4);
    board.ChangePiecePosition(board.PositionOfPiece(core::PieceEnum::R3), ladder + 3);
    board.ChangePiecePosition(board.PositionOfPiece(core::PieceEnum::R4), ladder + 1);
    auto data = std::make_shared<GameData>();
    data->SetData(fmt::format("{}", fmt::join(board.Positions(), ";")), 0, 7, 120);
    return data;
}

// The finish by a bot or by a human of this device: the loop ends even on a double, and the
// finish is reported with the winner's kind.
TEST_F(GameLoopTest, AWinningMoveEndsTheLoopEvenOnADouble) {
    struct Case {
        PlayerTypeEnum red;
        const char* finishEvent;
    };
    const Case cases[] = {
        {BOT,
         "LogEvent [game_offline_finish] [round_number: 7] [team_win: RED] [winner: bot] "
         "[player_number_detail: HUMAN_0_BOT_2]"},
        {LOCAL,
         "LogEvent [game_offline_finish] [round_number: 7] [team_win: RED] [winner: man] "
         "[player_number_detail: HUMAN_1_BOT_1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishEvent);
        log.lines.clear();
        GameSceneHarness device;
        device.AppData().CustomGameData = NearlyWonLayout();
        device.Seat({c.red, BOT});
        device.Load();
        device.Ready();
        ASSERT_EQ(device.GameState().RoundNum, 7);
        ASSERT_TRUE(
            device.RunUntil([&] { return device.CurrentPhase() == Phase::WAIT_ROLL_DICE; }, 3000));
        device.Manager().TargetDiceResult = core::DiceData::Double(3);
        ASSERT_TRUE(
            device.RunUntil([&] { return device.CurrentPhase() == Phase::FINISH_GAME; }, 600));
        device.driver.Step(60);

        EXPECT_EQ(device.CurrentPhase(), Phase::FINISH_GAME);
        EXPECT_FALSE(device.Manager().IsLoopRunning());
        EXPECT_EQ(device.events.finishCount, 1);
        EXPECT_EQ(device.events.finishOrder, device.Board().GetOrderedTeamResult());
        EXPECT_EQ(device.events.finishOrder.front(), TeamEnum::RED);
        EXPECT_EQ(device.events.Count("prepareRollDice"), 1);  // no extra throw after the double
        EXPECT_TRUE(Contains(log.lines, "BaseGameManager - Game finished. RED has won!"));
        EXPECT_TRUE(Contains(log.lines, c.finishEvent));
        EXPECT_TRUE(Contains(log.lines, "BaseGameManager - GameLoop stopped."));

        device.Manager().OnUIPrepareQuit();
        EXPECT_EQ(device.events.quitReady, std::vector{false});
    }
}

// The board of the red and blue seats with some cells changed: (cell, piece or 0).
std::string RedBlueBoardWith(std::initializer_list<std::pair<int, int>> cells) {
    core::Board board(
        std::vector{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::UNKNOWN, TeamEnum::UNKNOWN});
    for (const auto& [cell, piece] : cells) {
        board.Positions()[static_cast<std::size_t>(cell)] = piece;
    }
    return fmt::format("{}", fmt::join(board.Positions(), ";"));
}

// The session's custom game: a saved board is installed; an empty board text leaves the pieces
// in their yards but the turn, round and time come from it; a text that does not decode, or a
// board the seats' match cannot reach, is no saved game and a new one starts.
TEST_F(GameLoopTest, ACustomGameResumesItsTurnAndRoundEvenWithoutABoard) {
    struct Case {
        const char* name;
        std::optional<std::string> boardText;
        bool resumed;
        bool layout;
    };
    const std::string nearlyWon = *NearlyWonLayout()->BoardState;
    const Case cases[] = {
        {"a saved board", nearlyWon, true, true},
        {"an empty board text", std::string(), true, false},
        {"no board text", std::nullopt, true, false},
        {"a board text of 95 cells", nearlyWon.substr(0, nearlyWon.rfind(';')), false, false},
        {"a red piece on blue's ladder", RedBlueBoardWith({{56, 0}, {80, 1}}), false, false},
        {"red and blue pieces swapped between yards", RedBlueBoardWith({{56, 5}, {60, 1}}), false,
         false},
        {"a piece of a team without a seat", RedBlueBoardWith({{30, 9}}), false, false},
        {"a team of a seat without all its pieces", RedBlueBoardWith({{58, 0}}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        GameSceneHarness device;
        auto custom = std::make_shared<GameData>();
        if (c.boardText) {
            custom->SetData(*c.boardText, 1, 5, 30);
        } else {
            custom->Clear();
            custom->CurrentTurn = 1;
            custom->RoundNum = 5;
            custom->DurationSecs = 30;
        }
        device.AppData().CustomGameData = custom;
        device.Seat({BOT, BOT});
        device.Load();

        const core::Board fresh(device.GameState().SeatTeams());
        EXPECT_EQ(device.Board().GetBoardLogicInfo().Positions() != fresh.Positions(), c.layout);
        EXPECT_EQ(device.Board().HasModified(), c.layout);
        EXPECT_EQ(device.GameState().CurrentPlayerTurn, c.resumed ? 1 : 0);
        EXPECT_EQ(device.GameState().RoundNum, c.resumed ? 5 : 1);
        EXPECT_EQ(device.GameState().DurationSeconds, c.resumed ? 30.0f : 0.0f);
        EXPECT_EQ(Contains(log.lines,
                           "LogEvent [game_offline_load] [round_number: 5] "
                           "[player_number_detail: HUMAN_0_BOT_2]"),
                  c.resumed);
        EXPECT_EQ(Contains(log.lines, "LogEvent [game_offline_start]"), !c.resumed);
    }
}

TEST_F(GameLoopTest, ThreeSeatsTakeTurnsInOrderAndTheRoundGoesUpAtTheFirstSeat) {
    Start({BOT, BOT, BOT, EMPTY});
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 4; }, 30000));
    const auto& turns = game.events.newTurns;
    const auto& rounds = game.events.newTurnRounds;
    ASSERT_GE(turns.size(), 10u);
    const std::vector order{TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW};
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i], order[i % 3]) << i;
        EXPECT_EQ(rounds[i], static_cast<int>(i / 3) + 1) << i;
    }
}

TEST_F(GameLoopTest, QuitOfflineEndsTheLoopAndFinalisesOnce) {
    Start({LOCAL, BOT});
    ASSERT_TRUE(RunUntilPhase(Phase::DICE_ROLLING));
    game.Manager().OnUIPrepareQuit();
    EXPECT_EQ(game.events.quitReady, std::vector{true});
    game.Manager().OnUIQuit();
    EXPECT_EQ(game.CurrentPhase(), Phase::QUIT);
    EXPECT_EQ(game.events.Count("quitFinalize"), 1);
    EXPECT_EQ(game.events.Count("networkFailure"), 0);
    game.driver.Step(90);
    EXPECT_EQ(game.CurrentPhase(), Phase::QUIT);
    EXPECT_FALSE(game.Manager().IsLoopRunning());
    EXPECT_FALSE(net::Network::Client().IsConnected());
}

// A quit while the loop waits must not be overwritten when the wait ends.
TEST_F(GameLoopTest, AQuitDuringAnyWaitOfTheLoopEndsIt) {
    struct Moment {
        const char* name;
        Phase phase;
        bool afterAMove;
    };
    const Moment moments[] = {
        {"the start delay", Phase::IGNORE_UPDATE, false},
        {"the new-turn wait", Phase::NEW_TURN, false},
        {"the bot's thinking", Phase::MAKE_MOVE, false},
        {"the pause after a move", Phase::IGNORE_UPDATE, true},
    };
    for (const Moment& moment : moments) {
        GameSceneHarness device;
        ASSERT_NO_FATAL_FAILURE(BringBotMatchTo(device, moment.phase, moment.afterAMove))
            << moment.name;
        device.Manager().OnUIQuit();
        device.driver.Step(60);
        EXPECT_EQ(device.CurrentPhase(), Phase::QUIT) << moment.name;
        EXPECT_FALSE(device.Manager().IsLoopRunning()) << moment.name;
        EXPECT_EQ(device.events.Count("quitFinalize"), 1) << moment.name;
    }
}

TEST_F(GameLoopTest, RestartStopsTheLoopAtOnceAndStartsANewGameInRealTime) {
    Start({BOT, BOT, BOT, BOT});
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 3; }, 20000));
    ASSERT_TRUE(RunUntilPhase(Phase::PIECE_MOVING, 6000));
    ASSERT_TRUE(game.Board().HasModified());

    GameData::SaveGame(game.Board().BoardStateString(), 3, 0, 60);
    ASSERT_TRUE(GameData::HasSavedGameData());
    game.Manager().OnUIPrepareRestart();
    EXPECT_FALSE(GameData::HasSavedGameData());
    EXPECT_EQ(game.CurrentPhase(), Phase::IGNORE_UPDATE);
    EXPECT_FALSE(game.Manager().IsLoopRunning());
    game.Manager().OnUIRestart();
    EXPECT_EQ(game.GameState().GameCount, 2);
    EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0);
    EXPECT_EQ(game.GameState().RoundNum, 1);
    EXPECT_EQ(game.GameState().RollNum, 0);
    EXPECT_FALSE(game.Board().HasModified());
    const core::Board fresh(game.GameState().SeatTeams());
    EXPECT_EQ(game.Board().GetBoardLogicInfo().Positions(), fresh.Positions());

    // The restart popup may still hold the time scale at 0: the new game waits in real time.
    engine::Time::SetTimeScale(0.0f);
    game.driver.FastForward(0.7f);
    EXPECT_FALSE(game.Manager().IsLoopRunning());
    game.driver.FastForward(0.1f);
    EXPECT_TRUE(game.Manager().IsLoopRunning());
    engine::Time::SetTimeScale(1.0f);
    game.driver.FastForward(1.0f);
    EXPECT_EQ(game.events.Count("newGame"), 2);
    for (const core::PieceEnum piece : core::EnumUtils::TeamPieces(TeamEnum::BLUE)) {
        const board::PieceBehavior* behavior = game.Board().GetPiece(piece);
        ASSERT_NE(behavior, nullptr);
        EXPECT_TRUE(core::Board::IsHomePosition(behavior->BoardPosition()));
        EXPECT_TRUE(behavior->IsReachDestination());
    }
    EXPECT_EQ(game.events.newTurns.back(), TeamEnum::RED);
}

TEST_F(GameLoopTest, DragsPastTheSwipeThresholdTurnTheCameraAndLeaveTheTopView) {
    Start({BOT, BOT});
    board::CameraManager& camera = *game.Manager().CameraManager;
    const engine::OrbitController& orbit = *camera.orbit;
    const float threshold =
        engine::Input::GestureLayer().SwipeThreshold(game.driver.GetApp().GetDisplay());

    const float yaw = orbit.Yaw();
    game.Manager().OnPlayerFingerDrag({threshold * 0.5f, 0.0f});
    EXPECT_EQ(orbit.Yaw(), yaw);

    camera.SwitchView();
    ASSERT_TRUE(camera.IsTopView);
    game.Manager().OnPlayerFingerDrag({threshold, 0.0f});
    EXPECT_FALSE(camera.IsTopView);
    EXPECT_NE(orbit.Yaw(), camera.InitViewConfigs.yaw);

    // A finger dragged across the screen turns the view through the same handler.
    const float before = orbit.Yaw();
    game.driver.Drag({300.0f, 300.0f}, {500.0f, 300.0f}, 10);
    EXPECT_GT(orbit.Yaw(), before);
}

// ---- a remote player leaving

// The moves offered follow the board. Red's only track piece on 10 may kick blue's on 13 with
// (3,3); blue leaves while red's human chooses, its piece vanishes, and the same dice now take
// red's piece on to 16: that is the move the piece carries, offered again for the tap.
TEST_F(GameLoopTest, ALeaverWhileAHumanChoosesGetsTheMovesFoundAgainForTheSameDice) {
    game.playHumans = false;
    game.AppData().CustomGameData =
        Layout({{PieceEnum::R1, 10}, {PieceEnum::B1, 13}}, {TeamEnum::RED, TeamEnum::BLUE}, 0);
    game.Seat({LOCAL, ONLINE}, GameModeEnum::MULTI_ONLINE);
    game.Load();
    game.Ready();
    ASSERT_TRUE(RunUntilLocalThrow());
    game.Manager().TargetDiceResult = core::DiceData::Double(3);
    TapAnywhere();
    ASSERT_TRUE(RunUntilPhase(Phase::MAKE_MOVE));
    const auto carried = [&] { return game.Board().GetPiece(PieceEnum::R1)->PieceMovement; };
    ASSERT_EQ(carried(), PieceMovementDto::CreateNormalMove(PieceEnum::R1, 10, 13));
    const int offers = game.events.CountStarting("prepareGoPiece");

    game.Manager().OnPlayerLeftRoom(Leaver(1, "Blue"));
    EXPECT_EQ(game.events.Count("otherDisconnected:Blue:BLUE"), 1);
    EXPECT_EQ(game.CurrentPhase(), Phase::MAKE_MOVE);
    EXPECT_EQ(carried(), PieceMovementDto::CreateNormalMove(PieceEnum::R1, 10, 16));
    const core::MoveList& moves = game.Board().GetRecentAvailableMoves();
    EXPECT_EQ(std::count(moves.begin(), moves.end(),
                         PieceMovementDto::CreateNormalMove(PieceEnum::R1, 10, 16)),
              1);
    // The movable pieces are announced again, so the UI highlights the new paths.
    EXPECT_EQ(game.events.CountStarting("prepareGoPiece"), offers + 1);

    ASSERT_TRUE(game.TapPiece(PieceEnum::R1));
    EXPECT_EQ(game.CurrentPhase(), Phase::PIECE_MOVING);
    ASSERT_TRUE(RunUntilLocalThrow());  // the double's extra throw
    EXPECT_EQ(game.Board().GetBoardLogicInfo().PositionOfPiece(PieceEnum::R1), 16);
}

// A received move is judged on the board as it stands, not by a list made before or after a
// leave. Blue's 20->23 kicks yellow on the sender; here yellow left before the move came, so
// 23 is free and a fresh list would hold 20->26 instead: the rules still accept 20->23.
TEST_F(GameLoopTest, AReceivedMoveThatCrossedALeaveIsPlayed) {
    game.playHumans = false;
    game.AppData().CustomGameData = Layout({{PieceEnum::B1, 20}, {PieceEnum::Y1, 23}},
                                           {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW}, 1);
    game.Seat({LOCAL, ONLINE, ONLINE}, GameModeEnum::MULTI_ONLINE);
    game.Load();
    game.Ready();
    ASSERT_TRUE(RunUntilPhase(Phase::WAIT_ROLL_DICE));
    ASSERT_EQ(game.GameState().CurrentPlayerTurn, 1);
    // Blue's throw and move, as the room delivers them once their sender is checked.
    game.Manager().RpcRollDice(json::array({3, 3}));
    ASSERT_TRUE(RunUntilPhase(Phase::DICE_ROLLED));
    game.Manager().OnPlayerLeftRoom(Leaver(2, "Yellow"));
    game.Manager().RpcPlayerSelectGoPiece(json::array(
        {core::ToInt(PieceEnum::B1), core::ToInt(core::PieceMovementEnum::NORMAL_MOVE), 20, 23}));
    EXPECT_EQ(game.CurrentPhase(), Phase::PIECE_MOVING);
    EXPECT_EQ(game.Board().GetBoardLogicInfo().PositionOfPiece(PieceEnum::B1), 23);
    ASSERT_TRUE(RunUntilPhase(Phase::MOVE_MADE));
    EXPECT_EQ(game.Board().GetPiece(PieceEnum::B1)->BoardPosition(), 23);
}

// The player on turn leaves during its own short new-turn wait: the turn passes to red, whose
// turn starts in full (its turn event, the marker on its corner, its 0.6 s wait) instead of
// being run on by the wait that began for blue.
TEST_F(GameLoopTest, ATurnPassedDuringTheNewTurnWaitGetsAWholeTurnStart) {
    game.playHumans = false;
    Start({LOCAL, ONLINE});
    ASSERT_TRUE(RunUntilLocalThrow());
    game.Manager().TargetDiceResult = NO_MOVE_THROW;
    TapAnywhere();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.GameState().CurrentPlayerTurn == 1 &&
                   game.CurrentPhase() == Phase::NEW_TURN;
        },
        600));
    ASSERT_EQ(game.events.newTurns.back(), TeamEnum::BLUE);
    const int round = game.GameState().RoundNum;

    game.Manager().OnPlayerLeftRoom(Leaver(1, "Blue"));
    ASSERT_EQ(game.GameState().CurrentPlayerTurn, 0);
    EXPECT_EQ(game.GameState().RoundNum, round + 1);
    int frames = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            ++frames;
            return game.CurrentPhase() == Phase::WAIT_ROLL_DICE;
        },
        600));
    EXPECT_EQ(game.events.newTurns.back(), TeamEnum::RED);
    EXPECT_EQ(game.events.newTurnRounds.back(), round + 1);
    const double waited = (frames - 1) * GameSceneHarness::STEP;
    EXPECT_GE(waited, BaseGameManager::LOCAL_TURN_DELAY - 1e-3);
    board::BoardBehavior& board = game.Board();
    const glm::vec3 marker = board.turnMarker->turnMarkerObj->GetTransform().Position();
    EXPECT_LT(glm::length(marker - board.GetTeamTurnMarkerPoint(TeamEnum::RED)), 1e-4f);
}

// ---- failures inside the loop's callbacks

// An exception escaping any callback of the loop must not leave it in a phase nothing ends: it
// is logged and the match ends as after a lost connection, with the failure notice; online the
// device also leaves the room, so the others hand its turns on.
TEST_F(GameLoopTest, AFailureInsideTheLoopEndsTheMatchWithTheFailureNotice) {
    struct Case {
        const char* name;
        std::vector<PlayerTypeEnum> seats;
        const char* failOn;     // the UI event that throws, or none
        bool unreachableBoard;  // the dice-stop handler meets a board no match reaches
        bool leave;             // the other seat's player leaves
    };
    const Case cases[] = {
        {"the move search on a board no match reaches", {BOT, BOT}, nullptr, true, false},
        {"an event raised by the loop itself", {BOT, BOT}, "newTurn:", false, false},
        {"an event raised by the dice stopping", {BOT, BOT}, "diceRolled:", false, false},
        {"an event raised with the moves found", {BOT, BOT}, "prepareGoPiece:", false, false},
        {"an event raised by a move", {BOT, BOT}, "startRollDice", false, false},
        {"an event raised by a human's tap", {LOCAL, BOT}, "startGoPiece", false, false},
        {"an event raised by a leave", {LOCAL, ONLINE}, "otherDisconnected:", false, true},
    };
    // Each case to its end, also when an earlier one fails.
    const auto run = [&](const Case& c) {
        log.lines.clear();
        GameSceneHarness device;
        const bool online = c.seats[1] == ONLINE;
        device.Seat(c.seats, online ? GameModeEnum::MULTI_ONLINE : GameModeEnum::SINGLE_OFFLINE);
        device.Load();
        if (c.unreachableBoard) {
            // A blue piece on red's ladder: red's double would list five moves.
            device.Board().GetBoardLogicInfo().ChangePiecePosition(
                core::Board::HomePositionOfPiece(PieceEnum::B1),
                core::Board::FinishPositionOfTeam(TeamEnum::RED, 0));
        }
        if (c.failOn != nullptr) {
            device.events.failOn = c.failOn;
        }
        device.Ready();
        if (c.unreachableBoard) {
            ASSERT_TRUE(device.RunUntil(
                [&] { return device.CurrentPhase() == Phase::WAIT_ROLL_DICE; }, 600));
            device.Manager().TargetDiceResult = core::DiceData::Double(3);
        }
        if (c.leave) {
            ASSERT_TRUE(device.RunUntil(
                [&] { return device.CurrentPhase() == Phase::WAIT_ROLL_DICE; }, 600));
            device.Manager().OnPlayerLeftRoom(Leaver(1));
        }
        ASSERT_TRUE(
            device.RunUntil([&] { return device.CurrentPhase() == Phase::DISCONNECTED; }, 3000));
        device.driver.Step(60);
        EXPECT_EQ(device.CurrentPhase(), Phase::DISCONNECTED);
        EXPECT_FALSE(device.Manager().IsLoopRunning());
        EXPECT_EQ(device.events.Count("networkFailure"), 1);
        EXPECT_EQ(device.events.Count("quitFinalize"), 0);
        EXPECT_TRUE(Contains(log.lines, "failed"));
        EXPECT_TRUE(Contains(log.lines, "the match ends"));
        EXPECT_EQ(net::Network::Client().IsConnected(), !online) << "online, it leaves the room";

        // The player leaves from the notice as from a finished match.
        device.Manager().OnUIPrepareQuit();
        EXPECT_EQ(device.events.quitReady, std::vector{false});
        device.Manager().OnUIQuit();
        EXPECT_EQ(device.events.Count("quitFinalize"), 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// ---- remote calls that must not touch the match

struct BadCall {
    const char* name;
    const char* method;
    json args;
};

void Call(GameManager& manager, const BadCall& call) {
    const std::string method = call.method;
    if (method == GameManager::RPC_ROLL_DICE) {
        manager.RpcRollDice(call.args);
    } else if (method == GameManager::RPC_PLAYER_SELECT_GO_PIECE) {
        manager.RpcPlayerSelectGoPiece(call.args);
    } else if (method == GameManager::RPC_PLAYER_CONTINUE_TURN) {
        manager.RpcPlayerContinueTurn(call.args);
    } else {
        manager.RpcNewTurn(call.args);
    }
}

TEST_F(GameLoopTest, RemoteCallsWithBadValuesOrInTheWrongPhaseAreIgnored) {
    game.playHumans = false;
    Start({LOCAL, BOT});
    ASSERT_TRUE(RunUntilLocalThrow());
    GameManager& manager = game.Manager();
    const core::Board::PositionArray cells = game.Board().GetBoardLogicInfo().Positions();

    const std::vector<BadCall> whileWaitingForTheThrow = {
        {"dice as text", GameManager::RPC_ROLL_DICE, json::array({"3", 2})},
        {"one die", GameManager::RPC_ROLL_DICE, json::array({3})},
        {"three dice", GameManager::RPC_ROLL_DICE, json::array({3, 2, 1})},
        {"dice in an object", GameManager::RPC_ROLL_DICE, json::object({{"d1", 3}})},
        {"fractional die", GameManager::RPC_ROLL_DICE, json::array({2.5, 2})},
        {"huge die", GameManager::RPC_ROLL_DICE, json::array({4294967297LL, 2})},
        {"move before the throw", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 0, 56, 0})},
        {"extra throw before the throw", GameManager::RPC_PLAYER_CONTINUE_TURN, json::array()},
        {"extra throw with arguments", GameManager::RPC_PLAYER_CONTINUE_TURN, json::array({1})},
        {"turn to an empty seat", GameManager::RPC_NEW_TURN, json::array({3, 2})},
        {"turn to no seat", GameManager::RPC_NEW_TURN, json::array({9, 2})},
        {"turn to a negative seat", GameManager::RPC_NEW_TURN, json::array({-1, 2})},
        {"round 0", GameManager::RPC_NEW_TURN, json::array({1, 0})},
        {"the turn that runs", GameManager::RPC_NEW_TURN, json::array({0, 1})},
        {"turn without round", GameManager::RPC_NEW_TURN, json::array({1})},
    };
    for (const BadCall& call : whileWaitingForTheThrow) {
        Call(manager, call);
        EXPECT_EQ(manager.Phase(), Phase::WAIT_ROLL_DICE) << call.name;
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0) << call.name;
        EXPECT_EQ(game.GameState().RoundNum, 1) << call.name;
        EXPECT_TRUE(manager.dice1->IsStopped()) << call.name;
    }

    // Dice the dice cannot show: the local human throws again.
    log.lines.clear();
    manager.RpcRollDice(json::array({7, 1}));
    EXPECT_TRUE(Contains(log.lines, "Invalid roll dice numbers: 7_1"));
    EXPECT_TRUE(manager.dice1->IsStopped());
    ASSERT_TRUE(RunUntilLocalThrow(30));

    TapAnywhere();
    ASSERT_TRUE(RunUntilPhase(Phase::MAKE_MOVE));  // the lucky double lets a piece out
    const int red1Home = game.Board().GetBoardLogicInfo().PositionOfPiece(core::PieceEnum::R1);
    const int start = core::Board::TeamActivatePosition(TeamEnum::RED);
    const std::vector<BadCall> whileChoosing = {
        {"a piece that is not on the square", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 1, 10, 15})},
        {"another team's piece", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({5, 0, core::Board::HomePositionOfPiece(core::PieceEnum::B1),
                      core::Board::TeamActivatePosition(TeamEnum::BLUE)})},
        {"the right piece to the wrong square", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 0, red1Home, start + 3})},
        {"no such piece", GameManager::RPC_PLAYER_SELECT_GO_PIECE, json::array({17, 0, 56, 0})},
        {"piece 0", GameManager::RPC_PLAYER_SELECT_GO_PIECE, json::array({0, 0, 56, 0})},
        {"no such kind of move", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 9, red1Home, start})},
        {"a square past the board", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 0, red1Home, 96})},
        {"a square before the board", GameManager::RPC_PLAYER_SELECT_GO_PIECE,
         json::array({1, 0, -1, start})},
        {"three arguments", GameManager::RPC_PLAYER_SELECT_GO_PIECE, json::array({1, 0, red1Home})},
        {"a throw while choosing", GameManager::RPC_ROLL_DICE, json::array({2, 3})},
    };
    for (const BadCall& call : whileChoosing) {
        Call(manager, call);
        EXPECT_EQ(manager.Phase(), Phase::MAKE_MOVE) << call.name;
        EXPECT_EQ(game.Board().GetBoardLogicInfo().Positions(), cells) << call.name;
        EXPECT_FALSE(game.Board().IsPieceMoving()) << call.name;
    }

    // The loop goes on: the human's real choice is played and the bot takes its turn.
    game.playHumans = true;
    ASSERT_TRUE(game.RunUntil([&] { return manager.IsBotTurn(); }, 3000));
    EXPECT_NE(game.Board().GetBoardLogicInfo().Positions(), cells);
}

// Dice the dice cannot show are refused; a player of this device about to throw throws again,
// but a later phase stays, so the call the others wait for still goes out.
TEST_F(GameLoopTest, InvalidDiceNeverTakeTheTurnsNextCall) {
    struct Moment {
        const char* name;
        Phase phase;
        bool afterAMove;
        Phase expected;
    };
    const Moment moments[] = {
        {"waiting for the bot's throw", Phase::WAIT_ROLL_DICE, false, Phase::PREPARE_ROLL_DICE},
        {"the new-turn wait", Phase::NEW_TURN, false, Phase::NEW_TURN},
        {"the pause after a move", Phase::IGNORE_UPDATE, true, Phase::IGNORE_UPDATE},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        GameSceneHarness device;
        ASSERT_NO_FATAL_FAILURE(BringBotMatchTo(device, moment.phase, moment.afterAMove));
        const int turns = device.events.CountStarting("newTurn:");
        const int prepares = device.events.Count("prepareRollDice");
        log.lines.clear();
        device.Manager().RpcRollDice(json::array({0, 7}));
        EXPECT_TRUE(Contains(log.lines, "Invalid roll dice numbers: 0_7"));
        EXPECT_EQ(device.CurrentPhase(), moment.expected);
        EXPECT_TRUE(device.Manager().dice1->IsStopped());
        // The match goes on: another throw or the next turn is played.
        EXPECT_TRUE(device.RunUntil(
            [&] {
                return device.CurrentPhase() == Phase::DICE_ROLLING &&
                       (device.events.CountStarting("newTurn:") > turns ||
                        device.events.Count("prepareRollDice") > prepares);
            },
            600));
    }
}

// A throw, a move or an extra throw counts only from the device that plays the seat on turn.
TEST_F(GameLoopTest, TurnCallsFromADeviceThatDoesNotPlayTheTurnAreIgnored) {
    game.playHumans = false;
    Start({LOCAL, BOT});
    // The room hands calls to the view through its call-target face.
    net::RoomClient::IRpcTarget* view =
        game.driver.Require("GameManager").GetComponent<net::NetworkView>();
    ASSERT_NE(view, nullptr);
    const int self = net::Network::Client().LocalPlayer()->ActorNumber;
    const int stranger = self + 41;  // no player of the room
    const json noMoveThrow = json::array({NO_MOVE_THROW.Dice1, NO_MOVE_THROW.Dice2});

    // Each call would fit the phase it comes in; only its sender is wrong.
    ASSERT_TRUE(RunUntilLocalThrow());
    view->OnRpc(GameManager::RPC_ROLL_DICE, noMoveThrow, stranger);
    EXPECT_EQ(game.CurrentPhase(), Phase::WAIT_ROLL_DICE);
    EXPECT_TRUE(game.Manager().dice1->IsStopped());

    TapAnywhere();
    ASSERT_TRUE(RunUntilPhase(Phase::MAKE_MOVE));  // the lucky double lets a piece out
    const core::PieceMovementDto move = game.Board().GetRecentAvailableMoves().front();
    view->OnRpc(GameManager::RPC_PLAYER_SELECT_GO_PIECE,
                json::array({core::ToInt(move.piece), core::ToInt(move.movementType),
                             move.fromPosition, move.toPosition}),
                stranger);
    EXPECT_EQ(game.CurrentPhase(), Phase::MAKE_MOVE);
    EXPECT_FALSE(game.Board().IsPieceMoving());

    game.Manager().RpcPlayerSelectGoPiece(
        json::array({core::ToInt(move.piece), core::ToInt(move.movementType), move.fromPosition,
                     move.toPosition}));
    ASSERT_TRUE(RunUntilPhase(Phase::IGNORE_UPDATE));  // the pause after the move
    const int rollNum = game.GameState().RollNum;
    view->OnRpc(GameManager::RPC_PLAYER_CONTINUE_TURN, json::array(), stranger);
    view->OnRpc(GameManager::RPC_ROLL_DICE, noMoveThrow, stranger);
    EXPECT_EQ(game.CurrentPhase(), Phase::IGNORE_UPDATE);
    EXPECT_EQ(game.GameState().RollNum, rollNum);
    EXPECT_TRUE(game.Manager().dice1->IsStopped());

    // This device's own calls count: the double earns the extra throw.
    ASSERT_TRUE(RunUntilLocalThrow());
    EXPECT_EQ(game.GameState().RollNum, rollNum + 1);
    view->OnRpc(GameManager::RPC_ROLL_DICE, noMoveThrow, self);
    EXPECT_EQ(game.CurrentPhase(), Phase::DICE_ROLLING);
}

// A new turn is taken only from a device that plays a seat of the room, for the seat the turn
// passes to and the round the rules give.
TEST_F(GameLoopTest, ANewTurnNamesTheNextSeatAndRoundAndComesFromAPlayerOfTheRoom) {
    game.playHumans = false;
    Start({LOCAL, ONLINE, ONLINE});
    ASSERT_TRUE(RunUntilLocalThrow());
    game.Manager().TargetDiceResult = core::DiceData::Double(2);
    TapAnywhere();
    ASSERT_TRUE(RunUntilPhase(Phase::MAKE_MOVE));
    net::RoomClient::IRpcTarget* view =
        game.driver.Require("GameManager").GetComponent<net::NetworkView>();
    ASSERT_NE(view, nullptr);
    const int self = net::Network::Client().LocalPlayer()->ActorNumber;
    struct Case {
        const char* name;
        int sender;
        json args;
    };
    const Case cases[] = {
        {"from no player of the room", self + 41, json::array({1, 1})},
        {"a round the rules do not give", self, json::array({1, 57})},
        {"the round before", self, json::array({1, 0})},
        {"a seat past the next", self, json::array({2, 1})},
        {"the turn that runs", self, json::array({0, 1})},
        {"the first seat in the next round", self, json::array({0, 2})},
    };
    for (const Case& c : cases) {
        view->OnRpc(GameManager::RPC_NEW_TURN, c.args, c.sender);
        EXPECT_EQ(game.CurrentPhase(), Phase::MAKE_MOVE) << c.name;
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0) << c.name;
        EXPECT_EQ(game.GameState().RoundNum, 1) << c.name;
    }
    // The human's choice is still taken.
    game.playHumans = true;
    ASSERT_TRUE(RunUntilPhase(Phase::PIECE_MOVING, 60));
    game.playHumans = false;
    // The next turn, as the rules give it, is taken.
    view->OnRpc(GameManager::RPC_NEW_TURN, json::array({1, 1}), self);
    EXPECT_EQ(game.CurrentPhase(), Phase::NEW_TURN);
    EXPECT_EQ(game.GameState().CurrentPlayerTurn, 1);
}

// Late copies of new turns that ran before change nothing during the winning move: the match
// ends with it.
TEST_F(GameLoopTest, LateNewTurnCopiesDuringTheWinningMoveChangeNothing) {
    game.AppData().CustomGameData = NearlyWonLayout();
    Start({BOT, BOT});
    ASSERT_TRUE(RunUntilPhase(Phase::WAIT_ROLL_DICE));
    game.Manager().TargetDiceResult = core::DiceData::Double(3);
    ASSERT_TRUE(RunUntilPhase(Phase::PIECE_MOVING, 600));
    net::RoomClient::IRpcTarget* view =
        game.driver.Require("GameManager").GetComponent<net::NetworkView>();
    const int self = net::Network::Client().LocalPlayer()->ActorNumber;
    for (const json& copy : {json::array({1, 6}), json::array({0, 7}), json::array({0, 6})}) {
        view->OnRpc(GameManager::RPC_NEW_TURN, copy, self);
        EXPECT_EQ(game.CurrentPhase(), Phase::PIECE_MOVING) << copy.dump();
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, 0) << copy.dump();
        EXPECT_EQ(game.GameState().RoundNum, 7) << copy.dump();
    }
    ASSERT_TRUE(RunUntilPhase(Phase::FINISH_GAME, 600));
    EXPECT_EQ(game.events.finishCount, 1);
}

TEST_F(GameLoopTest, ThisDeviceDoesNotThrowForASeatPlayedElsewhere) {
    game.Seat({LOCAL, PlayerTypeEnum::ONLINE_PLAYER}, GameModeEnum::MULTI_ONLINE);
    game.Load();
    game.Ready();
    ASSERT_EQ(game.AppData().CurrentGameMode, GameModeEnum::MULTI_ONLINE);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.GameState().CurrentPlayerTurn == 1 &&
                   game.CurrentPhase() == Phase::WAIT_ROLL_DICE;
        },
        20000));
    // The room hands calls to the view through its call-target face.
    net::RoomClient::IRpcTarget* view =
        game.driver.Require("GameManager").GetComponent<net::NetworkView>();
    ASSERT_NE(view, nullptr);
    const int self = net::Network::Client().LocalPlayer()->ActorNumber;
    view->OnRpc(GameManager::RPC_ROLL_DICE, json::array({2, 3}), self);
    view->OnRpc(GameManager::RPC_ROLL_DICE, json::array({2, 3}), self + 41);
    EXPECT_EQ(game.CurrentPhase(), Phase::WAIT_ROLL_DICE);
    // The remote seat's own throw, as the room delivers it once accepted.
    game.Manager().RpcRollDice(json::array({2, 3}));
    EXPECT_EQ(game.CurrentPhase(), Phase::DICE_ROLLING);
}

// A leaver must name a seat played on another device: anything else changes nothing.
TEST_F(GameLoopTest, ALeaverWithoutASeatOfAnotherDeviceChangesNothing) {
    game.playHumans = false;
    Start({LOCAL, BOT});
    ASSERT_TRUE(RunUntilLocalThrow());
    const core::Board::PositionArray cells = game.Board().GetBoardLogicInfo().Positions();
    const std::vector<std::pair<const char*, json>> leavers = {
        {"no seat", json::object()},
        {"a seat as text", json::object({{"playerIndex", "0"}})},
        {"no such seat", json::object({{"playerIndex", 9}})},
        {"a negative seat", json::object({{"playerIndex", -1}})},
        {"an empty seat", json::object({{"playerIndex", 2}})},
        {"this device's human", json::object({{"playerIndex", 0}})},
        {"this device's bot", json::object({{"playerIndex", 1}})},
    };
    for (const auto& [name, properties] : leavers) {
        net::Player leaver;
        leaver.ActorNumber = 7;
        leaver.NickName = "Leaver";
        leaver.CustomProperties = properties;
        game.Manager().OnPlayerLeftRoom(leaver);
        EXPECT_EQ(game.CurrentPhase(), Phase::WAIT_ROLL_DICE) << name;
        EXPECT_NE(game.GameState().Players[0], nullptr) << name;
        EXPECT_NE(game.GameState().Players[1], nullptr) << name;
        EXPECT_EQ(game.AppData().CountJoinedTeam(), 2) << name;
        EXPECT_EQ(game.Board().GetBoardLogicInfo().Positions(), cells) << name;
        EXPECT_EQ(game.events.CountStarting("otherDisconnected"), 0) << name;
    }
    TapAnywhere();
    EXPECT_EQ(game.CurrentPhase(), Phase::DICE_ROLLING);
}

TEST_F(GameLoopTest, ChatGoesThroughTheRoomAndBadItemsAreIgnored) {
    Start({LOCAL, BOT});
    ASSERT_TRUE(RunUntilPhase(Phase::NEW_TURN));
    game.Manager().OnUIChat(ChatTypeEnum::GAME_EMOJI, 3);
    EXPECT_EQ(game.events.Count("chat:0:GAME_EMOJI:3"), 1);
    EXPECT_TRUE(Contains(log.lines, "LogEvent [player_chat] [chat_item: GAME_EMOJI_3]"));

    const std::vector<std::pair<json, const char*>> received = {
        {json::array({1, 1}), "chat:1:GAME_TEXT:0"},  // a missing item reads as 0
        {json::object({{"seat", 1}}), nullptr},      {json::array({4, 1, 2}), nullptr},
        {json::array({1, 5, 2}), nullptr},           {json::array({1, 2, -1}), nullptr},
    };
    for (const auto& [content, expected] : received) {
        const int before = game.events.CountStarting("chat:");
        net::EventData event;
        event.Code = 101;
        event.CustomData = content;
        game.Manager().OnEvent(event);
        EXPECT_EQ(game.events.CountStarting("chat:"), before + (expected != nullptr ? 1 : 0))
            << content.dump();
        if (expected != nullptr) {
            EXPECT_EQ(game.events.lines.back(), expected);
        }
    }
    EXPECT_TRUE(Contains(log.lines, "GameManager: OnEvent: EVENT_CODE_SEND_CHAT_ITEM"));
}

}  // namespace
}  // namespace gallop::match
