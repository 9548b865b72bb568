#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/protocol.h"
#include "server/server_limits.h"
#include "server/token_bucket.h"

namespace gallop::server {

using ConnectionId = std::uint64_t;

// Why the core asks the network layer to close a connection.
enum class CloseReason { NORMAL, POLICY, TOO_BIG, TIMEOUT, SHUTDOWN, SERVER_FULL };

// The room service's message handling: frames in, frames out, no I/O and no threads. The
// network layer feeds it from one thread, so every room sees one order of events and
// property changes, and each connection's frames leave in the order the core produced them.
class ServerCore {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Frame = std::shared_ptr<const std::string>;

    // Where the core's frames and close requests go. Implementations must not call back
    // into the core from these calls.
    class IOutput {
      public:
        virtual ~IOutput() = default;
        virtual void Send(ConnectionId connection, const Frame& frame) = 0;
        // After this the core has forgotten the connection; frames sent before it should
        // still be delivered before the close.
        virtual void Close(ConnectionId connection, CloseReason reason) = 0;
    };

    struct Stats {
        std::size_t connections = 0;
        std::size_t playersOnline = 0;
        std::size_t playersInRooms = 0;
        std::size_t rooms = 0;
    };

    ServerCore(ServerLimits limits, IOutput& output, std::uint64_t seed);

    // A new connection; 0 when the server holds its maximum (the caller closes it).
    ConnectionId Open(TimePoint now);
    void Receive(ConnectionId connection, std::string_view frame, TimePoint now);
    // The connection is gone (peer closed, network error); its player leaves its room.
    void Closed(ConnectionId connection);
    // Closes connections past the idle or hello timeout.
    void Tick(TimePoint now);
    // Tells every connection the service stops, then closes them all.
    void Shutdown(std::string_view reason);

    // With batching on, room-list changes wait for FlushLobbyUpdates and leave as one
    // `roomList` per lobby client, each room with its latest entry; the network layer
    // flushes after each batch of messages. Off (the default), each change leaves at once.
    void SetBatchedLobbyUpdates(bool on) { batchLobbyUpdates = on; }
    bool HasLobbyUpdates() const { return !pendingListings.empty(); }
    void FlushLobbyUpdates();

    Stats GetStats() const;
    // Names of the rooms the lobby of a game version lists, in the lobby's order.
    std::vector<std::string> ListedRooms(std::string_view version) const;
    const ServerLimits& Limits() const { return limits; }

  private:
    struct Connection {
        Connection(ConnectionId id, TimePoint now, const ServerLimits& limits)
            : id(id),
              opened(now),
              lastSeen(now),
              messages(limits.messageBurst, limits.messagesPerSecond, now),
              strikes(limits.abuseStrikes, limits.abuseStrikesPerSecond, now) {}

        ConnectionId id = 0;
        TimePoint opened;
        TimePoint lastSeen;
        TokenBucket messages;
        TokenBucket strikes;
        bool greeted = false;
        std::string nickname;
        std::string version;
        bool inLobby = false;
        std::string room;
        int actor = 0;
        nlohmann::json props = nlohmann::json::object();
    };
    struct Member {
        int actor = 0;
        ConnectionId connection = 0;
    };
    struct Room {
        std::string name;
        std::string version;
        int maxPlayers = 0;
        bool open = true;
        bool visible = true;
        nlohmann::json props = nlohmann::json::object();
        std::vector<std::string> lobbyKeys;
        std::vector<Member> members;  // ascending actor numbers: join order
        int nextActor = 1;
        std::string level;
        std::string listedEntry;  // what the lobby was last told; empty when not listed
    };
    struct Request {
        Connection& connection;
        const nlohmann::json& message;
        std::string_view op;
        nlohmann::json rid;
        TimePoint now;
    };
    using Handler = void (ServerCore::*)(Request&);

    static const std::map<std::string_view, Handler, std::less<>>& Handlers();

    void OnHello(Request& request);
    void OnJoinLobby(Request& request);
    void OnLeaveLobby(Request& request);
    void OnCreateRoom(Request& request);
    void OnJoinRoom(Request& request);
    void OnJoinRandom(Request& request);
    void OnLeaveRoom(Request& request);
    void OnSetPlayerProps(Request& request);
    void OnSetRoomProps(Request& request);
    void OnRaiseEvent(Request& request);
    void OnRpc(Request& request);
    void OnKick(Request& request);
    void OnLoadLevel(Request& request);
    void OnPing(Request& request);

    void SendJson(ConnectionId to, const nlohmann::json& message);
    void SendFrame(ConnectionId to, const Frame& frame);
    void Broadcast(const Room& room, const nlohmann::json& message, ConnectionId except = 0);
    void SendError(Connection& connection, net::ErrorCode code, std::string_view message,
                   std::string_view op, const nlohmann::json& rid);
    // Counts a bad message; false when the connection was closed for abuse.
    bool Strike(Connection& connection, TimePoint now);
    void CloseConnection(ConnectionId id, CloseReason reason);

    Room& RequireRoom(const Connection& connection);
    Room* FindRoom(std::string_view version, std::string_view name);
    void Join(Connection& connection, Room& room, bool created);
    // Takes the player out of its room; the room goes when it empties.
    void Leave(Connection& connection, std::string_view cause, bool tellLeaver);
    nlohmann::json PlayerJson(const Connection& connection) const;
    nlohmann::json RoomJson(const Room& room) const;
    std::string ListingEntry(const Room& room) const;
    void UpdateListing(Room& room);
    // A room's new lobby entry (empty: it leaves the list) for the lobby of its version.
    void QueueListing(const std::string& version, const std::string& name, std::string entry);
    void SendFrame(const std::set<ConnectionId>& receivers, std::string text);
    // Validates changes against the limits and merges them (null removes a key).
    void MergeProps(nlohmann::json& target, const nlohmann::json& changes) const;
    std::string NewRoomName(std::string_view version);
    const Member* FindMember(const Room& room, int actor) const;

    ServerLimits limits;
    IOutput& output;
    std::mt19937_64 random;
    ConnectionId nextConnection = 1;
    std::unordered_map<ConnectionId, Connection> connections;
    // Rooms are known by game version and name: like the lobbies, each version has names of
    // its own. The order keeps a version's rooms together, by name.
    using RoomKey = std::pair<std::string, std::string>;
    using RoomKeyView = std::pair<std::string_view, std::string_view>;
    struct RoomKeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return RoomKeyView(a.first, a.second) < RoomKeyView(b.first, b.second);
        }
    };
    std::map<RoomKey, Room, RoomKeyLess> rooms;
    std::map<std::string, std::set<ConnectionId>, std::less<>> lobbies;  // by game version
    struct PendingListings {
        std::vector<std::string> entries;
        std::unordered_map<std::string, std::size_t> index;  // room name -> entry
    };
    bool batchLobbyUpdates = false;
    std::map<std::string, PendingListings, std::less<>> pendingListings;  // by game version
    std::size_t greetedCount = 0;
    std::size_t inRoomsCount = 0;
};

}  // namespace gallop::server
