/*
 * Turns JSON frames from connected clients into changes to rooms, lobbies and refereed matches,
 * and hands the resulting frames to an IOutput. Receive checks a frame, looks its op up in
 * Handlers and runs that handler; a handler refuses by throwing RequestError, which Receive turns
 * into an error frame and sometimes a strike. Rooms are sorted by version and then name, so the
 * rooms of one version lie side by side. A departure ends in RemoveMember, except that a
 * connection lost during a running match keeps its seat through Drop and can come back through
 * OnRejoin. Time comes in as an argument, and lastNow keeps the latest for the paths that get
 * none.
 */
#include "server/server_core.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "net/fair_dice.h"
#include "server/text_rules.h"

namespace gallop::server {

using net::ErrorCode;
using net::Protocol;
using nlohmann::json;

namespace {

// A request that cannot be carried out; the core answers it with an error frame.
struct RequestError {
    ErrorCode code;
    std::string message;
};

// Leaves the handler by exception. Only Receive catches RequestError, so this may be used only in
// code that runs under its try block; Tick, Shutdown and RunMatchTimers have no such catch.
[[noreturn]] void Fail(ErrorCode code, std::string message) {
    throw RequestError{code, std::move(message)};
}

// Abuse counts only for messages a well-behaved client never sends.
bool IsStrike(ErrorCode code) {
    switch (code) {
        case ErrorCode::BAD_JSON:
        case ErrorCode::BAD_SHAPE:
        case ErrorCode::UNKNOWN_OP:
        case ErrorCode::TOO_LARGE:
        case ErrorCode::RATE_LIMITED:
        case ErrorCode::NOT_PERMITTED:
        case ErrorCode::BAD_NICKNAME:
        case ErrorCode::LIMIT_EXCEEDED:
            return true;
        // Codes such as BAD_STATE or ROOM_FULL can hit an honest client when the room changes
        // while its request is on the way, so they cost nothing. PROTOCOL_VERSION is not a strike
        // either, because Receive closes that connection at once.
        default:
            return false;
    }
}

// Gives null only when the key is absent (or the value is no object); a field present with the
// value null gives a pointer to that null. The pointer points into the message and lives no longer
// than it.
const json* Field(const json& message, std::string_view name) {
    const auto found = message.find(name);
    return found == message.end() ? nullptr : &*found;
}

std::string RequireText(const json& message, std::string_view name, std::size_t minLength,
                        std::size_t maxLength) {
    const json* value = Field(message, name);
    if (value == nullptr || !value->is_string()) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be a string", name));
    }
    const auto& text = value->get_ref<const std::string&>();
    if (!TextRules::IsDisplayText(text, minLength, maxLength)) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be {}..{} printable characters",
                                               name, minLength, maxLength));
    }
    return text;
}

// Accepts low..high inclusive. A number written as 1.0 is a float to the parser and is refused.
// high must not be negative, because it is cast to unsigned for the first comparison.
std::int64_t RequireInt(const json& message, std::string_view name, std::int64_t low,
                        std::int64_t high) {
    const json* value = Field(message, name);
    if (value == nullptr || !value->is_number_integer()) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be an integer", name));
    }
    // Unsigned values past the signed range arrive as number_unsigned.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be {}..{}", name, low, high));
    }
    // With high at 255, the value 18446744073709551615 was refused above; read as signed here it
    // would have become -1 and, with a low enough bound, passed.
    const auto number = value->get<std::int64_t>();
    if (number < low || number > high) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be {}..{}", name, low, high));
    }
    return number;
}

// Tells absent from false, so that callers can apply a default or see that nothing was asked. An
// explicit null counts as present and is refused as not a boolean.
std::optional<bool> OptionalBool(const json& object, std::string_view name) {
    const json* value = Field(object, name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Fail(ErrorCode::BAD_SHAPE, fmt::format("field '{}' must be a boolean", name));
    }
    return value->get<bool>();
}

void RequireInRoomOrFail(const std::string& room) {
    if (room.empty()) {
        Fail(ErrorCode::BAD_STATE, "not in a room");
    }
}

}  // namespace

ServerCore::ServerCore(ServerLimits limits, IOutput& output, std::uint64_t seed)
    : limits(limits), output(output), random(seed) {}

// The table is built once, on the first call. Its keys also serve as the op text in Request and in
// error replies, so those do not depend on the parsed message staying alive.
const std::map<std::string_view, ServerCore::Handler, std::less<>>& ServerCore::Handlers() {
    static const std::map<std::string_view, Handler, std::less<>> HANDLERS = {
        {Protocol::OP_HELLO, &ServerCore::OnHello},
        {Protocol::OP_JOIN_LOBBY, &ServerCore::OnJoinLobby},
        {Protocol::OP_LEAVE_LOBBY, &ServerCore::OnLeaveLobby},
        {Protocol::OP_CREATE_ROOM, &ServerCore::OnCreateRoom},
        {Protocol::OP_JOIN_ROOM, &ServerCore::OnJoinRoom},
        {Protocol::OP_JOIN_RANDOM, &ServerCore::OnJoinRandom},
        {Protocol::OP_LEAVE_ROOM, &ServerCore::OnLeaveRoom},
        {Protocol::OP_SET_PLAYER_PROPS, &ServerCore::OnSetPlayerProps},
        {Protocol::OP_SET_ROOM_PROPS, &ServerCore::OnSetRoomProps},
        {Protocol::OP_RAISE_EVENT, &ServerCore::OnRaiseEvent},
        {Protocol::OP_RPC, &ServerCore::OnRpc},
        {Protocol::OP_KICK, &ServerCore::OnKick},
        {Protocol::OP_LOAD_LEVEL, &ServerCore::OnLoadLevel},
        {Protocol::OP_PING, &ServerCore::OnPing},
        {Protocol::OP_REJOIN, &ServerCore::OnRejoin},
    };
    return HANDLERS;
}

// Returns 0 when the server is full, so 0 never names an open connection; Drop and OnRaiseEvent
// use it in that sense. The hello timeout counts from the time given here.
ConnectionId ServerCore::Open(TimePoint now) {
    lastNow = now;
    if (connections.size() >= limits.maxConnections) {
        return 0;
    }
    const ConnectionId id = nextConnection++;
    connections.emplace(id, Connection(id, now, limits));
    return id;
}

