/*
 * Runs the server core through its JSON protocol: a test opens connections, sends frames, and
 * compares the replies, broadcasts and close reasons with what the rules promise. Connect gives a
 * player who has already said hello, while core.Open gives a bare connection still waiting for it.
 * Last looks at the newest message and can be read repeatedly; Take and TakeOps use up what they
 * return, so tests drain earlier traffic before they count new messages. Time is the variable now,
 * moved by hand, which makes allowances and timeouts repeatable without waiting.
 */
#include <algorithm>
#include <optional>
#include <random>
#include <set>

#include "server/core_fixture.h"
#include "server/text_rules.h"

namespace gallop::server {
namespace {

using testing::CoreFixture;
using json = nlohmann::json;
using net::ErrorCode;

// Gives the number that ErrorCodeOf's result is compared with, so expectations compare two
// integers.
int Code(ErrorCode code) {
    return static_cast<int>(code);
}

// GoogleTest constructs a new fixture object for each test. This empty subclass keeps the
// fixture's default limits, where LimitedCoreTest passes smaller ones.
class ServerCoreTest : public CoreFixture {};

TEST_F(ServerCoreTest, HelloGatesEveryOtherOpAndChecksTheProtocol) {
    const ConnectionId early = core.Open(now);
    // No hello was sent on this connection, so even a well-formed op is refused because of its
    // state.
    Send(early, json{{"op", "joinLobby"}});
    EXPECT_EQ(ErrorCodeOf(Last(early)), Code(ErrorCode::BAD_STATE));

    const ConnectionId old = core.Open(now);
    // Protocol 0 is refused, and unlike the state error above the refusal also ends the
    // connection. The hello further down carries 2, the number the server accepts.
    Send(old, json{{"op", "hello"}, {"protocol", 0}, {"version", "1"}, {"nickname", "x"}});
    EXPECT_EQ(ErrorCodeOf(Last(old)), Code(ErrorCode::PROTOCOL_VERSION));
    // at() throws when the id is absent, so this also fails if the connection was left open.
    EXPECT_EQ(output.closed.at(old), CloseReason::NORMAL);

    const ConnectionId ok = Connect("ana");
    // The protocol number is right here, so the refusal comes from the connection having been
    // welcomed already.
    Send(ok, json{{"op", "hello"}, {"protocol", 2}, {"version", "1"}, {"nickname", "x"}});
    EXPECT_EQ(ErrorCodeOf(Last(ok)), Code(ErrorCode::BAD_STATE));
    // Three connections were opened but one player counts: early never got past hello and old was
    // closed.
    EXPECT_EQ(core.GetStats().playersOnline, 1u);
}

TEST_F(ServerCoreTest, NicknamesAreCheckedForLengthAndCharacters) {
    struct Case {
        std::string nickname;
        bool accepted;
    };
    // The boundary is 32 characters: 32 pass and 33 fail. The byte C3 starts a two-byte UTF-8
    // sequence that never ends, while E2 80 A8 is valid UTF-8 for the line separator U+2028 and is
    // still refused. An empty nickname is allowed.
    const Case cases[] = {{"", true},
                          {"Ana María", true},
                          {std::string(32, 'a'), true},
                          {std::string(33, 'a'), false},
                          {"tab\there", false},
                          {"\xC3", false},
                          {"nul\x01", false},
                          {"\xE2\x80\xA8", false}};
    for (const Case& c : cases) {
        const ConnectionId fresh = core.Open(now);
        // Built by hand so invalid bytes reach the server as they are.
        std::string frame = R"({"op":"hello","protocol":2,"version":"1","nickname":")";
        // The nickname goes in unescaped, which keeps the frame's quoting intact because no case
        // contains a quote or a backslash.
        frame += c.nickname;
        frame += "\"}";
        SendRaw(fresh, frame);
        const bool welcomed = Last(fresh).value("op", "") == "welcome";
        // Either code counts as a rejection. Raw control characters and broken UTF-8 already make
        // the frame invalid JSON, so parsing can fail before the nickname rule runs; the 33
        // letters and U+2028 parse properly and need that rule.
        const bool rejected = ErrorCodeOf(Last(fresh)) == Code(ErrorCode::BAD_NICKNAME) ||
                              ErrorCodeOf(Last(fresh)) == Code(ErrorCode::BAD_JSON);
        EXPECT_EQ(welcomed, c.accepted) << c.nickname;
        // Checked apart from welcomed, so a reply that is neither a welcome nor one of the two
        // expected errors fails the case.
        EXPECT_EQ(rejected, !c.accepted) << c.nickname;
    }
}

TEST_F(ServerCoreTest, ActorsFollowJoinOrderAndEveryoneSeesTheSameList) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const ConnectionId c = Connect("c");
    const std::string room = CreateRoom(a);
    EXPECT_FALSE(room.empty());
    JoinRoom(b, room);
    JoinRoom(c, room);
    const json joined = Last(c);
    ASSERT_EQ(joined["op"], "joined");
    // The creator is actor 1 and b is 2, which makes c the third; the master is still the creator.
    EXPECT_EQ(joined["actor"], 3);
    EXPECT_EQ(joined["room"]["master"], 1);
    std::vector<std::string> names;
    for (const json& p : joined["room"]["players"]) {
        names.push_back(p["nickname"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    // The first player hears of the two later arrivals, in order, and gets no such notice about
    // itself.
    const auto entered = TakeOps(a, "playerJoined");
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0]["player"]["actor"], 2);
    EXPECT_EQ(entered[1]["player"]["actor"], 3);
}

TEST_F(ServerCoreTest, JoinFailuresNameTheReason) {
    const ConnectionId host = Connect("host");
    // With one seat, the host fills its own room, which sets up the ROOM_FULL case.
    const std::string room = CreateRoom(host, json{{"maxPlayers", 1}});
    const ConnectionId other = Connect("other");
    const ConnectionId closer = Connect("closer");
    const std::string closed = CreateRoom(closer);
    // The creator stays inside, so the room still exists when others try it and the answer is
    // ROOM_CLOSED, not ROOM_NOT_FOUND.
    Send(closer, json{{"op", "setRoomProps"}, {"open", false}});

    struct Case {
        json request;
        ErrorCode code;
    };
    // The requests run in order on one connection that never gets into a room, which is why
    // leaveRoom at the end is a state error. joinRandom finds nothing because one room is full and
    // the other closed. createRoom collides with a name that is still in use.
    const Case cases[] = {
        {json{{"op", "joinRoom"}, {"name", "nope"}}, ErrorCode::ROOM_NOT_FOUND},
        {json{{"op", "joinRoom"}, {"name", room}}, ErrorCode::ROOM_FULL},
        {json{{"op", "joinRoom"}, {"name", closed}}, ErrorCode::ROOM_CLOSED},
        {json{{"op", "joinRandom"}}, ErrorCode::NO_MATCH},
        {json{{"op", "createRoom"}, {"name", room}}, ErrorCode::ROOM_EXISTS},
        {json{{"op", "leaveRoom"}}, ErrorCode::BAD_STATE},
    };
    for (const Case& c : cases) {
        Send(other, c.request);
        EXPECT_EQ(ErrorCodeOf(Last(other)), Code(c.code)) << c.request.dump();
        // The error repeats the op it answers, so a client can match it to its request.
        EXPECT_EQ(Last(other)["request"], c.request["op"]);
    }
    EXPECT_FALSE(output.closed.contains(other)) << "room errors are not abuse";
}

TEST_F(ServerCoreTest, GameVersionsDoNotMeet) {
    const ConnectionId oldClient = Connect("old", "1.0");
    const ConnectionId newClient = Connect("new", "2.0");
    const std::string room = CreateRoom(oldClient);
    // The room is open and has free seats, so the version is what hides it. The joiner gets the
    // same error as for a name that does not exist.
    JoinRoom(newClient, room);
    EXPECT_EQ(ErrorCodeOf(Last(newClient)), Code(ErrorCode::ROOM_NOT_FOUND));
    Send(newClient, json{{"op", "joinRandom"}});
    EXPECT_EQ(ErrorCodeOf(Last(newClient)), Code(ErrorCode::NO_MATCH));
}

TEST_F(ServerCoreTest, RoomNamesAreTakenWithinTheirGameVersionOnly) {
    const ConnectionId oldHost = Connect("oldHost", "1.0");
    const ConnectionId newHost = Connect("newHost", "2.0");
    Send(oldHost, json{{"op", "createRoom"}, {"name", "x"}});
    ASSERT_EQ(Last(oldHost)["op"], "joined");
    Send(newHost, json{{"op", "createRoom"}, {"name", "x"}});
    ASSERT_EQ(Last(newHost)["op"], "joined") << Last(newHost).dump();
    EXPECT_EQ(Last(newHost)["created"], true);
    // Two rooms with the same name count separately, so a name identifies a room only together
    // with its game version.
    EXPECT_EQ(core.GetStats().rooms, 2u);
    EXPECT_EQ(core.ListedRooms("1.0"), std::vector<std::string>{"x"});
    EXPECT_EQ(core.ListedRooms("2.0"), std::vector<std::string>{"x"});

    // Each version's joiner finds its own version's room; the name stays taken in both.
    const ConnectionId oldGuest = Connect("oldGuest", "1.0");
    const ConnectionId newGuest = Connect("newGuest", "2.0");
    JoinRoom(oldGuest, "x");
    JoinRoom(newGuest, "x");
    // The first player listed is the creator, which shows whose room the guest landed in.
    EXPECT_EQ(Last(oldGuest)["room"]["players"][0]["nickname"], "oldHost");
    EXPECT_EQ(Last(newGuest)["room"]["players"][0]["nickname"], "newHost");
    const ConnectionId again = Connect("again", "2.0");
    Send(again, json{{"op", "createRoom"}, {"name", "x"}});
    EXPECT_EQ(ErrorCodeOf(Last(again)), Code(ErrorCode::ROOM_EXISTS));

    // One version's room going leaves the other's as it was.
    Send(newHost, json{{"op", "leaveRoom"}});
    // The room goes away when its last player leaves, so host and guest both have to go before the
    // 2.0 list is empty.
    Send(newGuest, json{{"op", "leaveRoom"}});
    EXPECT_TRUE(core.ListedRooms("2.0").empty());
    EXPECT_EQ(core.ListedRooms("1.0"), std::vector<std::string>{"x"});
    // Drops the guest's earlier messages, so the count below covers just the event raised next.
    Take(oldGuest);
    Send(oldHost, json{{"op", "raiseEvent"}, {"code", 1}});
    EXPECT_EQ(TakeOps(oldGuest, "event").size(), 1u);
    // The same request was refused with ROOM_EXISTS above; it succeeds now because the name became
    // free with the room.
    Send(again, json{{"op", "createRoom"}, {"name", "x"}});
    EXPECT_EQ(Last(again)["op"], "joined");
}

TEST_F(ServerCoreTest, CapacityHoldsWhenManyRaceForTheSeats) {
    const ConnectionId host = Connect("host");
    const std::string room = CreateRoom(host);
    // Starts at 1 because the host already has a seat.
    int joined = 1;
    int full = 0;
    for (int i = 0; i < 99; ++i) {
        const ConnectionId id = Connect("p" + std::to_string(i));
        // Even numbers join by name and odd ones at random, so both paths compete for the same
        // seats. The default room has four: p0, p1 and p2 fill it beside the host, and the other
        // 96 are refused.
        Send(id,
             i % 2 == 0 ? json{{"op", "joinRoom"}, {"name", room}} : json{{"op", "joinRandom"}});
        if (Last(id)["op"] == "joined") {
            ++joined;
        } else {
            ++full;
        }
    }
    EXPECT_EQ(joined, 4);
    EXPECT_EQ(full, 96);
    EXPECT_EQ(core.GetStats().playersInRooms, 4u);
}

TEST_F(ServerCoreTest, MasterIsTheLowestRemainingActorOnLeaveAndOnDrop) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const ConnectionId c = Connect("c");
    const std::string room = CreateRoom(a);
    JoinRoom(b, room);
    JoinRoom(c, room);
    // Clears the joining traffic so the playerLeft counts below start from zero.
    Take(b);
    Take(c);

