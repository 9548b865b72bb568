// A refereed match through the room client: the referee's start, its calls with sender 0, its
// refusals, its end with the seed, and a dropped player's seat that waits for its rejoin.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "net/device_fixture.h"
#include "net/fair_dice.h"
#include "net/protocol.h"
#include "rooms/pun_constants.h"

namespace gallop::net {
namespace {

using json = nlohmann::json;
using testing::Device;

// The referee's side of the callbacks and the game calls of the match's view, as lines.
class MatchHeard : public RoomClient::ICallbacks, public RoomClient::IRpcTarget {
  public:
    // Besides the line, the whole message is kept, because tests need its commitment and its token
    // later.
    void OnMatchStart(const MatchStart& start) override {
        lines.push_back(fmt::format("matchStart:{}", start.seats.size()));
        started = start;
    }
    void OnMatchEnd(const MatchEnd& end) override {
        lines.push_back(fmt::format("matchEnd:{}:{}", end.reason, end.throws));
        ended = end;
    }
    void OnMatchState(const MatchState& state) override {
        lines.push_back(fmt::format("matchState:{}", MatchState::PhaseName(state.phase)));
    }
    void OnPlayerInactive(const Player& player) override {
        lines.push_back(fmt::format("inactive:{}", player.ActorNumber));
    }
    void OnPlayerActive(const Player& player) override {
        lines.push_back(fmt::format("active:{}", player.ActorNumber));
    }
    void OnRejoinFailed(int code, const std::string&) override {
        lines.push_back(fmt::format("rejoinFailed:{}", code));
    }
    // The line names the request first and then the code, as in "refused:rpc:" followed by the
    // number; the message text is left out.
    void OnRequestRefused(int code, const std::string& request, const std::string&) override {
        lines.push_back(fmt::format("refused:{}:{}", request, code));
    }
    void OnJoinedRoom() override { lines.push_back("joined"); }
    // A throw of 3 and 5 from the referee becomes "call:RpcRollDice:[3,5]:0". The dice are also
    // kept as numbers, to be checked against the seed at the end.
    void OnRpc(const std::string& method, const json& args, int sender) override {
        lines.push_back(fmt::format("call:{}:{}:{}", method, args.dump(), sender));
        // Two arguments mark a throw that carries its dice; a bare request has none and would add
        // nothing here.
        if (method == Protocol::RPC_ROLL_DICE && args.size() == 2) {
            throws.emplace_back(args[0].get<int>(), args[1].get<int>());
        }
    }

    // Matches a whole line, so a code or an actor number has to be equal, not just begin the same
    // way.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a test for the prefix.
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // Kept in the order of arrival, which some tests compare as a whole.
    std::vector<std::string> lines;
    std::vector<core::DiceData> throws;
    // Empty until the message comes, so tests can wait on these two directly.
    std::optional<MatchStart> started;
    std::optional<MatchEnd> ended;
};

// One device with its listener and the two registrations that tie them together. The registrations
// come after `heard`, so they are destroyed before the listener they refer to.
struct Seated {
    Device* device;
    MatchHeard heard;
    TargetRegistration callbacks;
    TargetRegistration calls;
};

// Runs the service inside the test process, with devices that go through the full room client.
class RefereedRoomTest : public testing::OnlineFixture {
  protected:
    RefereedRoomTest() : OnlineFixture(Service::IN_PROCESS, 1, Limits()) {}
    // Static, because it is called for the base class's constructor argument, before this
    // fixture's own members exist.
    static server::ServerLimits Limits() {
        server::ServerLimits limits;
        // Leaves a dropped seat waiting while a test looks at it and rejoins; the same 30 must
        // appear in the match start.
        limits.rejoinGrace = std::chrono::seconds(30);
        return limits;
    }

    // Hooks one listener up for both the room callbacks and the calls on the game view. Each
    // Seated has its own allocation, so the address the client was given stays good when `seats`
    // grows.
    Seated& Listen(Device& device) {
        auto& seated = *seats.emplace_back(std::make_unique<Seated>());
        seated.device = &device;
        seated.callbacks = device.client->AddCallbackTarget(seated.heard);
        seated.calls = device.client->RegisterRpcTarget(Protocol::GAME_VIEW_ID, seated.heard);
        return seated;
    }