// The rid and op are filled in as soon as each is known, so an error reply carries as much of them
// as was read before the failure. A frame for an id already forgotten is dropped without an
// answer.
void ServerCore::Receive(ConnectionId id, std::string_view frame, TimePoint now) {
    const auto found = connections.find(id);
    if (found == connections.end()) {
        return;
    }
    Connection& connection = found->second;
    // Any frame counts as a sign of life, even one that is refused below, so the idle timeout in
    // Tick measures silence and not good behaviour.
    connection.lastSeen = now;
    lastNow = now;
    const json none;
    std::string op;
    json rid;
    try {
        // The checks go from cheap to costly: rate, size, nesting, then the parse. A flood or an
        // oversized frame is turned away before any work is spent on its contents.
        if (!connection.messages.Take(now)) {
            Fail(ErrorCode::RATE_LIMITED,
                 fmt::format("more than {} messages per second", limits.messagesPerSecond));
        }
        if (frame.size() > limits.maxFrameBytes) {
            Fail(ErrorCode::TOO_LARGE,
                 fmt::format("frame of {} bytes is over {}", frame.size(), limits.maxFrameBytes));
        }
        // The depth is measured on the raw text, so a deeply nested frame never reaches the parser
        // or the later dump calls.
        if (TextRules::JsonDepth(frame) > limits.maxJsonDepth) {
            Fail(ErrorCode::TOO_LARGE,
                 fmt::format("nested deeper than {} levels", limits.maxJsonDepth));
        }
        // With exceptions off, bad input gives a discarded value instead of a throw; the try block
        // here catches only RequestError.
        const json message = json::parse(frame, nullptr, false);
        if (message.is_discarded()) {
            Fail(ErrorCode::BAD_JSON, "not a JSON text");
        }
        if (!message.is_object()) {
            Fail(ErrorCode::BAD_SHAPE, "a message must be a JSON object");
        }
        const json* opField = Field(message, "op");
        if (opField == nullptr || !opField->is_string()) {
            Fail(ErrorCode::BAD_SHAPE, "field 'op' must be a string");
        }
        const auto& opText = opField->get_ref<const std::string&>();
        // Read before the op is looked up, so that the client can match even an unknown op error
        // to its request.
        if (const json* ridField = Field(message, "rid"); ridField != nullptr) {
            if (!ridField->is_number_integer()) {
                Fail(ErrorCode::BAD_SHAPE, "field 'rid' must be an integer");
            }
            rid = *ridField;
        }
        const auto handler = Handlers().find(opText);
        if (handler == Handlers().end()) {
            Fail(ErrorCode::UNKNOWN_OP, "unknown op");
        }
        // Set only once the op is known, so the reply echoes a name from the table and never
        // arbitrary text from the client.
        op = handler->first;
        if (!connection.greeted && handler->first != Protocol::OP_HELLO) {
            Fail(ErrorCode::BAD_STATE, "say hello first");
        }
        Request request{connection, message, handler->first, rid, now};
        (this->*(handler->second))(request);
    } catch (const RequestError& error) {
        // The reply goes out before a strike or a close, since both can erase the connection that
        // this reference points to.
        SendError(connection, error.code, error.message, op, rid);
        if (error.code == ErrorCode::PROTOCOL_VERSION) {
            CloseConnection(id, CloseReason::NORMAL);
        } else if (IsStrike(error.code)) {
            Strike(connection, now);
        }
    }
}

// For closes that come without a time of their own, such as those from Strike or OnHello; lastNow
// is the time of the latest call that brought one.
void ServerCore::Closed(ConnectionId id) {
    Closed(id, lastNow);
}

// Takes a connection out of its room and forgets it. An id that CloseConnection has already
// removed is ignored, so a later report of the same close does no harm.
void ServerCore::Closed(ConnectionId id, TimePoint now) {
    lastNow = now;
    const auto found = connections.find(id);
    if (found == connections.end()) {
        return;
    }
    Connection& connection = found->second;
    if (!connection.room.empty()) {
        const auto room = RoomOf(connection);
        const MatchReferee* referee = room->second.referee.get();
        // Only a seat in a match still running is kept for a rejoin. Timeouts and policy closes
        // also pass through here, so they keep the seat too; in other cases the player leaves for
        // good.
        if (referee != nullptr && !referee->IsEnded() && referee->HasSeat(connection.actor)) {
            Drop(connection, room, now);
        } else {
            Leave(connection, Protocol::LEFT_BY_REQUEST, false);
        }
    }
    Forget(id);
}

// Drops the connection's own records and counts only. It does not look at rooms, so the caller
// must have detached the connection first, as Closed and OnRejoin do; otherwise a member would
// point at a connection that no longer exists.
void ServerCore::Forget(ConnectionId id) {
    const auto found = connections.find(id);
    if (found == connections.end()) {
        return;
    }
    Connection& connection = found->second;
    if (connection.inLobby) {
        lobbies[connection.version].erase(id);
    }
    if (connection.greeted) {
        --greetedCount;
    }
    connections.erase(found);
}

// The connection is gone when this returns, and references to it dangle. The id is taken by value
// so that it outlives the record it may have come from.
void ServerCore::CloseConnection(ConnectionId id, CloseReason reason) {
    Closed(id);
    output.Close(id, reason);
}

// Closes connections that have been silent too long. Before hello the clock runs from the opening,
// so sending other frames does not prolong that phase; after hello it runs from the last frame.
void ServerCore::Tick(TimePoint now) {
    lastNow = now;
    // Collected first, because closing a connection erases it from the map being walked.
    std::vector<ConnectionId> expired;
    for (const auto& [id, connection] : connections) {
        const bool late = connection.greeted ? now - connection.lastSeen > limits.idleTimeout
                                             : now - connection.opened > limits.helloTimeout;
        if (late) {
            expired.push_back(id);
        }
    }
    for (const ConnectionId id : expired) {
        CloseConnection(id, CloseReason::TIMEOUT);
    }
}

// Sends the last frames, clears all state and only then asks for the closes, so that a close
// reported back finds nothing left to act on.
void ServerCore::Shutdown(std::string_view reason) {
    const auto frame = std::make_shared<const std::string>(
        json{{"op", Protocol::OP_SHUTDOWN}, {"reason", reason}}.dump());
    std::vector<ConnectionId> ids;
    ids.reserve(connections.size());
    for (const auto& entry : connections) {
        ids.push_back(entry.first);
    }
    // Makes the order of the last frames and of the closes follow the ids, whatever order the
    // container gives.
    std::sort(ids.begin(), ids.end());
    // A running match ends before the service: its players get the seed.
    for (const auto& [key, room] : rooms) {
        if (room.referee && !room.referee->IsEnded()) {
            // Sent directly rather than through EndMatch, which would also remove away members one
            // by one and announce each departure in rooms about to be cleared.
            Broadcast(room, room.referee->EndMessage(Protocol::MATCH_CLOSED));
        }
    }
    for (const ConnectionId id : ids) {
        output.Send(id, frame);
    }
    // Rooms go all at once: nobody needs to hear of the others leaving.
    rooms.clear();
    timedRooms.clear();
    lobbies.clear();
    pendingListings.clear();
    connections.clear();
    greetedCount = 0;
    inRoomsCount = 0;
    for (const ConnectionId id : ids) {
        output.Close(id, CloseReason::SHUTDOWN);
    }
}

ServerCore::Stats ServerCore::GetStats() const {
    return Stats{connections.size(), greetedCount, inRoomsCount, rooms.size()};
}

