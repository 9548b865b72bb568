#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "net/fair_dice.h"
#include "server/core_fixture.h"
#include "server/match_mirror.h"

namespace gallop::server::testing {
namespace {

using net::ErrorCode;
using net::FairDice;
using namespace std::chrono_literals;

int Code(ErrorCode code) {
    return static_cast<int>(code);
}

ServerLimits MatchLimits() {
    ServerLimits limits;
    limits.rejoinGrace = 60s;
    return limits;
}

// Rooms whose master loads the game scene, played through the core with reproducible dice.
class MatchTest : public CoreFixture {
  protected:
    struct Player {
        ConnectionId id = 0;
        int actor = 0;
        std::string token;
    };

    explicit MatchTest(ServerLimits limits = MatchLimits()) : CoreFixture(limits) { UseSeed(1); }

    void UseSeed(std::uint8_t first) {
        core.SetMatchSeedSource([first, count = std::uint8_t{0}]() mutable {
            FairDice::Seed seed{};
            seed[0] = first;
            seed[1] = count++;
            return seed;
        });
    }

    // Players in join order (actors 1, 2, ...), seated as given; the first is the master.
    void Seat(const std::vector<int>& seats) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            const ConnectionId id = Connect("p" + std::to_string(i));
            if (i == 0) {
                room = CreateRoom(id);
            } else {
                JoinRoom(id, room);
            }
            Send(id, json{{"op", "setPlayerProps"}, {"props", {{"playerIndex", seats[i]}}}});
            players.push_back({id, static_cast<int>(i) + 1, {}});
        }
        TakeAll();
    }
    void StartMatch(const std::vector<int>& seats) {
        Seat(seats);
        Send(players[0].id, json{{"op", "loadLevel"}, {"scene", "GameScene"}});
        for (Player& player : players) {
            const auto starts = TakeOps(player.id, "matchStart");
            ASSERT_EQ(starts.size(), 1u);
            player.token = starts[0].at("rejoinToken").get<std::string>();
            start = starts[0];
        }
        mirror.Start(start);
    }
    void TakeAll() {
        for (const Player& player : players) {
            Take(player.id);
        }
    }
    Player& ByActor(int actor) {
        for (Player& player : players) {
            if (player.actor == actor) {
                return player;
            }
        }
        throw std::logic_error("no such actor");
    }
    void Call(int actor, const std::string& method, const json& args) {
        Send(ByActor(actor).id,
             json{{"op", "rpc"}, {"view", 1001}, {"method", method}, {"args", args}});
    }
    // The "rpc" frames of a connection; the others stay for the test to look at.
    std::vector<json> TakeCalls(ConnectionId id) {
        std::vector<json>& frames = output.frames[id];
        std::vector<json> calls;
        std::vector<json> rest;
        for (json& frame : frames) {
            (frame.value("op", "") == "rpc" ? calls : rest).push_back(std::move(frame));
        }
        frames = std::move(rest);
        return calls;
    }
    // The referee's calls since the last look, the same for every connected player; each is
    // applied to the mirror.
    std::vector<json> Deliver() {
        std::optional<std::vector<json>> seen;
        for (const Player& player : players) {
            if (away.contains(player.actor)) {
                continue;
            }
            std::vector<json> calls = TakeCalls(player.id);
            if (seen) {
                EXPECT_EQ(calls, *seen) << "player " << player.actor << " saw other calls";
            } else {
                seen = std::move(calls);
            }
        }
        for (const json& call : *seen) {
            mirror.Apply(call);
        }
        return *seen;
    }
    // The player on turn makes the legal call the mirror gives; it must come back.
    void PlayLegal() {
        const MatchMirror::Request next = mirror.Next();
        const ConnectionId sender = ByActor(mirror.ActorOnTurn()).id;
        // Within the message rate; the referee's timers run only when a test advances them.
        now += 20ms;
        Call(mirror.ActorOnTurn(), next.method, next.args);
        const json answer = Last(sender);
        const std::vector<json> calls = Deliver();
        ASSERT_FALSE(calls.empty())
            << "refused: " << next.method << next.args.dump() << " " << answer.dump();
        EXPECT_EQ(calls.front()["method"], next.method);
    }
    // Plays legally until the condition holds; false when the match ended first.
    bool PlayUntil(const std::function<bool()>& reached) {
        return mirror.PlayUntil(reached, [this] { PlayLegal(); });
    }
    void Advance(std::chrono::steady_clock::duration by) {
        now += by;
        core.RunMatchTimers(now);
    }

