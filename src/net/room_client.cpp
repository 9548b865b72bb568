/*
 * Keeps one client's session with a room service over a WebSocket and turns incoming JSON frames
 * into state changes and callbacks. Transport handlers only post to the main thread queue; there
 * HandleFrame parses a frame and HandleMessage picks a branch by its "op" field. Join requests set
 * a waiting state before they send, and the answer or an error moves it on. Events, remote calls
 * and match ends go through Deliver, which queues them in held while a scene loads until FlushHeld
 * runs them. Offline mode answers room requests locally with a one-player room.
 */
#include "net/room_client.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/scene/scene_manager.h"
#include "net/protocol.h"
#include "net/receiver_group.h"

namespace gallop::net {

using engine::Log;
using nlohmann::json;

namespace {

// The name of an offline room entered without one, as JoinRandomRoom does.
constexpr const char* OFFLINE_ROOM_NAME = "offline room";

// A missing key and a value of another type both give the fallback: "4" and 4.0 are not integers
// here. json::value would throw for the first and convert the second.
int IntOr(const json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// A null or a number counts as missing, so callers can compare the result without a type check of
// their own.
std::string TextOr(const json& object, const char* key, std::string fallback = {}) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

bool BoolOr(const json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// Leaves IsLocal and IsMasterClient to the caller: HandleJoined compares actor numbers for the
// first, UpdateMasterFlags sets the second. A node without a usable "actor" gives actor number 0.
Player PlayerFrom(const json& node) {
    Player player;
    player.ActorNumber = IntOr(node, "actor", 0);
    player.NickName = TextOr(node, "nickname");
    player.IsInactive = BoolOr(node, "inactive", false);
    // Only an object is taken over; with any other type the field keeps the value a new Player
    // starts with.
    if (const auto props = node.find("props"); props != node.end() && props->is_object()) {
        player.CustomProperties = *props;
    }
    return player;
}

}  // namespace

// The callback targets in the order they were added and the call target of each view id. An
// entry holds its target only while the registration with the same id lives. Callback entries
// are erased only when no dispatch walks the list; a dispatch in progress skips ended ones.
class RoomClient::Targets final : public TargetRegistration::Registry,
                                  public std::enable_shared_from_this<Targets> {
  public:
    struct Callback {
        // Names the registration, not the target: it changes when the same target registers again.
        std::uint64_t id;
        ICallbacks* target;  // null once ended
    };
    // Has no ended state like Callback: Unregister erases it at once, since no dispatch walks this
    // map.
    struct Call {
        std::uint64_t id;
        IRpcTarget* target;
    };

    // A target is listed at most once, so registering it twice does not call it twice. If it first
    // got id 1 and now gets id 4, ending registration 1 matches nothing and the target stays until
    // 4 ends.
    TargetRegistration AddCallback(ICallbacks& target) {
        const std::uint64_t id = nextId++;
        const auto found =
            std::find_if(callbacks.begin(), callbacks.end(),
                         [&target](const Callback& c) { return c.target == &target; });
        if (found != callbacks.end()) {
            found->id = id;  // keeps its place; the earlier registration no longer owns it
        } else {
            // This can reallocate the vector in the middle of a dispatch, which is why Dispatch
            // uses an index and no iterator.
            callbacks.push_back(Callback{id, &target});
        }
        return Registration(id);
    }

    // The latest target of a view wins. The replaced registration's id is gone from the map, so
    // ending it later leaves the new target alone; ending the new one does not bring the old one
    // back.
    TargetRegistration AddCall(int viewId, IRpcTarget& target) {
        const std::uint64_t id = nextId++;
        calls[viewId] = Call{id, &target};
        return Registration(id);
    }

    // Null for a view nobody registered. RunRpc asks at the moment a call runs, so a target that
    // registered while the call was held is found.
    IRpcTarget* CallTarget(int viewId) const {
        const auto found = calls.find(viewId);
        return found != calls.end() ? found->second.target : nullptr;
    }

    // Both lists draw ids from one counter, so an id matches in one of them at most and the caller
    // need not say which kind it ends.
    void Unregister(std::uint64_t id) override {
        for (Callback& callback : callbacks) {
            if (callback.id == id) {
                // Cleared, not erased: erasing here would shift later entries under the index of a
                // running dispatch and make it skip one.
                callback.target = nullptr;
            }
        }
        std::erase_if(calls, [id](const auto& entry) { return entry.second.id == id; });
        Compact();
    }

    // An entry ended during a dispatch keeps its id until Compact, hence the extra test for a null
    // target.
    bool IsRegistered(std::uint64_t id) const override {
        return std::any_of(callbacks.begin(), callbacks.end(),
                           [id](const Callback& c) { return c.id == id && c.target != nullptr; }) ||
               std::any_of(calls.begin(), calls.end(),
                           [id](const auto& entry) { return entry.second.id == id; });
    }

    // Called after each Unregister and at the end of each dispatch. With a dispatch inside another
    // the depth goes from 2 to 1 and nothing is erased; only the outer one, going from 1 to 0,
    // removes the ended entries.
    void Compact() {
        if (dispatchDepth == 0) {
            std::erase_if(callbacks, [](const Callback& c) { return c.target == nullptr; });
        }
    }

    std::vector<Callback> callbacks;
    // A count and not a flag, because a callback may start another dispatch, for instance by
    // leaving an offline room.
    int dispatchDepth = 0;

  private:
    // The weak pointer lets a registration outlive the client without keeping the table alive.
    // shared_from_this needs the table to be owned by a shared_ptr, as the RoomClient constructor
    // sets it up.
    TargetRegistration Registration(std::uint64_t id) {
        return TargetRegistration(std::weak_ptr<TargetRegistration::Registry>(shared_from_this()),
                                  id);
    }

    std::map<int, Call> calls;
    // Only counts up, so an outdated registration cannot end a newer one by sharing its id.
    std::uint64_t nextId = 1;
};

RoomClient::RoomClient(engine::App& app) : app(app), targets(std::make_shared<Targets>()) {
    // Loads started elsewhere (a loading screen) also hold events until their scene is up.
    sceneLoadedConnection = app.GetScenes().sceneLoaded.Connect([this](const std::string&) {
        // FlushHeld tests the loading conditions again, so a flush posted from here while
        // levelLoads is still above 0 does nothing, and the one LoadSceneHere posts on completion
        // does the work.
        if (!held.empty()) {
            // Posted work can run after the client is destroyed. The weak token tells it so, and
            // must be tested before anything touches this.
            std::weak_ptr<int> token = alive;
            this->app.MainThread().Post([this, token] {
                if (!token.expired()) {
                    FlushHeld();
                }
            });
        }
    });
}

RoomClient::~RoomClient() {
    // Comes first so that tasks the network thread still posts while it is being joined find their
    // token expired.
    alive.reset();
    transport.reset();  // joins the network thread
}

// The table stores the target's address, so the target has to outlive its registration.
TargetRegistration RoomClient::AddCallbackTarget(ICallbacks& target) {
    return targets->AddCallback(target);
}

TargetRegistration RoomClient::RegisterRpcTarget(int viewId, IRpcTarget& target) {
    return targets->AddCall(viewId, target);
}

// Runs call on each registered target in turn. Callbacks may change room, match or state, so code
// after a Dispatch has to test them again, as HandleJoined and HandlePlayerActivity do with room.
template <class Call>
void RoomClient::Dispatch(Call call) {
    // Walks the entries there were at the start by index: an entry ended by a callback is
    // skipped from then on, one added is appended past the end. The table stays alive even if
    // a callback ends the client.
    const std::shared_ptr<Targets> keep = targets;
    // Lowers the depth in a destructor so that it also happens when a callback throws; otherwise
    // the depth would stay above 0 and ended entries would never be erased.
    struct Walk {
        Targets& table;
        explicit Walk(Targets& walked) : table(walked) { ++table.dispatchDepth; }
        ~Walk() {
            --table.dispatchDepth;
            table.Compact();
        }
        // A copy would lower the depth a second time without having raised it.
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    } walk(*keep);
    // Stays a valid bound for the whole walk: while the depth is above 0 the list can grow but not
    // shrink. With 3 entries at the start and one added by the second, the new one first hears of
    // the next dispatch.
    const std::size_t count = keep->callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ICallbacks* target = keep->callbacks[i].target) {
            call(*target);
        }
    }
}

// False until the service's welcome arrives, because the state stays CONNECTING while the hello is
// under way. The joining and leaving states count as connected.
bool RoomClient::IsConnected() const {
    if (offlineMode) {
        return true;
    }
    return state != ClientState::DISCONNECTED && state != ClientState::CONNECTING &&
           state != ClientState::DISCONNECTING;
}

// Narrower than IsConnected: JOINING_LOBBY, JOINING_ROOM and LEAVING_ROOM give false, as a request
// is then waiting for its answer. Offline mode uses CONNECTED_TO_MASTER and IN_ROOM, so it passes
// the same test.
bool RoomClient::IsConnectedAndReady() const {
    return IsConnected() && (state == ClientState::CONNECTED_TO_MASTER ||
                             state == ClientState::IN_LOBBY || state == ClientState::IN_ROOM);
}

// ---- connection

bool RoomClient::Connect(const std::string& host, std::uint16_t port) {
    if (offlineMode || state != ClientState::DISCONNECTED) {
        Log::Warning(LOG_TAG, "Connect ignored: already connected or in offline mode");
        return false;
    }
    state = ClientState::CONNECTING;
    serverHost = host;
    serverPort = port;
    // HandleClose picks the cause from these two fields, so a value left by the previous
    // connection would give this one the wrong cause.
    serverShutdown = false;
    requestedCause.reset();
    ping = 0;
    lastErrorCode = 0;
    lastCloseCode = 0;
    const std::weak_ptr<int> token = alive;
    engine::MainThreadQueue& queue = app.MainThread();
    WebSocketTransport::Handlers handlers;
    // These copies serve only the log line below. The hello reads the members themselves when its
    // task runs, so it carries their values at that time.
    const std::string version = gameVersion;
    const std::string nick = nickName;
    // The handlers do nothing but post: the client's state belongs to the main thread, and so does
    // the test of the token. They capture the queue itself so that posting needs no access to
    // this.
    handlers.onOpen = [&queue, token, this] {
        queue.Post([token, this] {
            // Disconnect may have been called before the socket opened; the state is then
            // DISCONNECTING and no hello goes out.
            if (!token.expired() && state == ClientState::CONNECTING) {
                Send(json{{"op", Protocol::OP_HELLO},
                          {"protocol", Protocol::VERSION},
                          {"version", gameVersion},
                          {"nickname", nickName}});
            }
        });
    };
    handlers.onFrame = [&queue, token, this](std::string frame) {
        queue.Post([token, this, frame = std::move(frame)] {
            if (!token.expired()) {
                HandleFrame(frame);
            }
        });
    };
    handlers.onClose = [&queue, token, this](const WebSocketTransport::CloseInfo& info) {
        queue.Post([token, this, info] {
            if (!token.expired()) {
                HandleClose(info);
            }
        });
    };
    transport = std::make_unique<WebSocketTransport>(std::move(handlers), transportOptions);
    transport->Connect(host, port);
    Log::Info(LOG_TAG, fmt::format("Connecting to ws://{}:{}/ as '{}' with version {}", host, port,
                                   nick, version));
    // True means that the attempt has begun. Its outcome comes later as OnConnectedToMaster or
    // OnDisconnected.
    return true;
}

// Sets neither the state nor requestedCause, so the close is classified from its CloseInfo like a
// lost connection and not as the client's own wish.
void RoomClient::DropConnection() {
    if (offlineMode || !transport) {
        return;
    }
    transport->Abort();
}

void RoomClient::Disconnect() {
    // Offline there is no close to wait for, so everything including the callbacks happens within
    // this call. Online the call only starts the close, and HandleClose and EndConnection finish
    // it.
    if (offlineMode) {
        // Read before LeaveOfflineRoom empties room.
        const bool wasInRoom = room.has_value();
        LeaveOfflineRoom();
        offlineMode = false;
        state = ClientState::DISCONNECTED;
        Log::Info(LOG_TAG, "Offline mode ended");
        // Taken into a local before the reset, so the callbacks get this cause and a later session
        // does not inherit it.
        const DisconnectCause cause =
            requestedCause.value_or(DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC);
        requestedCause.reset();
        if (wasInRoom) {
            Dispatch([](ICallbacks& t) { t.OnLeftRoom(); });
        }
        Dispatch([cause](ICallbacks& t) { t.OnDisconnected(cause); });
        return;
    }
    if (state == ClientState::DISCONNECTED || state == ClientState::DISCONNECTING) {
        return;
    }
    // Keeps a cause that is already set, such as APPLICATION_QUIT from OnApplicationQuit.
    if (!requestedCause) {
        requestedCause = DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC;
    }
    state = ClientState::DISCONNECTING;
    if (transport) {
        transport->Close();
    }
}

void RoomClient::OnApplicationQuit() {
    // Set before the call, because Disconnect fills in its own cause only when there is none.
    requestedCause = DisconnectCause::APPLICATION_QUIT;
    Disconnect();
}

void RoomClient::HandleClose(const WebSocketTransport::CloseInfo& info) {
    using Kind = WebSocketTransport::CloseInfo::Kind;
    // Remains the answer when none of the tests below applies.
    DisconnectCause cause = DisconnectCause::EXCEPTION;
    lastCloseCode = info.code;
    // The tests run from the strongest reason to the weakest. If the client asked to disconnect
    // and the service announced its shutdown meanwhile, the client's own cause is reported.
    if (requestedCause) {
        cause = *requestedCause;
    } else if (serverShutdown || info.code == Protocol::CLOSE_GOING_AWAY) {
        cause = DisconnectCause::SERVER_SHUTDOWN;
    } else if (info.kind == Kind::CONNECT_FAILED) {
        cause = DisconnectCause::EXCEPTION_ON_CONNECT;
    } else if (info.kind == Kind::TIMEOUT) {
        cause = DisconnectCause::CLIENT_TIMEOUT;
    } else if (info.code == Protocol::CLOSE_TIMEOUT) {
        // Tested before CLOSED_BY_PEER, since a peer that closes with this code would otherwise be
        // reported as DISCONNECT_BY_SERVER_LOGIC.
        cause = DisconnectCause::SERVER_TIMEOUT;
    } else if (info.kind == Kind::CLOSED_BY_PEER) {
        cause = DisconnectCause::DISCONNECT_BY_SERVER_LOGIC;
    }
    Log::Info(LOG_TAG,
              fmt::format("Disconnected: {} ({})", DisconnectCauseName(cause), info.message));
    EndConnection(cause);
}

void RoomClient::EndConnection(DisconnectCause cause) {
    // State and room are cleared before the callbacks run, so a callback that asks the client sees
    // it disconnected and outside any room.
    state = ClientState::DISCONNECTED;
    const bool wasInRoom = room.has_value();
    if (wasInRoom) {
        // Properties belong to the room they were used in. Those set outside a room are left alone
        // here and go out with the next join.
        localProps = json::object();
    }
    ForgetRoom();
    requestedCause.reset();
    // The transport's thread is done; dropping it here (on the main thread) joins it.
    transport.reset();
    // The room is gone before the connection: whoever takes over from the room (the lobby)
    // is then registered in time to hear of the disconnection.
    if (wasInRoom) {
        Dispatch([](ICallbacks& t) { t.OnLeftRoom(); });
    }
    Dispatch([cause](ICallbacks& t) { t.OnDisconnected(cause); });
}

void RoomClient::Send(const json& message) {
    // Without a transport the message is dropped and the caller is not told. The true that the
    // request methods return therefore means that the request was made, not that the service
    // accepted it.
    if (transport) {
        transport->Send(message.dump());
    }
}

// ---- offline mode

bool RoomClient::SetOfflineMode(bool on) {
    // Asking for the mode already in use succeeds without any callback.
    if (on == offlineMode) {
        return true;
    }
    if (on) {
        if (state != ClientState::DISCONNECTED) {
            Log::Error(LOG_TAG, "Offline mode cannot be switched on while connected");
            return false;
        }
        offlineMode = true;
        // Offline mode borrows the state of a connected client outside a room, so
        // IsConnectedAndReady holds with no service behind it.
        state = ClientState::CONNECTED_TO_MASTER;
        Log::Info(LOG_TAG, "Offline mode on");
        Dispatch([](ICallbacks& t) { t.OnConnectedToMaster(); });
        return true;
    }
    // Disconnect clears offlineMode itself and reports OnLeftRoom, if there was a room, and then
    // OnDisconnected.
    Disconnect();
    return true;
}

void RoomClient::EnterOfflineRoom(const std::string& name, const RoomOptions& options) {
    Room local;
    local.Name = name.empty() ? OFFLINE_ROOM_NAME : name;
    local.MaxPlayers = options.MaxPlayers;
    local.IsOpen = options.IsOpen;
    local.IsVisible = options.IsVisible;
    // MergeInto later sets and erases by key, so anything that is not an object is replaced by an
    // empty one.
    local.CustomProperties =
        options.CustomRoomProperties.is_object() ? options.CustomRoomProperties : json::object();
    local.LobbyProperties = options.CustomRoomPropertiesForLobby;
    local.MasterClientId = 1;
    Player self;
    self.ActorNumber = 1;
    self.NickName = nickName;
    // Carries in the properties set before the room; LeaveOfflineRoom takes them back out.
    self.CustomProperties = localProps;
    self.IsLocal = true;
    self.IsMasterClient = true;
    // An offline room holds exactly this one player. SetLocalPlayerProperties and LeaveOfflineRoom
    // rely on it when they use Players.front().
    local.Players.push_back(std::move(self));
    room = std::move(local);
    localActor = 1;
    state = ClientState::IN_ROOM;
    // Room, actor and state are complete before the first callback. Joining offline also reports
    // OnCreatedRoom, since the room is made on the spot; the order is the same as in HandleJoined.
    Dispatch([](ICallbacks& t) { t.OnCreatedRoom(); });
    Dispatch([](ICallbacks& t) { t.OnJoinedRoom(); });
}

// Leaves the state and the callbacks to the callers, which end differently: LeaveRoom in
// CONNECTED_TO_MASTER, Disconnect in DISCONNECTED.
void RoomClient::LeaveOfflineRoom() {
    if (room) {
        // Saved before ForgetRoom destroys the player. Unlike online, the properties last from one
        // offline room to the next.
        localProps = room->Players.front().CustomProperties;
        ForgetRoom();
    }
}

// ---- lobby and rooms

bool RoomClient::JoinLobby() {
    if (offlineMode || state != ClientState::CONNECTED_TO_MASTER) {
        Log::Warning(LOG_TAG, "JoinLobby needs a connection to the master server");
        return false;
    }
    // Left again by OP_JOINED_LOBBY, or by an error for this request, which returns the state to
    // CONNECTED_TO_MASTER.
    state = ClientState::JOINING_LOBBY;
    Send(json{{"op", Protocol::OP_JOIN_LOBBY}});
    return true;
}

bool RoomClient::LeaveLobby() {
    if (state != ClientState::IN_LOBBY) {
        return false;
    }
    // The state stays IN_LOBBY until OP_LEFT_LOBBY arrives.
    Send(json{{"op", Protocol::OP_LEAVE_LOBBY}});
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (offlineMode) {
        // Only one room at a time; it has to be left before another is entered.
        if (room) {
            return false;
        }
        EnterOfflineRoom(name, options);
        return true;
    }
    if (state != ClientState::CONNECTED_TO_MASTER && state != ClientState::IN_LOBBY) {
        Log::Warning(LOG_TAG, "CreateRoom needs a connected client outside any room");
        return false;
    }
    json optionsJson = {
        {"maxPlayers", options.MaxPlayers},
        {"isOpen", options.IsOpen},
        {"isVisible", options.IsVisible},
        {"props",
         options.CustomRoomProperties.is_object() ? options.CustomRoomProperties : json::object()},
        {"lobbyProps", options.CustomRoomPropertiesForLobby}};
    json request = {{"op", Protocol::OP_CREATE_ROOM}, {"options", std::move(optionsJson)}};
    if (!name.empty()) {
        request["name"] = name;
    }
    // Saved before the state is overwritten. HandleError returns to it when the request fails, and
    // HandleJoined reads it to tell whether the lobby was left.
    stateBeforeRequest = state;
    // Also refuses a second room request while this one is open, because it is neither of the
    // states tested above.
    state = ClientState::JOINING_ROOM;
    Send(request);
    return true;
}

bool RoomClient::JoinRandomRoom() {
    if (offlineMode) {
        if (room) {
            return false;
        }
        // Offline there is nothing to choose from, so a new room with default options stands in.
        EnterOfflineRoom("", RoomOptions{});
        return true;
    }
    if (state != ClientState::CONNECTED_TO_MASTER && state != ClientState::IN_LOBBY) {
        return false;
    }
    stateBeforeRequest = state;
    state = ClientState::JOINING_ROOM;
    Send(json{{"op", Protocol::OP_JOIN_RANDOM}});
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (offlineMode) {
        if (room) {
            return false;
        }
        // Any name succeeds offline: the room is created under it.
        EnterOfflineRoom(name, RoomOptions{});
        return true;
    }
    if (state != ClientState::CONNECTED_TO_MASTER && state != ClientState::IN_LOBBY) {
        return false;
    }
    stateBeforeRequest = state;
    state = ClientState::JOINING_ROOM;
    Send(json{{"op", Protocol::OP_JOIN_ROOM}, {"name", name}});
    return true;
}

bool RoomClient::LeaveRoom() {
    if (!room) {
        return false;
    }
    // Both callbacks run within this call, in the order the service path gives them. Online the
    // second one comes from a task posted after OP_LEFT.
    if (offlineMode) {
        LeaveOfflineRoom();
        state = ClientState::CONNECTED_TO_MASTER;
        Dispatch([](ICallbacks& t) { t.OnLeftRoom(); });
        Dispatch([](ICallbacks& t) { t.OnConnectedToMaster(); });
        return true;
    }
    if (state != ClientState::IN_ROOM) {
        return false;
    }
    // The room stays set until OP_LEFT arrives, so messages that are still on their way are
    // handled as usual. A second call is refused by the test above.
    state = ClientState::LEAVING_ROOM;
    Send(json{{"op", Protocol::OP_LEAVE_ROOM}});
    return true;
}

bool RoomClient::Rejoin(const std::string& roomName, const std::string& token) {
    if (offlineMode ||
        (state != ClientState::CONNECTED_TO_MASTER && state != ClientState::IN_LOBBY)) {
        Log::Warning(LOG_TAG, "Rejoin needs a connected client outside any room");
        return false;
    }
    // Answered like any other join, by OP_JOINED, there with "rejoined" set; the match itself then
    // comes with a matchState. A refusal ends in OnRejoinFailed.
    stateBeforeRequest = state;
    state = ClientState::JOINING_ROOM;
    Send(json{{"op", Protocol::OP_REJOIN}, {"room", roomName}, {"token", token}});
    return true;
}

// Drops all that belongs to the room, held messages included, so none of them runs in the next
// one. State and localProps are up to the caller, and levelLoads stays because a running scene
// load still has to finish.
void RoomClient::ForgetRoom() {
    room.reset();
    match.reset();
    matchEnd.reset();
    matchState.reset();
    refusedLevelLoad.reset();
    localActor = 0;
    held.clear();
}

// For changing a player in place. The pointer is good only until Players changes or the room is
// dropped.
Player* RoomClient::FindPlayer(int actor) {
    if (!room) {
        return nullptr;
    }
    for (Player& player : room->Players) {
        if (player.ActorNumber == actor) {
            return &player;
        }
    }
    return nullptr;
}

const Player* RoomClient::LocalPlayer() const {
    return room ? room->GetPlayer(localActor) : nullptr;
}

const Player* RoomClient::MasterClient() const {
    return room ? room->GetPlayer(room->MasterClientId) : nullptr;
}

bool RoomClient::IsMasterClient() const {
    // 0 means that there is no local actor. Without this test a join message lacking both "actor"
    // and "master" would give 0 for each and make this client the master.
    return room && localActor != 0 && room->MasterClientId == localActor;
}

// The flags repeat MasterClientId for each player, so this has to run after every change of the
// master or of the player list. If the master is not among the players, all flags are false.
void RoomClient::UpdateMasterFlags() {
    if (!room) {
        return;
    }
    for (Player& player : room->Players) {
        player.IsMasterClient = player.ActorNumber == room->MasterClientId;
    }
}

// A null removes its key: {"a":1,"b":2} with the changes {"a":null,"c":3} becomes {"b":2,"c":3}.
// Only the top level is merged; a nested object replaces the old value whole. Changes that are not
// an object do nothing.
void RoomClient::MergeInto(json& target, const json& changes) {
    if (!changes.is_object()) {
        return;
    }
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            target.erase(key);
        } else {
            target[key] = value;
        }
    }
}

