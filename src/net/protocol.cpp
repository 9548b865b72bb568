/*
 * Maps error codes to two kinds of text: the fixed name sent on the wire and the term for the
 * message shown to a player. Both functions are plain switches that return views of string
 * literals, so the results stay valid for the whole run and need no copy.
 */
#include "net/protocol.h"

namespace gallop::net {

// Has no default case, so a compiler that checks enum switches can point out a code added without
// a name.
std::string_view ErrorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::BAD_JSON:
            return "BAD_JSON";
        case ErrorCode::BAD_SHAPE:
            return "BAD_SHAPE";
        case ErrorCode::UNKNOWN_OP:
            return "UNKNOWN_OP";
        case ErrorCode::TOO_LARGE:
            return "TOO_LARGE";
        case ErrorCode::RATE_LIMITED:
            return "RATE_LIMITED";
        case ErrorCode::NOT_PERMITTED:
            return "NOT_PERMITTED";
        case ErrorCode::BAD_STATE:
            return "BAD_STATE";
        case ErrorCode::LIMIT_EXCEEDED:
            return "LIMIT_EXCEEDED";
        case ErrorCode::PROTOCOL_VERSION:
            return "PROTOCOL_VERSION";
        case ErrorCode::BAD_NICKNAME:
            return "BAD_NICKNAME";
        case ErrorCode::ROOM_NOT_FOUND:
            return "ROOM_NOT_FOUND";
        case ErrorCode::ROOM_FULL:
            return "ROOM_FULL";
        case ErrorCode::ROOM_CLOSED:
            return "ROOM_CLOSED";
        case ErrorCode::ROOM_EXISTS:
            return "ROOM_EXISTS";
        case ErrorCode::NO_MATCH:
            return "NO_MATCH";
        case ErrorCode::SERVER_FULL:
            return "SERVER_FULL";
        case ErrorCode::PLAYER_NOT_FOUND:
            return "PLAYER_NOT_FOUND";
        case ErrorCode::NOT_YOUR_TURN:
            return "NOT_YOUR_TURN";
        case ErrorCode::ILLEGAL_PLAY:
            return "ILLEGAL_PLAY";
        case ErrorCode::REJOIN_REFUSED:
            return "REJOIN_REFUSED";
    }
    // An ErrorCode can hold any int, for example one cast from a number. A value of 99 matches no
    // case and ends here.
    return "UNKNOWN";
}

// Codes without a text of their own share the default with unknown values: ROOM_EXISTS and 99 both
// give "msg_request_refused". A new code therefore gets the general text until it has a case here.
std::string_view ErrorTerm(ErrorCode code) {
    switch (code) {
        case ErrorCode::ROOM_NOT_FOUND:
            return "msg_room_not_found";
        case ErrorCode::ROOM_FULL:
            return "msg_room_full";
        case ErrorCode::ROOM_CLOSED:
            return "msg_room_closed";
        case ErrorCode::SERVER_FULL:
            return "msg_server_full";
        case ErrorCode::RATE_LIMITED:
            return "msg_rate_limited";
        case ErrorCode::NOT_YOUR_TURN:
            return "msg_error_not_your_turn";
        case ErrorCode::ILLEGAL_PLAY:
            return "msg_error_illegal_play";
        case ErrorCode::REJOIN_REFUSED:
            return "msg_error_rejoin_refused";
        default:
            return "msg_request_refused";
    }
}

}  // namespace gallop::net