    // The master leaves by request. Actor numbers are not handed out again or shifted, so b is
    // still 2 and becomes master as the lowest one left.
    Send(a, json{{"op", "leaveRoom"}});
    EXPECT_EQ(Last(a)["op"], "left");
    auto left = TakeOps(c, "playerLeft");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["actor"], 1);
    EXPECT_EQ(left[0]["master"], 2);

    // A dropped connection must produce the same notice as a request to leave, here with the
    // mastership passing from 2 to 3.
    core.Closed(b);  // the socket dropped
    left = TakeOps(c, "playerLeft");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["actor"], 2);
    EXPECT_EQ(left[0]["master"], 3);

    // The new master holds the master's powers.
    Send(c, json{{"op", "setRoomProps"}, {"visible", false}});
    EXPECT_EQ(Last(c)["op"], "roomProps");
}

TEST_F(ServerCoreTest, PlayerPropertiesAreOwnAndReachEveryoneInOrder) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const std::string room = CreateRoom(a);
    JoinRoom(b, room);
    Take(a);
    Take(b);

    Send(b, json{{"op", "setPlayerProps"}, {"props", {{"playerIndex", 2}, {"stateReady", false}}}});
    Send(b, json{{"op", "setPlayerProps"}, {"props", {{"stateReady", true}}}});
    // The sender receives its own updates too, in the same order as the others. The order matters
    // because stateReady goes from false to true.
    for (const ConnectionId id : {a, b}) {
        const auto updates = TakeOps(id, "playerProps");
        ASSERT_EQ(updates.size(), 2u);
        EXPECT_EQ(updates[0]["actor"], 2);
        EXPECT_EQ(updates[1]["props"]["stateReady"], true);
    }
    // Naming an actor: its own goes through, another's is not permitted, and one that is no
    // actor number at all is a malformed field.
    struct ActorCase {
        json actor;
        std::optional<ErrorCode> code;  // none: accepted
    };
    // b is actor 2. The number 18446744073709551615 is the largest unsigned 64-bit value: a whole
    // number, so it counts as someone else's actor and must not wrap to a small or negative one.
    // 2.0 equals 2 in value but is stored as a floating-point number, so it is malformed like the
    // strings.
    const ActorCase actorCases[] = {
        {2, std::nullopt},
        {1, ErrorCode::NOT_PERMITTED},
        {99, ErrorCode::NOT_PERMITTED},
        {json::parse("18446744073709551615"), ErrorCode::NOT_PERMITTED},
        {"2", ErrorCode::BAD_SHAPE},
        {"1", ErrorCode::BAD_SHAPE},
        {2.5, ErrorCode::BAD_SHAPE},
        {2.0, ErrorCode::BAD_SHAPE},
        {json::array({2}), ErrorCode::BAD_SHAPE},
        {json::object({{"actor", 2}}), ErrorCode::BAD_SHAPE},
        {true, ErrorCode::BAD_SHAPE},
        {nullptr, ErrorCode::BAD_SHAPE},
    };
    for (const ActorCase& c : actorCases) {
        now += std::chrono::seconds(10);  // keep the abuse allowance topped up
        Send(b, json{{"op", "setPlayerProps"}, {"actor", c.actor}, {"props", {{"seen", true}}}});
        if (!c.code) {
            EXPECT_EQ(Last(b)["op"], "playerProps") << c.actor.dump();
            // An accepted update reaches a exactly once. Taking it here also keeps it from
            // spoiling the emptiness check of the next refused case.
            EXPECT_EQ(TakeOps(a, "playerProps").size(), 1u) << c.actor.dump();
            continue;
        }
        EXPECT_EQ(ErrorCodeOf(Last(b)), Code(*c.code))
            << c.actor.dump() << " -> " << Last(b).dump();
        // A shape error has to name the field, quotes included, so the client's author can tell
        // which part was wrong.
        if (*c.code == ErrorCode::BAD_SHAPE) {
            EXPECT_NE(Last(b).value("message", "").find("'actor'"), std::string::npos)
                << Last(b).dump();
        }
        // A refused update must not be relayed to the rest of the room.
        EXPECT_TRUE(TakeOps(a, "playerProps").empty()) << c.actor.dump();
    }

    const ConnectionId late = Connect("late");
    JoinRoom(late, room);
    // Index 1 is b, the second to join. The room keeps properties, so a player who missed the
    // updates gets their current values on joining.
    EXPECT_EQ(Last(late)["room"]["players"][1]["props"]["stateReady"], true);

    // Removing with null, and the limits.
    Send(b, json{{"op", "setPlayerProps"}, {"props", {{"stateReady", nullptr}}}});
    EXPECT_EQ(Last(b)["op"], "playerProps");
    json many = json::object();
    // Builds the 33 keys k0 to k32, too many for one player.
    for (int i = 0; i < 33; ++i) {
        many["k" + std::to_string(i)] = i;
    }
    Send(b, json{{"op", "setPlayerProps"}, {"props", many}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::LIMIT_EXCEEDED));
    // A value of 1100 characters is a limit error, like too many keys, whereas the 33-character
    // key below is reported as a malformed field.
    Send(b, json{{"op", "setPlayerProps"}, {"props", {{"big", std::string(1100, 'x')}}}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::LIMIT_EXCEEDED));
    Send(b, json{{"op", "setPlayerProps"}, {"props", {{std::string(33, 'k'), 1}}}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::BAD_SHAPE));
}