// ---- properties, events, calls

bool RoomClient::SetLocalPlayerProperties(const json& props) {
    if (!props.is_object()) {
        return false;
    }
    // Outside a room the properties wait in localProps for the next join. In an offline room they
    // take effect at once, with no service to send them back.
    if (!room || offlineMode) {
        MergeInto(localProps, props);
        if (room) {
            Player& self = room->Players.front();
            MergeInto(self.CustomProperties, props);
            Dispatch([&self, &props](ICallbacks& t) { t.OnPlayerPropertiesUpdate(self, props); });
        }
        return true;
    }
    // The service merges and sends the change back to everyone, this client included.
    Send(json{{"op", Protocol::OP_SET_PLAYER_PROPS}, {"props", props}});
    return true;
}

bool RoomClient::SetRoomProperties(const json& props) {
    if (!room || !props.is_object()) {
        return false;
    }
    // Offline the change is applied here. Online nothing changes until OP_ROOM_PROPS brings it
    // back.
    if (offlineMode) {
        MergeInto(room->CustomProperties, props);
        Dispatch([&props](ICallbacks& t) { t.OnRoomPropertiesUpdate(props); });
        return true;
    }
    Send(json{{"op", Protocol::OP_SET_ROOM_PROPS}, {"props", props}});
    return true;
}

