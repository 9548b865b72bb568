#pragma once

#include <cstdint>
#include <string_view>

namespace gallop::net {

// The wire vocabulary shared by the room service and its client (docs/protocol.md).
// Every frame is one JSON object with a text field "op".
struct Protocol {
    static constexpr int VERSION = 2;
    static constexpr std::uint16_t DEFAULT_PORT = 7350;
    // Event codes from this value up belong to the service; clients may not raise them.
    static constexpr int FIRST_SERVICE_EVENT_CODE = 200;
    static constexpr int EVENT_CODE_CLOSE_CONNECTION = 203;

    // Client to server.
    static constexpr std::string_view OP_HELLO = "hello";
    static constexpr std::string_view OP_JOIN_LOBBY = "joinLobby";
    static constexpr std::string_view OP_LEAVE_LOBBY = "leaveLobby";
    static constexpr std::string_view OP_CREATE_ROOM = "createRoom";
    static constexpr std::string_view OP_JOIN_ROOM = "joinRoom";
    static constexpr std::string_view OP_JOIN_RANDOM = "joinRandom";
    static constexpr std::string_view OP_LEAVE_ROOM = "leaveRoom";
    static constexpr std::string_view OP_SET_PLAYER_PROPS = "setPlayerProps";
    static constexpr std::string_view OP_SET_ROOM_PROPS = "setRoomProps";
    static constexpr std::string_view OP_RAISE_EVENT = "raiseEvent";
    static constexpr std::string_view OP_RPC = "rpc";
    static constexpr std::string_view OP_KICK = "kick";
    static constexpr std::string_view OP_LOAD_LEVEL = "loadLevel";
    static constexpr std::string_view OP_PING = "ping";
    static constexpr std::string_view OP_REJOIN = "rejoin";

    // Server to client (besides "rpc", "loadLevel" and "event", which keep their names).
    static constexpr std::string_view OP_WELCOME = "welcome";
    static constexpr std::string_view OP_JOINED_LOBBY = "joinedLobby";
    static constexpr std::string_view OP_LEFT_LOBBY = "leftLobby";
    static constexpr std::string_view OP_ROOM_LIST = "roomList";
    static constexpr std::string_view OP_JOINED = "joined";
    static constexpr std::string_view OP_LEFT = "left";
    static constexpr std::string_view OP_PLAYER_JOINED = "playerJoined";
    static constexpr std::string_view OP_PLAYER_LEFT = "playerLeft";
    static constexpr std::string_view OP_PLAYER_PROPS = "playerProps";
    static constexpr std::string_view OP_ROOM_PROPS = "roomProps";
    static constexpr std::string_view OP_EVENT = "event";
    static constexpr std::string_view OP_PONG = "pong";
    static constexpr std::string_view OP_ERROR = "error";
    static constexpr std::string_view OP_SHUTDOWN = "shutdown";
    static constexpr std::string_view OP_MATCH_START = "matchStart";
    static constexpr std::string_view OP_MATCH_END = "matchEnd";
    static constexpr std::string_view OP_MATCH_STATE = "matchState";
    static constexpr std::string_view OP_PLAYER_INACTIVE = "playerInactive";
    static constexpr std::string_view OP_PLAYER_ACTIVE = "playerActive";

    // A refereed match: the scene whose loading starts it, the referee's sender number in
    // "rpc", and the view its own calls address before a client has made one (the game
    // manager's).
    static constexpr std::string_view GAME_SCENE = "GameScene";
    static constexpr int REFEREE_SENDER = 0;
    static constexpr int GAME_VIEW_ID = 1001;
    // The game calls the referee judges; every other method is relayed.
    static constexpr std::string_view RPC_ROLL_DICE = "RpcRollDice";
    static constexpr std::string_view RPC_SELECT_GO_PIECE = "RpcPlayerSelectGoPiece";
    static constexpr std::string_view RPC_CONTINUE_TURN = "RpcPlayerContinueTurn";
    static constexpr std::string_view RPC_NEW_TURN = "RpcNewTurn";
    // Reasons in "matchEnd".
    static constexpr std::string_view MATCH_FINISHED = "finished";
    static constexpr std::string_view MATCH_CLOSED = "closed";
    // Phases in "matchState".
    static constexpr std::string_view PHASE_THROW = "throw";
    static constexpr std::string_view PHASE_MOVE = "move";
    static constexpr std::string_view PHASE_TURN_END = "turnEnd";

    // Receiver groups of "raiseEvent".
    static constexpr std::string_view RECEIVERS_OTHERS = "others";
    static constexpr std::string_view RECEIVERS_ALL = "all";
    static constexpr std::string_view RECEIVERS_MASTER = "master";

    // Causes in "left".
    static constexpr std::string_view LEFT_BY_REQUEST = "leave";
    static constexpr std::string_view LEFT_BY_KICK = "kicked";

    // WebSocket close codes the server uses (1000-1013 are the standard ones).
    static constexpr std::uint16_t CLOSE_NORMAL = 1000;
    static constexpr std::uint16_t CLOSE_GOING_AWAY = 1001;
    static constexpr std::uint16_t CLOSE_POLICY = 1008;
    static constexpr std::uint16_t CLOSE_TOO_BIG = 1009;
    static constexpr std::uint16_t CLOSE_TRY_AGAIN = 1013;
    static constexpr std::uint16_t CLOSE_TIMEOUT = 4000;
};

// The "code" of an "error" frame.
enum class ErrorCode : int {
    BAD_JSON = 1,
    BAD_SHAPE = 2,
    UNKNOWN_OP = 3,
    TOO_LARGE = 4,
    RATE_LIMITED = 5,
    NOT_PERMITTED = 6,
    BAD_STATE = 7,
    LIMIT_EXCEEDED = 8,
    PROTOCOL_VERSION = 9,
    BAD_NICKNAME = 10,
    ROOM_NOT_FOUND = 20,
    ROOM_FULL = 21,
    ROOM_CLOSED = 22,
    ROOM_EXISTS = 23,
    NO_MATCH = 24,
    SERVER_FULL = 25,
    PLAYER_NOT_FOUND = 26,
    // A refereed match's game call from a player who does not hold the seat on turn.
    NOT_YOUR_TURN = 30,
    // A game call the rules refuse: dice sent by a client, an illegal move, a call at the wrong
    // moment, a turn change or round the turn rules do not give.
    ILLEGAL_PLAY = 31,
    // A rejoin with an unknown token, after the grace period or after the match ended.
    REJOIN_REFUSED = 32,
};

// The upper-case name of an error code, as sent in the frame's "name" field.
std::string_view ErrorName(ErrorCode code);
// The term of the text a player is shown for an error code ("msg_request_refused" for those
// that have no text of their own).
std::string_view ErrorTerm(ErrorCode code);

}  // namespace gallop::net