TEST_F(ServerCoreTest, EventsGoToTheirReceiverGroupInOneRoomOrder) {
    // a is the creator, so it is actor 1 and the master that the receivers value "master" points
    // to.
    const auto [a, b, c, room] = SeatThreePlayers();

    Send(b, json{{"op", "raiseEvent"}, {"code", 101}, {"content", {0, 3}}, {"receivers", "all"}});
    Send(c, json{{"op", "raiseEvent"}, {"code", 1}, {"receivers", "others"}});
    Send(b, json{{"op", "raiseEvent"}, {"code", 2}, {"receivers", "all"}});
    Send(c, json{{"op", "raiseEvent"}, {"code", 3}, {"receivers", "master"}});

    // Uses up the events it returns, so a second call for the same player would not see them
    // again.
    auto codes = [&](ConnectionId id) {
        std::vector<int> result;
        for (const json& e : TakeOps(id, "event")) {
            result.push_back(e["code"]);
        }
        return result;
    };
    // a gets all four: both sent to all, c's to the others, and the one for the master. b misses
    // the 3 meant for the master; c misses that one and its own 1.
    EXPECT_EQ(codes(a), (std::vector<int>{101, 1, 2, 3}));
    EXPECT_EQ(codes(b), (std::vector<int>{101, 1, 2}));  // own copies in place
    EXPECT_EQ(codes(c), (std::vector<int>{101, 2}));

    // 203 is the code the server sends to a kicked player, so a client may not raise it and fake a
    // kick.
    Send(b, json{{"op", "raiseEvent"}, {"code", 203}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::NOT_PERMITTED));
    // 256 is refused as malformed, while the reserved 203 is well formed but not permitted.
    Send(b, json{{"op", "raiseEvent"}, {"code", 256}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::BAD_SHAPE));
    Send(b, json{{"op", "raiseEvent"}, {"code", 5}, {"receivers", "everyone"}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::BAD_SHAPE));
}

