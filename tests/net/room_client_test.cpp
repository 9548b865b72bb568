/*
 * Exercises the client as a whole, first against a server running inside the test and then in
 * offline mode without one. Online tests put devices into a room, act on one of them and wait
 * until the others' logs or states show the result; actor numbers in the expected lines follow the
 * order of joining. A RawClient takes over where frames must be sent that the normal client would
 * not send, or where a peer has to misbehave. One test starts the server as a separate program to
 * see how its end is reported. Offline, results are there when a call returns, so those tests
 * check at once and do not wait.
 */
#include <thread>

#include "engine/scene/scene_object.h"
#include "net/device_fixture.h"
#include "net/network_view.h"
#include "net/protocol.h"
#include "net/raw_client.h"
#include "net/server_process.h"

namespace gallop::net {
namespace {

using json = nlohmann::json;
using testing::Device;
using testing::RawClient;

// Every case runs against a server with one thread (core and sockets together) and with
// several (the core on its own, sockets spread over I/O threads).
class RoomClientTest : public testing::OnlineFixture, public ::testing::WithParamInterface<int> {
  protected:
    // The parameter is the number of server threads, 1 or 4, from the instantiations further down.
    // GoogleTest sets it before it builds the fixture, so it can be read here.
    RoomClientTest() : OnlineFixture(Service::IN_PROCESS, GetParam()) {}
};

// Records remote calls with the scene that was active when each ran.
class CallRecorder : public RoomClient::IRpcTarget {
  public:
    explicit CallRecorder(engine::App& app) : app(app) {}
    // Writes method, arguments, sender and scene, as in "RpcNewTurn:[0,1]:1@Showcase". The scene
    // is looked up while the call runs, so the line tells whether the call came before or after a
    // scene change. With no active scene the line ends at the "@".
    void OnRpc(const std::string& method, const json& args, int sender) override {
        calls.push_back(fmt::format("{}:{}:{}@{}", method, args.dump(), sender,
                                    app.GetScenes().ActiveSceneName()));
    }
    engine::App& app;
    std::vector<std::string> calls;
};

TEST_P(RoomClientTest, LobbyCreateJoinRandomAndJoinByName) {
    Device& watcher = Connected("watcher");
    watcher.client->JoinLobby();
    WaitUntil([&] { return watcher.log.Has("joinedLobby") && watcher.log.Has("roomList"); },
              "lobby joined with its list");

    Device& host = Connected("host");
    // Has to come before the host creates its room, because the failure depends on there being
    // none to join.
    host.client->JoinRandomRoom();
    WaitUntil([&] { return host.log.Has("joinRandomFailed:24"); }, "random join fails");
    RoomOptions options;
    options.MaxPlayers = 4;
    options.CustomRoomProperties = {{"n", "Host"}, {"a", 3}, {"hidden", true}};
    // Names the properties that the lobby may show. "hidden" is set on the room but left out here,
    // so the listed room must carry just "n" and "a".
    options.CustomRoomPropertiesForLobby = {"n", "a"};
    host.client->CreateRoom("", options);
    WaitUntil([&] { return host.client->InRoom(); }, "room created");
    const std::vector<std::string> expected = {"connected", "joinRandomFailed:24", "created",
                                               "joined"};
    EXPECT_EQ(host.log.lines, expected);
    // The room was created with an empty name, so the name under which the others find it has to
    // be read back from the room.
    const std::string name = host.client->CurrentRoom()->Name;
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(host.client->IsMasterClient());

    WaitUntil([&] { return watcher.log.lastList.contains(name); }, "the lobby lists the room");
    // Refers into the watcher's latest list, which a later update may replace. It is therefore
    // read before the next wait lets the devices run.
    const RoomInfo& listed = watcher.log.lastList.at(name);
    EXPECT_EQ(listed.CustomProperties, (json{{"n", "Host"}, {"a", 3}}));
    EXPECT_EQ(listed.PlayerCount, 1);
    EXPECT_EQ(listed.MaxPlayers, 4);

    watcher.client->JoinRoom("no such room");
    WaitUntil([&] { return watcher.log.Has("joinFailed:20"); }, "join by a wrong name fails");
    EXPECT_TRUE(watcher.client->InLobby());
    // The failed attempt left the watcher in the lobby, so it can try again without joining the
    // lobby anew.
    watcher.client->JoinRoom(name);
    WaitUntil([&] { return watcher.client->InRoom(); }, "join by name");
    WaitUntil([&] { return host.log.Has("entered:2"); }, "host sees the newcomer");

    Device& third = Connected("third");
    third.client->JoinRandomRoom();
    WaitUntil([&] { return third.client->InRoom(); }, "random join finds the room");
    // The players must be listed in the order they joined on all three devices, whichever of them
    // is asked.
    for (Device* device : {&host, &watcher, &third}) {
        WaitUntil([&] { return device->client->CurrentRoom()->PlayerCount() == 3; },
                  "three players");
        std::vector<std::string> names;
        for (const Player& player : device->client->CurrentRoom()->Players) {
            names.push_back(player.NickName);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"host", "watcher", "third"}));
    }
}