    std::string room;
    std::vector<Player> players;
    // Actors whose connection dropped: they get nothing.
    std::set<int> away;
    json start;
    MatchMirror mirror;
};

TEST_F(MatchTest, OnlyTheGameSceneNeedsASeatForEveryPlayer) {
    struct Case {
        const char* name;
        std::vector<json> indexes;  // per player; null: none set
        bool starts;
    };
    const Case cases[] = {
        {"two seats", {0, 2}, true},
        {"four seats", {3, 1, 0, 2}, true},
        {"a player without a seat", {0, nullptr}, false},
        {"a seat taken twice", {1, 1}, false},
        {"a seat past the board", {0, 4}, false},
        {"a negative seat", {-1, 0}, false},
        {"a seat that is not a number", {0, "1"}, false},
        {"one player left after the countdown", {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConnectionId> ids;
        std::string name;
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            const ConnectionId id = Connect();
            if (i == 0) {
                name = CreateRoom(id);
            } else {
                JoinRoom(id, name);
            }
            if (!c.indexes[i].is_null()) {
                Send(id,
                     json{{"op", "setPlayerProps"}, {"props", {{"playerIndex", c.indexes[i]}}}});
            }
            ids.push_back(id);
        }
        for (const ConnectionId id : ids) {
            Take(id);
        }
        Send(ids[0], json{{"op", "loadLevel"}, {"scene", "GameScene"}});
        if (c.starts) {
            for (const ConnectionId id : ids) {
                EXPECT_EQ(TakeOps(id, "matchStart").size(), 1u);
            }
        } else {
            EXPECT_EQ(ErrorCodeOf(Last(ids[0])), Code(ErrorCode::BAD_STATE));
            EXPECT_EQ(Last(ids[0])["request"], "loadLevel");
            for (const ConnectionId id : ids) {
                EXPECT_TRUE(TakeOps(id, "loadLevel").empty());
                EXPECT_TRUE(TakeOps(id, "matchStart").empty());
            }
            // Any other scene loads as before, seats or not.
            Send(ids[0], json{{"op", "loadLevel"}, {"scene", "MenuScene"}});
            if (ids.size() > 1) {
                EXPECT_EQ(TakeOps(ids[1], "loadLevel").size(), 1u);
            }
            EXPECT_TRUE(Take(ids[0]).empty());
        }
        for (const ConnectionId id : ids) {
            Send(id, json{{"op", "leaveRoom"}});
        }
    }
}

TEST_F(MatchTest, MatchStartCommitsToTheDiceAndGivesEachPlayerItsOwnToken) {
    Seat({2, 3, 1});
    Send(players[0].id, json{{"op", "loadLevel"}, {"scene", "GameScene"}});
    // The master does not get its own level back, the others do, before the match starts.
    EXPECT_EQ(output.frames[players[0].id].size(), 1u);
    std::set<std::string> tokens;
    for (const Player& player : players) {
        const std::vector<json> frames = Take(player.id);
        ASSERT_FALSE(frames.empty());
        const json& matchStart = frames.back();
        ASSERT_EQ(matchStart["op"], "matchStart");
        if (player.actor != 1) {
            EXPECT_EQ(frames.front()["op"], "loadLevel");
        }
        EXPECT_EQ(matchStart["firstSeat"], 1);
        EXPECT_EQ(matchStart["graceSeconds"], 60);
        EXPECT_EQ(
            matchStart["seats"],
            json::parse(R"([{"seat":1,"actor":3},{"seat":2,"actor":1},{"seat":3,"actor":2}])"));
        FairDice::Seed expectedSeed{};
        expectedSeed[0] = 1;
        EXPECT_EQ(matchStart["commitment"], FairDice::Commitment(expectedSeed));
        const std::string token = matchStart["rejoinToken"].get<std::string>();
        EXPECT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 3u);
}

TEST_F(MatchTest, RefusedCallsReachNobodyAndTheMatchGoesOn) {
    StartMatch({0, 1, 2});
    const ConnectionId late = Connect("late");
    JoinRoom(late, room);
    Take(late);
    players.push_back({late, 4, {}});
    TakeAll();
    using Phase = MatchMirror::Phase;
    struct Case {
        const char* name;
        std::function<bool(const MatchMirror&)> state;
        // Who sends (the actor) and what.
        std::function<int(const MatchMirror&)> sender;
        std::function<MatchMirror::Request(const MatchMirror&)> request;
        ErrorCode code;
    };
    const auto onTurn = [](const MatchMirror& m) { return m.ActorOnTurn(); };
    const auto offTurn = [](const MatchMirror& m) { return m.ActorOffTurn(); };
    const auto next = [](const MatchMirror& m) { return m.Next(); };
    const auto phase = [](Phase p) { return [p](const MatchMirror& m) { return m.phase == p; }; };
    const auto turnPasses = [](const MatchMirror& m) {
        return m.phase == Phase::TURN_END && !m.dice.IsRollAgain();
    };
    const auto wrongSeat = [](const MatchMirror& m) {
        const auto [seat, round] = m.NextTurn();
        return MatchMirror::Request{"RpcNewTurn", json::array({(seat + 1) % 3, round})};
    };
    const auto wrongRound = [](const MatchMirror& m) {
        const auto [seat, round] = m.NextTurn();
        return MatchMirror::Request{"RpcNewTurn", json::array({seat, round + 1})};
    };
    const auto newTurn = [](const MatchMirror& m) {
        const auto [seat, round] = m.NextTurn();
        return MatchMirror::Request{"RpcNewTurn", json::array({seat, round})};
    };
    const auto throwRequest = [](const MatchMirror&) {
        return MatchMirror::Request{"RpcRollDice", json::array()};
    };
    const auto yardWalk = [](const MatchMirror& m) {
        // The team's first piece walking nowhere: never a move.
        const core::PieceEnum piece = core::EnumUtils::TeamPieces(MatchMirror::Team(m.turn))[0];
        return MatchMirror::Request{
            "RpcPlayerSelectGoPiece",
            json::array({core::ToInt(piece), 1, m.board.PositionOfPiece(piece),
                         m.board.PositionOfPiece(piece)})};
    };
    const Case cases[] = {
        {"dice sent by a client", phase(Phase::THROW), onTurn,
         [](const MatchMirror&) {
             return MatchMirror::Request{"RpcRollDice", json::array({6, 6})};
         },
         ErrorCode::ILLEGAL_PLAY},
        {"a throw out of turn", phase(Phase::THROW), offTurn, throwRequest,
         ErrorCode::NOT_YOUR_TURN},
        {"a throw from a player without a seat", phase(Phase::THROW),
         [](const MatchMirror&) { return 4; }, throwRequest, ErrorCode::NOT_YOUR_TURN},
        {"a second throw", phase(Phase::MOVE), onTurn, throwRequest, ErrorCode::ILLEGAL_PLAY},
        {"a move before the throw", phase(Phase::THROW), onTurn, yardWalk, ErrorCode::ILLEGAL_PLAY},
        {"a move the rules refuse", phase(Phase::MOVE), onTurn, yardWalk, ErrorCode::ILLEGAL_PLAY},
        {"a move of the wrong shape", phase(Phase::MOVE), onTurn,
         [](const MatchMirror&) {
             return MatchMirror::Request{"RpcPlayerSelectGoPiece", json::array({1, 0})};
         },
         ErrorCode::ILLEGAL_PLAY},
        {"a move for a seat the sender does not hold", phase(Phase::MOVE), offTurn, next,
         ErrorCode::NOT_YOUR_TURN},
        {"a turn change before the move", phase(Phase::MOVE), onTurn, newTurn,
         ErrorCode::ILLEGAL_PLAY},
        {"a forged turn change", turnPasses, onTurn, wrongSeat, ErrorCode::ILLEGAL_PLAY},
        {"a forged round", turnPasses, onTurn, wrongRound, ErrorCode::ILLEGAL_PLAY},
        {"a turn change by another player", turnPasses, offTurn, newTurn, ErrorCode::NOT_YOUR_TURN},
        {"an extra throw without a double", turnPasses, onTurn,
         [](const MatchMirror&) {
             return MatchMirror::Request{"RpcPlayerContinueTurn", json::array()};
         },
         ErrorCode::ILLEGAL_PLAY},
        {"a turn change when an extra throw is due",
         [](const MatchMirror& m) { return m.phase == Phase::TURN_END && m.dice.IsRollAgain(); },
         onTurn, newTurn, ErrorCode::ILLEGAL_PLAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PlayUntil([&] { return c.state(mirror); })) << "the match ended first";
        const int sender = c.sender(mirror);
        const MatchMirror::Request request = c.request(mirror);
        Call(sender, request.method, request.args);
        const json& answer = Last(ByActor(sender).id);
        EXPECT_EQ(ErrorCodeOf(answer), Code(c.code)) << answer.dump();
        EXPECT_EQ(answer["request"], "rpc");
        for (const Player& player : players) {
            const auto frames = Take(player.id);
            EXPECT_EQ(frames.size(), player.actor == sender ? 1u : 0u) << "player " << player.actor;
        }
        // The match goes on: the legal call is taken.
        PlayLegal();
    }
    // Refusals are no abuse: a client may be wrong about the match many times.
    for (int i = 0; i < 30; ++i) {
        Call(mirror.ActorOffTurn(), "RpcRollDice", json::array());
    }
    EXPECT_TRUE(output.closed.empty());
}

TEST_F(MatchTest, AWholeMatchEndsWithTheSeedThatGivesEveryThrow) {
    StartMatch({0, 1, 3});
    ASSERT_TRUE(PlayUntil([&] { return mirror.phase == MatchMirror::Phase::ENDED; }));
    for (const Player& player : players) {
        const auto ends = TakeOps(player.id, "matchEnd");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]["reason"], "finished");
        EXPECT_EQ(ends[0]["throws"], mirror.throws.size());
        const FairDice::Verification check =
            FairDice::Verify(mirror.commitment, ends[0]["seed"].get<std::string>(), mirror.throws);
        EXPECT_TRUE(check.ok) << check.reason;
    }
    // Late calls find the match over.
    Call(players[0].actor, "RpcRollDice", json::array());
    EXPECT_EQ(ErrorCodeOf(Last(players[0].id)), Code(ErrorCode::ILLEGAL_PLAY));
}