    // Two players with seats 0 and 1 in one room; the master loads the game scene and the
    // referee starts the match.
    void StartMatch() {
        Device& master = Connected("master");
        Device& guest = Connected("guest");
        for (int seat = 0; seat < 2; ++seat) {
            Device& device = seat == 0 ? master : guest;
            device.client->SetLocalPlayerProperties(
                json{{rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX, seat}});
            // Both scenes get empty loaders: these tests need the scene change, not what a scene
            // contains.
            device.driver.GetApp().GetScenes().Register("MenuScene", [] {});
            device.driver.GetApp().GetScenes().Register(std::string(Protocol::GAME_SCENE), [] {});
            Listen(device);
        }
        // The master is named first here and was also the first to listen, so seats[0] belongs to
        // the room's master.
        room = MakeRoom({&master, &guest});
        // The level may be loaded once the seats are known, since the referee starts no match
        // while a player has none. Each device must see its own seat, and the master must also see
        // the guest's.
        WaitUntil(
            [&] {
                for (Device* device : {&master, &guest}) {
                    const Player* self = device->client->LocalPlayer();
                    if (self == nullptr || !self->CustomProperties.contains(
                                               rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX)) {
                        return false;
                    }
                }
                // The loop above has already found a local player on both devices, so the guest's
                // actor number can be read here.
                return master.client->CurrentRoom()
                    ->GetPlayer(guest.client->LocalPlayer()->ActorNumber)
                    ->CustomProperties.contains(rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX);
            },
            "the seats");
        // Scene sync is switched on before the load, so that the load goes to the room and reaches
        // the referee.
        master.client->SetAutomaticallySyncScene(true);
        master.client->LoadLevel(std::string(Protocol::GAME_SCENE));
        WaitUntil([&] { return seats[0]->heard.started && seats[1]->heard.started; },
                  "the referee's start on both");
    }
    // Gives the first device that listened. After the room passes to another player this is still
    // the old master.
    Seated& Master() { return *seats[0]; }
    Seated& Guest() { return *seats[1]; }
    // The target is OTHERS, yet the sender hears the outcome too, because the referee answers a
    // legal request with a call of its own to everyone.
    bool Rpc(Seated& from, std::string_view method, const json& args) {
        return from.device->client->Rpc(Protocol::GAME_VIEW_ID, std::string(method), args,
                                        RpcTarget::OTHERS);
    }