bool RoomClient::SetRoomOpen(bool open) {
    if (!room) {
        return false;
    }
    // Offline the flag changes without a callback.
    if (offlineMode) {
        room->IsOpen = open;
        return true;
    }
    Send(json{{"op", Protocol::OP_SET_ROOM_PROPS}, {"open", open}});
    return true;
}

bool RoomClient::SetRoomVisible(bool visible) {
    if (!room) {
        return false;
    }
    if (offlineMode) {
        room->IsVisible = visible;
        return true;
    }
    // The same op as for the properties; the handler of OP_ROOM_PROPS keeps the old value of
    // whatever a message leaves out.
    Send(json{{"op", Protocol::OP_SET_ROOM_PROPS}, {"visible", visible}});
    return true;
}

bool RoomClient::RaiseEvent(std::uint8_t code, const json& content, ReceiverGroup receivers) {
    if (!room) {
        Log::Warning(LOG_TAG, "RaiseEvent outside a room");
        return false;
    }
    if (offlineMode) {
        // The only player is both the sender and the master, so ALL and MASTER_CLIENT reach it,
        // while OTHERS reaches nobody.
        if (receivers != ReceiverGroup::OTHERS) {
            // Built in the shape of a service message and passed through Deliver, so an offline
            // event waits for a loading scene just like one from the service.
            Deliver(json{{"op", Protocol::OP_EVENT},
                         {"code", code},
                         {"sender", localActor},
                         {"content", content}});
        }
        return true;
    }
    const std::string_view group = receivers == ReceiverGroup::ALL ? Protocol::RECEIVERS_ALL
                                   : receivers == ReceiverGroup::MASTER_CLIENT
                                       ? Protocol::RECEIVERS_MASTER
                                       : Protocol::RECEIVERS_OTHERS;
    Send(json{{"op", Protocol::OP_RAISE_EVENT},
              {"code", code},
              {"content", content},
              {"receivers", group}});
    return true;
}

