// The referee's messages as the client reads them, and the match record a device keeps.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "net/fair_dice.h"
#include "net/match_end.h"
#include "net/match_record.h"
#include "net/match_start.h"
#include "net/match_state.h"
#include "net/protocol.h"

namespace gallop::net {
namespace {

using nlohmann::json;

// Has the shape a commitment must have, 64 lower-case hex digits. It also stands in as a
// well-formed seed where another field is the one under test.
const std::string HASH(64, 'a');

// The seats are sent out of order and seat 1 is left free on purpose. The spoiled cases rely on
// this: giving entry 0 the seat 0 makes a duplicate of entry 1, and a firstSeat of 1 names a seat
// without a holder.
json GoodStart() {
    return json{
        {"op", "matchStart"},
        {"commitment", HASH},
        {"seats", json::array({json{{"seat", 2}, {"actor", 5}}, json{{"seat", 0}, {"actor", 1}}})},
        {"firstSeat", 0},
        {"graceSeconds", 60},
        {"rejoinToken", "0123456789abcdef0123456789abcdef"}};
}

// A state in the move phase with two seats taken. The board still has four entries, one for each
// seat, and the two free seats use the two accepted spellings of no pieces, null and an empty
// array. A case that adds or removes an entry must keep the indexes used by the spoilers below.
json GoodState() {
    return json{{"op", "matchState"},
                {"commitment", HASH},
                {"seats", json::array({json{{"seat", 0}, {"actor", 1}},
                                       json{{"seat", 1}, {"actor", 2}, {"inactive", true}}})},
                {"firstSeat", 0},
                {"graceSeconds", 60},
                {"turn", 1},
                {"round", 3},
                {"rollNum", 1},
                {"matchSeconds", 42.5},
                {"phase", "move"},
                {"dice", json::array({6, 6})},
                {"board", json::array({json::array({56, 0, 72, 58}), json::array({60, 61, 62, 63}),
                                       nullptr, json::array()})},
                {"throws", json::array({json::array({1, 6}), json::array({6, 6})})},
                {"rejoinToken", "t"}};
}

TEST(MatchMessagesTest, AWellFormedStartEndAndStateAreReadWhole) {
    std::string problem;
    const auto start = MatchStart::FromJson(GoodStart(), problem);
    ASSERT_TRUE(start) << problem;
    EXPECT_EQ(start->commitment, HASH);
    // Seats come in seat order whatever order they were sent in.
    EXPECT_EQ(start->seats, (std::vector<MatchStart::Seat>{{0, 1}, {2, 5}}));
    EXPECT_EQ(start->ActorOf(2), 5);
    // The two lookups say "nobody" differently: actor 0 is refused in a message and can mean none,
    // while seat 0 is a real seat, so SeatOf has to answer -1.
    EXPECT_EQ(start->ActorOf(1), 0);
    EXPECT_EQ(start->SeatOf(5), 2);
    EXPECT_EQ(start->SeatOf(3), -1);
    EXPECT_EQ(start->graceSeconds, 60);

    const auto end = MatchEnd::FromJson(
        json{{"seed", std::string(64, '0')}, {"throws", 12}, {"reason", "finished"}}, problem);
    ASSERT_TRUE(end) << problem;
    EXPECT_EQ(end->throws, 12);
    EXPECT_EQ(end->reason, MatchEnd::REASON_FINISHED);

    const auto state = MatchState::FromJson(GoodState(), problem);
    ASSERT_TRUE(state) << problem;
    EXPECT_EQ(state->phase, MatchState::Phase::MOVE);
    EXPECT_EQ(state->dice, core::DiceData(6, 6));
    EXPECT_EQ(state->board[0], (std::array<int, 4>{56, 0, 72, 58}));
    // An empty seat's team has no pieces on the board.
    EXPECT_EQ(state->board[2], (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(state->board[3], (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(state->throws.size(), 2u);
    EXPECT_DOUBLE_EQ(state->matchSeconds, 42.5);
}

// One field wrong is the whole message dropped, with the field named.
TEST(MatchMessagesTest, AnyMalformedFieldDropsTheMessage) {
    // spoil breaks one field of a good message, named is text the reported problem must contain,
    // and what only labels a failure.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* named;
    };
    const std::vector<Case> startCases = {
        {"no commitment", [](json& m) { m.erase("commitment"); }, "commitment"},
        {"upper-case commitment", [](json& m) { m["commitment"] = std::string(64, 'A'); },
         "commitment"},
        {"short commitment", [](json& m) { m["commitment"] = "abc"; }, "commitment"},
        {"seats not an array", [](json& m) { m["seats"] = 3; }, "seats"},
        {"no seats", [](json& m) { m["seats"] = json::array(); }, "seats"},
        {"five seats",
         [](json& m) {
             // There are only four seat numbers, so a fifth entry has to repeat one; the problem
             // must still mention the seats.
             m["seats"] =
                 json::array({json{{"seat", 0}, {"actor", 1}}, json{{"seat", 1}, {"actor", 2}},
                              json{{"seat", 2}, {"actor", 3}}, json{{"seat", 3}, {"actor", 4}},
                              json{{"seat", 3}, {"actor", 5}}});
         },
         "seats"},
        {"seat 4", [](json& m) { m["seats"][0]["seat"] = 4; }, "seat"},
        {"actor 0", [](json& m) { m["seats"][0]["actor"] = 0; }, "actor"},
        {"a seat twice", [](json& m) { m["seats"][0]["seat"] = 0; }, "twice"},
        {"a seat entry not an object", [](json& m) { m["seats"][0] = 7; }, "seat"},
        {"first seat nobody holds", [](json& m) { m["firstSeat"] = 1; }, "firstSeat"},
        {"grace a text", [](json& m) { m["graceSeconds"] = "60"; }, "graceSeconds"},
        {"negative grace", [](json& m) { m["graceSeconds"] = -1; }, "graceSeconds"},
        {"no token", [](json& m) { m.erase("rejoinToken"); }, "rejoinToken"},
        {"empty token", [](json& m) { m["rejoinToken"] = ""; }, "rejoinToken"},
    };
    for (const Case& c : startCases) {
        // Each case starts from a new good message, so the damage of one case can't hide or cause
        // the refusal of the next.
        json message = GoodStart();
        c.spoil(message);
        std::string problem;
        EXPECT_FALSE(MatchStart::FromJson(message, problem)) << c.what;
        // Checking the text as well as the refusal shows that the message failed for the intended
        // field and not for some other reason.
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    }
    // The values sit just outside what is accepted where there is a range: turn 4 with seats 0 to
    // 3, round 0, a die of 7. Erasing board entry 3 leaves three teams, and dropping the dice
    // matters because the good state is in the move phase.
    const std::vector<Case> stateCases = {
        {"turn 4", [](json& m) { m["turn"] = 4; }, "turn"},
        {"no first seat", [](json& m) { m.erase("firstSeat"); }, "firstSeat"},
        {"grace a fraction", [](json& m) { m["graceSeconds"] = 1.5; }, "graceSeconds"},
        {"round 0", [](json& m) { m["round"] = 0; }, "round"},
        {"seconds a text", [](json& m) { m["matchSeconds"] = "1"; }, "matchSeconds"},
        {"unknown phase", [](json& m) { m["phase"] = "dance"; }, "phase"},
        {"a move without dice", [](json& m) { m.erase("dice"); }, "dice"},
        {"dice 7",
         [](json& m) {
             m["dice"] = json::array({7, 1});
         },
         "throw"},
        {"three teams", [](json& m) { m["board"].erase(3); }, "board"},
        {"a team of three pieces",
         [](json& m) {
             m["board"][0] = json::array({1, 2, 3});
         },
         "board"},
        {"a position past the board", [](json& m) { m["board"][1][0] = 96; }, "board"},
        {"a piece that is a text", [](json& m) { m["board"][1][0] = "a"; }, "board"},
        {"a throw of one die", [](json& m) { m["throws"][1] = json::array({6}); }, "throws"},
        {"throws not an array", [](json& m) { m["throws"] = json::object(); }, "throws"},
    };
    for (const Case& c : stateCases) {
        json message = GoodState();
        c.spoil(message);
        std::string problem;
        EXPECT_FALSE(MatchState::FromJson(message, problem)) << c.what;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    }
    std::string problem;
    // Each of the three breaks one thing: a seed that is not hex, a negative number of throws
    // beside a well-formed seed, and an array where an object is expected.
    EXPECT_FALSE(
        MatchEnd::FromJson(json{{"seed", "zz"}, {"throws", 1}, {"reason", "finished"}}, problem));
    EXPECT_FALSE(
        MatchEnd::FromJson(json{{"seed", HASH}, {"throws", -1}, {"reason", "finished"}}, problem));
    EXPECT_FALSE(MatchEnd::FromJson(json::array(), problem));
    // A throw phase needs no dice.
    json throwPhase = GoodState();
    // The same missing dice that were refused in the move phase are accepted here, so the check
    // has to depend on the phase.
    throwPhase["phase"] = "throw";
    throwPhase.erase("dice");
    EXPECT_TRUE(MatchState::FromJson(throwPhase, problem)) << problem;
}

// Commitment, seed text and throws all come from one fresh seed, so the record verifies as it
// stands. The tests then damage a single part. Throw i is drawn with index i, which is why a
// position in the list is also the number reported as failedThrow.
MatchRecord RecordOf(std::size_t count) {
    const FairDice::Seed seed = FairDice::NewSeed();
    MatchRecord record;
    record.room = "room 1";
    record.commitment = FairDice::Commitment(seed);
    record.seed = FairDice::Hex(seed);
    for (std::size_t i = 0; i < count; ++i) {
        record.throws.push_back(FairDice::Throw(seed, i));
    }
    return record;
}

TEST(MatchRecordTest, AWrittenRecordReadsBackAndVerifies) {
    const MatchRecord record = RecordOf(30);
    // The process id keeps test processes that run side by side from writing to the same file.
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("match_record_" + std::to_string(::getpid()) + ".json");
    std::string problem;
    ASSERT_TRUE(record.Write(file, problem)) << problem;
    const auto read = MatchRecord::Read(file, problem);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read) << problem;
    // Comparing the JSON covers each field that gets written, without listing them here.
    EXPECT_EQ(read->ToJson(), record.ToJson());
    EXPECT_EQ(read->ToJson()["version"], 1);
    EXPECT_TRUE(read->Verify().ok);
    EXPECT_TRUE(read->Verify(30).ok);
}

// A device that missed a throw, or saw one the referee never drew, has not verified the match.
TEST(MatchRecordTest, AThrowCountOtherThanTheRefereesFailsAtTheFirstMissingThrow) {
    MatchRecord record = RecordOf(10);
    // The record holds throws 0 to 9 and the referee counts 11, so the first missing one has index
    // 10. The reason has to carry the referee's count.
    const auto missing = record.Verify(11);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.failedThrow, 10u);
    EXPECT_NE(missing.reason.find("11"), std::string::npos);
    record.throws.pop_back();
    record.throws.pop_back();
    // Two throws fewer leave indexes 0 to 7, so against a count of 10 the first missing throw is
    // 8.
    EXPECT_EQ(record.Verify(10).failedThrow, 8u);
    // A wrong throw is reported as itself even when the count is off too.
    record.throws[3] =
        record.throws[3] == core::DiceData(1, 1) ? core::DiceData(2, 2) : core::DiceData(1, 1);
    EXPECT_EQ(record.Verify(10).failedThrow, 3u);
}

TEST(MatchRecordTest, WhatIsNoRecordIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        json record;
        const char* named;
    };
    const MatchRecord good = RecordOf(2);
    // Copies the good record and overwrites one key, so each case differs from a valid record in
    // that key alone.
    const auto with = [&](const char* key, json value) {
        json record = good.ToJson();
        record[key] = std::move(value);
        return record;
    };
    const std::vector<Case> cases = {
        {"an array", json::array(), "object"},
        {"version 2", with("version", 2), "version"},
        {"no seed",
         [&] {
             json r = good.ToJson();
             r.erase("seed");
             return r;
         }(),
         "seed"},
        {"room a number", with("room", 3), "room"},
        {"a throw of 0", with("throws", json::array({json::array({0, 1})})), "throws"},
        {"throws an object", with("throws", json::object()), "throws"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(MatchRecord::FromJson(c.record, problem)) << c.what;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    }
    std::string problem;
    // A file that can't be opened gives a problem containing its path, so a player or a log can
    // tell which record was meant.
    EXPECT_FALSE(MatchRecord::Read("/nonexistent/record.json", problem));
    EXPECT_NE(problem.find("/nonexistent/record.json"), std::string::npos);
}

}  // namespace
}  // namespace gallop::net

namespace gallop::net {
namespace {

// Every error a player may be shown has its text in both languages of the terms table.
TEST(ErrorTermTest, EveryErrorCodesTermIsInTheTermsTableInBothLanguages) {
    std::ifstream table(std::string(GALLOP_ASSETS_DIR) + "/localization/terms.csv");
    ASSERT_TRUE(table);
    std::map<std::string, std::string> rows;
    std::string line;
    // The key is the text before the first comma; the whole line is kept as the value because the
    // checks below look at its commas.
    while (std::getline(table, line)) {
        rows[line.substr(0, line.find(','))] = line;
    }
    // The bounds are written out, so they have to move together with the error codes for a new
    // code to be checked.
    for (int code = 0; code <= 40; ++code) {
        const std::string term(ErrorTerm(static_cast<ErrorCode>(code)));
        SCOPED_TRACE(fmt::format("{} {}", code, term));
        // This has to come before the lookups: operator[] would add an empty row for a missing
        // term, and back() on an empty string is undefined.
        ASSERT_TRUE(rows.contains(term));
        // term, Vietnamese, English: neither text empty.
        EXPECT_EQ(rows[term].find(",,"), std::string::npos);
        EXPECT_NE(rows[term].back(), ',');
    }
    // A code may have a term of its own or share a general one: a request of bad shape reads as
    // simply refused.
    EXPECT_EQ(ErrorTerm(ErrorCode::ILLEGAL_PLAY), "msg_error_illegal_play");
    EXPECT_EQ(ErrorTerm(ErrorCode::BAD_SHAPE), "msg_request_refused");
}

}  // namespace
}  // namespace gallop::net