TEST_F(ServerCoreTest, RemoteCallsAreRelayedToTheOthersOnly) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    JoinRoom(b, CreateRoom(a));
    Take(a);
    Take(b);
    // The JSON library reads a braced list as an object only if each item is a pair led by a
    // string, so {3, 4} becomes the array [3,4].
    Send(a, json{{"op", "rpc"}, {"view", 1}, {"method", "RpcRollDice"}, {"args", {3, 4}}});
    // The caller gets neither a copy nor a confirmation, so it has to run the call locally by
    // itself.
    EXPECT_TRUE(Take(a).empty());
    const auto calls = TakeOps(b, "rpc");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["sender"], 1);
    EXPECT_EQ(calls[0]["args"], json({3, 4}));
    // The method name must have the form of an identifier; dots and slashes are refused before
    // anything is relayed.
    Send(a, json{{"op", "rpc"}, {"view", 1}, {"method", "../etc"}});
    EXPECT_EQ(ErrorCodeOf(Last(a)), Code(ErrorCode::BAD_SHAPE));
}

TEST_F(ServerCoreTest, OnlyTheMasterKicksAndTheKickedPlayerIsOut) {
    const auto [a, b, c, room] = SeatThreePlayers();

    // Actor 3 exists, so the refusal is about b's role. The master's attempt on actor 9 passes
    // that check and fails on the missing player.
    Send(b, json{{"op", "kick"}, {"actor", 3}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::NOT_PERMITTED));
    Send(a, json{{"op", "kick"}, {"actor", 9}});
    EXPECT_EQ(ErrorCodeOf(Last(a)), Code(ErrorCode::PLAYER_NOT_FOUND));

    // Leaves b's queue empty, so the two messages checked below are exactly what the kick
    // produced, with the event ahead of the notice that it left.
    Take(b);
    Send(a, json{{"op", "kick"}, {"actor", 2}});
    const auto kicked = Take(b);
    ASSERT_EQ(kicked.size(), 2u);
    EXPECT_EQ(kicked[0]["op"], "event");
    EXPECT_EQ(kicked[0]["code"], 203);
    EXPECT_EQ(kicked[1]["op"], "left");
    EXPECT_EQ(kicked[1]["cause"], "kicked");
    EXPECT_EQ(TakeOps(c, "playerLeft").at(0)["actor"], 2);

    // A client that ignores the kick has no room to talk to.
    Send(b, json{{"op", "raiseEvent"}, {"code", 1}});
    EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::BAD_STATE));
    // The refused event must not leak to those who stayed.
    EXPECT_TRUE(TakeOps(c, "event").empty());
}

