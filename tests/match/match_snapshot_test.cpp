#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "engine/scene/transform.h"
#include "match/match_snapshot.h"
#include "net/match_state.h"
#include "support/game_scene_harness.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::testing::LogCapture;
using nlohmann::json;
using testing::GameSceneHarness;
using testing::Phase;

constexpr auto LOCAL = PlayerTypeEnum::LOCAL_PLAYER;
constexpr auto ONLINE = PlayerTypeEnum::ONLINE_PLAYER;

// Red and yellow seated (blue's player left: no seat, no pieces); red out on the track and up
// its ladder, yellow with one piece out; yellow to move for 3 and 4.
json MidMatch() {
    return json{
        {"op", "matchState"},
        {"commitment", std::string(64, 'a')},
        {"seats", json::array({json{{"seat", 0}, {"actor", 1}}, json{{"seat", 2}, {"actor", 3}}})},
        {"firstSeat", 0},
        {"turn", 2},
        {"round", 4},
        {"rollNum", 1},
        {"matchSeconds", 95.75},
        {"phase", "move"},
        {"dice", json::array({3, 4})},
        {"board", json::array({json::array({5, 57, 74, 59}), json::array(),
                               json::array({30, 65, 66, 67}), nullptr})},
        {"throws", json::array({json::array({6, 6}), json::array({3, 4})})},
        {"graceSeconds", 60},
        {"rejoinToken", std::string(32, 'f')}};
}

std::optional<MatchSnapshot> Snapshot(const json& message) {
    std::string problem;
    const auto state = net::MatchState::FromJson(message, problem);
    if (!state) {
        ADD_FAILURE() << "not a match state: " << problem;
        return std::nullopt;
    }
    return MatchSnapshot::FromState(*state);
}

TEST(MatchSnapshotTest, TheBoardBecomesTheCoreCellsAndTheRestASavedGame) {
    LogCapture log;
    const auto snapshot = Snapshot(MidMatch());
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->SeatOfActor(3), 2);
    EXPECT_EQ(snapshot->SeatOfActor(2), -1);
    EXPECT_EQ(snapshot->SeatTeams(),
              (std::vector<core::TeamEnum>{core::TeamEnum::RED, core::TeamEnum::UNKNOWN,
                                           core::TeamEnum::YELLOW, core::TeamEnum::UNKNOWN}));
    // Piece i of a seat's list is its team's piece i: R1 on 5, R2 in its yard, R3 up the ladder.
    EXPECT_EQ(snapshot->Cells[5], 1);
    EXPECT_EQ(snapshot->Cells[57], 2);
    EXPECT_EQ(snapshot->Cells[74], 3);
    EXPECT_EQ(snapshot->Cells[30], 9);
    EXPECT_EQ(snapshot->Cells[64], 0);  // Y1's yard cell, empty while it is out

    const GameData game = snapshot->ToGameData();
    EXPECT_EQ(game.CurrentTurn, 2);
    EXPECT_EQ(game.RoundNum, 4);
    EXPECT_EQ(game.DurationSecs, 95);
    EXPECT_EQ(GameData::DecodeBoardState(*game.BoardState), snapshot->Cells);
}