std::vector<std::string> ServerCore::ListedRooms(std::string_view version) const {
    std::vector<std::string> names;
    // An empty name sorts before any other, so lower_bound lands on the first room of this
    // version; the walk stops where the version changes. OnJoinLobby and OnJoinRandom use the same
    // walk.
    for (auto at = rooms.lower_bound(RoomKeyView(version, {}));
         at != rooms.end() && at->second.version == version; ++at) {
        if (!at->second.listedEntry.empty()) {
            names.push_back(at->second.name);
        }
    }
    return names;
}

// ---- output

void ServerCore::SendFrame(ConnectionId to, const Frame& frame) {
    output.Send(to, frame);
}

void ServerCore::SendJson(ConnectionId to, const json& message) {
    output.Send(to, std::make_shared<const std::string>(message.dump()));
}

// Serializes once and shares the one buffer among the receivers. Away members have no connection
// and are skipped.
void ServerCore::Broadcast(const Room& room, const json& message, ConnectionId except) {
    const auto frame = std::make_shared<const std::string>(message.dump());
    for (const Member& member : room.members) {
        if (!member.Inactive() && member.connection != except) {
            output.Send(member.connection, frame);
        }
    }
}

void ServerCore::SendError(Connection& connection, ErrorCode code, std::string_view message,
                           std::string_view op, const json& rid) {
    json reply = {{"op", Protocol::OP_ERROR},
                  {"code", static_cast<int>(code)},
                  {"name", net::ErrorName(code)},
                  {"message", message}};
    if (!op.empty()) {
        reply["request"] = op;
    }
    if (!rid.is_null()) {
        reply["rid"] = rid;
    }
    SendJson(connection.id, reply);
}

// Takes one strike from the connection's allowance and returns true while some is left. On false
// the connection has been closed and erased, so the caller must not touch it again.
bool ServerCore::Strike(Connection& connection, TimePoint now) {
    if (connection.strikes.Take(now)) {
        return true;
    }
    // Copied before the close, which destroys the record that holds it.
    const ConnectionId id = connection.id;
    SendError(connection, ErrorCode::NOT_PERMITTED, "closing: too many bad messages", "", json());
    CloseConnection(id, CloseReason::POLICY);
    return false;
}

// ---- rooms

ServerCore::Room* ServerCore::FindRoom(std::string_view version, std::string_view name) {
    const auto found = rooms.find(RoomKeyView(version, name));
    return found == rooms.end() ? nullptr : &found->second;
}

// Fails with BAD_STATE outside a room. The reference holds only until the room closes, which can
// happen as soon as a member is removed.
ServerCore::Room& ServerCore::RequireRoom(const Connection& connection) {
    RequireInRoomOrFail(connection.room);
    // A connection's room exists while it is in it: the room goes with its last player.
    return *FindRoom(connection.version, connection.room);
}

const ServerCore::Member* ServerCore::FindMember(const Room& room, int actor) const {
    const auto found = std::find_if(room.members.begin(), room.members.end(),
                                    [actor](const Member& m) { return m.actor == actor; });
    return found == room.members.end() ? nullptr : &*found;
}

json ServerCore::PlayerJson(const Connection& connection) const {
    return json{{"actor", connection.actor},
                {"nickname", connection.nickname},
                {"props", connection.props}};
}

json ServerCore::RoomJson(const Room& room) const {
    json players = json::array();
    for (const Member& member : room.members) {
        // An away member has no connection to read from, so its name and properties come from the
        // copy that Drop set aside.
        if (member.Inactive()) {
            players.push_back(json{{"actor", member.actor},
                                   {"nickname", member.away->nickname},
                                   {"props", member.away->props},
                                   {"inactive", true}});
        } else {
            players.push_back(PlayerJson(connections.at(member.connection)));
        }
    }
    json result = {{"name", room.name},
                   {"maxPlayers", room.maxPlayers},
                   {"open", room.open},
                   {"visible", room.visible},
                   {"props", room.props},
                   {"lobbyProps", room.lobbyKeys},
                   {"master", Master(room) == nullptr ? 0 : Master(room)->actor},
                   {"players", std::move(players)}};
    if (!room.level.empty()) {
        result["level"] = room.level;
    }
    return result;
}

// Gives the room's lobby entry as JSON text, or an empty string when the room should not be
// listed. Away members count toward the size: with maxPlayers 4, three present and one away make
// the room full and unlisted.
std::string ServerCore::ListingEntry(const Room& room) const {
    const bool listed = room.open && room.visible &&
                        static_cast<int>(room.members.size()) < room.maxPlayers &&
                        !room.members.empty();
    if (!listed) {
        return {};
    }
    json listedProps = json::object();
    for (const std::string& key : room.lobbyKeys) {
        // A key that is named for the lobby but not set at present is simply left out of the
        // entry.
        if (const auto found = room.props.find(key); found != room.props.end()) {
            listedProps[key] = *found;
        }
    }
    return json{
        {"name", room.name}, {"players", room.members.size()}, {"maxPlayers", room.maxPlayers},
        {"open", room.open}, {"visible", room.visible},        {"props", std::move(listedProps)}}
        .dump();
}

// Must be called after a change to members, open, visible or properties. Comparing with the last
// entry keeps changes the lobby cannot see, such as a property outside lobbyKeys, from causing
// traffic. OnJoinRandom also relies on listedEntry being current.
void ServerCore::UpdateListing(Room& room) {
    std::string entry = ListingEntry(room);
    if (entry == room.listedEntry) {
        return;
    }
    room.listedEntry = entry;
    QueueListing(room.version, room.name, std::move(entry));
}

// Passes one room's new entry to its version's lobby, at once or in the next batch. An empty entry
// becomes a removal notice. The entries are finished JSON text and are pasted into the list frame
// without being parsed again.
void ServerCore::QueueListing(const std::string& version, const std::string& name,
                              std::string entry) {
    if (entry.empty()) {
        entry = json{{"name", name}, {"removed", true}}.dump();
    }
    const auto lobby = lobbies.find(version);
    if (lobby == lobbies.end() || lobby->second.empty()) {
        return;  // nobody watches; a client joining later gets the full list
    }
    if (!batchLobbyUpdates) {
        SendFrame(lobby->second, fmt::format(R"({{"op":"roomList","rooms":[{}]}})", entry));
        return;
    }
    PendingListings& pending = pendingListings[version];
    // Within a batch a room's last entry is the one that counts.
    const auto [at, added] = pending.index.try_emplace(name, pending.entries.size());
    if (added) {
        pending.entries.push_back(std::move(entry));
    } else {
        pending.entries[at->second] = std::move(entry);
    }
}