    // Members of this class are destroyed before the base fixture, so the registrations end first.
    std::vector<std::unique_ptr<Seated>> seats;
    std::string room;
};

TEST_F(RefereedRoomTest, TheRefereesStartCallsRefusalsAndEndReachTheClients) {
    StartMatch();
    const MatchStart& start = *Master().heard.started;
    const int masterActor = Master().device->client->LocalPlayer()->ActorNumber;
    const int guestActor = Guest().device->client->LocalPlayer()->ActorNumber;
    // Each entry pairs a seat with the actor who holds it, in seat order.
    EXPECT_EQ(start.seats, (std::vector<MatchStart::Seat>{{0, masterActor}, {1, guestActor}}));
    EXPECT_EQ(start.firstSeat, 0);
    EXPECT_EQ(start.graceSeconds, 30);
    // Both must hold the same commitment, or they could not check the same throws.
    EXPECT_EQ(Guest().heard.started->commitment, start.commitment);
    EXPECT_NE(Guest().heard.started->rejoinToken, start.rejoinToken) << "each its own";
    for (Seated* seated : {&Master(), &Guest()}) {
        ASSERT_NE(seated->device->client->CurrentMatch(), nullptr);
        EXPECT_EQ(seated->device->client->CurrentMatch()->commitment, start.commitment);
        EXPECT_TRUE(seated->device->client->InRefereedMatch());
    }

    // Out of turn, and dice named by the thrower: each refused to its sender alone.
    Rpc(Guest(), Protocol::RPC_ROLL_DICE, json::array());
    // The master is on turn, so its request fails for the dice it names and not for the turn,
    // which gives the other error code.
    Rpc(Master(), Protocol::RPC_ROLL_DICE, json::array({6, 6}));
    WaitUntil(
        [&] {
            return Guest().heard.Has(
                       fmt::format("refused:rpc:{}", int(ErrorCode::NOT_YOUR_TURN))) &&
                   Master().heard.Has(fmt::format("refused:rpc:{}", int(ErrorCode::ILLEGAL_PLAY)));
        },
        "the refusals");
    // The throw request: the referee's throw reaches both, the thrower too, from sender 0.
    Rpc(Master(), Protocol::RPC_ROLL_DICE, json::array());
    // Exactly one throw on each side also shows that the refused pair of sixes was not played.
    WaitUntil([&] { return Master().heard.throws.size() == 1 && Guest().heard.throws.size() == 1; },
              "the referee's throw");
    EXPECT_EQ(Master().heard.throws, Guest().heard.throws);
    // The throw has to be the last thing the master heard, with the dice it recorded and sender 0.
    EXPECT_EQ(Master().heard.lines.back(),
              fmt::format("call:RpcRollDice:[{},{}]:0", Master().heard.throws[0].Dice1,
                          Master().heard.throws[0].Dice2));
    // The one refusal is the earlier one, for the named dice.
    EXPECT_EQ(Master().heard.Starting("refused:").size(), 1u) << "no refusal for the legal one";

    // Another scene ends the match: the seed comes, and it gives the throw seen.
    Master().device->client->LoadLevel("MenuScene");
    WaitUntil([&] { return Master().heard.ended && Guest().heard.ended; }, "the match's end");
    for (Seated* seated : {&Master(), &Guest()}) {
        // The match was cut short by a scene change, so the reason is the closed one, though the
        // seed is still revealed.
        EXPECT_EQ(seated->heard.ended->reason, MatchEnd::REASON_CLOSED);
        EXPECT_EQ(seated->heard.ended->throws, 1);
        ASSERT_NE(seated->device->client->CurrentMatchEnd(), nullptr);
        EXPECT_EQ(seated->device->client->CurrentMatchEnd()->seed, seated->heard.ended->seed);
        // Each client checks the seed against the throws it heard itself.
        EXPECT_TRUE(
            FairDice::Verify(start.commitment, seated->heard.ended->seed, seated->heard.throws).ok);
    }
}

TEST_F(RefereedRoomTest, AGameSceneLoadTheRefereeRefusesIsKeptForTheSceneThatLoads) {
    // The guest has no seat: the referee starts no match. The refusal comes while the game
    // scene loads on the master, so the client keeps it for the game manager to find.
    Device& master = Connected("master");
    Device& guest = Connected("guest");
    // The master alone gets a seat; the guest's missing one is what the referee objects to.
    master.client->SetLocalPlayerProperties(
        json{{rooms::PunConstants::PLAYER_PROP_PLAYER_INDEX, 0}});
    for (Device* device : {&master, &guest}) {
        device->driver.GetApp().GetScenes().Register("MenuScene", [] {});
        device->driver.GetApp().GetScenes().Register(std::string(Protocol::GAME_SCENE), [] {});
    }
    // Listening starts before the load, so that the refusal cannot be missed.
    Seated& heard = Listen(master);
    room = MakeRoom({&master, &guest});
    master.client->SetAutomaticallySyncScene(true);
    master.client->LoadLevel(std::string(Protocol::GAME_SCENE));
    WaitUntil(
        [&] {
            return heard.heard.Has(fmt::format("refused:loadLevel:{}", int(ErrorCode::BAD_STATE)));
        },
        "the refused load");
    ASSERT_TRUE(master.client->RefusedLevelLoad().has_value());
    // The text kept by the client must name the property that is missing.
    EXPECT_NE(master.client->RefusedLevelLoad()->find("playerIndex"), std::string::npos)
        << *master.client->RefusedLevelLoad();
    EXPECT_EQ(master.client->CurrentMatch(), nullptr);
    // A new load starts afresh.
    master.client->LoadLevel("MenuScene");
    // Checked with no wait in between: the call itself clears the old refusal.
    EXPECT_FALSE(master.client->RefusedLevelLoad().has_value());
}

TEST_F(RefereedRoomTest, ADroppedPlayersSeatWaitsAndItsTokenBringsItBack) {
    StartMatch();
    const int guestActor = Guest().device->client->LocalPlayer()->ActorNumber;
    // A copy, taken before the drop, to be handed to a different device below.
    const std::string token = Guest().heard.started->rejoinToken;
    Guest().device->client->Disconnect();  // the socket goes, the player does not leave
    WaitUntil([&] { return Master().heard.Has(fmt::format("inactive:{}", guestActor)); },
              "the drop");
    const Room& room0 = *Master().device->client->CurrentRoom();
    ASSERT_NE(room0.GetPlayer(guestActor), nullptr) << "still in the room";
    EXPECT_TRUE(room0.GetPlayer(guestActor)->IsInactive);
    // Going inactive must not be reported as leaving.
    EXPECT_FALSE(Master().device->log.Has(fmt::format("playerLeft:{}", guestActor)));

    // A token the referee never gave is refused, and the connection stays usable.
    Device& stranger = Connected("stranger");
    // Listen adds to the end of `seats`, so Master() and Guest() still give the same two.
    Seated& strangerHeard = Listen(stranger);
    // True here means that the request went out; the refusal arrives later as a callback.
    ASSERT_TRUE(stranger.client->Rejoin(room, std::string(32, '0')));
    WaitUntil(
        [&] {
            return strangerHeard.heard.Has(
                fmt::format("rejoinFailed:{}", int(ErrorCode::REJOIN_REFUSED)));
        },
        "the refusal");
    EXPECT_FALSE(stranger.client->InRoom());
    EXPECT_TRUE(stranger.client->JoinLobby());
    WaitUntil([&] { return stranger.client->InLobby(); }, "the lobby after the refusal");

    // The guest's token: the same actor returns with the match as it stands.
    Device& back = Connected("guest");
    // The listener is added before the rejoin, so its lines hold everything from the join on.
    Seated& backHeard = Listen(back);
    ASSERT_TRUE(back.client->Rejoin(room, token));
    WaitUntil([&] { return backHeard.heard.Has("matchState:throw"); }, "the match state");
    // The whole list is compared: the join comes first, then the state, and no match start is
    // reported a second time.
    EXPECT_EQ(backHeard.heard.lines, (std::vector<std::string>{"joined", "matchState:throw"}));
    ASSERT_TRUE(back.client->InRoom());
    EXPECT_TRUE(back.client->CurrentRoom()->Rejoined);
    EXPECT_EQ(back.client->LocalPlayer()->ActorNumber, guestActor);
    ASSERT_NE(back.client->RejoinedMatchState(), nullptr);
    // Nobody has thrown yet, so the state shows seat 0 to throw and an empty list of throws.
    EXPECT_EQ(back.client->RejoinedMatchState()->turn, 0);
    EXPECT_TRUE(back.client->RejoinedMatchState()->throws.empty());
    // The match is known again from the rejoin alone, with the commitment the master was given at
    // the start.
    ASSERT_NE(back.client->CurrentMatch(), nullptr);
    EXPECT_EQ(back.client->CurrentMatch()->commitment, Master().heard.started->commitment);
    EXPECT_NE(back.client->CurrentMatch()->rejoinToken, token) << "a token is good once";
    EXPECT_TRUE(back.client->InRefereedMatch());
    // The master hears of the return through its own connection, which may be later than the
    // rejoin itself, so it gets its own wait.
    WaitUntil([&] { return Master().heard.Has(fmt::format("active:{}", guestActor)); },
              "the return on the master");
    EXPECT_FALSE(Master().device->client->CurrentRoom()->GetPlayer(guestActor)->IsInactive);
}

// The master's socket drops: it stays as an inactive player, and the master passes to the
// lowest active player in the same message.
TEST_F(RefereedRoomTest, ADroppedMasterHandsTheRoomToTheLowestActivePlayer) {
    StartMatch();
    // The actor numbers are read before the drop, while both clients are still in the room.
    const int masterActor = Master().device->client->LocalPlayer()->ActorNumber;
    const int guestActor = Guest().device->client->LocalPlayer()->ActorNumber;
    Master().device->client->Disconnect();
    WaitUntil([&] { return Guest().device->log.Has(fmt::format("master:{}", guestActor)); },
              "the new master");
    // No separate wait is needed: the change to inactive came with the new master.
    EXPECT_TRUE(Guest().heard.Has(fmt::format("inactive:{}", masterActor)));
    EXPECT_TRUE(Guest().device->client->IsMasterClient());
    const Room& room = *Guest().device->client->CurrentRoom();
    // The old master keeps its place in the room, inactive and without the master role, and no
    // departure is logged for it.
    ASSERT_NE(room.GetPlayer(masterActor), nullptr);
    EXPECT_TRUE(room.GetPlayer(masterActor)->IsInactive);
    EXPECT_FALSE(room.GetPlayer(masterActor)->IsMasterClient);
    EXPECT_FALSE(Guest().device->log.Has(fmt::format("playerLeft:{}", masterActor)));
}

}  // namespace
}  // namespace gallop::net