bool RoomClient::CloseConnection(const Player& player) {
    // Refused unless this client is the master, enableCloseConnection is on and the player is
    // someone else. True means only that the kick was sent.
    if (!room || offlineMode || !IsMasterClient() || !enableCloseConnection ||
        player.ActorNumber == localActor) {
        Log::Warning(LOG_TAG, "CloseConnection needs the master role and permission to close");
        return false;
    }
    Send(json{{"op", Protocol::OP_KICK}, {"actor", player.ActorNumber}});
    return true;
}

bool RoomClient::LoadLevel(const std::string& sceneName) {
    // Only a master that syncs scenes announces the load. In every other case the scene changes
    // just for this client.
    if (room && !offlineMode && IsMasterClient() && automaticallySyncScene) {
        Send(json{{"op", Protocol::OP_LOAD_LEVEL}, {"scene", sceneName}});
        // Recorded without waiting for the service. If it refuses, HandleError puts the text into
        // refusedLevelLoad, and the load started here goes on.
        room->Level = sceneName;
        refusedLevelLoad.reset();
    }
    return LoadSceneHere(sceneName);
}

bool RoomClient::LoadSceneHere(const std::string& sceneName) {
    const auto operation = app.GetScenes().LoadSceneAsync(sceneName);
    if (!operation) {
        return false;
    }
    // Counted only once the load has really begun. A count lets loads overlap: with two running,
    // the first to finish leaves 1 and messages keep waiting.
    ++levelLoads;
    const std::weak_ptr<int> token = alive;
    operation->OnCompleted([this, token](engine::SceneLoadOperation&) {
        // The load can finish after the client is gone, so the token is tested before levelLoads
        // is touched.
        if (token.expired()) {
            return;
        }
        --levelLoads;
        // Run what waited at the next delivery point, when the new scene's objects exist.
        app.MainThread().Post([this, token] {
            if (!token.expired()) {
                FlushHeld();
            }
        });
    });
    return true;
}