TEST_P(RoomClientTest, PropertiesAndEventsArriveInOneOrderWithTheSendersEcho) {
    Device& a = Connected("a");
    Device& b = Connected("b");
    Device& c = Connected("c");
    MakeRoom({&a, &b, &c});
    // A round makes three events and one property change from three senders without waiting
    // between them. After ten rounds a and c should have 30 events. b should have 20, because its
    // own code 7 events go to the others.
    for (int i = 0; i < 10; ++i) {
        a.client->RaiseEvent(101, json::array({0, i}), ReceiverGroup::ALL);
        b.client->SetLocalPlayerProperties({{"stateReady", i % 2 == 0}});
        c.client->RaiseEvent(1, json::array({i}), ReceiverGroup::ALL);
        b.client->RaiseEvent(7, nullptr, ReceiverGroup::OTHERS);
    }
    auto traffic = [](const Device& d) {
        std::vector<std::string> lines;
        // rfind with position 0 matches only at the start of the line, so it works as a test for a
        // prefix.
        for (const std::string& line : d.log.lines) {
            if (line.rfind("event:", 0) == 0 || line.rfind("props:", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    };
    WaitUntil(
        [&] {
            return a.log.Starting("event:").size() == 30 && a.log.Starting("props:").size() == 10;
        },
        "a sees everything");
    // Waiting for the events is enough for c: b sends its last property change before its last
    // event, so the change has arrived by the time the 30th event does.
    WaitUntil([&] { return c.log.Starting("event:").size() == 30; }, "c sees everything");
    WaitUntil(
        [&] {
            return b.log.Starting("event:").size() == 20 && b.log.Starting("props:").size() == 10;
        },
        "b sees everything but its own 'others' events");
    // Everyone sees the events to all and the property changes in one order.
    auto withoutCode7 = [](std::vector<std::string> lines) {
        // b does not get its own code 7 events, so these are taken out of the lists of a and c
        // before they are compared with b's.
        std::erase_if(lines, [](const std::string& l) { return l.rfind("event:7:", 0) == 0; });
        return lines;
    };
    // Compares whole sequences and not just counts. The three senders may be interleaved in any
    // way, as long as all the devices see the same one.
    EXPECT_EQ(withoutCode7(traffic(a)), traffic(b));
    EXPECT_EQ(withoutCode7(traffic(c)), traffic(b));
    // a's own events came back in the order a sent them.
    const auto own = a.log.Starting("event:101:1:");
    ASSERT_EQ(own.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(own[static_cast<std::size_t>(i)], fmt::format("event:101:1:[0,{}]", i));
    }
    // The last round has i = 9, which is odd, so the value that remains is false. c sees it on
    // actor 2, which is b.
    EXPECT_EQ(c.client->CurrentRoom()->GetPlayer(2)->CustomProperties["stateReady"], false);
}

TEST_P(RoomClientTest, RemoteCallsRunAtOnceOnTheSenderAndInOrderElsewhere) {
    Device& a = Connected("a");
    Device& b = Connected("b");
    MakeRoom({&a, &b});
    CallRecorder onA(a.driver.GetApp());
    CallRecorder onB(b.driver.GetApp());
    const TargetRegistration onARegistration = a.client->RegisterRpcTarget(5, onA);
    const TargetRegistration onBRegistration = b.client->RegisterRpcTarget(5, onB);
    for (int i = 1; i <= 5; ++i) {
        a.client->Rpc(5, "RpcRollDice", json::array({i, 7 - i}), RpcTarget::ALL);
        // Nothing is waited for between the call and this check, so the sender must have run the
        // call inside Rpc itself.
        EXPECT_EQ(onA.calls.size(), static_cast<std::size_t>(i)) << "the sender runs it at once";
    }
    b.client->Rpc(5, "RpcNewTurn", json::array({1, 2}), RpcTarget::OTHERS);
    // OTHERS leaves out the sender, and b has not been run since a's calls, so its recorder must
    // still be empty.
    EXPECT_EQ(onB.calls.size(), 0u);
    // b gets a's five calls; a has its own five and the one from b, which makes six.
    WaitUntil([&] { return onB.calls.size() == 5 && onA.calls.size() == 6; }, "calls relayed");
    // The lines contain the sender's number, so a's local run must have reported the same sender,
    // 1, that b was given.
    EXPECT_EQ(onB.calls, std::vector<std::string>(onA.calls.begin(), onA.calls.begin() + 5));
    EXPECT_EQ(onA.calls.back(), "RpcNewTurn:[1,2]:2@");
}

TEST_P(RoomClientTest, MasterHandsOverOnLeaveAndOnADroppedSocket) {
    // Joining in this order makes a to d the actors 1 to 4. The master's role is expected to pass
    // from 1 to 2 and then to 3.
    Device& a = Connected("a");
    Device& b = Connected("b");
    Device& c = Connected("c");
    Device& d = Connected("d");
    MakeRoom({&a, &b, &c, &d});
    a.client->LeaveRoom();
    WaitUntil([&] { return a.log.Has("left"); }, "a left");
    // The first "connected" is from the initial connection; the second shows that leaving the room
    // brought the client back to the master server.
    WaitUntil([&] { return a.log.Starting("connected").size() == 2; },
              "a is back on the master server");
    WaitUntil([&] { return b.log.Has("master:2") && c.log.Has("master:2"); }, "b is master");
    EXPECT_TRUE(b.client->IsMasterClient());
    EXPECT_FALSE(c.client->IsMasterClient());

    // b's device goes away without a goodbye.
    devices.erase(devices.begin() + 1);
    // b was the second device, at index 1. Its reference is dangling now, so what follows asks c
    // and d.
    WaitUntil([&] { return c.log.Has("playerLeft:2") && c.log.Has("master:3"); }, "c is master");
    EXPECT_TRUE(c.client->IsMasterClient());
    WaitUntil([&] { return d.log.Has("master:3"); }, "d agrees");
    EXPECT_EQ(d.client->MasterClient()->ActorNumber, 3);
}

TEST_P(RoomClientTest, KickRemovesThePlayerEvenIfItIgnoresTheKick) {
    Device& master = Connected("master");
    Device& guest = Connected("guest");
    const std::string name = MakeRoom({&master, &guest});

    // The guest is not the master, so it may not close a connection. The next check shows that
    // being the master is not enough either while the permission is off.
    EXPECT_FALSE(guest.client->CloseConnection(*guest.client->MasterClient()));
    EXPECT_FALSE(master.client->CloseConnection(*master.client->CurrentRoom()->GetPlayer(2)))
        << "closing needs the permission";
    master.client->SetEnableCloseConnection(true);
    EXPECT_TRUE(master.client->CloseConnection(*master.client->CurrentRoom()->GetPlayer(2)));
    WaitUntil([&] { return guest.log.Has("left"); }, "guest removed");
    const auto kickAt =
        std::find(guest.log.lines.begin(), guest.log.lines.end(), "event:203:1:null");
    const auto leftAt = std::find(guest.log.lines.begin(), guest.log.lines.end(), "left");
    // If the event were missing, kickAt would be the end of the list and this comparison would
    // fail, so it checks the event's presence as well as the order.
    EXPECT_LT(kickAt, leftAt) << "the close-connection event comes first";
    WaitUntil([&] { return master.log.Has("playerLeft:2"); }, "master sees the seat free");

    // A modified client that ignores the kick gets nothing more from the room.
    RawClient rogue(port);
    rogue.Hello("rogue");
    rogue.Send({{"op", "joinRoom"}, {"name", name}});
    const json joined = rogue.Expect("joined");
    const int rogueActor = joined["actor"];
    // The player must be known to the master before the next step dereferences the result of
    // GetPlayer, which is null until then.
    WaitUntil([&] { return master.client->CurrentRoom()->GetPlayer(rogueActor) != nullptr; },
              "master sees the rogue");
    master.client->CloseConnection(*master.client->CurrentRoom()->GetPlayer(rogueActor));
    // The server sends the close event first and then takes the player out itself. The removal
    // does not depend on the client reacting to the event.
    EXPECT_EQ(rogue.Expect("event")["code"], 203);
    EXPECT_EQ(rogue.Expect("left")["cause"], "kicked");
    // The rogue keeps its connection but has no room, so its event is answered with BAD_STATE and
    // not passed on.
    rogue.Send({{"op", "raiseEvent"}, {"code", 1}, {"receivers", "all"}});
    EXPECT_EQ(rogue.Expect("error")["name"], "BAD_STATE");
    // Gives the master a chance to receive the rogue's event, should the server have relayed it
    // after all.
    master.driver.Step(5);
    EXPECT_TRUE(master.log.Starting("event:1:").empty());
}

TEST_P(RoomClientTest, MasterLoadsTheLevelForTheRoomAndCallsWaitForIt) {
    Device& master = Connected("master");
    Device& guest = Connected("guest");
    for (Device* device : {&master, &guest}) {
        // Needed for a device to follow the level the master loads. The late joiner below has to
        // switch it on as well, before it joins.
        device->client->SetAutomaticallySyncScene(true);
        device->driver.GetApp().GetScenes().Register("MenuScene", [] {});
        device->driver.GetApp().GetScenes().Register("Showcase", [] {});
        // Makes a scene load last 20 frames, so that a call and an event sent right after
        // LoadLevel can arrive while the guest is still loading.
        device->driver.GetApp().GetScenes().SetAsyncLoadFrames(20);
        device->driver.LoadScene("MenuScene");
    }
    // A scene other than the game's: a room that loads the game scene starts a refereed
    // match, which has its own tests.
    MakeRoom({&master, &guest}, 4);
    CallRecorder onGuest(guest.driver.GetApp());
    const TargetRegistration onGuestRegistration = guest.client->RegisterRpcTarget(1, onGuest);

    // A guest's own load is its own business: the room does not follow it.
    EXPECT_TRUE(guest.client->LoadLevel("Showcase"));
    WaitUntil([&] { return guest.driver.GetApp().GetScenes().ActiveSceneName() == "Showcase"; },
              "guest's own load");
    // Back to the menu, so that the room's load has a scene to change; if the guest stayed in
    // Showcase, the check on the recorded scene would prove nothing.
    guest.driver.LoadScene("MenuScene");

    // The load, the call and the event go out with no wait between them. That is the point: the
    // receiver has to keep the later two until the scene is ready.
    master.client->LoadLevel("Showcase");
    master.client->Rpc(1, "RpcNewTurn", json::array({0, 1}), RpcTarget::OTHERS);
    master.client->RaiseEvent(101, json::array({0, 1, 2}), ReceiverGroup::ALL);
    WaitUntil([&] { return onGuest.calls.size() == 1 && guest.log.Has("event:101:1:[0,1,2]"); },
              "the call and the event arrive");
    // A call run too early would end in "@MenuScene". The empty queue checked next shows that
    // nothing was left behind after the load.
    EXPECT_EQ(onGuest.calls[0], "RpcNewTurn:[0,1]:1@Showcase") << "held until the scene was up";
    EXPECT_EQ(guest.client->HeldMessageCount(), 0u);

    // A late joiner loads the room's level on joining.
    Device& late = Connected("late");
    late.client->SetAutomaticallySyncScene(true);
    // The scene has to be registered before joining, since the load follows from the join.
    late.driver.GetApp().GetScenes().Register("Showcase", [] {});
    late.client->JoinRoom(master.client->CurrentRoom()->Name);
    WaitUntil([&] { return late.driver.GetApp().GetScenes().ActiveSceneName() == "Showcase"; },
              "late joiner follows");
}

TEST_P(RoomClientTest, PingAndCounts) {
    Device& a = Connected("a");
    Device& b = Connected("b");
    // With a alone in a room, b should see two players online, one of them in a room, and one
    // room.
    MakeRoom({&a});
    WaitUntil(
        [&] {
            return b.client->CountOfPlayersOnline() == 2 && b.client->CountOfPlayersInRooms() == 1;
        },
        "counts reach b");
    // Zero is allowed, because a round trip within one machine can round down to it.
    EXPECT_GE(b.client->GetPing(), 0);
    EXPECT_EQ(b.client->CountOfRooms(), 1);
}

TEST_P(RoomClientTest, DisconnectCauses) {
    Device& a = Connected("a");
    a.client->Disconnect();
    WaitUntil([&] { return !a.log.Starting("disconnected:").empty(); }, "a disconnects");
    EXPECT_EQ(a.log.Starting("disconnected:"),
              std::vector<std::string>{"disconnected:DisconnectByClientLogic"});
    EXPECT_FALSE(a.client->IsConnected());

    Device& quitting = Connected("quitting");
    quitting.client->OnApplicationQuit();
    WaitUntil([&] { return !quitting.log.Starting("disconnected:").empty(); }, "quit");
    EXPECT_TRUE(quitting.log.Has("disconnected:ApplicationQuit"));

    // Nobody listens on a port the server has given up.
    Device& lost = AddDevice("lost");
    std::uint16_t closedPort = 0;
    {
        server::ServerOptions options;
        // Port 0 lets the system choose a free port, and Listen returns the one it got. The server
        // is destroyed at the end of the block, so the port is closed by the time the client tries
        // it.
        options.port = 0;
        server::RoomServer other(options);
        closedPort = other.Listen();
    }
    lost.client->Connect("127.0.0.1", closedPort);
    WaitUntil([&] { return !lost.log.Starting("disconnected:").empty(); }, "connect fails");
    EXPECT_TRUE(lost.log.Has("disconnected:ExceptionOnConnect"));

    Device& b = Connected("b");
    Device& c = Connected("c");
    MakeRoom({&b, &c});
    // Stops the server that the whole fixture uses, so this has to remain the last part of the
    // test.
    server->Stop("maintenance");
    WaitUntil(
        [&] {
            return !b.log.Starting("disconnected:").empty() &&
                   !c.log.Starting("disconnected:").empty();
        },
        "server stops");
    EXPECT_TRUE(b.log.Has("disconnected:ServerShutdown"));
    EXPECT_TRUE(c.log.Has("disconnected:ServerShutdown"));
    EXPECT_FALSE(b.client->InRoom());
}

TEST_P(RoomClientTest, AbuseClosesTheConnectionAndOtherRoomsKeepWorking) {
    Device& a = Connected("a");
    Device& b = Connected("b");
    MakeRoom({&a, &b});

    RawClient bad(port);
    bad.Hello("bad");
    struct Case {
        std::string frame;
        const char* name;
    };
    // The frames get further one by one: not JSON, JSON with an unknown op, a known op with a
    // number as the name, and a well-formed event sent outside a room. The last is 20000 spaces,
    // refused for its size. The connection has to survive all five, because the loop goes on using
    // it.
    const Case cases[] = {
        {"{", "BAD_JSON"},
        {R"({"op":"teleport"})", "UNKNOWN_OP"},
        {R"({"op":"joinRoom","name":42})", "BAD_SHAPE"},
        {R"({"op":"raiseEvent","code":1})", "BAD_STATE"},
        {std::string(20000, ' '), "TOO_LARGE"},
    };
    for (const Case& c : cases) {
        bad.SendText(c.frame);
        // The message is cut to 40 characters so that a failure on the last frame does not print
        // all of it.
        EXPECT_EQ(bad.Expect("error")["name"], c.name) << c.frame.substr(0, 40);
    }
    // Keeps sending rubbish until the server gives up. The limit of 40 makes the test fail, and
    // not hang, if it does not.
    for (int i = 0; i < 40 && !bad.closed; ++i) {
        bad.SendText("garbage");
        bad.Receive();  // the error, until the server gives up and closes
    }
    EXPECT_TRUE(bad.closed);
    EXPECT_EQ(bad.closeCode, Protocol::CLOSE_POLICY);

    // A frame far past the limit ends the connection in the transport.
    RawClient huge(port);
    huge.Hello("huge");
    huge.SendText(std::string(100000, 'x'));
    // A frame of 100000 characters gets no error reply, unlike the one of 20000 above: the
    // connection just ends, and Receive returns nothing.
    EXPECT_FALSE(huge.Receive().has_value());

    // The room of a and b existed all along on the same server, so this shows that the abuse
    // stayed without effect on it.
    a.client->RaiseEvent(1, json::array({1}), ReceiverGroup::OTHERS);
    WaitUntil([&] { return b.log.Has("event:1:1:[1]"); }, "the room still works");
}

TEST_P(RoomClientTest, ExactlyFourOfAHundredRacingClientsGetIn) {
    Device& host = Connected("host");
    const std::string name = MakeRoom({&host});
    // Atomic because the racing threads count at the same time.
    std::atomic<int> joined{0};
    std::atomic<int> refused{0};
    // Everyone stays connected until all have their answer, so no seat frees up.
    std::vector<std::unique_ptr<RawClient>> clients;
    // All clients are connected and greeted before the first thread starts, so the race is about
    // the seats and not about connecting.
    for (int i = 0; i < 99; ++i) {
        clients.push_back(std::make_unique<RawClient>(port));
        clients.back()->Hello("r" + std::to_string(i));
    }
    std::vector<std::thread> racers;
    for (int i = 0; i < 99; ++i) {
        // i is captured by value because the loop goes on changing it while the threads run. It
        // picks one client per thread, so no connection is shared.
        racers.emplace_back([&, i] {
            RawClient& racer = *clients[static_cast<std::size_t>(i)];
            // Even numbers join by name and odd ones at random, so both ways in compete for the
            // same seats.
            racer.Send(i % 2 == 0 ? json{{"op", "joinRoom"}, {"name", name}}
                                  : json{{"op", "joinRandom"}});
            // Other frames may come before the answer; they are skipped until one says "joined" or
            // "error".
            while (auto frame = racer.Receive()) {
                const std::string op = frame->value("op", "");
                if (op == "joined") {
                    ++joined;
                    break;
                }
                if (op == "error") {
                    ++refused;
                    break;
                }
            }
        });
    }
    for (std::thread& racer : racers) {
        racer.join();
    }
    // The host holds one of the four seats, so three racers get in and 99 - 3 = 96 are refused.
    EXPECT_EQ(joined.load(), 3);
    EXPECT_EQ(refused.load(), 96);
}

// The real program: a server killed mid-room, and one stopped with SIGTERM.
TEST_P(RoomClientTest, TheServerProgramKilledOrTerminatedMidRoom) {
    for (const bool kill : {true, false}) {
        testing::ServerProcess process;
        // Added without connecting, because this test must reach the port of its own process and
        // not the fixture's server.
        Device& a = AddDevice("a");
        Device& b = AddDevice("b");
        for (Device* device : {&a, &b}) {
            device->client->Connect("127.0.0.1", process.port);
            WaitUntil([&] { return device->log.Has("connected"); }, "connected to gallop-server");
        }
        MakeRoom({&a, &b});
        if (kill) {
            process.Kill();
        } else {
            const int status = process.Terminate();
            // On SIGTERM the program must end by itself with status 0 and not be cut down by the
            // signal.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // A kill looks like a broken connection to the clients, while an orderly stop tells them
        // the reason.
        const std::string expected =
            kill ? "disconnected:Exception" : "disconnected:ServerShutdown";
        WaitUntil([&] { return a.log.Has(expected) && b.log.Has(expected); }, expected);
        // Ends both devices before their process object goes, and lets the next pass begin with
        // none left over.
        devices.clear();
    }
}

// A reader that stops reading is dropped once its queue passes the limit; its room goes on.
class SlowReaderTest : public testing::OnlineFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Static because it is called for an argument of the base class constructor, when the object
    // does not exist yet.
    static server::ServerLimits Limits() {
        server::ServerLimits limits;
        // Set far above what the test sends, so that the sender is not stopped for its message
        // rate and the queue limit is the one at work.
        limits.messagesPerSecond = 100000;
        limits.messageBurst = 100000;
        return limits;
    }
    SlowReaderTest() : OnlineFixture(Service::IN_PROCESS, GetParam(), Limits()) {}
};

TEST_P(SlowReaderTest, ASlowReaderIsDroppedAndTheOthersGetEverything) {
    Device& reader = Connected("reader");
    const std::string name = MakeRoom({&reader});
    RawClient sender(port);
    sender.Hello("sender");
    sender.Send({{"op", "joinRoom"}, {"name", name}});
    sender.Expect("joined");
    RawClient slow(port, 4096);
    slow.Hello("slow");
    slow.Send({{"op", "joinRoom"}, {"name", name}});
    // The last time the test reads from this client. From here on, what the server sends it piles
    // up.
    const int slowActor = slow.Expect("joined")["actor"];
    WaitUntil([&] { return reader.client->CurrentRoom()->PlayerCount() == 3; }, "three players");

    // Megabytes for a reader that reads nothing more, in rounds the reader keeps up with.
    const std::string filler(12000, 'x');
    // Numbers the events and counts them. A round is 20 events of about 12000 characters, some 240
    // kB, so 40 rounds come to about 9.6 MB at most.
    std::size_t sent = 0;
    // Stops as soon as the reader sees the slow one leave, so the test does not depend on the
    // exact size of the queue limit.
    for (int round = 0; round < 40 && !reader.log.Has(fmt::format("playerLeft:{}", slowActor));
         ++round) {
        for (int i = 0; i < 20; ++i, ++sent) {
            sender.Send(
                {{"op", "raiseEvent"}, {"code", 1}, {"content", json::array({sent, filler})}});
        }
        // Lets the reader catch up after a round. Sending everything in one go could fill the
        // healthy reader's queue too and get it dropped. Comparing with the running total also
        // shows that it missed nothing.
        WaitUntil([&] { return reader.log.Starting("event:1:").size() == sent; },
                  "the reader gets every event");
    }
    EXPECT_TRUE(reader.log.Has(fmt::format("playerLeft:{}", slowActor)))
        << "the slow reader is dropped";
    EXPECT_FALSE(reader.log.Has("disconnected:Exception"));
    EXPECT_EQ(reader.client->CurrentRoom()->PlayerCount(), 2);
    sender.Send({{"op", "raiseEvent"}, {"code", 2}, {"content", json::array({1})}});
    // The sender was the second to join, so its event of code 2 is logged as "event:2:2:".
    WaitUntil([&] { return reader.log.Has("event:2:2:[1]"); }, "the room goes on");
}

INSTANTIATE_TEST_SUITE_P(ServerThreads, SlowReaderTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Makes the test names end in threads1 and threads4, so a failure
                             // shows which server setup it belongs to.
                             return fmt::format("threads{}", info.param);
                         });

INSTANTIATE_TEST_SUITE_P(ServerThreads, RoomClientTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return fmt::format("threads{}", info.param);
                         });

class OfflineModeTest : public ::testing::Test {
  protected:
    Device device{"solo"};
};

TEST_F(OfflineModeTest, ALocalRoomWhereEverythingRunsAtOnce) {
    RoomClient& client = *device.client;
    CallRecorder calls(device.driver.GetApp());
    // Registered before there is a connection or a room; the registration must still be in force
    // once the offline room exists.
    const TargetRegistration callsRegistration = client.RegisterRpcTarget(1, calls);

    EXPECT_TRUE(client.SetOfflineMode(true));
    EXPECT_EQ(device.log.lines, std::vector<std::string>{"connected"}) << "reported at once";
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.IsConnectedAndReady());
    // Offline mode has no lobby, so joining it is refused.
    EXPECT_FALSE(client.JoinLobby());

    // Online a random join fails when there is no room. Offline it makes one, which is why
    // "created" comes before "joined".
    EXPECT_TRUE(client.JoinRandomRoom());
    EXPECT_EQ(device.log.lines, (std::vector<std::string>{"connected", "created", "joined"}));
    ASSERT_TRUE(client.InRoom());
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.CurrentRoom()->PlayerCount(), 1);
    EXPECT_TRUE(client.LocalPlayer()->IsLocal);

    client.RaiseEvent(101, json::array({0, 1, 4}), ReceiverGroup::ALL);
    EXPECT_TRUE(device.log.Has("event:101:1:[0,1,4]"));
    client.Rpc(1, "RpcRollDice", json::array({6, 6}), RpcTarget::ALL);
    EXPECT_EQ(calls.calls, std::vector<std::string>{"RpcRollDice:[6,6]:1@"});
    client.SetLocalPlayerProperties({{"playerIndex", 0}});
    EXPECT_TRUE(device.log.Has(R"(props:1:{"playerIndex":0})"));

    client.Disconnect();
    EXPECT_TRUE(device.log.Has("disconnected:DisconnectByClientLogic"));
    // A disconnect ends offline mode as well as the room, so the client is back where it started.
    EXPECT_FALSE(client.OfflineMode());
    EXPECT_FALSE(client.InRoom());
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(OfflineModeTest, ANetworkViewRunsItsHandlers) {
    // SceneObject::Create is not told which app to use, so the scope has to be in place before it
    // is called.
    const engine::AppScope scope(device.driver.GetApp());
    engine::SceneObject& object = engine::SceneObject::Create("Game");
    NetworkView& view = object.AddComponent<NetworkView>();
    std::vector<int> rolled;
    view.RegisterRpc("RpcRollDice",
                     [&rolled](const json& args, int) { rolled.push_back(args.at(0).get<int>()); });
    device.client->SetOfflineMode(true);
    device.client->JoinRandomRoom();
    view.Rpc("RpcRollDice", RpcTarget::ALL, json::array({3, 4}));
    // Only the first argument is kept, so the call with 3 and 4 leaves a 3.
    EXPECT_EQ(rolled, std::vector<int>{3});
    // Destroys the view along with its object, so view must not be used after this. The next call
    // goes through the client for that reason.
    engine::SceneObject::DestroyImmediate(&object);
    device.client->Rpc(1, "RpcRollDice", json::array({5, 5}), RpcTarget::ALL);
    EXPECT_EQ(rolled, std::vector<int>{3}) << "a destroyed view receives nothing";
    device.client->Disconnect();
}