TEST_F(MatchTest, ALeaverOnTurnHasItsTurnHandedOnByTheReferee) {
    StartMatch({0, 1, 2});
    // Seat 0, the first seat, leaves on its turn: the turn goes to seat 1 in round 1, and the
    // round goes up when seat 2 hands the turn on to seat 1, the new first seat.
    ASSERT_EQ(mirror.turn, 0);
    Send(players[0].id, json{{"op", "leaveRoom"}});
    for (const int actor : {2, 3}) {
        const std::vector<json> frames = Take(ByActor(actor).id);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0]["op"], "rpc");
        EXPECT_EQ(frames[0]["sender"], 0);
        EXPECT_EQ(frames[0]["method"], "RpcNewTurn");
        EXPECT_EQ(frames[0]["args"], json::array({1, 1}));
        EXPECT_EQ(frames[1]["op"], "playerLeft");
        EXPECT_EQ(frames[1]["master"], 2);
        if (actor == 2) {
            mirror.Apply(frames[0]);
        }
    }
    players.erase(players.begin());
    mirror.Leave(1);
    ASSERT_TRUE(PlayUntil([&] {
        return mirror.turn == 2 && mirror.phase == MatchMirror::Phase::TURN_END &&
               !mirror.dice.IsRollAgain();
    }));
    const int round = mirror.round;
    PlayLegal();
    EXPECT_EQ(mirror.turn, 1);
    EXPECT_EQ(mirror.round, round + 1);
}