bool RoomClient::Rpc(int viewId, const std::string& method, const json& args, RpcTarget target) {
    if (!room) {
        Log::Warning(LOG_TAG, fmt::format("RPC {} outside a room", method));
        return false;
    }
    // Anything but an array becomes an empty argument list. HandleMessage refuses calls whose
    // "args" is not an array, so both paths hand the target an array.
    const json arguments = args.is_array() ? args : json::array();
    // The caller's own run does not wait for the service, but it can be held behind a scene load
    // like any received call.
    if (target == RpcTarget::ALL) {
        Deliver(json{{"op", Protocol::OP_RPC},
                     {"view", viewId},
                     {"method", method},
                     {"args", arguments},
                     {"sender", localActor}});
    }
    if (!offlineMode) {
        // The message is the same for every RpcTarget; the local run above is the only difference.
        // It has no "sender", which a received call must have.
        Send(json{
            {"op", Protocol::OP_RPC}, {"view", viewId}, {"method", method}, {"args", arguments}});
    }
    return true;
}

void RoomClient::RunRpc(int viewId, const std::string& method, const json& args, int sender) {
    // A call can arrive for a view that is not registered here. It is logged and dropped, not kept
    // for later.
    IRpcTarget* target = targets->CallTarget(viewId);
    if (target == nullptr) {
        Log::Warning(LOG_TAG,
                     fmt::format("RPC {} for view {} that does not exist", method, viewId));
        return;
    }
    target->OnRpc(method, args, sender);
}

bool RoomClient::ShouldHold() const {
    // IsLoading covers loads started elsewhere. The last test keeps the order: if A waits, the
    // scene finishes and B arrives before the flush has run, B must queue behind A and not
    // overtake it.
    return levelLoads > 0 || app.GetScenes().IsLoading() || !held.empty();
}

void RoomClient::Deliver(const json& message) {
    if (ShouldHold()) {
        held.push_back(message);
        return;
    }
    RunDelivered(message);
}

// Runs one message that has finished waiting. Whatever is neither a remote call nor a match end is
// treated as an event.
void RoomClient::RunDelivered(const json& message) {
    const std::string op = TextOr(message, "op");
    if (op == Protocol::OP_RPC) {
        RunRpc(IntOr(message, "view", -1), TextOr(message, "method"),
               message.value("args", json::array()), IntOr(message, "sender", 0));
        return;
    }
    if (op == Protocol::OP_MATCH_END) {
        std::string problem;
        // Parsed from the raw message again, since held keeps messages as JSON. matchEnd is
        // therefore set only when its turn comes, not on arrival.
        if (auto end = MatchEnd::FromJson(message, problem)) {
            matchEnd = std::move(end);
            // A callback may leave the room and so reset matchEnd; the copy stays valid for the
            // callbacks after it.
            const MatchEnd copy = *matchEnd;
            Dispatch([&copy](ICallbacks& t) { t.OnMatchEnd(copy); });
        }
        return;
    }
    EventData event;
    event.Code = static_cast<std::uint8_t>(IntOr(message, "code", 0));
    event.Sender = IntOr(message, "sender", 0);
    event.CustomData = message.value("content", json());
    Dispatch([&event](ICallbacks& t) { t.OnEvent(event); });
}