// Sends one frame per version with the waiting entries. Entries for a lobby that has emptied in
// the meantime are dropped with the rest, since a client that joins later gets the full list.
void ServerCore::FlushLobbyUpdates() {
    for (auto& [version, pending] : pendingListings) {
        const auto lobby = lobbies.find(version);
        if (lobby != lobbies.end() && !lobby->second.empty() && !pending.entries.empty()) {
            std::string frame = R"({"op":"roomList","rooms":[)";
            for (std::size_t i = 0; i < pending.entries.size(); ++i) {
                if (i > 0) {
                    frame.push_back(',');
                }
                frame.append(pending.entries[i]);
            }
            frame.append("]}");
            SendFrame(lobby->second, std::move(frame));
        }
    }
    pendingListings.clear();
}

void ServerCore::SendFrame(const std::set<ConnectionId>& receivers, std::string text) {
    const auto frame = std::make_shared<const std::string>(std::move(text));
    for (const ConnectionId id : receivers) {
        output.Send(id, frame);
    }
}

// Applies changes to a set of properties, where null removes a key. All the work is done on a
// copy, so a refused change leaves the target as it was, even if the fault is in its last key.
void ServerCore::MergeProps(json& target, const json& changes) const {
    if (!changes.is_object()) {
        Fail(ErrorCode::BAD_SHAPE, "field 'props' must be an object");
    }
    json merged = target;
    for (const auto& [key, value] : changes.items()) {
        if (!TextRules::IsDisplayText(key, 1, limits.maxPropertyKeyLength)) {
            Fail(ErrorCode::BAD_SHAPE,
                 fmt::format("property keys must be 1..{} printable characters",
                             limits.maxPropertyKeyLength));
        }
        if (value.is_null()) {
            merged.erase(key);
            continue;
        }
        // The limit is on the serialized size, so quotes, escapes and nested values count.
        if (value.dump().size() > limits.maxPropertyValueBytes) {
            Fail(ErrorCode::LIMIT_EXCEEDED,
                 fmt::format("property '{}' is over {} bytes", key, limits.maxPropertyValueBytes));
        }
        merged[key] = value;
    }
    // Counted after the merge, so a set already at its limit can still swap one key for another in
    // a single request, in either order.
    if (merged.size() > limits.maxProperties) {
        Fail(ErrorCode::LIMIT_EXCEEDED,
             fmt::format("more than {} properties", limits.maxProperties));
    }
    target = std::move(merged);
}

std::string ServerCore::NewRoomName(std::string_view version) {
    static constexpr std::string_view ALPHABET = "abcdefghijkmnpqrstuvwxyz23456789";
    // The distribution includes both ends, so the upper bound is the last index: 31 for these 32
    // characters. The alphabet leaves out l, o, 0 and 1, which are easy to misread.
    std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
    std::string name;
    do {
        name = "room-";
        for (int i = 0; i < 10; ++i) {
            name.push_back(ALPHABET[pick(random)]);
        }
    } while (rooms.contains(RoomKeyView(version, name)));
    return name;
}

// Adds the connection to a room whose state and size the caller has already checked. The newcomer
// gets the whole room, itself included; the others then hear only of the newcomer.
void ServerCore::Join(Connection& connection, Room& room, bool created) {
    // A connection is in the lobby or in a room, never both; leaving the lobby first also keeps
    // this join's own listing change from being sent to it.
    if (connection.inLobby) {
        lobbies[connection.version].erase(connection.id);
        connection.inLobby = false;
    }
    // Actor numbers only grow and are not reused within a room. As members are appended, the list
    // stays sorted by actor, which Master relies on.
    connection.actor = room.nextActor++;
    connection.room = room.name;
    connection.props = json::object();
    Member member;
    member.actor = connection.actor;
    member.connection = connection.id;
    room.members.push_back(std::move(member));
    ++inRoomsCount;
    SendJson(connection.id, json{{"op", Protocol::OP_JOINED},
                                 {"created", created},
                                 {"actor", connection.actor},
                                 {"room", RoomJson(room)}});
    Broadcast(room, json{{"op", Protocol::OP_PLAYER_JOINED}, {"player", PlayerJson(connection)}},
              connection.id);
    UpdateListing(room);
}

// Gives the place up for good, even in a running match, unlike Drop. The connection itself stays
// open, so the client can go on to another room.
void ServerCore::Leave(Connection& connection, std::string_view cause, bool tellLeaver) {
    // Room and actor are read before DetachFromRoom clears the fields they come from.
    const auto found = RoomOf(connection);
    const int actor = connection.actor;
    DetachFromRoom(connection);
    if (tellLeaver) {
        SendJson(connection.id, json{{"op", Protocol::OP_LEFT}, {"cause", cause}});
    }
    if (found != rooms.end()) {
        RemoveMember(found, actor);
    }
}

// Clears only the connection's side; the member entry is for the caller to remove or mark away.
// The count covers players who are present, so Drop lowers it and OnRejoin raises it again.
void ServerCore::DetachFromRoom(Connection& connection) {
    connection.room.clear();
    connection.actor = 0;
    connection.props = json::object();
    --inRoomsCount;
}

// Removes a present or away member and settles what follows: the match, the master, the listing
// and the timers. Returns false when the room closed with its last active member; the iterator and
// references into the room are then invalid.
bool ServerCore::RemoveMember(RoomMap::iterator found, int actor) {
    Room& room = found->second;
    std::erase_if(room.members, [actor](const Member& m) { return m.actor == actor; });
    // Stays empty when there is no match or the actor has no seat. SendCalls then has nothing to
    // loop over and never touches the referee, which may be null.
    MatchReferee::Outcome outcome;
    if (room.referee && room.referee->HasSeat(actor)) {
        outcome = room.referee->Leave(actor, lastNow);
    }
    // Away members do not keep a room alive: if the last present player goes, their seats go with
    // the room. Past this point Master is not null.
    if (!HasActiveMember(room)) {
        CloseRoom(found);
        return false;
    }
    // A turn the leaver held passes first, so that every device judges it with the leaver
    // still seated, as the referee did.
    SendCalls(room, outcome.calls);
    // The lowest remaining active actor is master; everyone learns it in the same frame.
    Broadcast(
        room,
        json{{"op", Protocol::OP_PLAYER_LEFT}, {"actor", actor}, {"master", Master(room)->actor}});
    if (outcome.endReason) {
        EndMatch(found, *outcome.endReason);
    }
    UpdateListing(room);
    UpdateTimed(found);
    return true;
}

// The removal notice is queued and the timer entry erased first, since both read the name or key
// stored in the room's own map entry.
void ServerCore::CloseRoom(RoomMap::iterator found) {
    Room& room = found->second;
    if (!room.listedEntry.empty()) {
        QueueListing(room.version, room.name, {});
    }
    timedRooms.erase(found->first);
    rooms.erase(found);
}

// ---- handlers

