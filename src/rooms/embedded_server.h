#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace gallop::server {
class RoomServer;
}

namespace gallop::rooms {

// The room service inside the game's own process, so online play works with no set-up: on
// loopback for this computer alone, or hosted on every interface so others on the network can
// join. One per app, kept in the app's shared state.
class EmbeddedServer {
  public:
    static constexpr const char* LOG_TAG = "EmbeddedServer";
    static constexpr const char* SHARED_STATE_NAME = "EmbeddedServer";

    // Starts the current app's server on loopback at the port (0: any free port) unless it
    // runs already; when another process or app holds the port, the service there is used
    // instead. Returns the port to connect to.
    static std::uint16_t EnsureRunning(std::uint16_t port);
    // Hosts for the network: the current app's server on every interface at the port (one on
    // loopback alone is restarted so). Throws std::runtime_error when the port is taken.
    // Returns the bound port.
    static std::uint16_t Host(std::uint16_t port);
    // The port this app hosts on for the network, if it does.
    static std::optional<std::uint16_t> HostedPort();
    // Stops the current app's server, telling its clients.
    static void Stop();
};

}  // namespace gallop::rooms
