#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/match_snapshot.h"
#include "net/match_state.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::testing::LogCapture;
using nlohmann::json;

// Red and yellow seated (blue's player left: no seat, no pieces); red out on the track and up
// its ladder, yellow with one piece out; yellow to move for 3 and 4.
json MidMatch() {
    return json{{"op", "matchState"},
                {"commitment", std::string(64, 'a')},
                {"seats", json::array({json{{"seat", 0}, {"actor", 1}}, json{{"seat", 2}, {"actor", 3}}})},
                {"turn", 2},
                {"round", 4},
                {"rollNum", 1},
                {"matchSeconds", 95.75},
                {"phase", "move"},
                {"dice", json::array({3, 4})},
                {"board", json::array({json::array({5, 57, 74, 59}), json::array(),
                                       json::array({30, 65, 66, 67}), nullptr})},
                {"throws", json::array({json::array({6, 6}), json::array({3, 4})})},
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
        {"pieces of an unseated team", [](json& m) { m["board"][1] = json::array({60, 61, 62, 63}); }},
        {"a piece on another team's ladder", [](json& m) { m["board"][0][2] = 80; }},
        {"a piece in another team's yard", [](json& m) { m["board"][0][1] = 64; }},
        {"a team that has won", [](json& m) { m["board"][0] = json::array({74, 75, 76, 77}); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        json message = MidMatch();
        c.spoil(message);
        EXPECT_FALSE(Snapshot(message).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace gallop::match