void ServerCore::OnHello(Request& request) {
    Connection& connection = request.connection;
    if (connection.greeted) {
        Fail(ErrorCode::BAD_STATE, "hello was already said");
    }
    const json* protocol = Field(request.message, "protocol");
    if (protocol == nullptr || !protocol->is_number_integer() ||
        protocol->get<std::int64_t>() != Protocol::VERSION) {
        Fail(ErrorCode::PROTOCOL_VERSION,
             fmt::format("this server speaks protocol {}", Protocol::VERSION));
    }
    std::string version = RequireText(request.message, "version", 1, limits.maxVersionLength);
    const json* nickname = Field(request.message, "nickname");
    // The lower length bound is 0, so an empty nickname is allowed, but the field must be there.
    if (nickname == nullptr || !nickname->is_string() ||
        !TextRules::IsDisplayText(nickname->get_ref<const std::string&>(), 0,
                                  limits.maxNicknameLength)) {
        Fail(ErrorCode::BAD_NICKNAME,
             fmt::format("nickname must be at most {} printable characters",
                         limits.maxNicknameLength));
    }
    connection.greeted = true;
    connection.version = std::move(version);
    connection.nickname = nickname->get<std::string>();
    ++greetedCount;
    SendJson(connection.id, json{{"op", Protocol::OP_WELCOME},
                                 {"protocol", Protocol::VERSION},
                                 {"connection", connection.id},
                                 {"maxFrameBytes", limits.maxFrameBytes},
                                 {"messagesPerSecond", limits.messagesPerSecond}});
}

void ServerCore::OnJoinLobby(Request& request) {
    Connection& connection = request.connection;
    if (!connection.room.empty()) {
        Fail(ErrorCode::BAD_STATE, "in a room");
    }
    // Changes still waiting go to those already in the lobby; the newcomer's full list
    // below has them.
    FlushLobbyUpdates();
    connection.inLobby = true;
    // Joining again while already in the lobby is harmless: the set keeps one entry and the client
    // gets a fresh full list.
    lobbies[connection.version].insert(connection.id);
    SendJson(connection.id, json{{"op", Protocol::OP_JOINED_LOBBY}});
    json list = json::array();
    for (auto at = rooms.lower_bound(RoomKeyView(connection.version, {}));
         at != rooms.end() && at->second.version == connection.version; ++at) {
        if (!at->second.listedEntry.empty()) {
            list.push_back(json::parse(at->second.listedEntry));
        }
    }
    SendJson(connection.id,
             json{{"op", Protocol::OP_ROOM_LIST}, {"full", true}, {"rooms", std::move(list)}});
}

void ServerCore::OnLeaveLobby(Request& request) {
    Connection& connection = request.connection;
    if (!connection.inLobby) {
        Fail(ErrorCode::BAD_STATE, "not in the lobby");
    }
    connection.inLobby = false;
    lobbies[connection.version].erase(connection.id);
    SendJson(connection.id, json{{"op", Protocol::OP_LEFT_LOBBY}});
}

void ServerCore::OnCreateRoom(Request& request) {
    Connection& connection = request.connection;
    if (!connection.room.empty()) {
        Fail(ErrorCode::BAD_STATE, "already in a room");
    }
    // The room is put together as a local value and enters the map only after the last check, so a
    // refused request leaves no trace.
    Room room;
    room.version = connection.version;
    room.maxPlayers = limits.maxPlayersPerRoom;
    if (Field(request.message, "name") != nullptr && !(*Field(request.message, "name")).is_null()) {
        room.name = RequireText(request.message, "name", 1, limits.maxRoomNameLength);
    }
    if (const json* options = Field(request.message, "options"); options != nullptr) {
        if (!options->is_object()) {
            Fail(ErrorCode::BAD_SHAPE, "field 'options' must be an object");
        }
        if (Field(*options, "maxPlayers") != nullptr) {
            const auto maxPlayers = RequireInt(*options, "maxPlayers", 0, limits.maxPlayersPerRoom);
            // Zero stands for the largest size the server allows.
            room.maxPlayers =
                maxPlayers == 0 ? limits.maxPlayersPerRoom : static_cast<int>(maxPlayers);
        }
        room.open = OptionalBool(*options, "isOpen").value_or(true);
        room.visible = OptionalBool(*options, "isVisible").value_or(true);
        if (const json* props = Field(*options, "props"); props != nullptr) {
            MergeProps(room.props, *props);
        }
        if (const json* keys = Field(*options, "lobbyProps"); keys != nullptr) {
            if (!keys->is_array() || keys->size() > limits.maxProperties) {
                Fail(ErrorCode::BAD_SHAPE,
                     fmt::format("field 'lobbyProps' must be an array of at most {} keys",
                                 limits.maxProperties));
            }
            for (const json& key : *keys) {
                if (!key.is_string() || !TextRules::IsDisplayText(key.get_ref<const std::string&>(),
                                                                  1, limits.maxPropertyKeyLength)) {
                    Fail(ErrorCode::BAD_SHAPE, "lobby property keys must be property keys");
                }
                // Keys need not exist among the properties yet; ListingEntry picks them up once
                // they are set. A repeated key makes no difference, as it writes the same entry.
                room.lobbyKeys.push_back(key.get<std::string>());
            }
        }
    }
    if (rooms.size() >= limits.maxRooms) {
        Fail(ErrorCode::SERVER_FULL, fmt::format("the server holds {} rooms", limits.maxRooms));
    }
    if (room.name.empty()) {
        room.name = NewRoomName(room.version);
    } else if (FindRoom(room.version, room.name) != nullptr) {
        Fail(ErrorCode::ROOM_EXISTS, "a room of that name exists");
    }
    // Built in its own statement, because moving the room in the next one empties the name it is
    // made from.
    RoomKey key(room.version, room.name);
    Room& created = rooms.emplace(std::move(key), std::move(room)).first->second;
    Join(connection, created, true);
}

void ServerCore::OnJoinRoom(Request& request) {
    Connection& connection = request.connection;
    const std::string name = RequireText(request.message, "name", 1, limits.maxRoomNameLength);
    if (!connection.room.empty()) {
        Fail(ErrorCode::BAD_STATE, "already in a room");
    }
    Room* room = FindRoom(connection.version, name);
    if (room == nullptr) {
        Fail(ErrorCode::ROOM_NOT_FOUND, "no room of that name");
    }
    // The visible flag is not tested: a hidden room can be joined by anyone who knows its name.
    // Places held for away players count as taken in the size check below.
    if (!room->open) {
        Fail(ErrorCode::ROOM_CLOSED, "the room is closed");
    }
    if (static_cast<int>(room->members.size()) >= room->maxPlayers) {
        Fail(ErrorCode::ROOM_FULL, "the room is full");
    }
    Join(connection, *room, false);
}