TEST(MatchSnapshotTest, AStateNoMatchOfItsSeatsCanReachIsRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    const std::vector<Case> cases = {
        {"the turn at an empty seat", [](json& m) { m["turn"] = 1; }},
        {"two pieces on one cell", [](json& m) { m["board"][2][0] = 5; }},
        {"a seated team's piece missing", [](json& m) { m["board"][0][1] = -1; }},
        {"pieces of an unseated team",
         [](json& m) {
             m["board"][1] = json::array({60, 61, 62, 63});
         }},
        {"a piece on another team's ladder", [](json& m) { m["board"][0][2] = 80; }},
        {"a piece in another team's yard", [](json& m) { m["board"][0][1] = 64; }},
        {"a team that has won",
         [](json& m) {
             m["board"][0] = json::array({74, 75, 76, 77});
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        json message = MidMatch();
        c.spoil(message);
        EXPECT_FALSE(Snapshot(message).has_value()) << c.what;
    }
}

// A device of an online match of three seats (this device red, blue and yellow elsewhere),
// running, that gets the referee's match as it stands after its connection came back.
struct SnapshotSceneTest : ::testing::Test {
    LogCapture log;
    GameSceneHarness game;

    void SetUp() override {
        game.playHumans = false;
        game.Seat({LOCAL, ONLINE, ONLINE}, GameModeEnum::MULTI_ONLINE);
        game.Load();
        game.Ready();
        ASSERT_TRUE(
            game.RunUntil([&] { return game.CurrentPhase() == Phase::WAIT_ROLL_DICE; }, 600));
    }

    // Red's first piece on 5, blue with one on 20, yellow all home; round 3.
    static json Board3() {
        return json::array({json::array({5, 57, 58, 59}), json::array({20, 61, 62, 63}),
                            json::array({64, 65, 66, 67}), nullptr});
    }
    static json State(int turn, const char* phase, json dice, int rollNum = 0) {
        json message = MidMatch();
        message["seats"] =
            json::array({json{{"seat", 0}, {"actor", 1}}, json{{"seat", 1}, {"actor", 2}},
                         json{{"seat", 2}, {"actor", 3}}});
        message["board"] = Board3();
        message["turn"] = turn;
        message["round"] = 3;
        message["rollNum"] = rollNum;
        message["matchSeconds"] = 130.5;
        message["phase"] = phase;
        if (dice.is_null()) {
            message.erase("dice");
        } else {
            message["dice"] = std::move(dice);
        }
        return message;
    }
    void Rejoin(const json& message) {
        const auto snapshot = Snapshot(message);
        ASSERT_TRUE(snapshot.has_value());
        const engine::AppScope scope(game.driver.GetApp());
        game.Manager().OnRejoined(*snapshot);
    }
    // Every piece on its cell, standing where the board places that cell.
    void ExpectPiecesOnTheirCells(const core::Board::PositionArray& cells) {
        const engine::AppScope scope(game.driver.GetApp());
        board::BoardBehavior& board = game.Board();
        EXPECT_EQ(board.GetBoardLogicInfo().Positions(), cells);
        EXPECT_FALSE(board.IsPieceMoving());
        for (int cell = 0; cell < core::Board::TOTAL_POSITIONS; ++cell) {
            const int piece = cells[static_cast<std::size_t>(cell)];
            if (piece == 0) {
                continue;
            }
            const board::PieceBehavior* behavior =
                board.GetPiece(static_cast<core::PieceEnum>(piece));
            ASSERT_NE(behavior, nullptr) << piece;
            EXPECT_EQ(behavior->BoardPosition(), cell) << piece;
            const glm::vec3 at = behavior->GetTransform().Position();
            const glm::vec3 expected = board.PositionPoint(cell);
            EXPECT_NEAR(at.x, expected.x, 1e-4f) << piece;
            EXPECT_NEAR(at.z, expected.z, 1e-4f) << piece;
        }
    }
};

TEST_F(SnapshotSceneTest, TheLoopGoesOnFromWhatTheTurnWaitsFor) {
    struct Case {
        const char* what;
        int turn;
        const char* phase;
        json dice;
        int rollNum;
        Phase settlesIn;  // where the loop waits next
        int turnAfter;    // the seat on turn then
        int rollAfter;
    };
    const std::vector<Case> cases = {
        // This device's throw: the player taps again.
        {"own throw", 0, "throw", nullptr, 1, Phase::WAIT_ROLL_DICE, 0, 1},
        // Another's throw: the referee's call is awaited.
        {"remote throw", 1, "throw", nullptr, 0, Phase::WAIT_ROLL_DICE, 1, 0},
        // This device's move for 6+6: its moves are offered.
        {"own move", 0, "move", json::array({6, 6}), 0, Phase::MAKE_MOVE, 0, 0},
        // Another's move: no move search here, the move call is awaited.
        {"remote move", 2, "move", json::array({1, 6}), 0, Phase::DICE_ROLLED, 2, 0},
        // This device's move was made with a double: the extra throw is sent.
        {"own turn end, double", 0, "turnEnd", json::array({3, 3}), 0, Phase::WAIT_ROLL_DICE, 0, 1},
        // ... without one: the turn passes to blue.
        {"own turn end", 0, "turnEnd", json::array({2, 3}), 2, Phase::WAIT_ROLL_DICE, 1, 0},
        // Another's turn end: its continue or new turn is awaited.
        {"remote turn end", 1, "turnEnd", json::array({2, 3}), 0, Phase::MOVE_MADE, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.events.lines.clear();
        const json message = State(c.turn, c.phase, c.dice, c.rollNum);
        Rejoin(message);
        EXPECT_EQ(game.events.Count("reconnected"), 1);
        ExpectPiecesOnTheirCells(Snapshot(message)->Cells);
        ASSERT_TRUE(game.RunUntil([&] { return game.CurrentPhase() == c.settlesIn; }, 120));
        // Settled: a few frames more change nothing.
        for (int frame = 0; frame < 10; ++frame) {
            game.Step();
        }
        EXPECT_EQ(game.CurrentPhase(), c.settlesIn);
        EXPECT_EQ(game.GameState().CurrentPlayerTurn, c.turnAfter);
        EXPECT_EQ(game.GameState().RollNum, c.rollAfter);
        EXPECT_EQ(game.GameState().RoundNum, 3);
        EXPECT_FLOAT_EQ(game.GameState().DurationSeconds, 130.5f);
        if (std::string(c.phase) != "throw") {
            // The card of the team on turn shows the referee's dice.
            const core::TeamEnum team = core::EnumUtils::TeamEnumFromOrder(c.turn);
            EXPECT_EQ(
                game.events.CountStarting(fmt::format("diceRolled:{}:{}:{}", core::ToString(team),
                                                      c.dice[0].get<int>(), c.dice[1].get<int>())),
                1);
        }
        if (c.settlesIn == Phase::MAKE_MOVE) {
            EXPECT_EQ(game.events.CountStarting("prepareGoPiece:"), 1);
        } else {
            EXPECT_EQ(game.events.CountStarting("prepareGoPiece:"), 0);
        }
    }
}

TEST_F(SnapshotSceneTest, ASeatThatLeftMeanwhileGoesAsALeaversDoes) {
    json message = State(0, "throw", nullptr);
    message["seats"].erase(2);
    message["board"][2] = json::array();
    Rejoin(message);
    EXPECT_EQ(game.events.Count("otherDisconnected:Player 3:YELLOW"), 1);
    EXPECT_EQ(game.GameState().Players[2], nullptr);
    EXPECT_EQ(game.AppData().PlayerData[2].type, PlayerTypeEnum::NOT_JOINED);
    ExpectPiecesOnTheirCells(Snapshot(message)->Cells);
    EXPECT_EQ(game.Board().GetPiece(core::PieceEnum::Y1), nullptr);
}

TEST_F(SnapshotSceneTest, AMatchOfASeatThisSceneNeverHadEndsOnTheFailureNotice) {
    json message = State(0, "throw", nullptr);
    message["seats"].push_back(json{{"seat", 3}, {"actor", 4}});
    message["board"][3] = json::array({68, 69, 70, 71});
    const auto before = [&] {
        const engine::AppScope scope(game.driver.GetApp());
        return game.Board().GetBoardLogicInfo().Positions();
    }();
    Rejoin(message);
    EXPECT_EQ(game.CurrentPhase(), Phase::DISCONNECTED);
    EXPECT_EQ(game.events.Count("networkFailure"), 1);
    const engine::AppScope scope(game.driver.GetApp());
    EXPECT_EQ(game.Board().GetBoardLogicInfo().Positions(), before);
}

}  // namespace
}  // namespace gallop::match