void RoomClient::FlushHeld() {
    // Tested before each message, because running one may start a scene load, and the rest then
    // has to wait for that scene.
    while (!held.empty() && levelLoads == 0 && !app.GetScenes().IsLoading()) {
        // Taken out before it runs, since running it may empty held through ForgetRoom.
        const json message = std::move(held.front());
        held.pop_front();
        if (TextOr(message, "op") == Protocol::OP_LOAD_LEVEL) {
            HandleMessage(message);  // a load that waited its turn starts the next wait
            continue;
        }
        RunDelivered(message);
    }
}

// ---- incoming

void RoomClient::HandleFrame(const std::string& frame) {
    // With false as the last argument a syntax error gives a discarded value in place of an
    // exception.
    const json message = json::parse(frame, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        Log::Warning(LOG_TAG, "Ignored a frame that is not a JSON object");
        return;
    }
    // A field of an unexpected type somewhere in a message drops that message, not the app.
    try {
        HandleMessage(message);
    } catch (const json::exception& error) {
        Log::Warning(LOG_TAG, fmt::format("Ignored a malformed '{}' message: {}",
                                          TextOr(message, "op"), error.what()));
    }
}

// Most messages about a room are ignored when there is none, so late ones for a room already left
// do no harm to the state. An unknown op does nothing.
void RoomClient::HandleMessage(const json& message) {
    const std::string op = TextOr(message, "op");
    if (op == Protocol::OP_WELCOME) {
        // The answer to the hello; from here on lobby and room requests are accepted.
        state = ClientState::CONNECTED_TO_MASTER;
        Log::Info(LOG_TAG, "Connected to the master server");
        Dispatch([](ICallbacks& t) { t.OnConnectedToMaster(); });
    } else if (op == Protocol::OP_JOINED_LOBBY) {
        state = ClientState::IN_LOBBY;
        Dispatch([](ICallbacks& t) { t.OnJoinedLobby(); });
    } else if (op == Protocol::OP_LEFT_LOBBY) {
        state = ClientState::CONNECTED_TO_MASTER;
        Dispatch([](ICallbacks& t) { t.OnLeftLobby(); });
    } else if (op == Protocol::OP_ROOM_LIST) {
        std::vector<RoomInfo> rooms;
        for (const json& entry : message.value("rooms", json::array())) {
            RoomInfo info;
            info.Name = TextOr(entry, "name");
            // value() throws on a wrong type. The callback comes after the loop, so one such entry
            // drops the whole list before anyone hears of it.
            info.RemovedFromList = entry.value("removed", false);
            info.PlayerCount = IntOr(entry, "players", 0);
            info.MaxPlayers = IntOr(entry, "maxPlayers", 0);
            info.IsOpen = entry.value("open", true);
            info.IsVisible = entry.value("visible", true);
            info.CustomProperties = entry.value("props", json::object());
            rooms.push_back(std::move(info));
        }
        Dispatch([&rooms](ICallbacks& t) { t.OnRoomListUpdate(rooms); });
    } else if (op == Protocol::OP_JOINED) {
        HandleJoined(message);
    } else if (op == Protocol::OP_LEFT) {
        // Cleared only if a room was left, so properties set outside a room are kept for the next
        // join.
        if (room) {
            localProps = json::object();
        }
        ForgetRoom();
        state = ClientState::CONNECTED_TO_MASTER;
        Dispatch([](ICallbacks& t) { t.OnLeftRoom(); });
        // Back on the master server: the next frame tells whoever listens then.
        const std::weak_ptr<int> token = alive;
        app.MainThread().Post([this, token] {
            // A callback of OnLeftRoom may already have started another request; then the client
            // is no longer idle at the master and the news is left out.
            if (!token.expired() && state == ClientState::CONNECTED_TO_MASTER) {
                Dispatch([](ICallbacks& t) { t.OnConnectedToMaster(); });
            }
        });
    } else if (op == Protocol::OP_PLAYER_JOINED && room) {
        Player player = PlayerFrom(message.value("player", json::object()));
        room->Players.push_back(player);
        // Keeps Players in ascending actor order whatever order the joins arrive in.
        std::sort(room->Players.begin(), room->Players.end(),
                  [](const Player& a, const Player& b) { return a.ActorNumber < b.ActorNumber; });
        UpdateMasterFlags();
        const Player* entered = room->GetPlayer(player.ActorNumber);
        Dispatch([entered](ICallbacks& t) { t.OnPlayerEnteredRoom(*entered); });
    } else if (op == Protocol::OP_PLAYER_LEFT && room) {
        const int actor = IntOr(message, "actor", 0);
        const Player* leaving = room->GetPlayer(actor);
        if (leaving == nullptr) {
            return;
        }
        // Copied because the erase below invalidates the pointer, and the callbacks still need the
        // player.
        const Player gone = *leaving;
        std::erase_if(room->Players, [actor](const Player& p) { return p.ActorNumber == actor; });
        const int oldMaster = room->MasterClientId;
        // A message without "master" leaves the role where it was.
        room->MasterClientId = IntOr(message, "master", oldMaster);
        UpdateMasterFlags();
        Dispatch([&gone](ICallbacks& t) { t.OnPlayerLeftRoom(gone); });
        // The callbacks before this may have dropped the room, so it is tested again.
        if (room && room->MasterClientId != oldMaster) {
            if (const Player* master = room->GetPlayer(room->MasterClientId)) {
                const Player copy = *master;
                Dispatch([&copy](ICallbacks& t) { t.OnMasterClientSwitched(copy); });
            }
        }
    } else if (op == Protocol::OP_PLAYER_PROPS && room) {
        Player* player = FindPlayer(IntOr(message, "actor", 0));
        if (player == nullptr) {
            return;
        }
        const json changed = message.value("props", json::object());
        MergeInto(player->CustomProperties, changed);
        // Keeps localProps equal to what the service has confirmed for this client.
        if (player->IsLocal) {
            MergeInto(localProps, changed);
        }
        const Player copy = *player;
        // Passes only the changes, nulls included, so a listener can tell a removed key from one
        // that did not change.
        Dispatch([&copy, &changed](ICallbacks& t) { t.OnPlayerPropertiesUpdate(copy, changed); });
    } else if (op == Protocol::OP_ROOM_PROPS && room) {
        const json changed = message.value("props", json::object());
        MergeInto(room->CustomProperties, changed);
        // A field that is absent keeps its value: a message with only "open" leaves IsVisible as
        // it is.
        room->IsOpen = message.value("open", room->IsOpen);
        room->IsVisible = message.value("visible", room->IsVisible);
        Dispatch([&changed](ICallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
    } else if (op == Protocol::OP_EVENT) {
        // Tested before room, so these events reach the callbacks even when no room is set.
        if (IntOr(message, "code", 0) >= Protocol::FIRST_SERVICE_EVENT_CODE) {
            // The service's own events (a kick) never wait for a scene.
            EventData event;
            event.Code = static_cast<std::uint8_t>(IntOr(message, "code", 0));
            event.Sender = IntOr(message, "sender", 0);
            Dispatch([&event](ICallbacks& t) { t.OnEvent(event); });
        } else if (room) {
            Deliver(message);
        }
    } else if (op == Protocol::OP_RPC && room) {
        // The sender decides who may run what: a call without a well-formed one runs nowhere
        // (0 is the referee's).
        const auto sender = message.find("sender");
        const auto view = message.find("view");
        const auto method = message.find("method");
        const auto args = message.find("args");
        // "args" may be missing, and RunDelivered then uses an empty array; if present it has to
        // be an array. View and method are required.
        if (sender == message.end() || !sender->is_number_integer() || sender->get<int>() < 0 ||
            view == message.end() || !view->is_number_integer() || method == message.end() ||
            !method->is_string() || (args != message.end() && !args->is_array())) {
            Log::Warning(LOG_TAG, "Ignored a malformed remote call: " + message.dump());
            return;
        }
        Deliver(message);
    } else if (op == Protocol::OP_MATCH_START && room) {
        HandleMatchStart(message);
    } else if (op == Protocol::OP_MATCH_END && room) {
        HandleMatchEnd(message);
    } else if (op == Protocol::OP_MATCH_STATE && room) {
        HandleMatchState(message);
    } else if (op == Protocol::OP_PLAYER_INACTIVE && room) {
        HandlePlayerActivity(message, false);
    } else if (op == Protocol::OP_PLAYER_ACTIVE && room) {
        HandlePlayerActivity(message, true);
    } else if (op == Protocol::OP_LOAD_LEVEL && room) {
        // Noted even if this client does not sync scenes, so Level tells what the room is on.
        room->Level = TextOr(message, "scene");
        if (automaticallySyncScene) {
            if (ShouldHold()) {
                held.push_back(message);  // after what the previous scene still has to run
            } else {
                LoadSceneHere(room->Level);
            }
        }
    } else if (op == Protocol::OP_PONG) {
        if (const auto sent = message.find("t"); sent != message.end() && sent->is_number()) {
            // "t" has to be a reading of this client's own steady clock in milliseconds: sent at
            // 5000 and answered at 5042 gives a ping of 42.
            ping = static_cast<int>(WebSocketTransport::SteadyMillis() - sent->get<std::int64_t>());
        }
        // Counts missing from a pong keep their last known values.
        playersOnline = IntOr(message, "online", playersOnline);
        playersInRooms = IntOr(message, "inRooms", playersInRooms);
        roomCount = IntOr(message, "rooms", roomCount);
    } else if (op == Protocol::OP_ERROR) {
        HandleError(message);
    } else if (op == Protocol::OP_SHUTDOWN) {
        // Only noted here. The connection stays up until it closes, and HandleClose then reports
        // SERVER_SHUTDOWN unless the client had asked to disconnect.
        serverShutdown = true;
        Log::Info(LOG_TAG, "The service is shutting down: " + TextOr(message, "reason"));
    }
}

void RoomClient::HandleJoined(const json& message) {
    // The common answer to creating, joining, joining at random and rejoining.
    const json node = message.value("room", json::object());
    Room joined;
    joined.Name = TextOr(node, "name");
    joined.MaxPlayers = IntOr(node, "maxPlayers", 0);
    joined.IsOpen = node.value("open", true);
    joined.IsVisible = node.value("visible", true);
    joined.CustomProperties = node.value("props", json::object());
    joined.LobbyProperties = node.value("lobbyProps", std::vector<std::string>{});
    joined.MasterClientId = IntOr(node, "master", 0);
    joined.Level = TextOr(node, "level");
    joined.Rejoined = BoolOr(message, "rejoined", false);
    // Has to be known before the loop, which compares each player with it to set IsLocal.
    localActor = IntOr(message, "actor", 0);
    for (const json& entry : node.value("players", json::array())) {
        Player player = PlayerFrom(entry);
        player.IsLocal = player.ActorNumber == localActor;
        joined.Players.push_back(std::move(player));
    }
    // Put in place only after everything has been read, so a field of a wrong type above does not
    // leave a half-filled room.
    room = std::move(joined);
    // A new room has no match yet; one rejoined gets it from the matchState that follows.
    match.reset();
    matchEnd.reset();
    matchState.reset();
    refusedLevelLoad.reset();
    UpdateMasterFlags();
    // Entering a room takes the client out of the lobby (the service stops its room list).
    const bool leftLobby = stateBeforeRequest == ClientState::IN_LOBBY;
    stateBeforeRequest = ClientState::CONNECTED_TO_MASTER;
    state = ClientState::IN_ROOM;
    if (leftLobby) {
        // The order is leaving the lobby, creating, joining. The state is already IN_ROOM for all
        // three.
        Dispatch([](ICallbacks& t) { t.OnLeftLobby(); });
    }
    if (message.value("created", false)) {
        Dispatch([](ICallbacks& t) { t.OnCreatedRoom(); });
    }
    Dispatch([](ICallbacks& t) { t.OnJoinedRoom(); });
    if (room && !localProps.empty()) {
        // Properties set before joining travel with the first request in the room.
        Send(json{{"op", Protocol::OP_SET_PLAYER_PROPS}, {"props", localProps}});
    }
    // Brings a client that joins late to the scene the room is on. If that scene is already active
    // it is not loaded again.
    if (room && automaticallySyncScene && !room->Level.empty() &&
        room->Level != app.GetScenes().ActiveSceneName()) {
        LoadSceneHere(room->Level);
    }
}

void RoomClient::HandleError(const json& message) {
    const int code = IntOr(message, "code", 0);
    lastErrorCode = code;
    const std::string text = TextOr(message, "message");
    const std::string request = TextOr(message, "request");
    const bool joinRequest = request == Protocol::OP_CREATE_ROOM ||
                             request == Protocol::OP_JOIN_ROOM ||
                             request == Protocol::OP_JOIN_RANDOM || request == Protocol::OP_REJOIN;
    // Only a client still waiting goes back. An error that arrives after Disconnect must not
    // overwrite DISCONNECTING.
    if (joinRequest && state == ClientState::JOINING_ROOM) {
        // Returns to the lobby if the request was made from there, otherwise to the master server.
        state = stateBeforeRequest;
    }
    if (request == Protocol::OP_CREATE_ROOM) {
        Dispatch([code, &text](ICallbacks& t) { t.OnCreateRoomFailed(code, text); });
    } else if (request == Protocol::OP_JOIN_ROOM) {
        Dispatch([code, &text](ICallbacks& t) { t.OnJoinRoomFailed(code, text); });
    } else if (request == Protocol::OP_JOIN_RANDOM) {
        Dispatch([code, &text](ICallbacks& t) { t.OnJoinRandomFailed(code, text); });
    } else if (request == Protocol::OP_REJOIN) {
        Log::Warning(LOG_TAG, fmt::format("The service refused the rejoin: {} {}",
                                          TextOr(message, "name"), text));
        Dispatch([code, &text](ICallbacks& t) { t.OnRejoinFailed(code, text); });
    } else {
        if (request == Protocol::OP_JOIN_LOBBY && state == ClientState::JOINING_LOBBY) {
            state = ClientState::CONNECTED_TO_MASTER;
        }
        if (request == Protocol::OP_LEAVE_ROOM && state == ClientState::LEAVING_ROOM) {
            // The room was never dropped, since LeaveRoom only changes the state, so the client
            // simply carries on in it.
            state = ClientState::IN_ROOM;
        }
        if (request == Protocol::OP_LOAD_LEVEL) {
            // Kept until the next announced load or until the room is forgotten or joined anew.
            refusedLevelLoad = text;
        }
        Log::Warning(LOG_TAG, fmt::format("The service refused {}: {} {}",
                                          request.empty() ? "a message" : request,
                                          TextOr(message, "name"), text));
        // Requests without a failure callback of their own end here, and so does an error that
        // names no request.
        Dispatch(
            [code, &request, &text](ICallbacks& t) { t.OnRequestRefused(code, request, text); });
    }
}

// ---- refereed matches

void RoomClient::HandleMatchStart(const json& message) {
    std::string problem;
    auto start = MatchStart::FromJson(message, problem);
    if (!start) {
        Log::Warning(LOG_TAG, "Ignored a malformed matchStart: " + problem);
        return;
    }
    match = std::move(start);
    // An end or a snapshot kept from an earlier match would not belong to this one.
    matchEnd.reset();
    matchState.reset();
    Log::Info(LOG_TAG, fmt::format("The referee started the match of room '{}': {} seats, "
                                   "commitment {}",
                                   room->Name, match->seats.size(), match->commitment));
    // The callbacks get a copy, because one of them may drop the room and match with it.
    const MatchStart copy = *match;
    Dispatch([&copy](ICallbacks& t) { t.OnMatchStart(copy); });
}

void RoomClient::HandleMatchEnd(const json& message) {
    std::string problem;
    // Parsed only as a check, and the result is thrown away: RunDelivered parses the message again
    // when its turn comes.
    if (!MatchEnd::FromJson(message, problem)) {
        Log::Warning(LOG_TAG, "Ignored a malformed matchEnd: " + problem);
        return;
    }
    if (!match) {
        Log::Warning(LOG_TAG, "Ignored a matchEnd without a match");
        return;
    }
    // After the calls that came before it, also those that wait for a scene: the seed is
    // checked against every throw of the match.
    Deliver(message);
}

void RoomClient::HandleMatchState(const json& message) {
    std::string problem;
    auto snapshot = MatchState::FromJson(message, problem);
    if (!snapshot) {
        Log::Warning(LOG_TAG, "Ignored a malformed matchState: " + problem);
        return;
    }
    // The match this client is back in: what a matchStart would have said, as it stands now.
    MatchStart start;
    // Copied from the snapshot before it is moved into matchState below. Code that reads match
    // thus works the same after a rejoin as after a matchStart.
    start.commitment = snapshot->commitment;
    start.seats = snapshot->seats;
    start.firstSeat = snapshot->firstSeat;
    start.graceSeconds = snapshot->graceSeconds;
    start.rejoinToken = snapshot->rejoinToken;
    match = std::move(start);
    // The snapshot describes a running match, so an end kept from before no longer holds.
    matchEnd.reset();
    matchState = std::move(snapshot);
    Log::Info(LOG_TAG, fmt::format("Back in the match of room '{}': seat {} on turn, round {}, "
                                   "{} throws",
                                   room->Name, matchState->turn, matchState->round,
                                   matchState->throws.size()));
    const MatchState copy = *matchState;
    Dispatch([&copy](ICallbacks& t) { t.OnMatchState(copy); });
}

void RoomClient::HandlePlayerActivity(const json& message, bool active) {
    const auto actorField = message.find("actor");
    // The actor must be an integer that names a player in the room; there is no default, so a
    // malformed message changes nobody.
    Player* player = actorField != message.end() && actorField->is_number_integer()
                         ? FindPlayer(actorField->get<int>())
                         : nullptr;
    if (player == nullptr) {
        Log::Warning(LOG_TAG, "Ignored a player activity change for no player: " + message.dump());
        return;
    }
    player->IsInactive = !active;
    // Copied because callbacks may change the player list under the pointer.
    const Player copy = *player;
    if (active) {
        Dispatch([&copy](ICallbacks& t) { t.OnPlayerActive(copy); });
        return;
    }
    Dispatch([&copy](ICallbacks& t) { t.OnPlayerInactive(copy); });
    // The master passes to the lowest active player.
    const auto masterField = message.find("master");
    if (!room || masterField == message.end() || !masterField->is_number_integer()) {
        return;
    }
    const int master = masterField->get<int>();
    // Nothing to report if the role stays where it is, and an actor who is not in the room cannot
    // take it.
    if (master == room->MasterClientId || room->GetPlayer(master) == nullptr) {
        return;
    }
    room->MasterClientId = master;
    // Runs before the copy below, so the player handed to the callbacks already has IsMasterClient
    // set.
    UpdateMasterFlags();
    const Player newMaster = *room->GetPlayer(master);
    Dispatch([&newMaster](ICallbacks& t) { t.OnMasterClientSwitched(newMaster); });
}

}  // namespace gallop::net
