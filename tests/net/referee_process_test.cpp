/*
 * Plays matches on a real server process through raw clients and checks the referee's answers to
 * legal play, forged play, dropped players and bad tokens. StartMatch seats the clients and starts
 * a mirror of the match. From then on the mirror works out the next legal request, PlayLegal sends
 * it, and NextCall reads the referee's call from each connected client and applies it to the
 * mirror once. The mirror therefore has to see each call in order, or its next request and the
 * expected values no longer fit the server. Expect drops frames with another op while it waits, so
 * the order of reads in a test matters too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/fair_dice.h"
#include "net/raw_client.h"
#include "net/server_process.h"
#include "server/match_mirror.h"

namespace gallop::net::testing {
namespace {

using json = nlohmann::json;
using server::testing::MatchMirror;

// A refereed match between raw clients of a real gallop-server: client i is actor i + 1.
class RefereeProcessTest : public ::testing::Test {
  protected:
    // Raw clients play as fast as the server answers, far above a person's message rate.
    void Launch(std::vector<std::string> flags = {}) {
        // The limits are added after a test's own flags, so each launch has them.
        flags.insert(flags.end(), {"--messages-per-second", "5000", "--message-burst", "5000"});
        server = std::make_unique<ServerProcess>(flags);
    }

    // Client i takes seat seats[i] and becomes actor i + 1, because the clients join one after
    // another: {1, 3} puts actor 1 on seat 1 and actor 2 on seat 3. A test that needs other server
    // flags calls Launch first; otherwise a plain server is started here.
    void StartMatch(const std::vector<int>& seats) {
        if (!server) {
            Launch();
        }
        for (std::size_t i = 0; i < seats.size(); ++i) {
            clients.push_back(std::make_unique<RawClient>(server->port));
            RawClient& client = *clients.back();
            client.Hello("p" + std::to_string(i));
            if (i == 0) {
                client.Send({{"op", "createRoom"}, {"options", {{"maxPlayers", 4}}}});
                room = client.Expect("joined")["room"]["name"].get<std::string>();
            } else {
                client.Send({{"op", "joinRoom"}, {"name", room}});
                client.Expect("joined");
            }
            client.Send({{"op", "setPlayerProps"}, {"props", {{"playerIndex", seats[i]}}}});
            // Waits for the client's own change to come back before the next client joins.
            client.Expect("playerProps");
        }
        // The master loads the level once it has seen every seat taken.
        for (std::size_t i = 1; i < seats.size(); ++i) {
            // The first client has already read its own change, so one more is due for each other
            // seat: two in a match of three.
            clients[0]->Expect("playerProps");
        }
        clients[0]->Send({{"op", "loadLevel"}, {"scene", "GameScene"}});
        for (auto& client : clients) {
            const json start = client->Expect("matchStart");
            // Tokens are stored in client order, so tokens[0] brings back actor 1.
            tokens.push_back(start["rejoinToken"].get<std::string>());
            mirror.Start(start);
        }
    }

    // The slot of a dropped client is null, so this may be asked only for an actor that is still
    // connected.
    RawClient& Client(int actor) { return *clients.at(static_cast<std::size_t>(actor - 1)); }
    // Sends without waiting; the caller has to read the answer, a call or an error.
    void Call(int actor, const std::string& method, const json& args) {
        Client(actor).Send({{"op", "rpc"}, {"view", 1001}, {"method", method}, {"args", args}});
    }
    // The next referee call, the same on every connected client, applied to the mirror.
    json NextCall() {
        // The first connected client's call is the one the others are compared with. The mirror
        // moves on once, after all have been read, however many clients there are. At least one
        // must be connected.
        std::optional<json> seen;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (!clients[i]) {
                continue;
            }
            const json call = clients[i]->Expect("rpc");
            if (seen) {
                EXPECT_EQ(call, *seen) << "client " << i + 1;
            } else {
                seen = call;
            }
        }
        mirror.Apply(*seen);
        return *seen;
    }
    // Sends for the actor on turn, so that actor must be connected. The request is taken before
    // NextCall moves the mirror on. Only the method is compared, because the referee puts the dice
    // into a throw itself.
    void PlayLegal() {
        const MatchMirror::Request next = mirror.Next();
        Call(mirror.ActorOnTurn(), next.method, next.args);
        const json call = NextCall();
        ASSERT_EQ(call["method"], next.method) << call.dump();
    }
    bool PlayUntil(const std::function<bool()>& reached) {
        return mirror.PlayUntil(reached, [this] { PlayLegal(); });
    }
    // Checks the revealed seed against the commitment from the start and the throws the mirror
    // collected. Comparing the count first shows that the mirror missed none.
    void ExpectVerifiedEnd(RawClient& client, const std::string& reason) {
        const json end = client.Expect("matchEnd");
        EXPECT_EQ(end["reason"], reason);
        EXPECT_EQ(end["throws"], mirror.throws.size());
        const FairDice::Verification check =
            FairDice::Verify(mirror.commitment, end["seed"].get<std::string>(), mirror.throws);
        EXPECT_TRUE(check.ok) << check.reason;
    }

    std::unique_ptr<ServerProcess> server;
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<std::string> tokens;
    std::string room;
    MatchMirror mirror;
};

TEST_F(RefereeProcessTest, ForgedCallsAreRefusedToTheSenderAloneAndTheMatchGoesOn) {
    StartMatch({0, 1, 2});
    using Phase = MatchMirror::Phase;
    // One forgery: the state to play up to, who sends what, and the expected error code. Sender
    // and request are functions because they depend on the mirror at the moment that state is
    // reached.
    struct Case {
        const char* name;
        std::function<bool()> state;
        std::function<int()> sender;
        std::function<MatchMirror::Request()> request;
        int code;
    };
    const auto onTurn = [this] { return mirror.ActorOnTurn(); };
    const auto offTurn = [this] { return mirror.ActorOffTurn(); };
    // After a throw that gives another roll the seat stays the same, so the forged turn changes
    // wait for a turn that really passes on.
    const auto turnPasses = [this] {
        return mirror.phase == Phase::TURN_END && !mirror.dice.IsRollAgain();
    };
    // Code 30 answers a sender who is not on turn, whatever it sends; code 31 answers the actor on
    // turn when the content is wrong.
    const Case cases[] = {
        {"forged dice", [this] { return mirror.phase == Phase::THROW; }, onTurn,
         [] {
             return MatchMirror::Request{"RpcRollDice", json::array({6, 6})};
         },
         31},
        {"a throw out of turn", [this] { return mirror.phase == Phase::THROW; }, offTurn,
         [] {
             return MatchMirror::Request{"RpcRollDice", json::array()};
         },
         30},
        {"an illegal move", [this] { return mirror.phase == Phase::MOVE; }, onTurn,
         [this] {
             const auto piece = core::EnumUtils::TeamPieces(MatchMirror::Team(mirror.turn))[1];
             // The piece's present position goes in as both of the last two arguments, which fits
             // no legal move.
             const int at = mirror.board.PositionOfPiece(piece);
             return MatchMirror::Request{"RpcPlayerSelectGoPiece",
                                         json::array({core::ToInt(piece), 1, at, at})};
         },
         31},
        {"a move for a seat the sender does not hold",
         [this] { return mirror.phase == Phase::MOVE; }, offTurn, [this] { return mirror.Next(); },
         30},
        {"a forged turn change", turnPasses, onTurn,
         [this] {
             const auto [seat, round] = mirror.NextTurn();
             // The round is right and the seat is one too far: if seat 2 is next, this names seat
             // 0.
             return MatchMirror::Request{"RpcNewTurn", json::array({(seat + 1) % 3, round})};
         },
         31},
        {"a forged round", turnPasses, onTurn,
         [this] {
             const auto [seat, round] = mirror.NextTurn();
             // Here the seat is right and the round alone is wrong.
             return MatchMirror::Request{"RpcNewTurn", json::array({seat, round + 5})};
         },
         31},
    };
    // All cases run in one match, one after another, so each also shows that the refusals before
    // it did no harm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PlayUntil(c.state));
        const int sender = c.sender();
        const MatchMirror::Request request = c.request();
        Call(sender, request.method, request.args);
        const json error = Client(sender).Expect("error");
        EXPECT_EQ(error["code"], c.code) << error.dump();
        EXPECT_EQ(error["request"], "rpc");
        // The legal call comes next on every client: nothing came before it.
        PlayLegal();
    }
}

TEST_F(RefereeProcessTest, AWholeMatchEndsWithASeedThatGivesEveryThrow) {
    // Seats 1 and 3 leave gaps, so seat numbers and actor numbers differ throughout.
    StartMatch({1, 3});
    ASSERT_TRUE(PlayUntil([this] { return mirror.phase == MatchMirror::Phase::ENDED; }));
    for (auto& client : clients) {
        ExpectVerifiedEnd(*client, "finished");
    }
}

TEST_F(RefereeProcessTest, ADroppedPlayerIsPlayedByTheBotAndRejoinsTheMatchAsItStands) {
    StartMatch({0, 1, 2});
    // The drop is made while seat 1 is to throw, so the dropped player is not on turn and the
    // others can play on.
    ASSERT_TRUE(PlayUntil(
        [this] { return mirror.turn == 1 && mirror.phase == MatchMirror::Phase::THROW; }));
    // The master's socket closes under it.
    clients[0].reset();
    for (const int actor : {2, 3}) {
        const json inactive = Client(actor).Expect("playerInactive");
        EXPECT_EQ(inactive["actor"], 1);
        EXPECT_EQ(inactive["master"], 2);
    }
    // When the dropped seat's turn comes, the referee plays it through to the next turn.
    ASSERT_TRUE(PlayUntil([this] { return mirror.turn == 0; }));
    // Nothing is sent in this loop: the calls for the empty seat come from the referee unasked.
    int botCalls = 0;
    while (mirror.turn == 0 && mirror.phase != MatchMirror::Phase::ENDED) {
        NextCall();
        ++botCalls;
    }
    EXPECT_GE(botCalls, 2);  // at least a throw and the turn's end
    ASSERT_NE(mirror.phase, MatchMirror::Phase::ENDED);

    // The new client stays out of `clients` until it has read its state. No client makes a play
    // meanwhile, so the mirror still shows what the server should send.
    auto back = std::make_unique<RawClient>(server->port);
    back->Hello("p0");
    back->Send({{"op", "rejoin"}, {"room", room}, {"token", tokens[0]}});
    const json joined = back->Expect("joined");
    EXPECT_EQ(joined["rejoined"], true);
    EXPECT_EQ(joined["actor"], 1);
    const json state = back->Expect("matchState");
    EXPECT_EQ(state["turn"], mirror.turn);
    EXPECT_EQ(state["round"], mirror.round);
    EXPECT_EQ(state["rollNum"], mirror.rollNum);
    EXPECT_EQ(state["phase"], mirror.PhaseName());
    EXPECT_EQ(state["board"], mirror.BoardJson());
    EXPECT_EQ(state["throws"], mirror.ThrowsJson());
    EXPECT_EQ(state["commitment"], mirror.commitment);
    for (const int actor : {2, 3}) {
        EXPECT_EQ(Client(actor).Expect("playerActive")["actor"], 1);
    }
    // Back in slot 0, the client is read by NextCall again and can send for actor 1, which the
    // rest of the match needs.
    clients[0] = std::move(back);

    ASSERT_TRUE(PlayUntil([this] { return mirror.phase == MatchMirror::Phase::ENDED; }));
    for (auto& client : clients) {
        ExpectVerifiedEnd(*client, "finished");
    }
}

TEST_F(RefereeProcessTest, PastAShortGraceTheDroppedPlayerLeavesAndItsTurnPasses) {
    // Shorter than the bot's first throw: the seat on turn is still to throw when it goes.
    Launch({"--rejoin-grace-seconds", "0.3"});
    // The server is already running with the short grace, so StartMatch does not launch another.
    StartMatch({0, 1, 2});
    ASSERT_EQ(mirror.turn, 0);
    clients[0].reset();
    for (const int actor : {2, 3}) {
        EXPECT_EQ(Client(actor).Expect("playerInactive")["actor"], 1);
    }
    // No request led to this call: when the grace ends the referee passes the turn to seat 1,
    // still in round 1.
    const json turn = NextCall();
    EXPECT_EQ(turn["method"], "RpcNewTurn");
    EXPECT_EQ(turn["args"], json::array({1, 1}));
    // The departure is read after the turn change because it comes after it; had it come first,
    // NextCall would have dropped it.
    for (const int actor : {2, 3}) {
        const json left = Client(actor).Expect("playerLeft");
        EXPECT_EQ(left["actor"], 1);
        EXPECT_EQ(left["master"], 2);
    }
    // No call carries the departure, so the mirror is told of it before it works out the next
    // play.
    mirror.Leave(1);
    PlayLegal();

    RawClient late(server->port);
    late.Hello("p0");
    late.Send({{"op", "rejoin"}, {"room", room}, {"token", tokens[0]}});
    const json refused = late.Expect("error");
    // The token is the one the player was given, but its seat is no longer held.
    EXPECT_EQ(refused["code"], 32);
    EXPECT_EQ(refused["name"], "REJOIN_REFUSED");
}

TEST_F(RefereeProcessTest, AnUnknownTokenIsRefusedAndAVersionOneClientIsTurnedAway) {
    StartMatch({0, 1});
    RawClient stranger(server->port);
    stranger.Hello("x");
    stranger.Send(
        {{"op", "rejoin"}, {"room", room}, {"token", "0123456789abcdef0123456789abcdef"}});
    EXPECT_EQ(stranger.Expect("error")["code"], 32);
    // The connection stays good.
    stranger.Send({{"op", "joinLobby"}});
    stranger.Expect("joinedLobby");

    RawClient old(server->port);
    // Written out by hand because Hello sends the current protocol version and waits for a
    // welcome.
    old.Send({{"op", "hello"}, {"protocol", 1}, {"version", "1.0"}, {"nickname", "old"}});
    const json error = old.Expect("error");
    EXPECT_EQ(error["code"], 9);
    EXPECT_EQ(error["name"], "PROTOCOL_VERSION");
    // This read has to come before the check below, since the close code is filled in when a read
    // finds the connection ended. 1000 is WebSocket's normal closure.
    EXPECT_FALSE(old.Receive());
    EXPECT_EQ(old.closeCode, 1000);
}

}  // namespace
}  // namespace gallop::net::testing