void ServerCore::OnJoinRandom(Request& request) {
    Connection& connection = request.connection;
    if (!connection.room.empty()) {
        Fail(ErrorCode::BAD_STATE, "already in a room");
    }
    for (auto at = rooms.lower_bound(RoomKeyView(connection.version, {}));
         at != rooms.end() && at->second.version == connection.version; ++at) {
        // A listed room is open, visible and has a free place, so no further check is needed. The
        // first one in name order is taken, which fills one room before the next.
        if (!at->second.listedEntry.empty()) {
            Join(connection, at->second, false);
            return;
        }
    }
    Fail(ErrorCode::NO_MATCH, "no open room to join");
}

void ServerCore::OnLeaveRoom(Request& request) {
    RequireInRoomOrFail(request.connection.room);
    Leave(request.connection, Protocol::LEFT_BY_REQUEST, true);
}

void ServerCore::OnSetPlayerProps(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    if (const json* actor = Field(request.message, "actor"); actor != nullptr) {
        if (!actor->is_number_integer()) {
            // Naming an actor is optional; without the field the sender's own properties are
            // meant.
            Fail(ErrorCode::BAD_SHAPE, "field 'actor' must be an integer");
        }
        // Compared as what it was read as, so that no unsigned value wraps onto an actor.
        const bool own =
            actor->is_number_unsigned()
                ? actor->get<std::uint64_t>() == static_cast<std::uint64_t>(connection.actor)
                : actor->get<std::int64_t>() == connection.actor;
        if (!own) {
            Fail(ErrorCode::NOT_PERMITTED, "a player sets only its own properties");
        }
    }
    const json* props = Field(request.message, "props");
    if (props == nullptr) {
        Fail(ErrorCode::BAD_SHAPE, "field 'props' must be an object");
    }
    MergeProps(connection.props, *props);
    Broadcast(
        room,
        json{{"op", Protocol::OP_PLAYER_PROPS}, {"actor", connection.actor}, {"props", *props}});
}

void ServerCore::OnSetRoomProps(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    const bool master = Master(room)->actor == connection.actor;
    const std::optional<bool> open = OptionalBool(request.message, "open");
    const std::optional<bool> visible = OptionalBool(request.message, "visible");
    const json* props = Field(request.message, "props");
    if (!open && !visible && props == nullptr) {
        Fail(ErrorCode::BAD_SHAPE, "nothing to change: give 'props', 'open' or 'visible'");
    }
    // Any member may change the room's properties; only these two switches are kept for the
    // master.
    if ((open || visible) && !master) {
        Fail(ErrorCode::NOT_PERMITTED, "only the master opens, closes, shows or hides the room");
    }
    json update = {{"op", Protocol::OP_ROOM_PROPS}};
    if (props != nullptr) {
        // The last step that can fail. It comes before open and visible are written, so a refused
        // property leaves those switches unchanged as well.
        MergeProps(room.props, *props);
        // The others get the change and not the merged result, nulls included, so that they can
        // remove the same keys.
        update["props"] = *props;
    }
    if (open) {
        room.open = *open;
        update["open"] = *open;
    }
    if (visible) {
        room.visible = *visible;
        update["visible"] = *visible;
    }
    Broadcast(room, update);
    UpdateListing(room);
}

void ServerCore::OnRaiseEvent(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    const auto code = RequireInt(request.message, "code", 0, 255);
    if (code >= Protocol::FIRST_SERVICE_EVENT_CODE) {
        Fail(ErrorCode::NOT_PERMITTED, fmt::format("event codes from {} belong to the service",
                                                   Protocol::FIRST_SERVICE_EVENT_CODE));
    }
    std::string_view receivers = Protocol::RECEIVERS_OTHERS;
    if (const json* group = Field(request.message, "receivers"); group != nullptr) {
        if (!group->is_string()) {
            Fail(ErrorCode::BAD_SHAPE, "field 'receivers' must be 'others', 'all' or 'master'");
        }
        // A view into the parsed message, which outlives this call.
        receivers = group->get_ref<const std::string&>();
        if (receivers != Protocol::RECEIVERS_OTHERS && receivers != Protocol::RECEIVERS_ALL &&
            receivers != Protocol::RECEIVERS_MASTER) {
            Fail(ErrorCode::BAD_SHAPE, "field 'receivers' must be 'others', 'all' or 'master'");
        }
    }
    const json* content = Field(request.message, "content");
    // The hot path of a busy room: the frame is written out directly, not built as a tree.
    const auto frame = std::make_shared<const std::string>(
        fmt::format(R"({{"op":"event","code":{},"sender":{},"content":{}}})", code,
                    connection.actor, content == nullptr ? "null" : content->dump()));
    if (receivers == Protocol::RECEIVERS_MASTER) {
        // The master gets the event even when it is the sender.
        SendFrame(Master(room)->connection, frame);
    } else {
        // Zero matches no open connection, so with 'all' the sender is not left out.
        const ConnectionId except = receivers == Protocol::RECEIVERS_ALL ? 0 : connection.id;
        for (const Member& member : room.members) {
            if (!member.Inactive() && member.connection != except) {
                SendFrame(member.connection, frame);
            }
        }
    }
}