TEST_F(ServerCoreTest, OnlyTheMasterClosesHidesOrLoadsALevel) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const std::string room = CreateRoom(a);
    JoinRoom(b, room);
    Take(a);
    // b is a member but not the master, and all three requests are refused to it.
    for (const json& request : {json{{"op", "setRoomProps"}, {"open", false}},
                                json{{"op", "setRoomProps"}, {"visible", false}},
                                json{{"op", "loadLevel"}, {"scene", "Showcase"}}}) {
        Send(b, request);
        EXPECT_EQ(ErrorCodeOf(Last(b)), Code(ErrorCode::NOT_PERMITTED)) << request.dump();
    }
    // Permission depends on the fields and not on the op: any member may change custom properties
    // through the same setRoomProps that was just refused for open and visible.
    Send(b, json{{"op", "setRoomProps"}, {"props", {{"n", "renamed"}}}});
    EXPECT_EQ(Last(a)["op"], "roomProps");

    Take(b);
    Send(a, json{{"op", "loadLevel"}, {"scene", "Showcase"}});
    // The master loads the level itself, so the server tells only the others.
    EXPECT_TRUE(TakeOps(a, "loadLevel").empty());
    EXPECT_EQ(TakeOps(b, "loadLevel").at(0)["scene"], "Showcase");
    const ConnectionId late = Connect("late");
    JoinRoom(late, room);
    // The room remembers its level, so a late joiner learns it from the joined reply without a
    // loadLevel message.
    EXPECT_EQ(Last(late)["room"]["level"], "Showcase");
}

