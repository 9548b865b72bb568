#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/temp_dir.h"
#include "engine/testing/test_driver.h"
#include "match/match_snapshot.h"
#include "match/rejoin_ticket.h"
#include "support/log_capture.h"

namespace gallop::match {
namespace {

using framework::testing::LogCapture;
using nlohmann::json;

// Red, blue and yellow seated (blue's player left: no seat, no pieces); red out on the track
// and up its ladder, yellow with one piece out; blue's turn gone, yellow to move for 3 and 4.
json MidMatch() {
    return json{{"op", "matchState"},
                {"commitment", std::string(64, 'a')},
                {"seats", json::array({json{{"seat", 2}, {"actor", 3}}, json{{"seat", 0}, {"actor", 1}}})},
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

TEST(MatchSnapshotTest, AMatchStateGivesTheBoardSeatsTurnAndThrows) {
    LogCapture log;
    const auto snapshot = MatchSnapshot::Parse(MidMatch());
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->Seats, (std::vector<MatchSnapshot::Seat>{{0, 1}, {2, 3}}));
    EXPECT_EQ(snapshot->SeatOfActor(3), 2);
    EXPECT_EQ(snapshot->SeatOfActor(2), -1);
    EXPECT_EQ(snapshot->SeatTeams(), (std::vector<core::TeamEnum>{core::TeamEnum::RED, core::TeamEnum::UNKNOWN,
                                                                   core::TeamEnum::YELLOW,
                                                                   core::TeamEnum::UNKNOWN}));
    EXPECT_EQ(snapshot->TurnPhase, MatchSnapshot::Phase::MOVE);
    EXPECT_EQ(snapshot->Dice->Total(), 7);
    EXPECT_EQ(snapshot->Throws.size(), 2u);
    // Piece i of a seat's list is the team's piece i: R1 on 5, R2 in its yard, R3 up the ladder.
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

TEST(MatchSnapshotTest, MalformedOrImpossibleMatchStatesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    const std::vector<Case> cases = {
        {"no commitment", [](json& m) { m.erase("commitment"); }},
        {"a seat twice", [](json& m) { m["seats"][0]["seat"] = 0; }},
        {"an actor twice", [](json& m) { m["seats"][0]["actor"] = 1; }},
        {"a seat past the last", [](json& m) { m["seats"][0]["seat"] = 4; }},
        {"the turn at an empty seat", [](json& m) { m["turn"] = 1; }},
        {"round 0", [](json& m) { m["round"] = 0; }},
        {"negative seconds", [](json& m) { m["matchSeconds"] = -1; }},
        {"an unknown phase", [](json& m) { m["phase"] = "dance"; }},
        {"a move without dice", [](json& m) { m.erase("dice"); }},
        {"a die of 7", [](json& m) { m["dice"] = json::array({7, 1}); }},
        {"a thrown die of 0", [](json& m) { m["throws"][1] = json::array({0, 3}); }},
        {"three board entries", [](json& m) { m["board"].erase(3); }},
        {"two pieces on one cell", [](json& m) { m["board"][2][0] = 5; }},
        {"a cell off the board", [](json& m) { m["board"][0][0] = 96; }},
        {"a seated team's piece missing", [](json& m) { m["board"][0][1] = -1; }},
        {"pieces of an unseated team", [](json& m) { m["board"][1] = json::array({60, 61, 62, 63}); }},
        {"a piece on another team's ladder", [](json& m) { m["board"][0][2] = 80; }},
        {"a won team", [](json& m) { m["board"][0] = json::array({74, 75, 76, 77}); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        json message = MidMatch();
        c.spoil(message);
        EXPECT_FALSE(MatchSnapshot::Parse(message).has_value()) << c.what;
    }
    // A throw phase needs no dice.
    LogCapture log;
    json throwPhase = MidMatch();
    throwPhase["phase"] = "throw";
    throwPhase.erase("dice");
    EXPECT_TRUE(MatchSnapshot::Parse(throwPhase).has_value());
}

// The ticket lives in the preference store across launches, and goes once it expired.
TEST(RejoinTicketTest, KeptAcrossLaunchesUntilItExpiresOrIsCleared) {
    LogCapture log;
    engine::TempDir dir;
    const auto launch = [&] {
        engine::AppConfig config;
        config.dataDirectory = dir.Path() / "data";
        return std::make_unique<engine::TestDriver>(std::move(config));
    };
    const RejoinTicket stored{"127.0.0.1", 7350, "Room 1", std::string(32, 'c'), 5'000'000'000};
    {
        auto device = launch();
        EXPECT_FALSE(RejoinTicket::Load().has_value());
        RejoinTicket::Save(stored);
    }
    {
        auto device = launch();
        const auto loaded = RejoinTicket::LoadUnexpired(4'999'999'999);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Host, stored.Host);
        EXPECT_EQ(loaded->Port, stored.Port);
        EXPECT_EQ(loaded->Room, stored.Room);
        EXPECT_EQ(loaded->Token, stored.Token);
        EXPECT_EQ(loaded->ExpiresAt, stored.ExpiresAt);
        // At the grace period's end it is no ticket, and it is gone from the store.
        EXPECT_FALSE(RejoinTicket::LoadUnexpired(5'000'000'000).has_value());
        EXPECT_FALSE(RejoinTicket::Load().has_value());
        RejoinTicket::Save(stored);
        RejoinTicket::Clear();
    }
    auto device = launch();
    EXPECT_FALSE(RejoinTicket::Load().has_value());
}

}  // namespace
}  // namespace gallop::match
