#pragma once

#include <cstdint>
#include <memory>

namespace gallop::server {
class RoomServer;
}

namespace gallop::rooms {

// The room service inside the game's own process, on loopback, so online play works on one
// machine with no set-up. One per app, kept in the app's shared state.
class EmbeddedServer {
  public:
    static constexpr const char* LOG_TAG = "EmbeddedServer";
    static constexpr const char* SHARED_STATE_NAME = "EmbeddedServer";

    // Starts the current app's server at the port (0: any free port) unless it runs already;
    // when another process or app holds the port, the service there is used instead.
    // Returns the port to connect to.
    static std::uint16_t EnsureRunning(std::uint16_t port);
    // Stops the current app's server, telling its clients.
    static void Stop();
};

}  // namespace gallop::rooms
