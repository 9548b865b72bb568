#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/fair_dice.h"
#include "net/protocol.h"
#include "server/match_referee.h"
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
    // The connection is gone (peer closed, network error); its player leaves its room, or,
    // holding a seat of a running match, stays in it as inactive for the rejoin grace period.
    // Without a time, the latest the core was given.
    void Closed(ConnectionId connection);
    void Closed(ConnectionId connection, TimePoint now);
    // Closes connections past the idle or hello timeout.
    void Tick(TimePoint now);
    // Tells every connection the service stops, then closes them all.
    void Shutdown(std::string_view reason);

    // The refereed matches' clock: when the next call the referee makes for a dropped player,
    // or the next end of a grace period, is due (none while nobody is away), and running
    // everything due by `now`. The network layer keeps a timer on it.
    std::optional<TimePoint> NextMatchDue() const;
    void RunMatchTimers(TimePoint now);

    // With batching on, room-list changes wait for FlushLobbyUpdates and leave as one
    // `roomList` per lobby client, each room with its latest entry; the network layer
    // flushes after each batch of messages. Off (the default), each change leaves at once.
    void SetBatchedLobbyUpdates(bool on) { batchLobbyUpdates = on; }
    bool HasLobbyUpdates() const { return !pendingListings.empty(); }
    void FlushLobbyUpdates();

    // Where each match's dice seed comes from: the system's cryptographic generator unless a
    // test or benchmark gives a reproducible source.
    void SetMatchSeedSource(std::function<net::FairDice::Seed()> source) {
        matchSeeds = std::move(source);
    }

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
    // A dropped player waiting for its rejoin: what it was when its connection went.
    struct Away {
        std::string nickname;
        nlohmann::json props;
    };
    struct Member {
        int actor = 0;
        ConnectionId connection = 0;  // 0 while inactive
        // Kept apart: the relay loops read members by the thousand a second.
        std::unique_ptr<Away> away;
        bool Inactive() const { return away != nullptr; }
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
        // From the master's loading of the game scene; ended but kept after the finish, so
        // that late game calls are refused, until the next level.
        std::unique_ptr<MatchReferee> referee;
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
    void OnRejoin(Request& request);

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
    using RoomMap = std::map<RoomKey, Room, RoomKeyLess>;
    RoomMap rooms;
    // Rooms whose referee has a timer running (someone is away): what NextMatchDue looks at.
    std::set<RoomKey, RoomKeyLess> timedRooms;
    std::map<std::string, std::set<ConnectionId>, std::less<>> lobbies;  // by game version
    struct PendingListings {
        std::vector<std::string> entries;
        std::unordered_map<std::string, std::size_t> index;  // room name -> entry
    };
    bool batchLobbyUpdates = false;
    std::map<std::string, PendingListings, std::less<>> pendingListings;  // by game version
    std::size_t greetedCount = 0;
    std::size_t inRoomsCount = 0;
    // The latest time the core was given, for calls that come without one.
    TimePoint lastNow{};
    std::function<net::FairDice::Seed()> matchSeeds = &net::FairDice::NewSeed;

    // ---- refereed matches (server_core.cpp, "matches")
    static const Member* Master(const Room& room);
    static bool HasActiveMember(const Room& room);
    Member* FindMember(Room& room, int actor);
    // Takes an actor out of its room (its connection, if any, already detached): the
    // referee hands on its turn, the others get "playerLeft". False when the room is gone.
    bool RemoveMember(RoomMap::iterator found, int actor);
    void CloseRoom(RoomMap::iterator found);
    // A seated player's connection dropped: it stays as inactive.
    void Drop(Connection& connection, RoomMap::iterator found, TimePoint now);
    void DetachFromRoom(Connection& connection);
    void StartMatch(Room& room, std::span<const MatchReferee::Seat> seats, TimePoint now);
    std::vector<MatchReferee::Seat> MatchSeats(const Room& room) const;
    void PlayGameCall(RoomMap::iterator found, Connection& connection, std::int64_t view,
                      std::string_view method, const nlohmann::json& args, TimePoint now);
    // Sends what the referee produced; false when the room is gone.
    bool Apply(RoomMap::iterator found, const MatchReferee::Outcome& outcome);
    void SendCalls(const Room& room, const std::vector<MatchReferee::Call>& calls);
    void EndMatch(RoomMap::iterator found, std::string_view reason);
    void UpdateTimed(RoomMap::iterator found);
    RoomMap::iterator RoomOf(const Connection& connection);
    void Forget(ConnectionId id);
};

}  // namespace gallop::server