TEST_F(OfflineModeTest, AViewKeepsItsCallsAcrossIdChangesAndTheLatestViewOfAnIdGetsThem) {
    const engine::AppScope scope(device.driver.GetApp());
    device.client->SetOfflineMode(true);
    device.client->JoinRandomRoom();
    std::vector<std::string> ran;
    const auto makeView = [&ran](const std::string& name) -> NetworkView& {
        NetworkView& view = engine::SceneObject::Create(name).AddComponent<NetworkView>();
        // name is copied into the handler because the parameter is gone when the call comes. ran
        // is captured by reference, as it outlives the views.
        view.RegisterRpc(
            "RpcTick", [&ran, name](const json& args, int) { ran.push_back(name + args.dump()); });
        return view;
    };
    const auto tick = [this](int view, int n) {
        device.client->Rpc(view, "RpcTick", json::array({n}), RpcTarget::ALL);
    };
    NetworkView& moving = makeView("moving");
    // The handler was registered before the id changed, so the view has to take its handlers along
    // to the new id.
    moving.SetViewId(4);
    moving.SetViewId(4);  // the same id again keeps it
    // The view has moved to id 4, so a call to id 1 must not reach it.
    tick(1, 1);
    tick(4, 2);
    // A second view of id 4 takes the calls; the first one going does not take them away.
    NetworkView& second = makeView("second");
    second.SetViewId(4);
    tick(4, 3);
    // The view destroyed here had already lost id 4 to the second one. Its end must not clear the
    // entry that now belongs to the other view, which call 4 checks.
    engine::SceneObject::DestroyImmediate(&moving.Object());
    tick(4, 4);
    engine::SceneObject::DestroyImmediate(&second.Object());
    tick(4, 5);
    // Calls 1 and 5 are absent: the first went to an id the view had left, the last came after
    // both views were destroyed.
    EXPECT_EQ(ran, (std::vector<std::string>{"moving[2]", "second[3]", "second[4]"}));
    device.client->Disconnect();
}

TEST_F(OfflineModeTest, OnlineIsRefusedWhileOfflineAndWorksAfter) {
    EXPECT_TRUE(device.client->SetOfflineMode(true));
    // The refusal is the return value itself, so there is nothing to wait for.
    EXPECT_FALSE(device.client->Connect("127.0.0.1", 1));
    device.client->SetOfflineMode(false);
    // Switching offline mode off is reported like a disconnect of the client's own, and before the
    // call returns.
    EXPECT_TRUE(device.log.Has("disconnected:DisconnectByClientLogic"));
    EXPECT_EQ(device.client->State(), ClientState::DISCONNECTED);
}

}  // namespace
}  // namespace gallop::net
