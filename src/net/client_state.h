#pragma once

namespace gallop::net {

// Where the client is in its connection.
enum class ClientState {
    DISCONNECTED,
    CONNECTING,
    CONNECTED_TO_MASTER,  // connected, in no lobby and no room
    JOINING_LOBBY,
    IN_LOBBY,
    JOINING_ROOM,
    IN_ROOM,
    LEAVING_ROOM,
    DISCONNECTING,
};

}  // namespace gallop::net