// The lobby's list, as a client applying the updates sees it, equals the open and visible
// rooms with a free seat after every change of a random run.
TEST_F(ServerCoreTest, LobbyListFollowsEveryChange) {
    const ConnectionId watcher = Connect("watcher");
    Send(watcher, json{{"op", "joinLobby"}});
    std::set<std::string> seen;
    // Plays the client's part: a full list replaces what is known, a removed entry deletes its
    // name, and any other entry adds or refreshes one. Erasing an unknown name or inserting a
    // known one changes nothing.
    auto apply = [&] {
        for (const json& update : TakeOps(watcher, "roomList")) {
            if (update.value("full", false)) {
                seen.clear();
            }
            for (const json& room : update["rooms"]) {
                if (room.value("removed", false)) {
                    seen.erase(room["name"].get<std::string>());
                } else {
                    seen.insert(room["name"].get<std::string>());
                    // A listed room must have a free seat. One that fills up has to arrive as
                    // removed, not as an entry with equal counts.
                    EXPECT_LT(room["players"].get<int>(), room["maxPlayers"].get<int>());
                }
            }
        }
    };
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing step
    // number can be reproduced.
    std::mt19937 random(3);
    std::vector<ConnectionId> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back(Connect("p" + std::to_string(i)));
    }
    for (int step = 0; step < 400; ++step) {
        const ConnectionId who = players[random() % players.size()];
        // Many of these requests are refused, such as leaving without being in a room. That is
        // wanted: a refusal must leave the list as it was.
        switch (random() % 5) {
            case 0:
                Send(who,
                     json{{"op", "createRoom"}, {"options", {{"maxPlayers", 1 + random() % 3}}}});
                break;
            case 1:
                Send(who, json{{"op", "joinRandom"}});
                break;
            case 2:
                Send(who, json{{"op", "leaveRoom"}});
                break;
            case 3:
                Send(who, json{{"op", "setRoomProps"}, {"open", random() % 2 == 0}});
                break;
            default:
                Send(who, json{{"op", "setRoomProps"}, {"visible", random() % 2 == 0}});
                break;
        }
        apply();
        const auto listed = core.ListedRooms("1.0");
        EXPECT_EQ(seen, std::set<std::string>(listed.begin(), listed.end())) << "step " << step;
        // The 400 steps span 40 seconds shared by twelve players, which lets the request
        // allowances refill.
        now += std::chrono::milliseconds(100);
    }
}

TEST_F(ServerCoreTest, LobbyListCarriesOnlyTheListedProperties) {
    const ConnectionId watcher = Connect("watcher");
    Send(watcher, json{{"op", "joinLobby"}});
    const ConnectionId host = Connect("host");
    // lobbyProps picks the properties shown in the lobby. The room also holds secret, and the
    // exact comparison below fails if it appears there.
    CreateRoom(host, json{{"maxPlayers", 4},
                          {"props", {{"n", "Ana"}, {"a", 3}, {"secret", 1}}},
                          {"lobbyProps", {"n", "a"}}});
    const auto updates = TakeOps(watcher, "roomList");
    ASSERT_EQ(updates.size(), 2u);  // the full list on joining, then the new room
    const json& entry = updates[1]["rooms"][0];
    EXPECT_EQ(entry["props"], (json{{"n", "Ana"}, {"a", 3}}));
    EXPECT_EQ(entry["players"], 1);
    EXPECT_EQ(entry["maxPlayers"], 4);
}

TEST_F(ServerCoreTest, BatchedLobbyUpdatesLeaveOncePerFlushWithEachRoomsLatestEntry) {
    // Without this, updates go out as changes happen, as the other lobby tests rely on.
    core.SetBatchedLobbyUpdates(true);
    const ConnectionId watcher = Connect("watcher");
    Send(watcher, json{{"op", "joinLobby"}});
    // Discards the full list sent on joining, so what follows is batched updates alone.
    Take(watcher);
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const ConnectionId c = Connect("c");
    const std::string first = CreateRoom(a);
    JoinRoom(b, first);  // the same room again: only its latest entry counts
    const std::string second = CreateRoom(c);
    Send(c, json{{"op", "leaveRoom"}});  // listed and gone within the batch
    EXPECT_TRUE(TakeOps(watcher, "roomList").empty()) << "nothing before the flush";
    EXPECT_TRUE(core.HasLobbyUpdates());

    // A newcomer to the lobby: what waited goes to the others first, its full list has it all.
    const ConnectionId late = Connect("late");
    Send(late, json{{"op", "joinLobby"}});
    const auto updates = TakeOps(watcher, "roomList");
    ASSERT_EQ(updates.size(), 1u);
    // The room's first entry, with one player, was replaced by the one with two. The second room
    // came and went unseen by the watcher, yet is reported as removed, so clients must accept
    // removals of names they never had.
    const json expected = json::array({json{{"name", first},
                                            {"players", 2},
                                            {"maxPlayers", 4},
                                            {"open", true},
                                            {"visible", true},
                                            {"props", json::object()}},
                                       json{{"name", second}, {"removed", true}}});
    EXPECT_EQ(updates[0]["rooms"], expected);
    const auto lateLists = TakeOps(late, "roomList");
    ASSERT_EQ(lateLists.size(), 1u);
    EXPECT_TRUE(lateLists[0].value("full", false));
    // The newcomer's full list holds live rooms only, so the removal is not in it.
    EXPECT_EQ(lateLists[0]["rooms"], json::array({expected[0]}));

    // The newcomer's join already sent the batch, so this flush has nothing left to send.
    core.FlushLobbyUpdates();
    EXPECT_TRUE(TakeOps(watcher, "roomList").empty()) << "nothing twice";
    Send(b, json{{"op", "leaveRoom"}});
    core.FlushLobbyUpdates();
    for (const ConnectionId id : {watcher, late}) {
        const auto after = TakeOps(id, "roomList");
        ASSERT_EQ(after.size(), 1u);
        // b left, taking the room from two players to one; watcher and newcomer each get it in a
        // single update.
        EXPECT_EQ(after[0]["rooms"][0]["players"], 1);
    }
}