TEST_F(MatchTest, ADroppedPlayersSeatIsPlayedByTheBotUntilItRejoins) {
    StartMatch({0, 1});
    ASSERT_TRUE(
        PlayUntil([&] { return mirror.turn == 1 && mirror.phase == MatchMirror::Phase::THROW; }));
    // The master drops while the other seat is on turn: the master passes to actor 2.
    core.Closed(players[0].id, now);
    const auto inactive = TakeOps(players[1].id, "playerInactive");
    ASSERT_EQ(inactive.size(), 1u);
    EXPECT_EQ(inactive[0]["actor"], 1);
    EXPECT_EQ(inactive[0]["master"], 2);
    const auto due = core.NextMatchDue();
    EXPECT_TRUE(due && *due <= now + 60s);

    // The bot plays seat 0 when its turn comes, at the game's pace: its throw 0.1 s after
    // the turn starts.
    away = {1};
    ASSERT_TRUE(PlayUntil([&] { return mirror.turn == 0; }));
    Advance(50ms);
    EXPECT_TRUE(Deliver().empty());
    Advance(50ms);
    std::vector<json> calls = Deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["method"], "RpcRollDice");
    EXPECT_EQ(calls[0]["view"], 1001);
    // Then the dice's roll and the bot's thinking before a move, or the roll and the pause
    // after a throw without one before the turn ends.
    const auto next = mirror.phase == MatchMirror::Phase::MOVE ? 1650ms : 1950ms;
    Advance(next - 10ms);
    EXPECT_TRUE(Deliver().empty());
    Advance(10ms);
    EXPECT_EQ(Deliver().size(), 1u);
    // It goes on by itself through the turn.
    for (int i = 0; i < 30 && mirror.turn == 0; ++i) {
        Advance(1s);
        Deliver();
    }
    EXPECT_EQ(mirror.turn, 1);

    // Back: a new connection rejoins with its token and finds the match as it stands.
    ASSERT_TRUE(
        PlayUntil([&] { return mirror.turn == 0 && mirror.phase == MatchMirror::Phase::THROW; }));
    Advance(100ms);
    Deliver();
    ASSERT_NE(mirror.phase, MatchMirror::Phase::THROW);
    const ConnectionId back = Connect("p0");
    Take(back);
    Send(back, json{{"op", "rejoin"}, {"room", room}, {"token", players[0].token}});
    const std::vector<json> frames = Take(back);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["op"], "joined");
    EXPECT_EQ(frames[0]["rejoined"], true);
    EXPECT_EQ(frames[0]["actor"], 1);
    // The master is the lowest active actor again.
    EXPECT_EQ(frames[0]["room"]["master"], 1);
    EXPECT_EQ(frames[0]["room"]["players"][0]["props"]["playerIndex"], 0);
    const json& state = frames[1];
    EXPECT_EQ(state["op"], "matchState");
    EXPECT_EQ(state["commitment"], mirror.commitment);
    EXPECT_EQ(state["turn"], mirror.turn);
    EXPECT_EQ(state["round"], mirror.round);
    EXPECT_EQ(state["rollNum"], mirror.rollNum);
    EXPECT_EQ(state["phase"], mirror.PhaseName());
    EXPECT_EQ(state["dice"], json::array({mirror.dice.Dice1, mirror.dice.Dice2}));
    EXPECT_EQ(state["board"], mirror.BoardJson());
    EXPECT_EQ(state["throws"], mirror.ThrowsJson());
    EXPECT_NE(state["rejoinToken"], players[0].token);
    const auto active = TakeOps(players[1].id, "playerActive");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]["actor"], 1);
    EXPECT_EQ(active[0]["master"], 1);
    players[0].id = back;
    away.clear();

    // The bot has stopped; the player goes on from the phase it found.
    Advance(5s);
    EXPECT_TRUE(Deliver().empty());
    PlayLegal();

    // The spent token opens nothing.
    const ConnectionId again = Connect("p0");
    Send(again, json{{"op", "rejoin"}, {"room", room}, {"token", players[0].token}});
    EXPECT_EQ(ErrorCodeOf(Last(again)), Code(ErrorCode::REJOIN_REFUSED));
}

