#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/board.h"
#include "match/game_data.h"
#include "net/network.h"
#include "net/room_client.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::match {
namespace {

using core::TeamEnum;
using testing::GameSceneHarness;
using testing::Phase;

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto BOT = PlayerTypeEnum::BOT;
constexpr auto EMPTY = PlayerTypeEnum::NOT_JOINED;

struct OfflineMatchTest : ::testing::Test {
    framework::testing::QuietLog quiet;
    GameSceneHarness game;

    // The game screen starts the match once it is ready.
    void Start(const std::vector<PlayerTypeEnum>& seats) {
        game.UseGameScreen();
        game.Seat(seats);
        game.Load();
        ASSERT_TRUE(game.RunUntil([&] { return game.Manager().IsLoopRunning(); }, 60));
    }
    // Every finished match ranks the seats as the board does, once, and its loop has ended.
    void ExpectFinished() {
        EXPECT_EQ(game.CurrentPhase(), Phase::FINISH_GAME);
        EXPECT_EQ(game.events.finishCount, 1);
        EXPECT_EQ(game.events.finishOrder, game.Board().GetOrderedTeamResult());
        EXPECT_TRUE(game.Board().GetBoardLogicInfo().IsWin(game.events.finishOrder.front()));
        game.driver.Step(5);
        EXPECT_FALSE(game.Manager().IsLoopRunning());
    }
};

TEST_F(OfflineMatchTest, FourBotsPlayToTheEnd) {
    Start({BOT, BOT, BOT, BOT});
    EXPECT_EQ(game.AppData().CurrentGameMode, GameModeEnum::MULTI_OFFLINE);
    ASSERT_TRUE(game.RunToFinish());
    ExpectFinished();
    EXPECT_EQ(game.events.finishOrder.size(), 4u);
    // Every throw and every turn went through the local room.
    EXPECT_TRUE(net::Network::Client().OfflineMode());
    EXPECT_TRUE(net::Network::Client().InRoom());
}

TEST_F(OfflineMatchTest, AHumanSeatIsPlayedByTapsOnTheScreenAndOnItsPieces) {
    Start({LOCAL, BOT, BOT, BOT});
    EXPECT_EQ(game.AppData().CurrentGameMode, GameModeEnum::SINGLE_OFFLINE);
    ASSERT_TRUE(game.RunToFinish());
    ExpectFinished();
    // A piece only moves on a local turn when its tap reached it through its collider.
    EXPECT_GT(game.events.Count("startGoPiece"), 0);
    EXPECT_GT(game.humanPieceTaps, 0);
    EXPECT_GE(game.humanPieceTaps, game.events.Count("startGoPiece"));
}

TEST_F(OfflineMatchTest, HotSeatWithAnEmptySeat) {
    Start({LOCAL, EMPTY, LOCAL, BOT});
    EXPECT_EQ(game.AppData().CurrentGameMode, GameModeEnum::MULTI_OFFLINE);
    ASSERT_TRUE(game.RunToFinish());
    ExpectFinished();
    EXPECT_EQ(game.events.finishOrder.size(), 3u);
    for (const TeamEnum team : game.events.newTurns) {
        EXPECT_NE(team, TeamEnum::BLUE);
    }
}

TEST_F(OfflineMatchTest, ARestartedMatchPlaysToTheEnd) {
    Start({BOT, BOT, BOT});
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 4; }, 40000));
    game.Manager().OnUIPrepareRestart();
    game.Manager().OnUIRestart();
    ASSERT_TRUE(game.RunToFinish());
    ExpectFinished();
    EXPECT_EQ(game.GameState().GameCount, 2);
    EXPECT_EQ(game.events.Count("newGame"), 2);
}

// The loop's side of a saved game, with the test in the screen's place (the screen's own quit
// and resume are the game screen tests'): the quit of an offline match saves it, the next visit
// of the scene resumes it on the saved cells, turn and round, and plays it to the end.
TEST_F(OfflineMatchTest, AQuitMatchIsSavedAndResumedToTheEnd) {
    game.Seat({LOCAL, BOT, BOT, BOT});
    game.Load();
    game.Ready();
    ASSERT_TRUE(game.RunUntil([&] { return game.GameState().RoundNum == 5; }, 40000));
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentPhase() == Phase::WAIT_ROLL_DICE; }, 3000));
    game.Manager().OnUIPrepareQuit();
    ASSERT_EQ(game.events.quitReady, std::vector{true});
    ASSERT_TRUE(game.Board().HasModified());
    const std::string savedBoard = game.Board().BoardStateString();
    const int savedTurn = game.GameState().CurrentPlayerTurn;
    GameData::SaveGame(savedBoard, game.GameState().RoundNum, savedTurn, 321);
    game.Manager().OnUIQuit();
    ASSERT_EQ(game.events.Count("quitFinalize"), 1);
    EXPECT_FALSE(net::Network::Client().IsConnected());
    ASSERT_TRUE(GameData::HasSavedGameData());

    // The menu's continue: the saved game becomes the session's custom game data.
    auto saved = std::make_shared<GameData>();
    saved->LoadSavedGame();
    game.AppData().CustomGameData = saved;
    game.events = testing::RecordingGameEvents{};
    game.Load();
    EXPECT_EQ(game.Board().BoardStateString(), savedBoard);
    EXPECT_EQ(game.GameState().CurrentPlayerTurn, savedTurn);
    EXPECT_EQ(game.GameState().RoundNum, 5);
    EXPECT_EQ(game.GameState().DurationSeconds, 321.0f);
    EXPECT_TRUE(game.Board().HasModified());
    const core::Board::PositionArray cells = game.Board().GetBoardLogicInfo().Positions();
    for (int position = 0; position < core::Board::TOTAL_POSITIONS; ++position) {
        const int piece = cells[static_cast<std::size_t>(position)];
        if (piece != 0) {
            const auto* behavior = game.Board().GetPiece(static_cast<core::PieceEnum>(piece));
            ASSERT_NE(behavior, nullptr);
            EXPECT_EQ(behavior->BoardPosition(), position);
        }
    }

    game.Ready();
    ASSERT_TRUE(game.RunToFinish());
    ExpectFinished();
    // The finish deletes the save (the UI's part).
    GameData::DeleteSavedGame();
    EXPECT_FALSE(GameData::HasSavedGameData());
}

}  // namespace
}  // namespace gallop::match