TEST_F(ServerCoreTest, MalformedAndForbiddenMessagesGetNamedErrors) {
    const ConnectionId id = Connect("x");
    struct Case {
        std::string frame;
        ErrorCode code;
    };
    // Checks go from syntax to shape to state. "[1,2]" parses but is no object, and the 64 nested
    // brackets are refused for depth though they are just 128 bytes long. A maxPlayers of
    // 18446744073709551615 must be caught before it could wrap into range. The last three are well
    // formed and fail because the connection is in no room or lobby.
    const Case cases[] = {
        {"not json", ErrorCode::BAD_JSON},
        {"", ErrorCode::BAD_JSON},
        {"[1,2]", ErrorCode::BAD_SHAPE},
        {R"({"op":7})", ErrorCode::BAD_SHAPE},
        {R"({"noop":"x"})", ErrorCode::BAD_SHAPE},
        {R"({"op":"fly"})", ErrorCode::UNKNOWN_OP},
        {R"({"op":"ping","rid":"x","t":1})", ErrorCode::BAD_SHAPE},
        {R"({"op":"ping"})", ErrorCode::BAD_SHAPE},
        {std::string(64, '[') + std::string(64, ']'), ErrorCode::TOO_LARGE},
        {R"({"op":"createRoom","options":{"maxPlayers":"four"}})", ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","options":{"maxPlayers":99}})", ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","options":{"maxPlayers":18446744073709551615}})",
         ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","options":{"isOpen":1}})", ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","options":{"props":[]}})", ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","options":{"lobbyProps":[1]}})", ErrorCode::BAD_SHAPE},
        {R"({"op":"createRoom","name":"a\u0000b"})", ErrorCode::BAD_SHAPE},
        {R"({"op":"joinRoom"})", ErrorCode::BAD_SHAPE},
        {R"({"op":"raiseEvent","code":1})", ErrorCode::BAD_STATE},
        {R"({"op":"loadLevel","scene":"GameScene"})", ErrorCode::BAD_STATE},
        {R"({"op":"leaveLobby"})", ErrorCode::BAD_STATE},
    };
    // Default limits, read for the frame size used after the loop.
    ServerLimits generous;
    for (const Case& c : cases) {
        now += std::chrono::seconds(10);  // keep the abuse allowance topped up
        SendRaw(id, c.frame);
        EXPECT_EQ(ErrorCodeOf(Last(id)), Code(c.code)) << c.frame << " -> " << Last(id).dump();
        EXPECT_FALSE(Last(id).value("message", "").empty());
    }
    // One byte over the limit. Blanks are not valid JSON either, so TOO_LARGE shows that size is
    // judged before parsing.
    SendRaw(id, std::string(generous.maxFrameBytes + 1, ' '));
    EXPECT_EQ(ErrorCodeOf(Last(id)), Code(ErrorCode::TOO_LARGE));
    Send(id, json{{"op", "ping"}, {"t", 5}, {"rid", 42}});
    EXPECT_EQ(Last(id)["op"], "pong");
    // An error carries the request's rid as well, so the client can tell which request failed.
    Send(id, json{{"op", "fly"}, {"rid", 43}});
    EXPECT_EQ(Last(id)["rid"], 43);
    EXPECT_FALSE(output.closed.contains(id));
}

TEST_F(ServerCoreTest, RepeatedAbuseClosesOnlyThatConnection) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    JoinRoom(b, CreateRoom(a));
    const ConnectionId abuser = Connect("abuser");
    // The clock stands still, so the abuse allowance cannot refill. The loop ends once the server
    // closes the connection, with 50 tries as the upper bound.
    for (int i = 0; i < 50 && !output.closed.contains(abuser); ++i) {
        SendRaw(abuser, "garbage");
    }
    EXPECT_EQ(output.closed.at(abuser), CloseReason::POLICY);
    Take(b);
    // The room of the two bystanders must go on relaying after the abuser is gone.
    Send(a, json{{"op", "raiseEvent"}, {"code", 1}});
    EXPECT_EQ(TakeOps(b, "event").size(), 1u);
}