void ServerCore::OnRpc(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    const auto view = RequireInt(request.message, "view", 0, 1'000'000'000);
    const json* method = Field(request.message, "method");
    if (method == nullptr || !method->is_string() ||
        !TextRules::IsIdentifier(method->get_ref<const std::string&>(),
                                 limits.maxMethodNameLength)) {
        Fail(ErrorCode::BAD_SHAPE,
             fmt::format("field 'method' must be an identifier of at most {} characters",
                         limits.maxMethodNameLength));
    }
    const json* args = Field(request.message, "args");
    if (args != nullptr && !args->is_array()) {
        Fail(ErrorCode::BAD_SHAPE, "field 'args' must be an array");
    }
    const auto& methodName = method->get_ref<const std::string&>();
    // In a refereed match the game calls are requests: only the referee's answer goes out.
    if (room.referee && MatchReferee::IsGameCall(methodName)) {
        PlayGameCall(RoomOf(connection), connection, view, methodName,
                     args == nullptr ? json::array() : *args, request.now);
        return;
    }
    // The sender ran the call itself; the others get it in room order. The method is an
    // identifier, so it needs no escaping.
    const auto frame = std::make_shared<const std::string>(fmt::format(
        R"({{"op":"rpc","sender":{},"view":{},"method":"{}","args":{}}})", connection.actor, view,
        method->get_ref<const std::string&>(), args == nullptr ? "[]" : args->dump()));
    for (const Member& member : room.members) {
        if (!member.Inactive() && member.connection != connection.id) {
            SendFrame(member.connection, frame);
        }
    }
}

void ServerCore::OnKick(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    // The upper bound keeps the cast to int free of loss.
    const auto actor = static_cast<int>(RequireInt(request.message, "actor", 1, 1'000'000'000));
    if (Master(room)->actor != connection.actor) {
        Fail(ErrorCode::NOT_PERMITTED, "only the master closes another player's connection");
    }
    if (actor == connection.actor) {
        Fail(ErrorCode::BAD_SHAPE, "the master cannot kick itself");
    }
    const Member* member = FindMember(room, actor);
    if (member == nullptr) {
        Fail(ErrorCode::PLAYER_NOT_FOUND, "no such player in the room");
    }
    if (member->Inactive()) {
        // Away: nobody to tell but the room.
        RemoveMember(RoomOf(connection), actor);
        return;
    }
    Connection& kicked = connections.at(member->connection);
    // The kicked player first gets the close event, then the left frame from Leave. Its connection
    // stays open, but its seat in a running match is lost, as Leave does not keep one.
    SendJson(kicked.id, json{{"op", Protocol::OP_EVENT},
                             {"code", Protocol::EVENT_CODE_CLOSE_CONNECTION},
                             {"sender", connection.actor},
                             {"content", nullptr}});
    Leave(kicked, Protocol::LEFT_BY_KICK, true);
}

void ServerCore::OnLoadLevel(Request& request) {
    Connection& connection = request.connection;
    Room& room = RequireRoom(connection);
    std::string scene = RequireText(request.message, "scene", 1, limits.maxSceneNameLength);
    if (Master(room)->actor != connection.actor) {
        Fail(ErrorCode::NOT_PERMITTED, "only the master loads a level for the room");
    }
    const bool game = scene == Protocol::GAME_SCENE;
    std::vector<MatchReferee::Seat> seats;
    if (game) {
        // The new match is checked before the old one is touched, so a refused request leaves a
        // running match as it is.
        seats = MatchSeats(room);
        if (const auto why = MatchReferee::CheckSeats(seats)) {
            Fail(ErrorCode::BAD_STATE, "no match can start: " + *why);
        }
    }
    const auto found = RoomOf(connection);
    if (room.referee) {
        if (!room.referee->IsEnded()) {
            // Ending the match also removes the away members. The seats gathered above come from
            // the active members, so they then cover everyone in the room, which StartMatch needs.
            EndMatch(found, Protocol::MATCH_CLOSED);
        }
        room.referee.reset();
    }
    room.level = scene;
    Broadcast(room, json{{"op", Protocol::OP_LOAD_LEVEL}, {"scene", std::move(scene)}},
              connection.id);
    if (game) {
        StartMatch(room, seats, request.now);
    }
}

void ServerCore::OnPing(Request& request) {
    const json* time = Field(request.message, "t");
    if (time == nullptr || !time->is_number()) {
        Fail(ErrorCode::BAD_SHAPE, "field 't' must be a number");
    }
    SendJson(request.connection.id, json{{"op", Protocol::OP_PONG},
                                         {"t", *time},
                                         {"online", greetedCount},
                                         {"inRooms", inRoomsCount},
                                         {"rooms", rooms.size()}});
}

// Gives a seat in a running match to a new connection that presents the seat's token. The saved
// nickname and properties replace those of the new connection, so the room sees the same player.
void ServerCore::OnRejoin(Request& request) {
    Connection& connection = request.connection;
    const std::string name = RequireText(request.message, "room", 1, limits.maxRoomNameLength);
    const json* token = Field(request.message, "token");
    if (token == nullptr || !token->is_string()) {
        Fail(ErrorCode::BAD_SHAPE, "field 'token' must be a string");
    }
    if (!connection.room.empty()) {
        Fail(ErrorCode::BAD_STATE, "already in a room");
    }
    const auto found = rooms.find(RoomKeyView(connection.version, name));
    if (found == rooms.end() || !found->second.referee || found->second.referee->IsEnded()) {
        Fail(ErrorCode::REJOIN_REFUSED, "no running match in a room of that name");
    }
    Room& room = found->second;
    MatchReferee& referee = *room.referee;
    const int actor = referee.ActorOfToken(token->get_ref<const std::string&>());
    Member* member = actor == 0 ? nullptr : FindMember(room, actor);
    if (member == nullptr) {
        Fail(ErrorCode::REJOIN_REFUSED, "the token is unknown, spent or past its grace period");
    }
    const bool wasInactive = member->Inactive();
    if (!wasInactive) {
        // The old connection is still open here (the server has not seen it drop): it gives
        // way to the new one, with no leave.
        Connection& old = connections.at(member->connection);
        // Puts the old connection's data where Drop would have put it, so that both cases share
        // the code below.
        member->away = std::make_unique<Away>(Away{old.nickname, std::move(old.props)});
        const ConnectionId oldId = old.id;
        // Detached first and then only forgotten: Closed would treat this as a drop and tell the
        // room. The in-room count goes down here and up again below, so a takeover leaves it
        // unchanged.
        DetachFromRoom(old);
        Forget(oldId);
        output.Close(oldId, CloseReason::NORMAL);
    }
    if (connection.inLobby) {
        lobbies[connection.version].erase(connection.id);
        connection.inLobby = false;
    }
    connection.actor = actor;
    connection.room = room.name;
    connection.nickname = std::move(member->away->nickname);
    connection.props = std::move(member->away->props);
    member->away.reset();
    member->connection = connection.id;
    ++inRoomsCount;
    referee.SetActive(actor);
    referee.RenewToken(actor);
    SendJson(connection.id, json{{"op", Protocol::OP_JOINED},
                                 {"created", false},
                                 {"rejoined", true},
                                 {"actor", actor},
                                 {"room", RoomJson(room)}});
    SendJson(connection.id, referee.StateMessage(actor, request.now));
    // After a takeover the others never saw the player go, so there is nothing to announce.
    if (wasInactive) {
        Broadcast(room,
                  json{{"op", Protocol::OP_PLAYER_ACTIVE},
                       {"actor", actor},
                       {"master", Master(room)->actor}},
                  connection.id);
    }
    // The seat no longer waits for its grace period to end, so the room may have lost its
    // deadline.
    UpdateTimed(found);
}

// ---- matches

const ServerCore::Member* ServerCore::Master(const Room& room) {
    const auto found = std::find_if(room.members.begin(), room.members.end(),
                                    [](const Member& m) { return !m.Inactive(); });
    return found == room.members.end() ? nullptr : &*found;
}

bool ServerCore::HasActiveMember(const Room& room) {
    return Master(room) != nullptr;
}

ServerCore::Member* ServerCore::FindMember(Room& room, int actor) {
    const auto found = std::find_if(room.members.begin(), room.members.end(),
                                    [actor](const Member& m) { return m.actor == actor; });
    return found == room.members.end() ? nullptr : &*found;
}

// Gives the end iterator when the connection is in no room. Must be called before DetachFromRoom,
// which clears the name it searches by.
ServerCore::RoomMap::iterator ServerCore::RoomOf(const Connection& connection) {
    return rooms.find(RoomKeyView(connection.version, connection.room));
}

// Reads each active player's seat from its "playerIndex" property. Only type and range are tested
// here; OnLoadLevel passes the whole set on to CheckSeats.
std::vector<MatchReferee::Seat> ServerCore::MatchSeats(const Room& room) const {
    std::vector<MatchReferee::Seat> seats;
    for (const Member& member : room.members) {
        if (member.Inactive()) {
            continue;
        }
        const json& props = connections.at(member.connection).props;
        const auto index = props.find("playerIndex");
        // An unsigned value of 2^63 or more reads as negative in the signed type, so the test
        // against 0 refuses it.
        if (index == props.end() || !index->is_number_integer() || index->get<std::int64_t>() < 0 ||
            index->get<std::int64_t>() >= MatchReferee::SEAT_COUNT) {
            Fail(ErrorCode::BAD_STATE,
                 fmt::format("no match can start: player {} has no \"playerIndex\" 0..3",
                             member.actor));
        }
        seats.push_back({static_cast<int>(index->get<std::int64_t>()), member.actor});
    }
    return seats;
}

// Sends to each member without asking whether it is away; OnLoadLevel has ended any earlier match
// by now, and with it the away seats. Each player gets a start message made for its own actor.
void ServerCore::StartMatch(Room& room, std::span<const MatchReferee::Seat> seats, TimePoint now) {
    room.referee = std::make_unique<MatchReferee>(seats, matchSeeds(), limits.rejoinGrace, now);
    for (const Member& member : room.members) {
        SendJson(member.connection, room.referee->StartMessage(member.actor));
    }
}

// Lets the referee judge a call from a player. A refusal becomes an error reply to the sender
// alone, and the rest of the room hears nothing.
void ServerCore::PlayGameCall(RoomMap::iterator found, Connection& connection, std::int64_t view,
                              std::string_view method, const json& args, TimePoint now) {
    MatchReferee& referee = *found->second.referee;
    const MatchReferee::Outcome outcome = referee.Play(connection.actor, method, args, now);
    if (outcome.refusal) {
        Fail(outcome.refusal->code, outcome.refusal->message);
    }
    // Set after the refusal check, so a refused call does not change the view, and before Apply,
    // because SendCalls writes this view into the frames.
    referee.SetView(view);
    Apply(found, outcome);
}

// Carries out what the referee decided, in order: the calls, the departure of an expired player,
// then the end of the match. Returns false when the room closed on the way, and the iterator must
// then not be used.
bool ServerCore::Apply(RoomMap::iterator found, const MatchReferee::Outcome& outcome) {
    SendCalls(found->second, outcome.calls);
    if (outcome.expiredActor != 0) {
        // The referee has handed its turn on already; the room hears it leave.
        if (!RemoveMember(found, outcome.expiredActor)) {
            return false;
        }
    }
    if (outcome.endReason && found->second.referee) {
        EndMatch(found, *outcome.endReason);
    }
    UpdateTimed(found);
    return true;
}

// Uses the same frame layout as a relayed call in OnRpc, with the referee as sender. The calls
// reach the players in the order the referee gave them, including the player whose request caused
// them.
void ServerCore::SendCalls(const Room& room, const std::vector<MatchReferee::Call>& calls) {
    for (const MatchReferee::Call& call : calls) {
        const auto frame = std::make_shared<const std::string>(fmt::format(
            R"({{"op":"rpc","sender":{},"view":{},"method":"{}","args":{}}})",
            Protocol::REFEREE_SENDER, room.referee->View(), call.method, call.args.dump()));
        for (const Member& member : room.members) {
            if (!member.Inactive()) {
                SendFrame(member.connection, frame);
            }
        }
    }
}

// Needs at least one active member, which its callers ensure. That way removing the away members
// cannot close the room, and the iterator stays valid throughout the loop.
void ServerCore::EndMatch(RoomMap::iterator found, std::string_view reason) {
    Room& room = found->second;
    room.referee->End();
    Broadcast(room, room.referee->EndMessage(reason));
    timedRooms.erase(found->first);
    // A seat kept for a rejoin goes with the match.
    std::vector<int> away;
    for (const Member& member : room.members) {
        if (member.Inactive()) {
            away.push_back(member.actor);
        }
    }
    for (const int actor : away) {
        RemoveMember(found, actor);
    }
}

// Marks the player away and keeps its seat, name and properties for OnRejoin. The member count
// does not change, so the listing needs no update.
void ServerCore::Drop(Connection& connection, RoomMap::iterator found, TimePoint now) {
    Room& room = found->second;
    const int actor = connection.actor;
    Member& member = *FindMember(room, actor);
    // Saved before DetachFromRoom, which resets the connection's properties.
    member.away = std::make_unique<Away>(Away{connection.nickname, std::move(connection.props)});
    member.connection = 0;
    DetachFromRoom(connection);
    room.referee->SetInactive(actor, now);
    // With nobody left to play, the room closes at once and no seat is kept, so a later rejoin is
    // refused.
    if (!HasActiveMember(room)) {
        CloseRoom(found);
        return;
    }
    Broadcast(room, json{{"op", Protocol::OP_PLAYER_INACTIVE},
                         {"actor", actor},
                         {"master", Master(room)->actor}});
    UpdateTimed(found);
}

// Keeps timedRooms in step with the referee's deadline and must follow changes that can move it. A
// key may be in the set only while its room has a referee: NextMatchDue and RunMatchTimers look
// both up without a check.
void ServerCore::UpdateTimed(RoomMap::iterator found) {
    const Room& room = found->second;
    if (room.referee && room.referee->NextDue()) {
        timedRooms.insert(found->first);
    } else {
        timedRooms.erase(found->first);
    }
}

// Gives the earliest deadline over the timed rooms, or nothing when no match is waiting for one.
std::optional<ServerCore::TimePoint> ServerCore::NextMatchDue() const {
    std::optional<TimePoint> next;
    for (const RoomKey& key : timedRooms) {
        const auto due = rooms.find(key)->second.referee->NextDue();
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

// Runs the deadlines that have passed. If a room has one at 10 s and another at 12 s and this is
// called at 12.5 s, both are handled in this call, one after the other.
void ServerCore::RunMatchTimers(TimePoint now) {
    lastNow = now;
    // Keys are copied out because Apply can change timedRooms and erase rooms during the loop
    // below.
    std::vector<RoomKey> due;
    for (const RoomKey& key : timedRooms) {
        const auto next = rooms.find(key)->second.referee->NextDue();
        if (next && *next <= now) {
            due.push_back(key);
        }
    }
    for (const RoomKey& key : due) {
        // Each step is one call or one departure; a room may have several due at once.
        while (true) {
            // Looked up anew for each step, as the step before may have closed the room or ended
            // its match.
            const auto found = rooms.find(key);
            if (found == rooms.end() || !found->second.referee) {
                break;
            }
            const auto next = found->second.referee->NextDue();
            if (!next || *next > now) {
                break;
            }
            // RunDue has to move the next deadline on, since the loop repeats until none is left
            // at or before now.
            if (!Apply(found, found->second.referee->RunDue(now))) {
                break;
            }
        }
    }
}

}  // namespace gallop::server
