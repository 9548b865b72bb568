#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/connection.h"
#include "net/client_state.h"
#include "net/disconnect_cause.h"
#include "net/event_data.h"
#include "net/match_end.h"
#include "net/match_start.h"
#include "net/match_state.h"
#include "net/receiver_group.h"
#include "net/room.h"
#include "net/room_info.h"
#include "net/room_options.h"
#include "net/target_registration.h"
#include "net/web_socket_transport.h"

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::net {

// The room-service client of one app (one device). Every method runs on the app's main
// thread; the network thread only moves frames, and every callback is delivered on the main
// thread when the app drains its main-thread queue during the frame. In offline mode there
// is no network: a private local room with this device as its only player and master, where
// callbacks, events and calls to all run at once.
class RoomClient {
  public:
    static constexpr const char* LOG_TAG = "RoomClient";

    // A callback target; every method has an empty default.
    class ICallbacks {
      public:
        virtual ~ICallbacks() = default;
        virtual void OnConnectedToMaster() {}
        virtual void OnDisconnected(DisconnectCause /*cause*/) {}
        virtual void OnJoinedLobby() {}
        virtual void OnLeftLobby() {}
        virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
        virtual void OnCreatedRoom() {}
        virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
        virtual void OnJoinedRoom() {}
        virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
        virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
        virtual void OnLeftRoom() {}
        virtual void OnPlayerEnteredRoom(const Player& /*player*/) {}
        virtual void OnPlayerLeftRoom(const Player& /*player*/) {}
        virtual void OnPlayerPropertiesUpdate(const Player& /*player*/,
                                              const nlohmann::json& /*changed*/) {}
        virtual void OnRoomPropertiesUpdate(const nlohmann::json& /*changed*/) {}
        virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
        virtual void OnEvent(const EventData& /*event*/) {}
        // A refereed match: its start (every player), its end (the seed revealed), the match as
        // it stands after a rejoin (the rejoiner only).
        virtual void OnMatchStart(const MatchStart& /*start*/) {}
        virtual void OnMatchEnd(const MatchEnd& /*end*/) {}
        virtual void OnMatchState(const MatchState& /*state*/) {}
        // A player of a refereed match whose connection dropped, and its return.
        virtual void OnPlayerInactive(const Player& /*player*/) {}
        virtual void OnPlayerActive(const Player& /*player*/) {}
        virtual void OnRejoinFailed(int /*code*/, const std::string& /*message*/) {}
        // The service refused a request that has no callback of its own (a game call, a level
        // load): the error's code, the op it names and its message.
        virtual void OnRequestRefused(int /*code*/, const std::string& /*request*/,
                                      const std::string& /*message*/) {}
    };

    // The receiver of remote calls for one networked object.
    class IRpcTarget {
      public:
        virtual ~IRpcTarget() = default;
        virtual void OnRpc(const std::string& method, const nlohmann::json& args, int sender) = 0;
    };

    explicit RoomClient(engine::App& app);
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;
    ~RoomClient();

    // The target hears the callbacks while the returned registration lives, in the order the
    // targets were added. Adding a target that is already there hands its place to the new
    // registration. A target removed by a callback is not called any more; one added by a
    // callback starts with the next callback.
    [[nodiscard]] TargetRegistration AddCallbackTarget(ICallbacks& target);

    // Settings read at connect.
    void SetGameVersion(std::string version) { gameVersion = std::move(version); }
    const std::string& GameVersion() const { return gameVersion; }
    // The version this client reports to the service.
    const std::string& AppVersion() const { return gameVersion; }
    void SetNickName(std::string name) { nickName = std::move(name); }
    const std::string& NickName() const { return nickName; }
    // When the master loads a level, the others load it too (and late joiners on joining).
    void SetAutomaticallySyncScene(bool on) { automaticallySyncScene = on; }
    bool AutomaticallySyncScene() const { return automaticallySyncScene; }
    // Whether this client, as master, may close other players' connections.
    void SetEnableCloseConnection(bool on) { enableCloseConnection = on; }
    bool EnableCloseConnection() const { return enableCloseConnection; }
    void SetTransportOptions(WebSocketTransport::Options options) { transportOptions = options; }

    // Connects to ws://host:port/; OnConnectedToMaster or OnDisconnected follows.
    bool Connect(const std::string& host, std::uint16_t port);
    // The address of the last Connect: where a dropped device connects again.
    const std::string& ServerHost() const { return serverHost; }
    std::uint16_t ServerPort() const { return serverPort; }
    void Disconnect();
    // The socket closed under the client, without a word to the service, as a dead network or
    // a killed app does: OnDisconnected follows with EXCEPTION.
    void DropConnection();
    // Disconnects with the cause APPLICATION_QUIT (the app is shutting down).
    void OnApplicationQuit();

    // Refused (false) while connected online.
    bool SetOfflineMode(bool on);
    bool OfflineMode() const { return offlineMode; }

    ClientState State() const { return state; }
    bool IsConnected() const;
    // Connected and not in the middle of an operation.
    bool IsConnectedAndReady() const;
    bool InLobby() const { return state == ClientState::IN_LOBBY; }
    bool InRoom() const { return room.has_value() && state == ClientState::IN_ROOM; }

    bool JoinLobby();
    bool LeaveLobby();
    // An empty name lets the service name the room.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRandomRoom();
    bool JoinRoom(const std::string& name);
    bool LeaveRoom();
    // Back into a refereed match whose seat waits for this player, from outside any room:
    // OnJoinedRoom (the room has Rejoined set) and OnMatchState follow, or OnRejoinFailed.
    bool Rejoin(const std::string& roomName, const std::string& token);

    const Room* CurrentRoom() const { return room ? &*room : nullptr; }
    const Player* LocalPlayer() const;
    const Player* MasterClient() const;
    bool IsMasterClient() const;

    // The refereed match of the current room, from its matchStart (or the matchState of a
    // rejoin); none offline, outside a room and before the referee started one.
    const MatchStart* CurrentMatch() const { return match ? &*match : nullptr; }
    bool InRefereedMatch() const { return InRoom() && !offlineMode && match.has_value(); }
    // The end of that match, once the referee revealed its seed.
    const MatchEnd* CurrentMatchEnd() const { return matchEnd ? &*matchEnd : nullptr; }
    // The match as it stood when this client rejoined it; none otherwise.
    const MatchState* RejoinedMatchState() const { return matchState ? &*matchState : nullptr; }
    // Why the service refused this client's last level load in the current room (the referee
    // would not start a match), kept because the refusal may come while the scene loads and
    // nobody listens yet; none when no load was refused.
    const std::optional<std::string>& RefusedLevelLoad() const { return refusedLevelLoad; }

    // Merged into this client's own properties and delivered to everyone in the room.
    bool SetLocalPlayerProperties(const nlohmann::json& props);
    bool SetRoomProperties(const nlohmann::json& props);
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);

    bool RaiseEvent(std::uint8_t code, const nlohmann::json& content, ReceiverGroup receivers);
    // Master only, with EnableCloseConnection: the service removes the player from the room.
    bool CloseConnection(const Player& player);
    // Loads the scene here; as master with automatic sync, the room follows.
    bool LoadLevel(const std::string& sceneName);

    // The target runs the calls for the view id while the returned registration lives. One
    // target per view id: a later registration for the same id takes its place.
    [[nodiscard]] TargetRegistration RegisterRpcTarget(int viewId, IRpcTarget& target);
    // ALL runs the call here at once and on the others in order; OTHERS only there.
    bool Rpc(int viewId, const std::string& method, const nlohmann::json& args, RpcTarget target);

    // Round trip in milliseconds (0 before the first answer and offline).
    int GetPing() const { return ping; }
    int CountOfPlayersOnline() const { return playersOnline; }
    int CountOfPlayersInRooms() const { return playersInRooms; }
    int CountOfRooms() const { return roomCount; }
    // Why the service ended the last connection, for a message to the player: the code of
    // the last error it sent on that connection (0: none) and its close code (0: none sent).
    // Both are cleared when a new connection starts.
    int LastErrorCode() const { return lastErrorCode; }
    std::uint16_t LastCloseCode() const { return lastCloseCode; }
    // Calls and events waiting for a scene to finish loading.
    std::size_t HeldMessageCount() const { return held.size(); }

  private:
    class Targets;

    template <class Call>
    void Dispatch(Call call);
    void Send(const nlohmann::json& message);
    void HandleFrame(const std::string& frame);
    void HandleMessage(const nlohmann::json& message);
    void HandleClose(const WebSocketTransport::CloseInfo& info);
    void HandleJoined(const nlohmann::json& message);
    void HandleError(const nlohmann::json& message);
    void HandleMatchStart(const nlohmann::json& message);
    void HandleMatchEnd(const nlohmann::json& message);
    void HandleMatchState(const nlohmann::json& message);
    void HandlePlayerActivity(const nlohmann::json& message, bool active);
    void ForgetRoom();
    // Events and calls wait while a scene loads, in arrival order.
    bool ShouldHold() const;
    void Deliver(const nlohmann::json& message);
    void RunDelivered(const nlohmann::json& message);
    void FlushHeld();
    void RunRpc(int viewId, const std::string& method, const nlohmann::json& args, int sender);
    bool LoadSceneHere(const std::string& sceneName);
    void EnterOfflineRoom(const std::string& name, const RoomOptions& options);
    void LeaveOfflineRoom();
    void EndConnection(DisconnectCause cause);
    void UpdateMasterFlags();
    Player* FindPlayer(int actor);
    static void MergeInto(nlohmann::json& target, const nlohmann::json& changes);

    engine::App& app;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    // Shared with the registrations, which end their entries in it.
    std::shared_ptr<Targets> targets;
    std::string gameVersion;
    std::string nickName;
    std::string serverHost;
    std::uint16_t serverPort = 0;
    bool automaticallySyncScene = false;
    bool enableCloseConnection = false;
    WebSocketTransport::Options transportOptions;
    std::unique_ptr<WebSocketTransport> transport;
    ClientState state = ClientState::DISCONNECTED;
    ClientState stateBeforeRequest = ClientState::CONNECTED_TO_MASTER;
    bool offlineMode = false;
    bool serverShutdown = false;
    std::optional<DisconnectCause> requestedCause;
    std::optional<Room> room;
    std::optional<MatchStart> match;
    std::optional<MatchEnd> matchEnd;
    std::optional<MatchState> matchState;
    std::optional<std::string> refusedLevelLoad;
    int localActor = 0;
    nlohmann::json localProps = nlohmann::json::object();
    std::deque<nlohmann::json> held;
    int levelLoads = 0;  // scene loads this client started and that have not completed
    engine::Connection sceneLoadedConnection;
    int ping = 0;
    int playersOnline = 0;
    int playersInRooms = 0;
    int roomCount = 0;
    int lastErrorCode = 0;
    std::uint16_t lastCloseCode = 0;
};

}  // namespace gallop::net