TEST_F(ServerCoreTest, FloodingIsRateLimitedThenClosed) {
    const ConnectionId id = Connect("flood");
    int limited = 0;
    // No time passes between these pings. Some must be answered with RATE_LIMITED before the
    // connection is closed, so a client gets a warning first.
    for (int i = 0; i < 400 && !output.closed.contains(id); ++i) {
        Send(id, json{{"op", "ping"}, {"t", i}});
        if (ErrorCodeOf(Last(id)) == Code(ErrorCode::RATE_LIMITED)) {
            ++limited;
        }
    }
    EXPECT_GT(limited, 0);
    EXPECT_EQ(output.closed.at(id), CloseReason::POLICY);

    const ConnectionId steady = Connect("steady");
    for (int i = 0; i < 400; ++i) {  // 50 per second is within the limit
        // One ping per 20 ms over 400 rounds makes 8 seconds of steady traffic, enough to show
        // that the allowance refills as fast as it is used.
        now += std::chrono::milliseconds(20);
        Send(steady, json{{"op", "ping"}, {"t", i}});
        ASSERT_EQ(Last(steady)["op"], "pong");
    }
}

TEST_F(ServerCoreTest, IdleAndSilentConnectionsTimeOut) {
    const ConnectionId silent = core.Open(now);
    const ConnectionId idle = Connect("idle");
    const ConnectionId busy = Connect("busy");
    // Silent never says hello and idle says nothing after it. Busy sends before each Tick, so its
    // last activity is always fresh when timeouts are judged; 40 seconds is enough for the other
    // two to expire.
    for (int i = 0; i < 40; ++i) {
        now += std::chrono::seconds(1);
        Send(busy, json{{"op", "ping"}, {"t", i}});
        core.Tick(now);
    }
    EXPECT_EQ(output.closed.at(silent), CloseReason::TIMEOUT);
    EXPECT_EQ(output.closed.at(idle), CloseReason::TIMEOUT);
    EXPECT_FALSE(output.closed.contains(busy));
}

TEST_F(ServerCoreTest, ShutdownTellsEveryoneThenCloses) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    JoinRoom(b, CreateRoom(a));
    core.Shutdown("maintenance");
    // The notice has to be the last message, followed by a close that carries the shutdown reason.
    for (const ConnectionId id : {a, b}) {
        EXPECT_EQ(Last(id)["op"], "shutdown");
        EXPECT_EQ(output.closed.at(id), CloseReason::SHUTDOWN);
    }
    EXPECT_EQ(core.GetStats().rooms, 0u);
}

TEST_F(ServerCoreTest, PingReportsThePlayerCounts) {
    const ConnectionId a = Connect("a");
    Connect("b");
    CreateRoom(a);
    Send(a, json{{"op", "ping"}, {"t", 12.5}});
    // The client's t comes back unchanged, fraction included.
    EXPECT_EQ(Last(a)["t"], 12.5);
    // Both players are online, but only a has a room.
    EXPECT_EQ(Last(a)["online"], 2);
    EXPECT_EQ(Last(a)["inRooms"], 1);
}

// Lowers the caps to two rooms and four connections, so a handful of clients can reach them.
class LimitedCoreTest : public CoreFixture {
  protected:
    // Static because it runs while the base class is still being constructed, before this object's
    // own part exists.
    static ServerLimits Small() {
        ServerLimits limits;
        limits.maxRooms = 2;
        limits.maxConnections = 4;
        return limits;
    }
    LimitedCoreTest() : CoreFixture(Small()) {}
};

TEST_F(LimitedCoreTest, RoomAndConnectionCountsAreCapped) {
    const ConnectionId a = Connect("a");
    const ConnectionId b = Connect("b");
    const ConnectionId c = Connect("c");
    CreateRoom(a);
    CreateRoom(b);
    // The request is valid in itself; the two rooms already open use up the cap.
    Send(c, json{{"op", "createRoom"}});
    EXPECT_EQ(ErrorCodeOf(Last(c)), Code(ErrorCode::SERVER_FULL));
    // Takes the fourth and last connection slot. The next Open returns 0, the value that means no
    // connection was made.
    Connect("d");
    EXPECT_EQ(core.Open(now), 0u);
}

TEST(TextRulesTest, DisplayTextAndDepth) {
    // The text is six bytes but five characters, as é takes two bytes. It passes with a maximum of
    // 5 and fails with 4, so length counts characters.
    EXPECT_TRUE(TextRules::IsDisplayText("h\xC3\xA9llo", 1, 5));
    EXPECT_FALSE(TextRules::IsDisplayText("h\xC3\xA9llo", 1, 4));
    EXPECT_FALSE(TextRules::IsDisplayText("\xC0\xAF", 0, 4));      // overlong '/'
    EXPECT_FALSE(TextRules::IsDisplayText("\xED\xA0\x80", 0, 4));  // surrogate
    EXPECT_TRUE(TextRules::IsIdentifier("RpcNewTurn", 64));
    EXPECT_FALSE(TextRules::IsIdentifier("a b", 64));
    // The object, the array and the inner object make three levels; the brackets inside the string
    // do not count.
    EXPECT_EQ(TextRules::JsonDepth(R"({"a":[1,{"b":"[[[["}]})"), 3u);
}

}  // namespace
}  // namespace gallop::server