TEST_F(MatchTest, AMatchThatStopsEndsClosedWithItsSeed) {
    StartMatch({0, 1});
    PlayLegal();
    // The master takes the room back to the menu: the match ends before the level loads, and
    // game calls are plain calls again.
    Send(players[0].id, json{{"op", "loadLevel"}, {"scene", "MenuScene"}});
    const std::vector<json> frames = Take(players[1].id);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["op"], "matchEnd");
    EXPECT_EQ(frames[0]["reason"], "closed");
    EXPECT_EQ(frames[0]["throws"], 1);
    EXPECT_TRUE(
        FairDice::Verify(mirror.commitment, frames[0]["seed"].get<std::string>(), mirror.throws)
            .ok);
    EXPECT_EQ(frames[1]["op"], "loadLevel");
    EXPECT_EQ(TakeOps(players[0].id, "matchEnd").size(), 1u);
    Call(1, "RpcRollDice", json::array({3, 4}));
    EXPECT_EQ(TakeOps(players[1].id, "rpc").at(0)["sender"], 1);

    // A new match, then the service stops: its players get the seed before the shutdown.
    Send(players[0].id, json{{"op", "loadLevel"}, {"scene", "GameScene"}});
    TakeAll();
    core.Shutdown("maintenance");
    for (const Player& player : players) {
        const std::vector<json> last = Take(player.id);
        ASSERT_EQ(last.size(), 2u);
        EXPECT_EQ(last[0]["op"], "matchEnd");
        EXPECT_EQ(last[0]["reason"], "closed");
        EXPECT_EQ(last[0]["throws"], 0);
        EXPECT_EQ(last[1]["op"], "shutdown");
    }
}

