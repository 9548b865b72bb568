#pragma once

#include <string_view>

namespace gallop::net {

// Why the client lost its connection, as the game tells the cases apart.
enum class DisconnectCause {
    NONE,
    // This client asked for it (Disconnect, or leaving offline mode).
    DISCONNECT_BY_CLIENT_LOGIC,
    // The server closed the connection for this client's behaviour (abuse, protocol).
    DISCONNECT_BY_SERVER_LOGIC,
    // The service is shutting down and said so.
    SERVER_SHUTDOWN,
    // Nothing came from the server for the client's timeout.
    CLIENT_TIMEOUT,
    // The server closed an idle connection.
    SERVER_TIMEOUT,
    // The server could not be reached.
    EXCEPTION_ON_CONNECT,
    // The connection broke (reset, end of stream, a killed server).
    EXCEPTION,
    // The application is quitting.
    APPLICATION_QUIT,
};

std::string_view DisconnectCauseName(DisconnectCause cause);

}  // namespace gallop::net
