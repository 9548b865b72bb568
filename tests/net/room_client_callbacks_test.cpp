// The callbacks the lobby, the rooms and the match rely on, against a gallop-server process.

#include <algorithm>
#include <functional>

#include "net/device_fixture.h"

namespace gallop::net {
namespace {

using json = nlohmann::json;
using testing::Device;

// Drives clients between lobby, room and disconnected state and checks which callbacks they report
// and in what order. Tests connect devices by nickname, act through a device's client, and use
// WaitUntil until a log line or a state shows that the answer has come. They then compare the log
// with exact lines. Where the log is not enough, a probe is registered as a further callback
// target: it notes the client's state during the callback, or hands its place to another target. A
// check that something stayed away has to follow Settle or a later line that is known to have
// arrived.
class RoomClientCallbacksTest : public testing::OnlineFixture {
  protected:
    // PROGRAM runs the service as a process of its own, reached through program, which one test
    // below kills in the middle of a room.
    RoomClientCallbacksTest() : OnlineFixture(Service::PROGRAM) {}

    Device& InLobby(const std::string& nickname) {
        Device& device = Connected(nickname);
        device.client->JoinLobby();
        // Waiting for the list, and not just for the join, means the first roomList line is
        // already in the log when the caller goes on.
        WaitUntil([&] { return device.log.Has("roomList"); }, nickname + " gets the lobby's list");
        return device;
    }
    // Lets the service and the devices run for a while, for checks that something did not happen.
    void Settle() {
        // Thirty rounds with a pause of 2 ms give at least 60 ms. A check for silence is only as
        // strong as this window, so shortening it weakens those checks without making them fail.
        for (int i = 0; i < 30; ++i) {
            for (auto& device : devices) {
                device->driver.Step();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

// Returns the lines from the first one equal to the given text up to the end. With "connected",
// "roomList", "leftLobby", "joined" and first "leftLobby" it gives "leftLobby", "joined". If the
// text is absent, find returns end and the result is empty, so a missing callback shows up as a
// failed comparison.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first) {
    const auto at = std::find(lines.begin(), lines.end(), first);
    return {at, lines.end()};
}

TEST_F(RoomClientCallbacksTest, EnteringARoomFromTheLobbyLeavesTheLobbyFirst) {
    Device& host = Connected("host");
    RoomOptions options;
    options.MaxPlayers = 8;
    host.client->CreateRoom("hall", options);
    WaitUntil([&] { return host.client->InRoom(); }, "hall created");
    EXPECT_FALSE(host.log.Has("leftLobby")) << "the host was never in the lobby";

    struct Case {
        const char* name;
        std::function<void(RoomClient&)> enter;
        std::vector<std::string> expected;
    };
    // The random case does not check which room it lands in, since the order of the callbacks is
    // what counts. Creating a room reports "created" before "joined".
    const Case cases[] = {
        {"create",
         [](RoomClient& c) { c.CreateRoom("", RoomOptions{}); },
         {"leftLobby", "created", "joined"}},
        {"join by name", [](RoomClient& c) { c.JoinRoom("hall"); }, {"leftLobby", "joined"}},
        {"join at random", [](RoomClient& c) { c.JoinRandomRoom(); }, {"leftLobby", "joined"}},
    };
    std::vector<Device*> entered;
    for (const Case& c : cases) {
        Device& device = InLobby(c.name);
        c.enter(*device.client);
        WaitUntil([&] { return device.client->InRoom(); }, c.name);
        // The comparison starts at leftLobby because the lobby lines before it, such as room
        // lists, may vary in number. From there on the match is exact, so an extra callback fails
        // it too.
        EXPECT_EQ(From(device.log.lines, "leftLobby"), c.expected) << c.name;
        EXPECT_FALSE(device.client->InLobby()) << c.name;
        // Kept for the second half of the test, which needs these three devices still in their
        // rooms.
        entered.push_back(&device);
    }

    // A refused join keeps the client in the lobby, and it says nothing of leaving it.
    Device& refused = InLobby("refused");
    refused.client->JoinRoom("no such room");
    WaitUntil([&] { return refused.log.Has("joinFailed:20"); }, "join refused");
    EXPECT_FALSE(refused.log.Has("leftLobby"));
    EXPECT_TRUE(refused.client->InLobby());

    // Those who left get no more room lists, while the lobby still hears of new rooms.
    for (Device* device : entered) {
        // Lists heard while the devices were in the lobby must go first; a roomList line found
        // later can then only have come after they left.
        device->log.lines.clear();
    }
    host.client->LeaveRoom();
    Device& other = Connected("other");
    other.client->CreateRoom("annex", RoomOptions{});
    // The refused device is still in the lobby and serves as the control. Once it has the annex,
    // the service has sent the new list, and Settle then gives a list sent to the wrong device
    // time to arrive.
    WaitUntil([&] { return refused.log.lastList.contains("annex"); }, "the lobby lists the annex");
    Settle();
    for (Device* device : entered) {
        EXPECT_TRUE(device->log.Starting("roomList").empty()) << device->client->NickName();
    }
}

// Records each callback with whether the client still called itself connected and in a room.
class StateProbe : public RoomClient::ICallbacks {
  public:
    explicit StateProbe(RoomClient& client) : client(client) {}
    void OnLeftRoom() override { Note("left"); }
    void OnDisconnected(DisconnectCause cause) override {
        Note(fmt::format("disconnected:{}", DisconnectCauseName(cause)));
    }
    // Reads the client's state during the callback and not afterwards, so a line shows what a
    // handler could have relied on at that moment. OnLeftRoom after a disconnect gives "left
    // connected=false inRoom=false": the state has already changed when the callback runs.
    void Note(const std::string& what) {
        lines.push_back(
            fmt::format("{} connected={} inRoom={}", what, client.IsConnected(), client.InRoom()));
    }
    // Not owned: the client must live as long as the probe can be called.
    RoomClient& client;
    std::vector<std::string> lines;
};

TEST_F(RoomClientCallbacksTest, ARoomEndsWithOnLeftRoomBeforeOnDisconnected) {
    struct Case {
        const char* name;
        bool offline;
        std::function<void(RoomClient&)> end;
        // The number of lines here is also what the wait below counts up to.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"own disconnect",
         false,
         [](RoomClient& c) { c.Disconnect(); },
         {"left connected=false inRoom=false",
          "disconnected:DisconnectByClientLogic connected=false inRoom=false"}},
        {"leaving the room",
         false,
         [](RoomClient& c) { c.LeaveRoom(); },
         {"left connected=true inRoom=false"}},
        {"offline disconnect",
         true,
         [](RoomClient& c) { c.Disconnect(); },
         {"left connected=false inRoom=false",
          "disconnected:DisconnectByClientLogic connected=false inRoom=false"}},
        {"offline mode off",
         true,
         [](RoomClient& c) { c.SetOfflineMode(false); },
         {"left connected=false inRoom=false",
          "disconnected:DisconnectByClientLogic connected=false inRoom=false"}},
    };
    for (const Case& c : cases) {
        // The offline cases start from a device that has not connected, because offline mode
        // brings its own connected state.
        Device& device = c.offline ? AddDevice(c.name) : Connected(c.name);
        if (c.offline) {
            device.client->SetOfflineMode(true);
            // No wait is needed here: offline, the join is complete when the call returns.
            device.client->JoinRandomRoom();
        } else {
            device.client->CreateRoom("", RoomOptions{});
            WaitUntil([&] { return device.client->InRoom(); }, c.name);
        }
        StateProbe probe(*device.client);
        // Registered once the room is entered, so the probe hears just the end of it and no
        // "joined". The registration is declared after the probe and so is destroyed before it,
        // which keeps the client from calling a probe that is gone.
        const TargetRegistration registration = device.client->AddCallbackTarget(probe);
        c.end(*device.client);
        WaitUntil([&] { return probe.lines.size() >= c.expected.size(); }, c.name);
        // The wait stops as soon as enough lines are there. Settling afterwards lets a surplus or
        // repeated callback arrive and fail the exact comparison.
        Settle();
        EXPECT_EQ(probe.lines, c.expected) << c.name;
    }

    // Disconnecting outside a room says nothing of rooms.
    Device& idle = Connected("idle");
    idle.client->Disconnect();
    WaitUntil([&] { return !idle.log.Starting("disconnected:").empty(); }, "idle disconnects");
    // A room's end is reported before the disconnect, so once the disconnect is logged, "left"
    // would already be there.
    EXPECT_FALSE(idle.log.Has("left"));
}

// The online room's hand-over: when the client leaves the room the room unregisters and the
// lobby registers, and the lobby must then hear what happens to the connection.
class HandOver : public RoomClient::ICallbacks {
  public:
    // Registers itself with the client while it is being built. Members are set up in the order of
    // their declaration, so own has to stay after client and lobby. The client then refers to this
    // very object, which must stay where it is.
    HandOver(RoomClient& client, testing::CallbackLog& lobby)
        : client(client), lobby(lobby), own(client.AddCallbackTarget(*this)) {}
    // Runs inside the client's delivery of the callback and changes the list of targets in the
    // middle of it. The lobby added here does not hear this same "left"; it starts with the next
    // callback.
    void OnLeftRoom() override {
        own.Unregister();
        lobbyRegistration = client.AddCallbackTarget(lobby);
    }
    RoomClient& client;
    testing::CallbackLog& lobby;
    TargetRegistration own;
    TargetRegistration lobbyRegistration;
};

TEST_F(RoomClientCallbacksTest, TheLobbyTakingOverFromTheRoomHearsWhatFollows) {
    struct Case {
        const char* name;
        std::function<void(Device& self, Device& master)> end;
        // The line that proves the hand-over worked: "connected" when the client returns to the
        // master server, or the disconnect with its cause.
        std::string lobbyHears;
    };
    const Case cases[] = {
        {"leave", [](Device& self, Device&) { self.client->LeaveRoom(); }, "connected"},
        {"kicked",
         [](Device& self, Device& master) {
             // CloseConnection is refused until the master's client has this switched on, even for
             // the master.
             master.client->SetEnableCloseConnection(true);
             master.client->CloseConnection(
                 *master.client->CurrentRoom()->GetPlayer(self.client->LocalPlayer()->ActorNumber));
         },
         "connected"},
        {"own disconnect", [](Device& self, Device&) { self.client->Disconnect(); },
         "disconnected:DisconnectByClientLogic"},
    };
    for (const Case& c : cases) {
        Device& master = Connected(std::string("master of ") + c.name);
        Device& self = Connected(c.name);
        // The first device in the list becomes the master, which the kicked case depends on.
        MakeRoom({&master, &self});
        // Declared before the HandOver, so it is destroyed after it, and the registration that
        // refers to this log ends first.
        testing::CallbackLog lobby;
        HandOver room(*self.client, lobby);
        c.end(self, master);
        WaitUntil([&] { return lobby.Has(c.lobbyHears); }, c.name);
        if (c.lobbyHears == "connected") {
            // Back on the master server, the lobby joins the lobby again.
            self.client->JoinLobby();
            WaitUntil([&] { return lobby.Has("joinedLobby"); }, c.name);
        }
    }
}

TEST_F(RoomClientCallbacksTest, WhenTheServiceDiesTheLobbyHearsAfterTheRoomIsGone) {
    Device& master = Connected("master");
    Device& guest = Connected("guest");
    MakeRoom({&master, &guest});
    testing::CallbackLog lobby;
    HandOver room(*guest.client, lobby);
    StateProbe probe(*master.client);
    const TargetRegistration probeRegistration = master.client->AddCallbackTarget(probe);

    // Killing the process gives the clients no farewell, so they report Exception and not a
    // shutdown.
    program->Kill();
    // Two lines are expected from the probe, "left" and then the disconnect. Both devices have to
    // be waited for, as they notice the loss independently.
    WaitUntil([&] { return lobby.Has("disconnected:Exception") && probe.lines.size() == 2; },
              "both devices learn of it");
    // An exact match: the lobby took over during "left", so that line must not appear in its log.
    EXPECT_EQ(lobby.lines, std::vector<std::string>{"disconnected:Exception"});
    EXPECT_EQ(probe.lines,
              (std::vector<std::string>{"left connected=false inRoom=false",
                                        "disconnected:Exception connected=false inRoom=false"}));
}

// Keeps the departing player as the match sees it: its properties name its seat.
class LeaverProbe : public RoomClient::ICallbacks {
  public:
    // Writes the properties out during the callback, so the test sees what the player still
    // carried as it left, for example b:{"playerIndex":2}.
    void OnPlayerLeftRoom(const Player& player) override {
        leavers.push_back(fmt::format("{}:{}", player.NickName, player.CustomProperties.dump()));
    }
    std::vector<std::string> leavers;
};

TEST_F(RoomClientCallbacksTest, ADroppedPlayerLeavesAtOnceAndLateJoinersGetStateNotPastEvents) {
    Device& a = Connected("a");
    Device& bRef = Connected("b");  // the last device, so dropping it is devices.pop_back()
    MakeRoom({&a, &bRef});
    LeaverProbe leavers;
    const TargetRegistration leaversRegistration = a.client->AddCallbackTarget(leavers);
    // a is actor 1 and b is actor 2, by order of joining. The wait below uses those numbers in
    // "props:2:" and "event:101:1:".
    a.client->SetLocalPlayerProperties({{"playerIndex", 0}, {"stateReady", true}});
    bRef.client->SetLocalPlayerProperties({{"playerIndex", 2}});
    a.client->RaiseEvent(101, json::array({0, 3}), ReceiverGroup::ALL);
    // b's properties must have reached a before b is dropped. Otherwise the leaver might be
    // reported without its seat, and the check would depend on timing.
    WaitUntil(
        [&] { return a.log.Has(R"(props:2:{"playerIndex":2})") && a.log.Has("event:101:1:[0,3]"); },
        "a sees b's seat and its own chat");

    // b's device vanishes: no inactive player is kept; the others see it go with its seat.
    devices.pop_back();
    // bRef refers to a destroyed device from here on and must not be used.
    WaitUntil([&] { return !leavers.leavers.empty(); }, "a sees b leave");
    EXPECT_EQ(leavers.leavers, std::vector<std::string>{R"(b:{"playerIndex":2})"});
    EXPECT_EQ(a.client->CurrentRoom()->PlayerCount(), 1);

    // A late joiner finds the players and their properties, not the events raised before it.
    Device& late = Connected("late");
    late.client->JoinRoom(a.client->CurrentRoom()->Name);
    WaitUntil([&] { return late.client->InRoom(); }, "late joins");
    const Player* first = late.client->CurrentRoom()->GetPlayer(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CustomProperties, (json{{"playerIndex", 0}, {"stateReady", true}}));
    EXPECT_EQ(late.client->CurrentRoom()->PlayerCount(), 2);
    // Two players are present, but b already had number 2, so the newcomer gets 3.
    EXPECT_EQ(late.client->LocalPlayer()->ActorNumber, 3) << "actor numbers are not reused";
    // Serves as a marker: events arrive in order, so once this one is logged, a replay of the
    // earlier chat would be in the log as well. The exact comparison below then proves there was
    // none.
    a.client->RaiseEvent(7, json::array({1}), ReceiverGroup::ALL);
    WaitUntil([&] { return late.log.Has("event:7:1:[1]"); }, "late gets what follows");
    EXPECT_EQ(late.log.Starting("event:"), std::vector<std::string>{"event:7:1:[1]"});
}

}  // namespace
}  // namespace gallop::net