// A grace period shorter than the bot's first throw.
class ShortGraceMatchTest : public MatchTest {
  protected:
    static ServerLimits Limits() {
        ServerLimits limits;
        limits.rejoinGrace = 50ms;
        return limits;
    }
    ShortGraceMatchTest() : MatchTest(Limits()) {}
};

TEST_F(ShortGraceMatchTest, ASeatNotRejoinedInTimeLeavesAndItsTurnPasses) {
    StartMatch({0, 1, 2});
    ASSERT_EQ(mirror.turn, 0);
    core.Closed(players[0].id, now);
    away = {1};
    EXPECT_EQ(TakeOps(players[1].id, "playerInactive").size(), 1u);
    TakeAll();
    Advance(40ms);
    EXPECT_TRUE(Take(players[1].id).empty());
    Advance(10ms);
    // The turn passes first, judged with the leaver still seated; then the room hears it go.
    for (const int actor : {2, 3}) {
        const std::vector<json> frames = Take(ByActor(actor).id);
        ASSERT_EQ(frames.size(), 2u) << actor;
        EXPECT_EQ(frames[0]["method"], "RpcNewTurn");
        EXPECT_EQ(frames[0]["args"], json::array({1, 1}));
        EXPECT_EQ(frames[1]["op"], "playerLeft");
        EXPECT_EQ(frames[1]["actor"], 1);
        EXPECT_EQ(frames[1]["master"], 2);
        if (actor == 2) {
            mirror.Apply(frames[0]);
        }
    }
    mirror.Leave(1);
    EXPECT_FALSE(core.NextMatchDue());
    PlayLegal();

    const ConnectionId late = Connect("p0");
    Send(late, json{{"op", "rejoin"}, {"room", room}, {"token", players[0].token}});
    EXPECT_EQ(ErrorCodeOf(Last(late)), Code(ErrorCode::REJOIN_REFUSED));
    // The connection is still good for the lobby.
    Send(late, json{{"op", "joinLobby"}});
    EXPECT_EQ(Last(late)["op"], "roomList");
}

TEST_F(MatchTest, RejoinsThatAreRefused) {
    StartMatch({0, 1});
    const ConnectionId stranger = Connect("x");
    struct Case {
        const char* name;
        json request;
        ErrorCode code;
    };
    const Case cases[] = {
        {"an unknown token",
         json{{"op", "rejoin"}, {"room", room}, {"token", std::string(32, 'a')}},
         ErrorCode::REJOIN_REFUSED},
        {"another room's name",
         json{{"op", "rejoin"}, {"room", "elsewhere"}, {"token", players[0].token}},
         ErrorCode::REJOIN_REFUSED},
        {"no token", json{{"op", "rejoin"}, {"room", room}}, ErrorCode::BAD_SHAPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(stranger, c.request);
        EXPECT_EQ(ErrorCodeOf(Last(stranger)), Code(c.code));
    }
    EXPECT_TRUE(TakeOps(players[1].id, "playerActive").empty());

    // A rejoin while the server still holds the old connection replaces it.
    const ConnectionId second = Connect("p1");
    Send(second, json{{"op", "rejoin"}, {"room", room}, {"token", players[1].token}});
    EXPECT_EQ(TakeOps(second, "matchState").size(), 1u);
    EXPECT_EQ(output.closed.at(players[1].id), CloseReason::NORMAL);
    EXPECT_TRUE(TakeOps(players[0].id, "playerLeft").empty());

    // When the last active player goes, the room and its kept seats go with it.
    core.Closed(players[0].id, now);
    core.Closed(second, now);
    EXPECT_EQ(core.GetStats().rooms, 0u);
    Send(stranger, json{{"op", "rejoin"}, {"room", room}, {"token", players[0].token}});
    EXPECT_EQ(ErrorCodeOf(Last(stranger)), Code(ErrorCode::REJOIN_REFUSED));
}

}  // namespace
}  // namespace gallop::server::testing
