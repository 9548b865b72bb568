#pragma once

#include <cstdint>

namespace gallop::rooms {

// The fixed network vocabulary of a room: event codes, and the keys of player and room
// properties. Event contents are arrays of values, read with defaults (0, false).
struct PunConstants {
    static constexpr std::uint8_t EVENT_CODE_START_GAME = 1;
    // Handled on receipt only; readiness travels as PLAYER_PROP_READY_STATE.
    static constexpr std::uint8_t EVENT_CODE_READY = 2;
    static constexpr std::uint8_t EVENT_CODE_SEND_CHAT_ITEM = 101;
    // Raised by the service on a client whose connection the master closed.
    static constexpr std::uint8_t EVENT_CODE_CLOSE_CONNECTION = 203;
    // The service's property-change code; only named in logs.
    static constexpr std::uint8_t EVENT_CODE_PROPERTIES_CHANGED = 253;

    static constexpr const char* PLAYER_PROP_PLAYER_INDEX = "playerIndex";
    static constexpr const char* PLAYER_PROP_READY_STATE = "stateReady";
    static constexpr const char* PLAYER_PROP_AVATAR = "playerAvatar";
    static constexpr const char* PLAYER_PROP_ONLINE_WIN = "onlineWin";

    // Listed in the lobby.
    static constexpr const char* ROOM_PROP_HOST_NAME = "n";
    static constexpr const char* ROOM_PROP_HOST_AVATAR = "a";
};

}  // namespace gallop::rooms
