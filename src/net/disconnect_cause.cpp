/*
 * Maps each disconnect cause to a fixed name; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "net/disconnect_cause.h"

namespace gallop::net {

std::string_view DisconnectCauseName(DisconnectCause cause) {
    // Having no default case lets the compiler warn when a new cause lacks a name.
    switch (cause) {
        case DisconnectCause::NONE:
            return "None";
        case DisconnectCause::DISCONNECT_BY_CLIENT_LOGIC:
            return "DisconnectByClientLogic";
        case DisconnectCause::DISCONNECT_BY_SERVER_LOGIC:
            return "DisconnectByServerLogic";
        case DisconnectCause::SERVER_SHUTDOWN:
            return "ServerShutdown";
        case DisconnectCause::CLIENT_TIMEOUT:
            return "ClientTimeout";
        case DisconnectCause::SERVER_TIMEOUT:
            return "ServerTimeout";
        case DisconnectCause::EXCEPTION_ON_CONNECT:
            return "ExceptionOnConnect";
        case DisconnectCause::EXCEPTION:
            return "Exception";
        case DisconnectCause::APPLICATION_QUIT:
            return "ApplicationQuit";
    }
    // Reached by a value cast from outside the enumerators.
    return "Unknown";
}

}  // namespace gallop::net
